#ifndef _WINDOW_TESTING_H
#define _WINDOW_TESTING_H

// Support for tests that must use a window the way a person would.

#include <SupportDefs.h>

class BWindow;

// Types `key` (a character or a special key byte of InterfaceDefs.h) with
// `modifiers` held down into the window, as the keyboard would: the window
// is made the active one, the key goes to the widget that has the focus
// (or to the pop-up list that is open), and the window's shortcuts see it
// first. The window must be shown.
status_t press_window_key(BWindow* window, uint32 key, uint32 modifiers = 0);

// Closes the window as its title bar's close button does.
status_t close_window_from_desktop(BWindow* window);

#endif
