#include "Application.h"

#include <Message.h>

#include "AccessibilityActivation.h"
#include "SingleLaunch.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <stdlib.h>
#include <string.h>

#include <algorithm>


BApplication* be_app = NULL;
BMessenger be_app_messenger;

// Qt keeps pointers to these for the life of the QApplication; the program's
// own arguments mean nothing to the kit.
static char sProgramName[] = "tessivar";
static char* sArguments[] = {sProgramName, NULL};
static int sArgumentCount = 1;


BApplication::BApplication(const char* signature)
	:
	BLooper(signature),
	fQtApplication(NULL),
	fLaunch(NULL),
	fSignature(NULL),
	fInitStatus(B_NO_INIT),
	fRunning(false),
	fOwnsQtApplication(false)
{
	_Init(signature);
}


BApplication::BApplication(const char* signature, status_t* error)
	:
	BLooper(signature),
	fQtApplication(NULL),
	fLaunch(NULL),
	fSignature(NULL),
	fInitStatus(B_NO_INIT),
	fRunning(false),
	fOwnsQtApplication(false)
{
	_Init(signature);
	if (error != NULL)
		*error = fInitStatus;
}


BApplication::~BApplication()
{
	// Windows left open belong to the application; they go before the
	// desktop connection they draw through.
	while (!fWindows.empty()) {
		BLooper* window = fWindows.back();
		UnregisterWindow(window);
		delete window;
	}
	// So do those that quit and were yet to go.
	_DeleteIdleLoopers();
	if (be_app == this) {
		be_app = NULL;
		be_app_messenger = BMessenger();
	}
	free(fSignature);
	// Its socket is a Qt object.
	delete fLaunch;
	if (fOwnsQtApplication) {
		// Loopers may outlive the desktop connection; what they still had
		// posted goes with it rather than after it.
		QCoreApplication::removePostedEvents(nullptr);
		delete fQtApplication;
	}
}


void
BApplication::_Init(const char* signature)
{
	if (signature == NULL || strchr(signature, '/') == NULL) {
		fInitStatus = B_BAD_VALUE;
		return;
	}
	if (be_app != NULL) {
		fInitStatus = B_ERROR;
		return;
	}
	fSignature = strdup(signature);
	if (fSignature == NULL) {
		fInitStatus = B_NO_MEMORY;
		return;
	}

	QApplication* existing = qobject_cast<QApplication*>(QCoreApplication::instance());
	if (existing != NULL) {
		fQtApplication = existing;
	} else {
		fQtApplication = new QApplication(sArgumentCount, sArguments);
		fOwnsQtApplication = true;
	}
	// Windows quit through their looper, never because Qt saw the last one close.
	fQtApplication->setQuitOnLastWindowClosed(false);
	_UseToolkitTranslations();
	AccessibilityActivation::Install();

	be_app = this;
	be_app_messenger = BMessenger(this);
	fInitStatus = B_OK;
}


// What the toolkit itself shows (the file panel's buttons and labels, a text
// field's context menu) comes from its own catalogue, in the language that
// the program's texts are in.
void
BApplication::_UseToolkitTranslations()
{
	if (fQtApplication->property("platformTranslations").toBool())
		return;
	fQtApplication->setProperty("platformTranslations", true);
	QTranslator* translator = new QTranslator(fQtApplication);
	if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
			QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
		fQtApplication->installTranslator(translator);
	else
		delete translator;
}


const char*
BApplication::Signature() const
{
	return fSignature;
}


thread_id
BApplication::Run()
{
	if (fInitStatus != B_OK)
		return fInitStatus;
	// Asked here rather than on construction: only a program that runs
	// meets another instance, and its image is read just once.
	if (fLaunch == NULL)
		fLaunch = new SingleLaunch();
	if (fLaunch->Claim(fSignature) == B_ALREADY_RUNNING)
		return B_ALREADY_RUNNING;
	fRunning = true;
	// Whatever was posted while the program set itself up comes after the
	// news that it is ready.
	BMessage ready(B_READY_TO_RUN);
	_Enqueue(ready, this, NULL, true);
	_Wake();
	fQtApplication->exec();
	fRunning = false;
	// A window that quit while handling a message, closed from its title
	// bar say, was to go once that had ended; the loop stopped first.
	_DeleteIdleLoopers();
	return 0;
}


void
BApplication::Quit()
{
	// The object belongs to whoever made it; only the loop ends here.
	if (fRunning)
		QCoreApplication::exit(0);
	fRunning = false;
}


bool
BApplication::QuitRequested()
{
	// A copy: quitting windows leave the list as they go.
	std::vector<BLooper*> windows = fWindows;
	for (BLooper* window : windows) {
		if (std::find(fWindows.begin(), fWindows.end(), window) == fWindows.end())
			continue;
		if (!window->QuitRequested())
			return false;
		window->Quit();
	}
	return true;
}


void
BApplication::ReadyToRun()
{
}


void
BApplication::AboutRequested()
{
}


void
BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler != this) {
		BLooper::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_READY_TO_RUN:
			ReadyToRun();
			break;
		case B_ABOUT_REQUESTED:
			AboutRequested();
			break;
		case B_QUIT_REQUESTED:
			if (QuitRequested())
				Quit();
			break;
		default:
			BLooper::DispatchMessage(message, handler);
			break;
	}
}


void
BApplication::RegisterWindow(BLooper* window)
{
	if (window != NULL && std::find(fWindows.begin(), fWindows.end(), window) == fWindows.end())
		fWindows.push_back(window);
}


void
BApplication::UnregisterWindow(BLooper* window)
{
	auto found = std::find(fWindows.begin(), fWindows.end(), window);
	if (found != fWindows.end())
		fWindows.erase(found);
}
