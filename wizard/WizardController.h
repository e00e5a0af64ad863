#ifndef WIZARD_CONTROLLER_H
#define WIZARD_CONTROLLER_H

#include <SupportDefs.h>

#include <vector>

class WizardPageView;
class WizardView;

// The engine of a page-by-page wizard. It remembers the states the user
// walked through and asks the derived class which state follows and which
// page shows a state. It never keeps the view: every call that shows a page
// is handed the view to show it in.
class WizardController {
public:
								WizardController();
	virtual						~WizardController();

	virtual	void				Initialize(WizardView* wizard);
	virtual	void				Next(WizardView* wizard);
	virtual	void				Previous(WizardView* wizard);

protected:
	virtual	int32				InitialState() = 0;
	// A negative result keeps the wizard on the current page.
	virtual	int32				NextState(int32 state) = 0;
	// The page returned belongs to the view from then on.
	virtual	WizardPageView*		CreatePage(int32 state, WizardView* wizard) = 0;

private:
	// The states the user walked through, oldest first; the last one is the
	// state whose page is on screen. A state may occur more than once.
	typedef std::vector<int32> StateStack;

			void				_PushState(int32 state);
			void				_ShowPage(WizardView* wizard);

			StateStack			fStack;
};

#endif // WIZARD_CONTROLLER_H
