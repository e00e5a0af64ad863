#include "TessivarWindow.h"

#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Screen.h>

#include <math.h>

#include "WizardView.h"


static const float kMinimumWidth = 250;
static const float kMinimumHeight = 250;
// Keeps the title bar reachable on a screen smaller than the window.
static const float kMinimumScreenMargin = 20;


TessivarWindow::TessivarWindow()
	:
	BWindow(BRect(100, 100, 500, 400), "Tessivar", B_TITLED_WINDOW,
		B_ASYNCHRONOUS_CONTROLS, B_CURRENT_WORKSPACE),
	fCentered(false),
	fController(),
	fWizardView(NULL)
{
	float minWidth;
	float maxWidth;
	float minHeight;
	float maxHeight;
	GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	SetSizeLimits(kMinimumWidth, maxWidth, kMinimumHeight, maxHeight);

	fWizardView = new WizardView(Bounds(), "wizard", B_FOLLOW_ALL);
	AddChild(fWizardView);

	fController.Initialize(fWizardView);

	AddShortcut('A', B_COMMAND_KEY, new BMessage(B_ABOUT_REQUESTED), this);
	// The ways out that the desktop's windows have, for a keyboard and a
	// bare display without a window manager alike. No disk is being
	// written while a key is handled: the writes run on this window's
	// thread, and their confirmations are alerts of their own.
	AddShortcut('W', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED), this);
	AddShortcut('Q', B_COMMAND_KEY, new BMessage(B_QUIT_REQUESTED), this);
	SetFlags(Flags() | B_CLOSE_ON_ESCAPE);
}


TessivarWindow::~TessivarWindow()
{
	// The controller, and with it the settings, goes before the views: the
	// member is destroyed before the BWindow part frees the page on screen.
}


void
TessivarWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMessageNext:
			fController.Next(fWizardView);
			break;
		case kMessagePrevious:
			fController.Previous(fWizardView);
			break;
		case B_ABOUT_REQUESTED:
			be_app_messenger.SendMessage(B_ABOUT_REQUESTED);
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}


bool
TessivarWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}


void
TessivarWindow::WindowActivated(bool /*active*/)
{
	_CenterWindow();
}


BPoint
TessivarWindow::CenteredPosition(BRect screenFrame, BRect windowFrame)
{
	float x = floor((screenFrame.Width() - windowFrame.Width()) * 0.5);
	float y = floor((screenFrame.Height() - windowFrame.Height()) * 0.5);
	if (x < kMinimumScreenMargin)
		x = kMinimumScreenMargin;
	if (y < kMinimumScreenMargin)
		y = kMinimumScreenMargin;
	// A display right of or below the first one does not start at the
	// origin of the desktop; the window belongs on the display it is on.
	return BPoint(screenFrame.left + x, screenFrame.top + y);
}


void
TessivarWindow::_CenterWindow()
{
	// Only the first attempt counts, even if the screen cannot be had.
	if (fCentered)
		return;
	fCentered = true;

	BScreen screen(this);
	if (!screen.IsValid())
		return;

	MoveTo(CenteredPosition(screen.Frame(), Frame()));
}
