/*
 * Start() brings up the X server first, because Openbox needs its name in DISPLAY, then waits
 * until the window manager has run its start-up command. A step that fails leaves its reason in
 * fFailure. The destructor goes the other way round and ends Openbox while the server object still
 * exists.
 */
#include "ManagedDisplay.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MonotonicClock.h"

static const int kStartTimeoutMs = 20000;


ManagedDisplay::ManagedDisplay(const std::string& folder, const std::string& screen)
	:
	fFolder(folder),
	fServer(screen)
{
}


ManagedDisplay::~ManagedDisplay()
{
	fWindowManager.Terminate();
}


bool
ManagedDisplay::Start()
{
	// The window manager goes with the test program, however it ends.
	auto withTheTest = [] { return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0; };

	if (!fServer.Start()) {
		fFailure = fServer.Failure();
		return false;
	}
	fName = fServer.Name();
	// Counted from here, so the time the server took is not charged to Openbox.
	long deadline = MonotonicMs() + kStartTimeoutMs;

	// Openbox says that it manages the display by running its start-up
	// command, which leaves a file behind.
	std::string ready = fFolder + "/openbox-ready";
	// The parent comes first, since mkdir makes one level at a time.
	for (const char* folder : {"/openbox", "/openbox/config", "/openbox/cache"})
		mkdir((fFolder + folder).c_str(), 0700);
	Subprocess::Options manager;
	manager.argv = {"/usr/bin/openbox", "--sm-disable", "--startup", "/usr/bin/touch " + ready};
	manager.environment = {{"DISPLAY", fName}, {"HOME", fFolder + "/openbox"},
		{"XDG_CONFIG_HOME", fFolder + "/openbox/config"},
		{"XDG_CACHE_HOME", fFolder + "/openbox/cache"}};
	manager.output = Subprocess::kNull;
	manager.error = Subprocess::kNull;
	manager.beforeExec = withTheTest;
	if (!fWindowManager.Start(manager)) {
		fFailure = "openbox (scripts/install-deps) did not start";
		return false;
	}
	// Looks every 20 ms; an Openbox that has exited ends the wait early.
	while (access(ready.c_str(), F_OK) != 0) {
		if (MonotonicMs() > deadline || !fWindowManager.IsRunning()) {
			fFailure = "openbox did not take the display " + fName;
			return false;
		}
		usleep(20000);
	}
	return true;
}

