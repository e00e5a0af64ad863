#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <AppDefs.h>
#include <Looper.h>
#include <Messenger.h>
#include <SupportDefs.h>

#include <vector>

class QApplication;
class SingleLaunch;

// The application object: one per program, made before any window. It
// owns the desktop connection; Run() runs the event loop until the
// application quits.
class BApplication : public BLooper {
public:
	BApplication(const char* signature);
	BApplication(const char* signature, status_t* error);
	virtual ~BApplication();

	status_t InitCheck() const { return fInitStatus; }
	const char* Signature() const;

	// Delivers B_READY_TO_RUN first, then every message, until Quit(). It
	// runs on the calling thread, which is the one GUI thread of every
	// looper; once it has returned it may be run again. A program whose
	// resources ask for single launch returns B_ALREADY_RUNNING at once
	// when it already runs, after bringing that instance to the front.
	virtual thread_id Run();
	// Leaves Run(); the application object stays until its owner frees it.
	virtual void Quit();
	// The default asks every window's QuitRequested and quits those that
	// agree; it answers false if one refuses.
	virtual bool QuitRequested();

	virtual void ReadyToRun();
	virtual void AboutRequested();
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	int32 CountWindows() const { return static_cast<int32>(fWindows.size()); }
	bool IsRunning() const { return fRunning; }

	// Windows enter and leave the application's list themselves.
	void RegisterWindow(BLooper* window);
	void UnregisterWindow(BLooper* window);

private:
	void _Init(const char* signature);
	void _UseToolkitTranslations();

	QApplication* fQtApplication;
	SingleLaunch* fLaunch;
	char* fSignature;
	std::vector<BLooper*> fWindows;
	status_t fInitStatus;
	bool fRunning;
	bool fOwnsQtApplication;
};

extern BApplication* be_app;
extern BMessenger be_app_messenger;

#endif
