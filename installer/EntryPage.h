#ifndef ENTRY_PAGE_H
#define ENTRY_PAGE_H

#include "WizardPageView.h"

class BRadioButton;
class BTextView;

// First page of the installer: install the boot menu or remove it.
class EntryPage : public WizardPageView {
public:
								EntryPage(BMessage* settings, BRect frame, const char* name);
	virtual						~EntryPage();

	virtual	void				FrameResized(float width, float height);
	virtual	void				PageCompleted();

private:
			void				_BuildUI();
			void				_Layout();

			BRadioButton*		fInstall;
			BTextView*			fInstallText;
			BRadioButton*		fUninstall;
			BTextView*			fUninstallText;
};

#endif
