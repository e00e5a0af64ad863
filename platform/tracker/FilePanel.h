#ifndef _FILE_PANEL_H
#define _FILE_PANEL_H

#include <Messenger.h>
#include <StorageDefs.h>
#include <SupportDefs.h>
#include <entry_ref.h>

class BMessage;
class BNode;
class FilePanelDialog;
struct stat;

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON
};

// Decides which entries a panel lists. Kept for the shape of the interface;
// this platform's panel lists every entry of the asked-for node flavours.
class BRefFilter {
public:
	virtual						~BRefFilter() {}
	virtual	bool				Filter(const entry_ref* ref, BNode* node, struct stat* st,
									const char* mimeType) = 0;
};

// A window in which the user picks files to open or names a file to save.
// It reports to its target by messages:
// - open mode: B_REFS_RECEIVED (or the what of the given message) with the
//   chosen entries as entry_ref "refs";
// - save mode: B_SAVE_REQUESTED (or the given what) with the entry_ref
//   "directory" and the string "name". Before it names a file that exists, a
//   save panel asks the user whether to replace it, so a reply naming an
//   existing file means that the user agreed;
// - every time it closes, after a choice as well as after Cancel: B_CANCEL,
//   with the int32 "old_what" of the reply it would have sent.
// A panel is a top-level window of its own; Show() returns at once.
class BFilePanel {
public:
								BFilePanel(file_panel_mode mode = B_OPEN_PANEL,
									BMessenger* target = NULL,
									const entry_ref* directory = NULL,
									uint32 nodeFlavors = 0,
									bool allowMultipleSelection = true,
									BMessage* message = NULL,
									BRefFilter* filter = NULL,
									bool modal = false,
									bool hideWhenDone = true);
	virtual						~BFilePanel();

			void				Show();
			void				Hide();
			bool				IsShowing() const;

			void				SetTarget(BMessenger target);
			BMessenger			Messenger() const;
			void				SetMessage(BMessage* message);

			void				SetPanelDirectory(const entry_ref* directory);
			void				SetPanelDirectory(const char* directory);
			void				GetPanelDirectory(entry_ref* directory) const;
			void				SetSaveText(const char* text);

			void				SetRefFilter(BRefFilter* filter);
			BRefFilter*			RefFilter() const;
			void				SetHideWhenDone(bool hideWhenDone);
			bool				HidesWhenDone() const;

			file_panel_mode		PanelMode() const;

private:
								BFilePanel(const BFilePanel&);
			BFilePanel&			operator=(const BFilePanel&);

	friend class FilePanelDialog;
			void				_Finished(bool accepted);
			void				_SendChoice();
			void				_SendCancel();
			uint32				_ReplyWhat() const;

			file_panel_mode		fMode;
			BMessenger			fTarget;
			BMessage*			fMessage;
			BRefFilter*			fFilter;
			bool				fHideWhenDone;
			FilePanelDialog*	fDialog;
};

#endif
