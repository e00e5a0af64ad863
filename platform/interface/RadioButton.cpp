#include "RadioButton.h"

#include "ControlSupport.h"

#include <QRadioButton>
#include <QSignalBlocker>


BRadioButton::BRadioButton(BRect frame, const char* name, const char* label,
	BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags, new QRadioButton),
	fTurnedOnSincePress(false)
{
	QRadioButton* button = _RadioButton();
	button->setText(qt_label_from(Label()));
	// Qt's own exclusive group is what tells assistive tools that these are
	// radio buttons, and it keeps the group right whoever turns one on: a
	// click, the arrow keys or an accessibility action.
	button->setAutoExclusive(true);
	button->setFocusPolicy((flags & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	QObject::connect(button, &QRadioButton::pressed, button, [this]() {
		fTurnedOnSincePress = false;
	});
	QObject::connect(button, &QRadioButton::toggled, button, [this](bool on) { _Toggled(on); });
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
	QRadioButton* button = _RadioButton();
	{
		QSignalBlocker blocker(button);
		// An exclusive group refuses to turn its checked button off; the
		// program may, and leaves the group with none on.
		bool leaveGroup = state == B_CONTROL_OFF && button->isChecked();
		if (leaveGroup)
			button->setAutoExclusive(false);
		button->setChecked(state == B_CONTROL_ON);
		if (leaveGroup)
			button->setAutoExclusive(true);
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
BRadioButton::_Toggled(bool on)
{
	// Turned off by the group when a sibling came on: no message.
	SetValueNoUpdate(on ? B_CONTROL_ON : B_CONTROL_OFF);
	if (!on)
		return;
	fTurnedOnSincePress = true;
	_TurnOffSiblings();
	Invoke();
}


void
BRadioButton::_Clicked()
{
	// A click on the button that is on leaves it on, and still invokes; a
	// click that turned it on has invoked already.
	if (!fTurnedOnSincePress)
		Invoke();
	fTurnedOnSincePress = false;
}
