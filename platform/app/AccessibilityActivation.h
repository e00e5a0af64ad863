#ifndef _ACCESSIBILITY_ACTIVATION_H
#define _ACCESSIBILITY_ACTIVATION_H

// Private to the application kit: a screen reader that joins the program
// late still hears the window that has the keyboard and the view in it that
// has the focus. The toolkit joins the session's assistive tools only once
// the session has answered where they are, and that answer may come after
// the first window was shown, activated and focused: what it told of them
// reached nobody, and the user would hear nothing until a key moved the
// focus.

#include <QAccessible>

class AccessibilityActivation : public QAccessible::ActivationObserver {
public:
	// Watches for the assistive tools to join, once a process.
	static void Install();

	void accessibilityActiveChanged(bool active) override;

private:
	static void _TellActiveWindow();
};

#endif
