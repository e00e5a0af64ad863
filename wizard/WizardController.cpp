#include "WizardController.h"

#include "WizardView.h"


WizardController::StateStack::StateStack(int32 state, StateStack* next)
	:
	fState(state),
	fNext(next)
{
}


void
WizardController::StateStack::MakeEmpty()
{
	// Iterative, so that a long walk through the wizard cannot exhaust the
	// thread's stack when it is freed.
	StateStack* node = this;
	while (node != NULL) {
		StateStack* below = node->fNext;
		delete node;
		node = below;
	}
}


WizardController::WizardController()
	:
	fStack(NULL)
{
}


WizardController::~WizardController()
{
	if (fStack != NULL) {
		fStack->MakeEmpty();
		fStack = NULL;
	}
}


void
WizardController::Initialize(WizardView* wizard)
{
	if (fStack == NULL)
		_PushState(InitialState());
	_ShowPage(wizard);
}


void
WizardController::Next(WizardView* wizard)
{
	// The page stores its input first, so that NextState decides on it, and
	// so that it is kept even when the wizard stays where it is.
	wizard->PageCompleted();
	if (fStack == NULL)
		return;

	int32 state = NextState(fStack->fState);
	if (state < 0)
		return;

	_PushState(state);
	_ShowPage(wizard);
}


void
WizardController::Previous(WizardView* wizard)
{
	wizard->PageCompleted();
	if (fStack != NULL) {
		StateStack* top = fStack;
		fStack = top->fNext;
		delete top;
	}
	_ShowPage(wizard);
}


void
WizardController::_PushState(int32 state)
{
	fStack = new StateStack(state, fStack);
}


void
WizardController::_ShowPage(WizardView* wizard)
{
	if (fStack == NULL)
		return;

	// The new page is built while the old one is still shown, so it sees
	// what the old one stored; SetPage then replaces and frees the old one.
	wizard->SetPage(CreatePage(fStack->fState, wizard));
}
