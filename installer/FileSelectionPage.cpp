/*
 * Lets the user type a file's path or pick it in a file panel, and stores it in the settings when
 * the page is completed. The button's message opens the panel, whose replies come back through
 * MessageReceived and end up in the text field. PageCompleted reads only that field, so typed and
 * picked paths take the same way out. A replacement agreed to in a save panel is remembered beside
 * it and counts only while the field still holds that path.
 */
#include "FileSelectionPage.h"

#include <AppDefs.h>
#include <Button.h>
#include <Entry.h>
#include <Font.h>
#include <Messenger.h>
#include <Path.h>
#include <SettingsMessage.h>
#include <TextControl.h>
#include <TextView.h>
#include <Translation.h>

#include "TessivarController.h"


FileSelectionPage::FileSelectionPage(BMessage* settings, BRect frame, const char* name,
	const char* description, file_panel_mode mode)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fMode(mode),
	fFilePanel(NULL),
	fDescription(NULL),
	fFile(NULL),
	fSelect(NULL)
{
	_BuildUI(description);
}


// The panel is modal, so it has closed before the page can be left; should
// one still exist, it must not outlive the page it would report to.
FileSelectionPage::~FileSelectionPage()
{
	delete fFilePanel;
}


void
FileSelectionPage::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'open':
			_OpenFilePanel();
			break;
		case B_SAVE_REQUESTED:
		case B_REFS_RECEIVED:
			_SetFileFromFilePanelMessage(message);
			break;
		case B_CANCEL:
			_FilePanelCanceled();
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}


void
FileSelectionPage::AttachedToWindow()
{
	WizardPageView::AttachedToWindow();
	fSelect->SetTarget(this);
}


void
FileSelectionPage::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Layout();
}


void
FileSelectionPage::PageCompleted()
{
	const char* path = fFile->Text();
	SettingsMessage::SetFile(fSettings, path);

	// The user may edit the field after the panel has closed. If the panel confirmed /a/old and
	// the field now says /a/new, the confirmation does not carry over.
	bool confirmed = fMode == B_SAVE_PANEL && fReplaceConfirmedPath.Length() > 0
		&& fReplaceConfirmedPath == path;
	SettingsMessage::SetFileReplaceConfirmed(fSettings, confirmed);
}


void
FileSelectionPage::_BuildUI(const char* description)
{
	BRect bounds = Bounds();

	fDescription = CreateDescription(bounds, "description", description);
	MakeHeading(fDescription);
	AddChild(fDescription);

	BString path = SettingsMessage::File(fSettings);

	fFile = new BTextControl(bounds, "file", _("File:"), path.String(), new BMessage(),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	fFile->SetDivider(be_plain_font->StringWidth(fFile->Label()) + 5);
	AddChild(fFile);

	fSelect = new BButton(bounds, "select", _("Select"), new BMessage('open'), B_FOLLOW_RIGHT,
		B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE);
	fSelect->ResizeToPreferred();
	// Puts the button's right edge on the page's: with the page ending at 400 and a button 75
	// wide, it starts at 325.
	fSelect->MoveTo(bounds.right - (fSelect->Frame().right - fSelect->Frame().left), 0);
	AddChild(fSelect);

	_Layout();
}


void
FileSelectionPage::_Layout()
{
	LayoutDescriptionVertically(fDescription);

	float x = fFile->Frame().left;
	float y = fDescription->Frame().bottom + 10;
	fFile->MoveTo(x, y);
	// The field takes the width up to 10 pixels before the button, so the button must have its
	// size and horizontal place first.
	fFile->ResizeTo(fSelect->Frame().left - 10 - x, fFile->Frame().bottom - fFile->Frame().top);
	fSelect->MoveTo(fSelect->Frame().left, y);
}


void
FileSelectionPage::_OpenFilePanel()
{
	// One panel at a time: another press does nothing until _FilePanelCanceled has cleared the
	// pointer.
	if (fFilePanel != NULL)
		return;

	// The panel opens in the folder of the path now in the field. If the field is empty or that
	// folder does not exist, NULL leaves the starting folder to the panel.
	BPath path(fFile->Text(), NULL, false);
	BPath parent;
	entry_ref directory;
	bool hasDirectory = path.InitCheck() == B_OK && path.GetParent(&parent) == B_OK
		&& get_ref_for_path(parent.Path(), &directory) == B_OK;

	BMessenger target(this);
	fFilePanel = new BFilePanel(fMode, &target, hasDirectory ? &directory : NULL,
		B_FILE_NODE, false, NULL, NULL, true, true);
	if (fMode == B_SAVE_PANEL && path.InitCheck() == B_OK && path.Leaf() != NULL)
		fFilePanel->SetSaveText(path.Leaf());
	fFilePanel->Show();
}


void
FileSelectionPage::_SetFileFromFilePanelMessage(BMessage* message)
{
	if (message->what == B_SAVE_REQUESTED) {
		entry_ref directory;
		BString name;
		message->FindRef("directory", &directory);
		message->FindString("name", &name);
		BPath path(&directory);
		// A name that cannot be joined to the folder leaves the field and the remembered
		// confirmation unchanged.
		if (path.Append(name.String(), false) != B_OK)
			return;
		fFile->SetText(path.Path());
		// A save panel asks before it names a file that exists, so that
		// question must not be put to the user a second time.
		if (BEntry(path.Path()).Exists())
			fReplaceConfirmedPath = path.Path();
		return;
	}

	entry_ref ref;
	message->FindRef("refs", &ref);
	// Symbolic links are not followed, so the field shows the path that was picked and not the one
	// it leads to.
	BEntry entry(&ref, false);
	BPath path;
	if (entry.GetPath(&path) == B_OK)
		fFile->SetText(path.Path());
}


void
FileSelectionPage::_FilePanelCanceled()
{
	delete fFilePanel;
	// Clearing the pointer lets the next press build a new panel, starting from what the field
	// holds by then, and keeps the destructor from deleting this one twice.
	fFilePanel = NULL;
}
