#ifndef TESSIVAR_WINDOW_H
#define TESSIVAR_WINDOW_H

#include <Point.h>
#include <Rect.h>
#include <Window.h>

#include "TessivarController.h"

class WizardView;

// The application's one window: the installer controller and the wizard
// view that shows its pages. It turns the wizard's button messages into
// controller calls and centres itself on the screen the first time it is
// activated.
class TessivarWindow : public BWindow {
public:
								TessivarWindow();
	virtual						~TessivarWindow();

	virtual	void				MessageReceived(BMessage* message);
	virtual	bool				QuitRequested();
	virtual	void				WindowActivated(bool active);

	// Where a window of the given frame sits centred on the given screen,
	// kept at least a margin away from the screen's left and top edges.
	static	BPoint				CenteredPosition(BRect screenFrame,
									BRect windowFrame);

private:
			void				_CenterWindow();

			bool				fCentered;
			TessivarController	fController;
			WizardView*			fWizardView;
};

#endif // TESSIVAR_WINDOW_H
