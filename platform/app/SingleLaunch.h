#ifndef _SINGLE_LAUNCH_H
#define _SINGLE_LAUNCH_H

#include <SupportDefs.h>

#include <string>

class QSocketNotifier;

// One running instance per signature, user and display, for programs whose
// resources ask for single launch. The first start holds a lock in the
// user's runtime directory for as long as it runs and listens on a local
// socket beside it; a later start on the same display finds the lock taken,
// asks the running one through the socket to bring its window to the front,
// says on its standard error what came of it, and goes. A start on another
// display meets nobody: a window brought to the front there would be one
// that the user cannot see.
class SingleLaunch {
public:
	SingleLaunch();
	~SingleLaunch();

	// B_OK: this process is the one to run (or its program may run many
	// times). B_ALREADY_RUNNING: another instance runs on this display and
	// was asked to come to the front.
	status_t Claim(const char* signature);

private:
	SingleLaunch(const SingleLaunch&) = delete;
	SingleLaunch& operator=(const SingleLaunch&) = delete;

	status_t _AskRunningInstance();
	void _Listen();
	void _Answer();
	static bool _BringWindowToFront();

	std::string fSocketPath;
	int fLockFile;
	int fListener;
	QSocketNotifier* fNotifier;
};

#endif
