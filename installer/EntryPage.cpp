#include "EntryPage.h"

#include <Font.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <String.h>
#include <TextView.h>

#include <SettingsMessage.h>
#include <Translation.h>
#include "PageTexts.h"
#include "SizeText.h"


EntryPage::EntryPage(BMessage* settings, BRect frame, const char* name)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fInstall(NULL),
	fInstallText(NULL),
	fUninstall(NULL),
	fUninstallText(NULL),
	fDisks(NULL),
	fUefiText(NULL)
{
	_BuildUI();
}


EntryPage::~EntryPage()
{
}


void
EntryPage::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Layout();
}


void
EntryPage::MakeFocus(bool focus)
{
	if (!focus) {
		WizardPageView::MakeFocus(false);
		return;
	}
	if (fUninstall->Value() == B_CONTROL_ON)
		fUninstall->MakeFocus(true);
	else
		fInstall->MakeFocus(true);
}


void
EntryPage::PageCompleted()
{
	SettingsMessage::SetInstall(fSettings, fInstall->Value() != 0);

	BMenuItem* marked = fDisks != NULL ? fDisks->Menu()->FindMarked() : NULL;
	const char* path = NULL;
	if (marked == NULL || marked->Message()->FindString("path", &path) != B_OK)
		return;
	SettingsMessage::SetChosenDisk(fSettings, path);
}


void
EntryPage::_BuildUI()
{
	BRect bounds = Bounds();

	// The radio buttons carry no label of their own: the text views beside them
	// hold the headed explanations.
	fInstall = new BRadioButton(bounds, "install", "", new BMessage('null'),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fInstall);
	fInstall->ResizeToPreferred();

	BRect textFrame = bounds;
	textFrame.left = fInstall->Frame().right + 10;

	fInstallText = CreateDescription(textFrame, "installText",
		_("Install Boot Menu\n\n"
		"Choose this option to install a boot menu, allowing you to select which operating "
		"system to boot when you turn on your computer.\n"));
	MakeHeading(fInstallText);
	AddChild(fInstallText);

	fUninstall = new BRadioButton(bounds, "uninstall", "", new BMessage('null'),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fUninstall);
	fUninstall->ResizeToPreferred();

	fUninstallText = CreateDescription(textFrame, "uninstallText",
		_("Uninstall Boot Menu\n\n"
		"Choose this option to remove the boot menu previously installed by this program.\n"));
	MakeHeading(fUninstallText);
	AddChild(fUninstallText);

	// The marks have no label of their own: screen readers name each after
	// the heading beside it.
	fInstall->SetLabelledBy(fInstallText);
	fUninstall->SetLabelledBy(fUninstallText);

	if (SettingsMessage::Install(fSettings))
		fInstall->SetValue(B_CONTROL_ON);
	else
		fUninstall->SetValue(B_CONTROL_ON);

	_BuildDiskMenu();
	// Firmware that starts disks through UEFI ignores their MBR, unless it is
	// set to start this one in legacy mode; the user may also mean to move
	// the disk to a BIOS PC, so this is told, not refused.
	if (SettingsMessage::StartedThroughUEFI(fSettings)) {
		fUefiText = CreateDescription(textFrame, "uefiText",
			_("This PC was started through UEFI: the boot menu is used only when its firmware"
			" starts the disk in legacy (CSM) mode.\n"));
		AddChild(fUefiText);
	}

	_Layout();
}


// Offered only when there is a choice: with one disk the page stays as it
// always was.
void
EntryPage::_BuildDiskMenu()
{
	if (SettingsMessage::CountDiskCandidates(fSettings) < 2)
		return;

	BRect frame = Bounds();
	frame.left = fInstallText->Frame().left;
	fDisks = new BMenuField(frame, "bootDisk", _("Boot Disk:"), _CreateDiskMenu(),
		(uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP), B_WILL_DRAW | B_NAVIGABLE);
	fDisks->SetDivider(be_plain_font->StringWidth(fDisks->Label()) + 3);
	AddChild(fDisks);
	fDisks->ResizeToPreferred();
	// A long model name or path is cut on the button rather than by the
	// page's edge; the open menu shows it whole.
	float room = Bounds().right - frame.left;
	if (fDisks->Frame().Width() > room)
		fDisks->ResizeTo(room, fDisks->Frame().Height());
}


// The disk marked is the one the user chose last, else the one discovery
// took for the boot disk.
BPopUpMenu*
EntryPage::_CreateDiskMenu()
{
	BString current;
	if (SettingsMessage::GetChosenDisk(fSettings, &current) != B_OK)
		current = SettingsMessage::Disk(fSettings);

	BPopUpMenu* menu = new BPopUpMenu("Disks", true, true, B_ITEMS_IN_COLUMN);
	DiskCandidate candidate;
	for (int32 i = 0; SettingsMessage::GetDiskCandidate(fSettings, i, &candidate) == B_OK; i++) {
		const BString& path = candidate.path;
		BString label = PageTexts::DiskLabel(candidate);

		BMessage* message = new BMessage('null');
		message->AddString("path", path.String());
		BMenuItem* item = new BMenuItem(label.String(), message, 0, 0);
		menu->AddItem(item);
		if (path == current || i == 0)
			item->SetMarked(true);
	}
	return menu;
}


// The texts end with a newline, so the empty last line of the install text is
// the gap before the uninstall choice.
void
EntryPage::_Layout()
{
	LayoutDescriptionVertically(fInstallText);
	float y = fInstallText->Frame().bottom;
	fUninstall->MoveTo(fUninstall->Frame().left, y);
	fUninstallText->MoveTo(fUninstallText->Frame().left, y);
	LayoutDescriptionVertically(fUninstallText);

	y = fUninstallText->Frame().bottom;
	if (fDisks != NULL) {
		fDisks->MoveTo(fUninstallText->Frame().left, y);
		y = fDisks->Frame().bottom + 10;
	}
	if (fUefiText != NULL) {
		fUefiText->MoveTo(fUefiText->Frame().left, y);
		LayoutDescriptionVertically(fUefiText);
	}
}
