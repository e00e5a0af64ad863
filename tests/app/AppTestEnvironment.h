#ifndef APP_TEST_ENVIRONMENT_H
#define APP_TEST_ENVIRONMENT_H

#include <AppDefs.h>
#include <Message.h>

#include "Tessivar.h"

// The application of the test program is the real one, so that what the
// window sends to be_app reaches Tessivar's own hooks. Outside Run() a quit
// request would have no loop to leave, so it is counted instead; the about
// box counts its answers, which shows that it was really put on screen.
class RecordingTessivar : public Tessivar {
public:
								RecordingTessivar();

	virtual	void				DispatchMessage(BMessage* message,
									BHandler* handler);
	virtual	void				ReadyToRun();
	virtual	void				AboutRequested();

			int32				QuitRequests() const { return fQuitRequests; }
			int32				AboutBoxesAnswered() const
									{ return fAboutBoxesAnswered; }
			// Windows open once ReadyToRun was done, -1 before.
			int32				WindowsWhenReady() const
									{ return fWindowsWhenReady; }

private:
			int32				fQuitRequests;
			int32				fAboutBoxesAnswered;
			int32				fWindowsWhenReady;
};


// The one application object of the test program.
RecordingTessivar* test_application();

#endif // APP_TEST_ENVIRONMENT_H
