/*
 * Starts an Xvfb for the test and learns its display number from what the server prints. Start()
 * must succeed before Name() is of use; the destructor ends the server.
 */
#include "VirtualDisplay.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "MonotonicClock.h"

static const char* const kServer = "/usr/bin/Xvfb";
static const int kStartTimeoutMs = 20000;


VirtualDisplay::VirtualDisplay(const std::string& screen)
	:
	fScreen(screen)
{
}


VirtualDisplay::~VirtualDisplay()
{
	fServer.Terminate();
}


bool
VirtualDisplay::Start()
{
	if (access(kServer, X_OK) != 0) {
		fFailure = "Xvfb (scripts/install-deps) is not installed";
		return false;
	}
	// Xvfb prints the number it found free once it listens on it.
	Subprocess::Options server;
	server.argv = {kServer, "-displayfd", "1", "-nolisten", "tcp", "-noreset",
		"-screen", "0", fScreen + "x24"};
	server.error = Subprocess::kNull;
	// The kernel kills the server when the thread that started it ends, even if no destructor
	// runs.
	server.beforeExec = [] { return prctl(PR_SET_PDEATHSIG, SIGKILL) == 0; };
	if (!fServer.Start(server)) {
		fFailure = "Xvfb (scripts/install-deps) did not start";
		return false;
	}
	long deadline = MonotonicMs() + kStartTimeoutMs;
	// Waits for the newline and not just for a digit, since a number may arrive in pieces: "99\n"
	// becomes ":99".
	while (fServer.Output().find('\n') == std::string::npos && MonotonicMs() < deadline
		&& fServer.Poll(1000)) {
	}
	if (fServer.Output().find('\n') == std::string::npos) {
		fFailure = "Xvfb named no display";
		return false;
	}
	fName = ":" + std::to_string(atoi(fServer.Output().c_str()));
	return true;
}
