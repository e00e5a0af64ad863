#include "WizardController.h"

#include "WizardView.h"


WizardController::WizardController()
{
}


WizardController::~WizardController()
{
}


void
WizardController::Initialize(WizardView* wizard)
{
	if (fStack.empty())
		_PushState(InitialState());
	_ShowPage(wizard);
}


void
WizardController::Next(WizardView* wizard)
{
	// The page stores its input first, so that NextState decides on it, and
	// so that it is kept even when the wizard stays where it is.
	wizard->PageCompleted();
	if (fStack.empty())
		return;

	int32 state = NextState(fStack.back());
	if (state < 0)
		return;

	_PushState(state);
	_ShowPage(wizard);
}


void
WizardController::Previous(WizardView* wizard)
{
	wizard->PageCompleted();
	if (!fStack.empty())
		fStack.pop_back();
	_ShowPage(wizard);
}


void
WizardController::_PushState(int32 state)
{
	fStack.push_back(state);
}


void
WizardController::_ShowPage(WizardView* wizard)
{
	if (fStack.empty())
		return;

	// The new page is built while the old one is still shown, so it sees
	// what the old one stored; SetPage then replaces and frees the old one.
	wizard->SetPage(CreatePage(fStack.back(), wizard));
}
