#include "TessivarController.h"

#include <Alert.h>
#include <Application.h>
#include <AppDefs.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Path.h>

#include "BootMenuLimits.h"
#include "DefaultPartitionPage.h"
#include "DescriptionPage.h"
#include "EntryPage.h"
#include "Errors.h"
#include "FileSelectionPage.h"
#include "LegacyBootDrive.h"
#include "PartitionsPage.h"
#include "WizardView.h"

#include <fcntl.h>
#include <unistd.h>

const char* const kFileReplaceConfirmed = "fileReplaceConfirmed";

// Alert buttons of a confirmation: the second one always keeps the page.
static const int32 kBackButton = 1;


TessivarController::TessivarController()
	:
	WizardController(),
	fSettings(),
	fBootDrive(new LegacyBootDrive()),
	fReadPartitionsStatus(B_ERROR),
	fWriteBootMenuStatus(B_ERROR),
	fSaveMBRStatus(B_ERROR),
	fRestoreMBRStatus(B_ERROR)
{
	fSettings.AddBool("install", true);
	fSettings.AddInt32("defaultPartition", 0);
	fSettings.AddInt32("timeout", -1);

	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) == B_OK) {
		path.Append("tesvar/MBR", false);
		fSettings.AddString("file", path.Path());
		BPath parent;
		if (path.GetParent(&parent) == B_OK)
			BDirectory().CreateDirectory(parent.Path(), NULL);
	} else
		fSettings.AddString("file", "");

	fReadPartitionsStatus = fBootDrive->ReadPartitions(&fSettings);
}


TessivarController::~TessivarController()
{
	delete fBootDrive;
}


int32
TessivarController::InitialState()
{
	return fReadPartitionsStatus == B_OK ? kStateEntry : kStateErrorEntry;
}


int32
TessivarController::NextState(int32 state)
{
	switch (state) {
		case kStateEntry:
		{
			bool install = true;
			fSettings.FindBool("install", &install);
			if (!install)
				return kStateUninstall;
			if (fBootDrive->IsBootMenuInstalled(&fSettings))
				return kStatePartitions;
			return kStateSaveMBR;
		}
		case kStateSaveMBR:
			return _SaveMBR() ? kStateMBRSaved : -1;
		case kStateMBRSaved:
			return kStatePartitions;
		case kStatePartitions:
			if (!_HasSelectedPartitions() || !_MenuFitsLimits())
				return -1;
			return kStateDefaultPartition;
		case kStateDefaultPartition:
			return kStateInstallSummary;
		case kStateInstallSummary:
			return _WriteBootMenu() ? kStateInstalled : -1;
		case kStateUninstall:
			return _RestoreMBR() ? kStateUninstalled : -1;
		case kStateErrorEntry:
		case kStateInstalled:
		case kStateUninstalled:
			_Quit();
			return -1;
		default:
			return -1;
	}
}


void
TessivarController::_Quit()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
}


bool
TessivarController::_HasSelectedPartitions()
{
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage("partition", i, &partition) == B_OK; i++) {
		bool show;
		if (partition.FindBool("show", &show) == B_OK && show)
			return true;
	}

	BAlert* alert = new BAlert("info", "At least one partition must be selected!", "OK",
		NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
	return false;
}


// The boot menu writer refuses a menu that does not fit its area; telling the
// user here, while the names can still be changed, keeps such a menu from ever
// reaching the disk.
bool
TessivarController::_MenuFitsLimits()
{
	BootMenuLimits limits;
	BString text;
	switch (limits.Check(&fSettings)) {
		case BootMenuLimits::kWithinLimits:
		case BootMenuLimits::kNoEntry:
			return true;
		case BootMenuLimits::kTooManyEntries:
			text << "The boot menu can show at most " << BootMenuLimits::kMaxEntries
				<< " partitions, but " << limits.EntryCount()
				<< " are selected.\nPlease unselect some of them.";
			break;
		case BootMenuLimits::kNameTooLong:
			text << "The name of the partition " << _ShownPartitionPath(limits.LongNameEntry())
				<< " is " << limits.LongNameLength()
				<< " bytes long, but a name in the boot menu can have at most "
				<< BootMenuLimits::kMaxNameLength << " bytes.\nPlease shorten it.";
			break;
		case BootMenuLimits::kAreaTooLarge:
			text << "The boot menu would take " << limits.AreaSize()
				<< " bytes, but it must fit into the first " << BootMenuLimits::kMaxAreaSize
				<< " bytes of the disk.\nPlease shorten some names or unselect some "
				"partitions.";
			break;
	}

	BAlert* alert = new BAlert("info", text.String(), "OK", NULL, NULL, B_WIDTH_AS_USUAL,
		B_STOP_ALERT);
	alert->Go();
	return false;
}


// The path of the partition that stands at the given position of the menu.
BString
TessivarController::_ShownPartitionPath(int32 position)
{
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage("partition", i, &partition) == B_OK; i++) {
		bool show;
		if (partition.FindBool("show", &show) != B_OK || !show)
			continue;
		if (position-- == 0)
			return BString(partition.GetString("path", ""));
	}
	return BString();
}


bool
TessivarController::_WriteBootMenu()
{
	BAlert* alert = new BAlert("confirm",
		"About to write the boot menu to disk. Are you sure you want to continue?",
		"Write Boot Menu", "Back", NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	if (alert->Go() == kBackButton)
		return false;

	fWriteBootMenuStatus = fBootDrive->WriteBootMenu(&fSettings);
	return true;
}


bool
TessivarController::_SaveMBR()
{
	BString path;
	fSettings.FindString("file", &path);

	bool confirmed = false;
	fSettings.FindBool(kFileReplaceConfirmed, &confirmed);
	if (!confirmed && BEntry(path.String()).Exists() && !_ConfirmReplace(path))
		return false;

	fSaveMBRStatus = _WriteBackup(path);
	return true;
}


// Running the installer again offers the same default path; replacing that
// file silently would lose the only copy of the original MBR.
bool
TessivarController::_ConfirmReplace(const BString& path)
{
	BString text("The file ");
	text << path << " already exists. It may hold an earlier backup of the Master Boot"
		" Record. Do you want to replace it?";
	BAlert* alert = new BAlert("confirm", text.String(), "Replace", "Back", NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	return alert->Go() != kBackButton;
}


// The copy goes to a new file beside the chosen one and replaces it only once
// it is complete and on disk, so a failed backup leaves an earlier one intact.
status_t
TessivarController::_WriteBackup(const BString& path)
{
	// A link names the file the user keeps the backup in: replace that file,
	// not the link. A link that leads nowhere is replaced like a file.
	BPath target;
	BEntry chosen(path.String(), true);
	if (path.Length() == 0 || chosen.GetPath(&target) != B_OK)
		target.SetTo(path.String());
	BPath directory;
	if (path.Length() == 0 || target.InitCheck() != B_OK || target.GetParent(&directory) != B_OK)
		return B_IO_ERROR;

	BString temporary;
	BFile file;
	if (_CreateTemporaryFile(directory, target.Leaf(), &file, &temporary) != B_OK)
		return B_IO_ERROR;

	status_t status = fBootDrive->SaveMasterBootRecord(&fSettings, &file);
	if (status == B_OK && file.Sync() != B_OK)
		status = B_IO_ERROR;
	file.Unset();

	BEntry entry(temporary.String());
	if (status == B_OK && entry.Rename(target.Path(), true) != B_OK)
		status = B_IO_ERROR;
	if (status != B_OK) {
		entry.Remove();
		return status;
	}
	_SyncDirectory(directory.Path());
	return B_OK;
}


// A new file beside the target; one left over by an earlier run is never
// reused, since it may be anything.
status_t
TessivarController::_CreateTemporaryFile(const BPath& directory, const char* leaf,
	BFile* file, BString* path)
{
	for (int32 attempt = 0; attempt < 100; attempt++) {
		path->SetTo(directory.Path());
		*path << "/." << leaf << ".new" << attempt;
		status_t status = file->SetTo(path->String(),
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
		if (status != B_FILE_EXISTS)
			return status;
	}
	return B_FILE_EXISTS;
}


// The new name only lasts once the directory that holds it is on disk. Until
// then a crash brings back the earlier file, which is a backup all the same,
// so a failure here is no failure of the backup.
void
TessivarController::_SyncDirectory(const char* path)
{
	int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}


bool
TessivarController::_RestoreMBR()
{
	BString disk;
	BString path;
	fSettings.FindString("disk", &disk);
	fSettings.FindString("file", &path);

	BString text("About to restore the Master Boot Record (MBR) of ");
	text << disk << " from " << path << ". Do you wish to continue?";
	BAlert* alert = new BAlert("confirm", text.String(), "Restore MBR", "Back", NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	if (alert->Go() == kBackButton)
		return false;

	BFile file(path.String(), B_READ_ONLY);
	fRestoreMBRStatus = fBootDrive->RestoreMasterBootRecord(&fSettings, &file);
	return true;
}


WizardPageView*
TessivarController::CreatePage(int32 state, WizardView* wizard)
{
	BRect frame = wizard->PageFrame();
	WizardPageView* page = NULL;
	switch (state) {
		case kStateEntry:
			page = new EntryPage(&fSettings, frame, "entry");
			wizard->SetPreviousButtonHidden(true);
			break;
		case kStateErrorEntry:
			page = _CreateErrorEntryPage(frame);
			wizard->SetPreviousButtonHidden(true);
			wizard->SetNextButtonLabel("Done");
			break;
		case kStateSaveMBR:
			page = _CreateSaveMBRPage(frame);
			wizard->SetPreviousButtonHidden(false);
			break;
		case kStateMBRSaved:
			page = _CreateMBRSavedPage(frame);
			break;
		case kStatePartitions:
			page = new PartitionsPage(&fSettings, frame, "partitions");
			wizard->SetPreviousButtonHidden(false);
			break;
		case kStateDefaultPartition:
			page = new DefaultPartitionPage(&fSettings, frame, "default");
			break;
		case kStateInstallSummary:
			page = _CreateInstallSummaryPage(frame);
			wizard->SetNextButtonLabel("Next");
			break;
		case kStateInstalled:
			page = _CreateInstalledPage(frame);
			wizard->SetNextButtonLabel("Done");
			break;
		case kStateUninstall:
			page = _CreateUninstallPage(frame);
			wizard->SetPreviousButtonHidden(false);
			wizard->SetNextButtonLabel("Next");
			break;
		case kStateUninstalled:
			page = _CreateUninstalledPage(frame);
			wizard->SetNextButtonLabel("Done");
			break;
	}
	return page;
}


WizardPageView*
TessivarController::_CreateErrorEntryPage(BRect frame)
{
	BString text;
	if (fReadPartitionsStatus == kErrorNoSpaceForMenu) {
		text << "Partition Table Not Compatible\n\n"
			"The partition table of the first hard disk is not compatible with Tessivar.\n"
			"Tessivar needs 2 KB available space before the first partition.";
	} else {
		text << "Error Reading Partition Table\n\n"
			"Tessivar is unable to read the partition table!";
	}
	return new DescriptionPage(frame, "errorEntry", text.String(), true);
}


WizardPageView*
TessivarController::_CreateSaveMBRPage(BRect frame)
{
	BString disk;
	fSettings.FindString("disk", &disk);

	BString text;
	text << "Backup Master Boot Record\n\n"
		"The Master Boot Record (MBR) of the boot device:\n\t"
		<< disk
		<< "\nwill now be saved to disk. Please select a file to save the MBR into.\n\n"
		"If something goes wrong with the installation or if you later wish to remove the "
		"boot menu, simply run the tesvar program and choose to 'Uninstall' option.";
	return new FileSelectionPage(&fSettings, frame, "saveMBR", text.String(), B_SAVE_PANEL);
}


WizardPageView*
TessivarController::_CreateMBRSavedPage(BRect frame)
{
	BString path;
	fSettings.FindString("file", &path);

	BString text;
	if (fSaveMBRStatus == B_OK) {
		text << "Old Master Boot Record Saved\n\n"
			"The old Master Boot Record was successfully save to ";
	} else {
		text << "Old Master Boot Record Saved Failure\n\n"
			"The old Master Boot Record could not be saved to ";
	}
	text << path << ".\n";
	return new DescriptionPage(frame, "summary", text.String(), true);
}


WizardPageView*
TessivarController::_CreateInstallSummaryPage(BRect frame)
{
	BString disk;
	fSettings.FindString("disk", &disk);

	BString text;
	text << "Summary\n\nAbout to write the following boot menu to the boot disk ("
		<< disk << "). Please verify the information below before continuing.\n\n";

	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage("partition", i, &partition) == B_OK; i++) {
		bool show;
		if (partition.FindBool("show", &show) != B_OK || !show)
			continue;
		BString name;
		BString path;
		partition.FindString("name", &name);
		partition.FindString("path", &path);
		text << name << "\t(" << path << ")\n";
	}
	return new DescriptionPage(frame, "summary", text.String(), true);
}


WizardPageView*
TessivarController::_CreateInstalledPage(BRect frame)
{
	BString text;
	if (fWriteBootMenuStatus == B_OK) {
		text << "Installation Boot Menu Completed\n\n"
			"The tessivar has been successfully installed on your system.";
	} else {
		text << "Installation Boot Menu Failed\n\n"
			"An error occured writing the boot menu. The Master Boot Record might be "
			"destroyed, you should restore the MBR now!";
	}
	return new DescriptionPage(frame, "done", text.String(), true);
}


WizardPageView*
TessivarController::_CreateUninstallPage(BRect frame)
{
	const char* text = "Uninstall Tessivar\n\n"
		"Please locate the Master Boot Record (MBR) save file to restore from. This is the "
		"file that was created when the tessivar was first installed.";
	return new FileSelectionPage(&fSettings, frame, "restoreMBR", text, B_OPEN_PANEL);
}


WizardPageView*
TessivarController::_CreateUninstalledPage(BRect frame)
{
	BString disk;
	BString path;
	fSettings.FindString("disk", &disk);
	fSettings.FindString("file", &path);

	BString text;
	if (fRestoreMBRStatus == B_OK) {
		text << "Uninstallation Boot Menu Completed\n\n"
			"The Master Boot Record of the boot device (" << disk
			<< ") has been successfully restored from " << path << ".";
	} else {
		text << "Uninstallation Boot Menu Failed\n\n"
			"The Master Boot Record could not be restored!";
	}
	return new DescriptionPage(frame, "summary", text.String(), true);
}
