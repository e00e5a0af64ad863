#ifndef _ALERT_H
#define _ALERT_H

#include <InterfaceDefs.h>
#include <SupportDefs.h>

class AlertDialog;
class BInvoker;
class BTextView;

// A question to the user with up to three buttons, shown as a modal
// dialog. The last button is the default one: Enter presses it, and it has
// the focus when the alert opens. Escape and closing the dialog answer with
// the last button too, unless SetShortcut() gives B_ESCAPE to another one.
// The alert deletes itself once it has been answered.
class BAlert {
public:
	BAlert(const char* title, const char* text, const char* button0,
		const char* button1 = NULL, const char* button2 = NULL,
		button_width width = B_WIDTH_AS_USUAL, alert_type type = B_INFO_ALERT);
	virtual ~BAlert();

	// Shows the alert and waits, while the program goes on handling its
	// events, until a button is pressed; answers that button's index
	// (0 for the first), and deletes the alert.
	int32 Go();
	// Shows the alert and returns at once; the answer is sent to the
	// invoker as its message with an int32 "which" added. The alert deletes
	// itself afterwards. A NULL invoker only shows the alert.
	status_t Go(BInvoker* invoker);

	// Pressing `key` presses button `index`. B_ESCAPE chooses the button
	// that Escape and closing answer with. Enter stays with the last
	// button whatever is asked here, so that no shortcut can make Enter
	// confirm an action.
	void SetShortcut(int32 index, char key);
	char Shortcut(int32 index) const;

	// The title the alert was made with. The desktop shows the program's
	// name instead: an alert has no title bar of its own.
	const char* Title() const { return fTitle; }

	int32 CountButtons() const;
	const char* ButtonLabel(int32 index) const;
	alert_type Type() const { return fType; }

	// The text of the alert; stylable runs may be set on it before Go().
	BTextView* TextView() const { return fTextView; }

	// Deletes an alert that will not be shown.
	void Quit();

private:
	BAlert(const BAlert&) = delete;
	BAlert& operator=(const BAlert&) = delete;

	void _FitText();

	char* fTitle;
	AlertDialog* fDialog;
	BTextView* fTextView;
	char* fLabels[3];
	alert_type fType;
	char fShortcuts[3];
};

#endif
