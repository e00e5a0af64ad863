/*
 * Sets up a wizard view in a window it does not show, and finds the view's controls by name, since
 * the view keeps them private.
 */
#include "WizardWindow.h"

#include <Box.h>
#include <Button.h>

#include "WizardView.h"


WizardWindow::WizardWindow()
	:
	fWindow(new BWindow(BRect(100, 100, 500, 400), "Wizard", B_TITLED_WINDOW,
		B_ASYNCHRONOUS_CONTROLS)),
	fView(NULL)
{
	// Quit() needs the window locked, so the lock is kept until the destructor.
	fWindow->Lock();
	fView = new WizardView(fWindow->Bounds(), "wizard", B_FOLLOW_ALL);
	fWindow->AddChild(fView);
}


WizardWindow::~WizardWindow()
{
	// Quit() frees the window and with it every view in it.
	fWindow->Quit();
}


BButton*
WizardWindow::Previous() const
{
	return dynamic_cast<BButton*>(fView->FindView("previous"));
}


BButton*
WizardWindow::Next() const
{
	return dynamic_cast<BButton*>(fView->FindView("next"));
}


BBox*
WizardWindow::Separator() const
{
	return dynamic_cast<BBox*>(fView->FindView("separator"));
}
