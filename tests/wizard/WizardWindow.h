#ifndef WIZARD_WINDOW_H
#define WIZARD_WINDOW_H

#include <Window.h>

class BButton;
class BBox;
class WizardView;

// A locked window whose bounds measure 400 by 300, filled by a wizard view,
// as the application's main window holds one. Freed with the fixture.
class WizardWindow {
public:
								WizardWindow();
								~WizardWindow();

			BWindow*			Window() const { return fWindow; }
			WizardView*			View() const { return fView; }
			BButton*			Previous() const;
			BButton*			Next() const;
			BBox*				Separator() const;

private:
			BWindow*			fWindow;
			WizardView*			fView;
};

#endif // WIZARD_WINDOW_H
