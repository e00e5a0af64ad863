#include "RadioButton.h"

#include "ControlSupport.h"

#include <QRadioButton>
#include <QSignalBlocker>


BRadioButton::BRadioButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags, new QRadioButton)
{
	QRadioButton* button = _RadioButton();
	button->setText(qt_label_from(Label()));
	// The group is the view tree's siblings, kept here rather than by the
	// widgets: Qt's own exclusive groups refuse to turn their checked
	// button off, which SetValue(B_CONTROL_OFF) must be able to do.
	button->setAutoExclusive(false);
	button->setFocusPolicy((flags & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	QObject::connect(button, &QRadioButton::clicked, button, [this]() { _Clicked(); });
}


BRadioButton::~BRadioButton()
{
	_RadioButton()->blockSignals(true);
}


QRadioButton*
BRadioButton::_RadioButton() const
{
	return static_cast<QRadioButton*>(NativeWidget());
}


void
BRadioButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// A button turned on before it joined its siblings wins over them.
	if (Value() == B_CONTROL_ON)
		_TurnOffSiblings();
}


void
BRadioButton::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	_RadioButton()->setText(qt_label_from(Label()));
}


void
BRadioButton::SetValue(int32 value)
{
	int32 state = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	BControl::SetValue(state);
	{
		QSignalBlocker blocker(_RadioButton());
		_RadioButton()->setChecked(state == B_CONTROL_ON);
	}
	if (state == B_CONTROL_ON)
		_TurnOffSiblings();
}


void
BRadioButton::GetPreferredSize(float* width, float* height)
{
	preferred_size_of(_RadioButton(), width, height);
}


void
BRadioButton::_TurnOffSiblings()
{
	for (BView* sibling = PreviousSibling(); sibling != NULL;
			sibling = sibling->PreviousSibling()) {
		BRadioButton* radio = dynamic_cast<BRadioButton*>(sibling);
		if (radio != NULL && radio->Value() != B_CONTROL_OFF)
			radio->SetValue(B_CONTROL_OFF);
	}
	for (BView* sibling = NextSibling(); sibling != NULL; sibling = sibling->NextSibling()) {
		BRadioButton* radio = dynamic_cast<BRadioButton*>(sibling);
		if (radio != NULL && radio->Value() != B_CONTROL_OFF)
			radio->SetValue(B_CONTROL_OFF);
	}
}


void
BRadioButton::_Clicked()
{
	// A click on the button that is on leaves it on, and still invokes.
	SetValue(B_CONTROL_ON);
	Invoke();
}
