#ifndef _TEXT_CONTROL_H
#define _TEXT_CONTROL_H

#include <Control.h>

class TextControlWidget;

// A label and a one-line text field side by side; Divider() is where the
// field begins, in the control's coordinates. The control's message is sent
// when the user confirms a changed text (Enter, or leaving the field); the
// modification message on every edit. The control keeps the height that
// fits its font.
class BTextControl : public BControl {
public:
	BTextControl(BRect frame, const char* name, const char* label, const char* text,
		BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BTextControl();

	virtual void SetLabel(const char* label);
	virtual void MakeFocus(bool focus = true);
	virtual void GetPreferredSize(float* width, float* height);

	virtual void SetText(const char* text);
	// The current text; valid until the next change.
	const char* Text() const;
	int32 TextLength() const;

	virtual void SetDivider(float position);
	float Divider() const { return fDivider; }

	// Alignment of the label and of the text in the field.
	virtual void SetAlignment(alignment label, alignment text);
	void GetAlignment(alignment* label, alignment* text) const;

	// Takes ownership of the message.
	virtual void SetModificationMessage(BMessage* message);
	BMessage* ModificationMessage() const { return fModificationMessage; }

private:
	friend class TextControlWidget;

	TextControlWidget* _Widget() const;
	void _TextEdited();
	void _EditingFinished();

	BMessage* fModificationMessage;
	mutable char* fTextCache;
	char* fLastInvokedText;
	float fDivider;
};

#endif
