#ifndef START_FAILURE_H
#define START_FAILURE_H

#include <String.h>

// Why the desktop's launcher could not start Tessivar with administrator
// rights, told to the user in a window: started from a menu, the program
// has no terminal to say it on. The launcher runs the program once more,
// without rights, to show it.
class StartFailure {
public:
	// The reasons the launcher names on the command line.
	static	bool				IsReason(const char* reason);
	// What the window says; `detail` is pkexec's own message, for a
	// failure of another kind.
	static	BString				Text(const char* reason, const char* detail);
};

#endif // START_FAILURE_H
