#ifndef _RADIO_BUTTON_H
#define _RADIO_BUTTON_H

#include <Control.h>

class QRadioButton;

// One choice of a group: the radio buttons that share a parent view (or
// stand directly in the same window) form the group, and turning one on
// turns the others off. Clicking a button that is already on keeps it on
// and sends its message again.
class BRadioButton : public BControl {
public:
	BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BRadioButton();

	virtual void AttachedToWindow();
	virtual void SetLabel(const char* label);
	virtual void SetValue(int32 value);
	virtual void GetPreferredSize(float* width, float* height);

private:
	QRadioButton* _RadioButton() const;
	void _TurnOffSiblings();
	void _Toggled(bool on);
	void _Clicked();

	bool fTurnedOnSincePress;
};

#endif
