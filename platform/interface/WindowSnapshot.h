#ifndef _WINDOW_SNAPSHOT_H
#define _WINDOW_SNAPSHOT_H

#include <SupportDefs.h>

class BWindow;

// Renders the window's content area as it would be drawn on screen and
// stores it as a PNG file. Works with any display backend, the offscreen
// one included, and for a window that is not shown.
status_t save_window_snapshot(BWindow* window, const char* path);

#endif
