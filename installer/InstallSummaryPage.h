#ifndef INSTALL_SUMMARY_PAGE_H
#define INSTALL_SUMMARY_PAGE_H

#include <VirtualMachine.h>

#include "DescriptionPage.h"

class BootScreenView;
class BTextView;

// The last page before the write: what will be written where, with the
// boot screen the PC will show for it between the text and the entries.
// Below them the menu can be tried in a virtual machine on the disk first,
// where QEMU is installed; elsewhere a sentence says what provides it.
class InstallSummaryPage : public DescriptionPage {
public:
								InstallSummaryPage(BMessage* settings, BRect frame,
									const char* name, const char* description,
									const char* entries, const char* start = "");
	virtual						~InstallSummaryPage();

	virtual	void				FrameResized(float width, float height);
	virtual	void				AttachedToWindow();
	virtual	void				MessageReceived(BMessage* message);

private:
			void				_BuildUI(const char* entries, const char* start);
			void				_Layout();
			float				_ScreenWidth(float heightLeft) const;
			void				_FitToWrittenLines(BTextView* text);
			void				_Try();

			BootScreenView*		fScreen;
			BTextView*			fEntries;
			BTextView*			fStart;
			BView*				fTry;
			// The machine goes with the page.
			VirtualMachine		fMachine;
};

#endif
