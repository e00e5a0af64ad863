#ifndef _CHECK_BOX_H
#define _CHECK_BOX_H

#include <Control.h>

class QCheckBox;

// A box that the user ticks on and off; Value() is B_CONTROL_ON or
// B_CONTROL_OFF. Each change by the user sends the control's message.
class BCheckBox : public BControl {
public:
	BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BCheckBox();

	virtual void SetLabel(const char* label);
	virtual void SetValue(int32 value);
	virtual void GetPreferredSize(float* width, float* height);

private:
	QCheckBox* _CheckBox() const;
};

#endif
