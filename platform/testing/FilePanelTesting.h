#ifndef _FILE_PANEL_TESTING_H
#define _FILE_PANEL_TESTING_H

// Support for tests that must answer a BFilePanel the way a person would.
// Call these on the application's thread while a panel is showing, for
// instance from a message handler or between steps of a test that runs the
// application's events itself.

#include <FilePanel.h>
#include <String.h>
#include <SupportDefs.h>

struct file_panel_test_state {
	file_panel_mode		mode;
	bool				modal;
	// The directory the panel shows and the name in its name field.
	BString				directory;
	BString				name;
	// Whether plain files and directories can be chosen.
	bool				acceptsFiles;
	bool				acceptsDirectories;
};

// B_OK and the state of the most recent panel that is showing, or
// B_NAME_NOT_FOUND when none is.
status_t get_showing_file_panel(file_panel_test_state* state);

// Enters `path` into the showing panel and presses its default button.
// A save panel asks before it names a file that exists; `replaceExisting`
// is the answer given to that question (the panel stays open on "No").
status_t choose_in_file_panel(const char* path, bool replaceExisting = true);

// Presses the Cancel button of the showing panel.
status_t cancel_file_panel();

#endif
