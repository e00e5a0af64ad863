#ifndef INSTALL_SUMMARY_PAGE_H
#define INSTALL_SUMMARY_PAGE_H

#include "DescriptionPage.h"

class BootScreenView;
class BTextView;

// The last page before the write: what will be written where, with the
// boot screen the PC will show for it between the text and the entries.
class InstallSummaryPage : public DescriptionPage {
public:
								InstallSummaryPage(BMessage* settings, BRect frame,
									const char* name, const char* description,
									const char* entries);
	virtual						~InstallSummaryPage();

	virtual	void				FrameResized(float width, float height);

private:
			void				_BuildUI(const char* entries);
			void				_Layout();
			void				_FitToWrittenLines(BTextView* text);

			BootScreenView*		fScreen;
			BTextView*			fEntries;
};

#endif
