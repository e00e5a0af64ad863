#ifndef _CONTROL_H
#define _CONTROL_H

#include <Invoker.h>
#include <View.h>

class BMessage;
class QWidget;

// A view that holds a value and a label and sends its message when the
// user changes it. A control without a target sends to its window.
class BControl : public BView, public BInvoker {
public:
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags);
	virtual ~BControl();

	virtual void AttachedToWindow();
	virtual void MessageReceived(BMessage* message);

	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel; }

	virtual void SetValue(int32 value);
	int32 Value() const { return fValue; }

	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }

	// Sends a copy of the message with "when", "source" and "be:value"
	// added: to the target when one is set, else to the window.
	virtual status_t Invoke(BMessage* message = NULL);

protected:
	// For controls shown by a desktop widget of their own kind; see BView.
	BControl(BRect frame, const char* name, const char* label, BMessage* message,
		uint32 resizingMode, uint32 flags, QWidget* nativeWidget);

	// Changes the value without touching the widget, for a subclass that
	// learnt the new value from it.
	void SetValueNoUpdate(int32 value) { fValue = value; }

private:
	void _InitData(const char* label);

	char* fLabel;
	int32 fValue;
	bool fEnabled;
};

#endif
