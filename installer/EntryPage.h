#ifndef ENTRY_PAGE_H
#define ENTRY_PAGE_H

#include "WizardPageView.h"

class BMenuField;
class BPopUpMenu;
class BRadioButton;
class BTextView;

// First page of the installer: install the boot menu or remove it. On a PC
// with several disks it also shows which disk is taken for the boot disk and
// lets the user pick another; on a PC started through UEFI it says when the
// boot menu is used at all.
class EntryPage : public WizardPageView {
public:
								EntryPage(BMessage* settings, BRect frame, const char* name);
	virtual						~EntryPage();

	virtual	void				FrameResized(float width, float height);
	virtual	void				PageCompleted();
	// The page has no text of its own to be read: the focus goes to the
	// choice that is on, whose heading and text a screen reader reads.
	virtual	void				MakeFocus(bool focus = true);

private:
			void				_BuildUI();
			void				_Layout();
			void				_BuildDiskMenu();
			BPopUpMenu*			_CreateDiskMenu();

			BRadioButton*		fInstall;
			BTextView*			fInstallText;
			BRadioButton*		fUninstall;
			BTextView*			fUninstallText;
			BMenuField*			fDisks;
			BTextView*			fUefiText;
};

#endif
