#ifndef _BUTTON_H
#define _BUTTON_H

#include <Control.h>

class QPushButton;
class DefaultButtonFilter;

// A push button; pressing it sends the control's message.
class BButton : public BControl {
public:
	BButton(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BButton();

	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void SetLabel(const char* label);
	virtual void GetPreferredSize(float* width, float* height);

	// The default button answers Enter anywhere in its window, unless the
	// focused widget uses the key itself. At most one per window.
	virtual void MakeDefault(bool flag);
	bool IsDefault() const { return fIsDefault; }

private:
	QPushButton* _Button() const;
	void _InstallDefaultFilter();
	void _RemoveDefaultFilter();

	DefaultButtonFilter* fDefaultFilter;
	bool fIsDefault;
};

#endif
