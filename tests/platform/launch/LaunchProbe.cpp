// A stand-in for the program in the launch tests: it carries Tessivar's
// resources and signature, and says on standard output when each of its two
// windows becomes active, which the tests cannot see of the real window.
// "main" opens first; "other" opens once "main" is active and takes the
// activation from it, so "main" is in the background when the probe says
// "ready".

#include <Application.h>
#include <Window.h>

#include <stdio.h>
#include <string.h>

#include "AppSignature.h"


class ProbeWindow : public BWindow {
public:
	ProbeWindow(const char* name, BRect frame)
		:
		BWindow(frame, name, B_TITLED_WINDOW, 0),
		fOther(NULL)
	{
	}

	void SetOther(ProbeWindow* other) { fOther = other; }

	virtual void WindowActivated(bool active)
	{
		printf("%s %s\n", active ? "activated" : "deactivated", Title());
		fflush(stdout);
		if (active && fOther != NULL) {
			fOther->Show();
			fOther = NULL;
		} else if (active && strcmp(Title(), "other") == 0) {
			printf("ready\n");
			fflush(stdout);
		}
	}

	virtual bool QuitRequested()
	{
		be_app->PostMessage(B_QUIT_REQUESTED);
		return true;
	}

private:
	ProbeWindow* fOther;
};


class LaunchProbe : public BApplication {
public:
	LaunchProbe(bool windows) : BApplication(kSignature), fWindows(windows) {}

	virtual void ReadyToRun()
	{
		// Given "--no-window", an instance that has nothing to bring to
		// the front.
		if (!fWindows) {
			printf("ready\n");
			fflush(stdout);
			return;
		}
		ProbeWindow* main = new ProbeWindow("main", BRect(50, 50, 250, 200));
		ProbeWindow* other = new ProbeWindow("other", BRect(300, 50, 500, 200));
		main->SetOther(other);
		main->Show();
	}

private:
	bool fWindows;
};


int
main(int argc, char** argv)
{
	LaunchProbe probe(!(argc > 1 && strcmp(argv[1], "--no-window") == 0));
	status_t status = probe.Run();
	printf("ran: %s\n", status == B_ALREADY_RUNNING ? "already running" : "own window");
	return 0;
}
