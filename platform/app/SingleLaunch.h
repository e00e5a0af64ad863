#ifndef _SINGLE_LAUNCH_H
#define _SINGLE_LAUNCH_H

#include <SupportDefs.h>

#include <QString>

class QLocalServer;

// One running instance per signature and user, for programs whose resources
// ask for single launch. The first start holds a lock in the user's runtime
// directory for as long as it runs and listens on a local socket beside it;
// a later start finds the lock taken, asks the running one through the
// socket to bring its window to the front, and goes.
class SingleLaunch {
public:
	SingleLaunch();
	~SingleLaunch();

	// B_OK: this process is the one to run (or its program may run many
	// times). B_ALREADY_RUNNING: another instance runs and was asked to
	// come to the front.
	status_t Claim(const char* signature);

private:
	status_t _AskRunningInstance();
	void _Listen();
	static void _BringWindowToFront();

	QString fSocketPath;
	int fLockFile;
	QLocalServer* fServer;
};

#endif
