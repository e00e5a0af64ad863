#ifndef _ALERT_TESTING_H
#define _ALERT_TESTING_H

// Support for tests that must answer a modal BAlert the way a person would.
// Call one of these before the code that runs the alert's Go(): it waits,
// on the application's event loop, for an alert to open and then acts on it.
// Safe to call from any thread once the application object exists.

#include <Rect.h>
#include <String.h>
#include <SupportDefs.h>

#include <vector>

// Clicks the button labelled `label` of the next alert that shows one.
status_t press_alert_button_later(const char* label, bigtime_t timeout = 10000000);

enum alert_test_key {
	B_ALERT_TEST_ENTER,
	B_ALERT_TEST_ESCAPE,
	B_ALERT_TEST_TAB,
	B_ALERT_TEST_SHIFT_TAB,
	B_ALERT_TEST_SPACE
};

// Sends a key press to the widget that has the focus in the next alert.
status_t press_alert_key_later(alert_test_key key, bigtime_t timeout = 10000000);
// Sends the keys one after the other, each to the widget that has the
// focus by then, as a person moves through the buttons and presses one.
status_t press_alert_keys_later(const std::vector<alert_test_key>& keys,
	bigtime_t timeout = 10000000);

// Types the character `key`, with no modifier, into the next alert, as a
// button's shortcut would be typed.
status_t press_alert_character_later(char key, bigtime_t timeout = 10000000);

// Number of alerts open right now (0 when none is shown).
int32 count_open_alerts();

// What the last alert that one of the helpers above answered showed, so a
// test can check which question was put, not only what followed.
struct alert_test_record {
	// The alert's own title, and the one its window shows on the desktop.
	BString title;
	BString windowTitle;
	// Where the alert's window stood, in screen coordinates.
	BRect frame;
	// What assistive tools read out when the alert opens.
	BString accessibleDescription;
	BString text;
	int32 buttons;
	BString labels[3];
};

// B_NAME_NOT_FOUND until a helper has answered an alert.
status_t get_last_answered_alert(alert_test_record* record);

#endif
