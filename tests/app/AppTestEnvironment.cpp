#include "AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include "TempDirectory.h"


RecordingTessivar::RecordingTessivar()
	:
	fQuitRequests(0),
	fAboutBoxesAnswered(0),
	fWindowsWhenReady(-1)
{
}


void
RecordingTessivar::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this && message->what == B_QUIT_REQUESTED && !IsRunning()) {
		fQuitRequests++;
		return;
	}
	Tessivar::DispatchMessage(message, handler);
}


void
RecordingTessivar::ReadyToRun()
{
	Tessivar::ReadyToRun();
	fWindowsWhenReady = CountWindows();
}


void
RecordingTessivar::AboutRequested()
{
	Tessivar::AboutRequested();
	fAboutBoxesAnswered++;
}


namespace {

RecordingTessivar* sApplication = NULL;


// No disk of the machine and no configuration of the user: the window's
// controller looks at an empty disk list, which leads it to its error page,
// and makes its backup directory in a scratch directory.
class AppEnvironment : public testing::Environment {
public:
	virtual void SetUp()
	{
		setenv("QT_QPA_PLATFORM", "offscreen", 0);
		fHome = new TempDirectory("tessivar-app");
		setenv("HOME", fHome->CPath(), 1);
		setenv("XDG_CONFIG_HOME", fHome->Join("config").c_str(), 1);
		setenv("TESSIVAR_DISKS", "", 1);
		sApplication = new RecordingTessivar();
	}

	virtual void TearDown()
	{
		delete sApplication;
		sApplication = NULL;
		delete fHome;
		fHome = NULL;
	}

private:
	TempDirectory* fHome = NULL;
};


testing::Environment* const sEnvironment
	= testing::AddGlobalTestEnvironment(new AppEnvironment);

} // namespace


RecordingTessivar*
test_application()
{
	return sApplication;
}
