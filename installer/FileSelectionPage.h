#ifndef FILE_SELECTION_PAGE_H
#define FILE_SELECTION_PAGE_H

#include <FilePanel.h>
#include <String.h>

#include "WizardPageView.h"

class BButton;
class BTextControl;
class BTextView;

// Names the MBR backup file: a "File:" field and a button that opens the
// platform's file panel, in save mode for a backup, in open mode for a restore.
class FileSelectionPage : public WizardPageView {
public:
								FileSelectionPage(BMessage* settings, BRect frame,
									const char* name, const char* description,
									file_panel_mode mode);
	virtual						~FileSelectionPage();

	virtual	void				MessageReceived(BMessage* message);
	virtual	void				AttachedToWindow();
	virtual	void				FrameResized(float width, float height);
	virtual	void				PageCompleted();

private:
			void				_BuildUI(const char* description);
			void				_Layout();
			void				_OpenFilePanel();
			void				_SetFileFromFilePanelMessage(BMessage* message);
			void				_FilePanelCanceled();

			file_panel_mode		fMode;
			BFilePanel*			fFilePanel;
			BTextView*			fDescription;
			BTextControl*		fFile;
			BButton*			fSelect;
			// The path that the save panel already asked about replacing.
			BString				fReplaceConfirmedPath;
};

#endif
