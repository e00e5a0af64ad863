/*
 * Keeps a control's value and a QCheckBox in step in both directions. A toggle by the user stores
 * the value and sends the message; SetValue() changes both sides silently.
 */
#include "CheckBox.h"

#include "ControlSupport.h"

#include <QCheckBox>
#include <QSignalBlocker>


BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags, new QCheckBox)
{
	QCheckBox* box = _CheckBox();
	box->setText(qt_label_from(Label()));
	box->setFocusPolicy((flags & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	// Every change that does not come from SetValue() is the user's: a
	// click, a key, or an assistive tool's toggle, which clicks nothing.
	QObject::connect(box, &QCheckBox::toggled, box, [this](bool checked) {
		// Stored before Invoke(), which puts the current value in the message. The widget already
		// shows it.
		SetValueNoUpdate(checked ? B_CONTROL_ON : B_CONTROL_OFF);
		Invoke();
	});
}


BCheckBox::~BCheckBox()
{
	// The toggled handler uses this object, so it must not run during teardown.
	_CheckBox()->blockSignals(true);
}


QCheckBox*
BCheckBox::_CheckBox() const
{
	return static_cast<QCheckBox*>(NativeWidget());
}


void
BCheckBox::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	_CheckBox()->setText(qt_label_from(Label()));
}


void
BCheckBox::SetValue(int32 value)
{
	// Every value but B_CONTROL_OFF counts as on, so 5 is stored as B_CONTROL_ON.
	int32 state = value != B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	BControl::SetValue(state);
	// Without the blocker setChecked() would emit toggled and send the message as if the user had
	// clicked.
	QSignalBlocker blocker(_CheckBox());
	_CheckBox()->setChecked(state == B_CONTROL_ON);
}


void
BCheckBox::GetPreferredSize(float* width, float* height)
{
	preferred_size_of(_CheckBox(), width, height);
}
