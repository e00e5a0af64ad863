#include "TessivarController.h"

#include <Alert.h>
#include <Application.h>
#include <AppDefs.h>
#include <Directory.h>
#include <File.h>
#include <FilePanel.h>
#include <FindDirectory.h>
#include <Path.h>
#include <Translation.h>
#include <ByteOrder.h>

#include <stdio.h>

#include "BackupFile.h"
#include "MasterBootRecord.h"
#include <SettingsMessage.h>
#include "BootMenuLimits.h"
#include "DefaultPartitionPage.h"
#include "DescriptionPage.h"
#include "EntryPage.h"
#include "FileSelectionPage.h"
#include "InstallSummaryPage.h"
#include "LegacyBootDrive.h"
#include "PageTexts.h"
#include "PartitionsPage.h"
#include "WizardView.h"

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
	fRestoreMBRStatus(B_ERROR),
	fErrorPageFirst(false)
{
	BString file;
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, true) == B_OK) {
		path.Append("tesvar/MBR", false);
		file = path.Path();
		BPath parent;
		if (path.GetParent(&parent) == B_OK)
			BDirectory().CreateDirectory(parent.Path(), NULL);
	}
	SettingsMessage::AddDefaults(&fSettings, true, -1, file.String());

	fReadPartitionsStatus = fBootDrive->ReadPartitions(&fSettings);
}


TessivarController::~TessivarController()
{
	delete fBootDrive;
}


// With several disks the first page is shown even when the disk taken for
// the boot disk cannot carry a menu, so that the user can pick another; a
// lack of rights holds for every disk alike.
int32
TessivarController::InitialState()
{
	fErrorPageFirst = fReadPartitionsStatus != B_OK
		&& (!_OffersDiskChoice() || fReadPartitionsStatus == B_PERMISSION_DENIED);
	return fErrorPageFirst ? kStateErrorEntry : kStateEntry;
}


bool
TessivarController::_OffersDiskChoice() const
{
	return SettingsMessage::CountDiskCandidates(&fSettings) > 1;
}


// Answers whether the disk chosen on the first page can carry a boot menu.
// Another disk than the one discovery read is read now, before any later page
// sees the settings, so that the partitions stay those of one disk for the
// rest of the run.
bool
TessivarController::_ReadChosenDisk()
{
	BString chosen;
	if (SettingsMessage::GetChosenDisk(&fSettings, &chosen) == B_OK
		&& chosen != SettingsMessage::Disk(&fSettings)) {
		// Whatever discovery found belongs to the other disk: only the
		// user's own choices are kept, and the default entry counts in the
		// new list.
		BMessage settings;
		SettingsMessage::StartOver(&fSettings, chosen.String(), &settings);
		fSettings = settings;
		fReadPartitionsStatus = fBootDrive->ReadPartitions(&fSettings);
	}
	return fReadPartitionsStatus == B_OK;
}


int32
TessivarController::NextState(int32 state)
{
	switch (state) {
		case kStateEntry:
		{
			if (!_ReadChosenDisk())
				return kStateErrorEntry;
			if (!SettingsMessage::Install(&fSettings))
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
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(&fSettings, i, &partition) == B_OK; i++) {
		if (partition.show)
			return true;
	}

	BAlert* alert = new BAlert("info", _Texts().NoPartitionSelected().String(), _("OK"),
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
	BootMenuLimits::Limit limit = limits.Check(&fSettings);
	if (limit != BootMenuLimits::kWithinLimits && limit != BootMenuLimits::kNoEntry) {
		_Refuse(_Texts().MenuTooLarge(limits));
		return false;
	}
	// A blank line in the menu tells nobody what it starts.
	if (limits.EmptyNameEntry() >= 0) {
		_Refuse(_Texts().EmptyName(limits));
		return false;
	}
	return true;
}


bool
TessivarController::_WriteBootMenu()
{
	BAlert* alert = new BAlert("confirm",
		_Texts().WriteConfirmation(fSaveMBRStatus == B_OK).String(), _("Write Boot Menu"), _("Back"),
		NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	if (alert->Go() == kBackButton)
		return false;

	// The writer judges the disk as it is at this moment, under its lock;
	// its report says whether the disk was touched at all.
	fWriteBootMenuStatus = fBootDrive->WriteBootMenu(&fSettings);
	fWriteReport = fBootDrive->LastReport();
	return true;
}


bool
TessivarController::_SaveMBR()
{
	BackupFile backup(SettingsMessage::File(&fSettings).String());
	status_t links = backup.CheckLinks();
	if (links != B_OK) {
		// Links that lead round in a circle lead to no file at all.
		_Refuse(links == B_NOT_ALLOWED ? _Texts().ForeignLink(backup.Path())
			: _Texts().BackupTargetRefused(backup.Path(), kRefusedBackupNotAFile));
		return false;
	}
	// A backup never replaces anything but a file that may hold a backup.
	Refusal refusal = backup.CheckTarget(&fSettings);
	if (refusal != kNotRefused) {
		_Refuse(_Texts().BackupTargetRefused(backup.Path(), refusal));
		return false;
	}

	// The file panel's own question named neither the file behind a link
	// nor the boot sectors that replacing an earlier backup would lose.
	bool confirmed = SettingsMessage::FileReplaceConfirmed(&fSettings);
	if (backup.LeadsElsewhere() || _HasInstalledMenu())
		confirmed = false;
	if (!confirmed && backup.Exists() && !_ConfirmReplace(backup))
		return false;

	fSaveMBRStatus = backup.Save(fBootDrive, &fSettings, &fSaveReport);
	return true;
}


bool
TessivarController::_ConfirmReplace(const BackupFile& backup)
{
	BString text = _Texts().ReplaceConfirmation(backup.Path(),
		backup.LeadsElsewhere() ? backup.Target() : NULL, _HasInstalledMenu());
	BAlert* alert = new BAlert("confirm", text.String(), _("Replace"), _("Back"), NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	return alert->Go() != kBackButton;
}


bool
TessivarController::_HasInstalledMenu() const
{
	return SettingsMessage::InstalledMenu(&fSettings);
}


bool
TessivarController::_RestoreMBR()
{
	BackupFile backup(SettingsMessage::File(&fSettings).String());
	// The disk itself would only be written back over itself, which the
	// result page would call a restore.
	if (backup.CheckSource(&fSettings) != kNotRefused) {
		_Refuse(_Texts().RestoreFromDisk(backup.Path()));
		return false;
	}
	BackupFile::Kind kind = backup.TargetKind();
	if (kind != BackupFile::kRegularFile && kind != BackupFile::kNothing) {
		_Refuse(_Texts().NoBackupFile(backup.Path(), kind));
		return false;
	}
	// A file that cannot be a backup is named before the user is asked to
	// write it.
	uint8 saved[kBootAreaSize];
	status_t status = backup.ReadSaved(saved);
	if (status != B_OK) {
		_Refuse(_Texts().UnusableBackup(backup.Path(), status));
		return false;
	}

	// A backup of another disk would put that disk's boot code in front of
	// this disk's table: said first, and "Back" stays the default.
	BString savedSignature;
	BString diskSignature;
	bool otherDisk = SettingsMessage::SavedFromOtherDisk(&fSettings,
		read_little_endian_uint32(saved + kDiskSignatureOffset), &savedSignature,
		&diskSignature);
	BAlert* alert = new BAlert("confirm",
		_Texts().RestoreConfirmation(otherDisk ? savedSignature.String() : NULL,
			diskSignature.String()).String(),
		_("Restore MBR"), _("Back"), NULL, B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	if (alert->Go() == kBackButton)
		return false;

	BFile file;
	status = backup.OpenForRestore(&file);
	if (status != B_OK) {
		// A file that cannot be opened is never handed to the writer.
		fRestoreMBRStatus = B_IO_ERROR;
		fRestoreReport = DriveReport();
		fRestoreReport.cause = status;
		return true;
	}
	if (otherDisk)
		SettingsMessage::SetRestoreFromOtherDisk(&fSettings, true);
	fRestoreMBRStatus = fBootDrive->RestoreMasterBootRecord(&fSettings, &file);
	fRestoreReport = fBootDrive->LastReport();
	SettingsMessage::SetRestoredFile(&fSettings, backup.Target());
	// The agreement holds for this file and this restore only.
	SettingsMessage::SetRestoreFromOtherDisk(&fSettings, false);
	return true;
}


// A choice that cannot be carried out keeps the page, so that the user can
// make another.
void
TessivarController::_Refuse(const BString& text)
{
	BAlert* alert = new BAlert("info", text.String(), _("OK"), NULL, NULL, B_WIDTH_AS_USUAL,
		B_STOP_ALERT);
	alert->Go();
}


PageTexts
TessivarController::_Texts() const
{
	return PageTexts(&fSettings);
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
			// Back from the error page of a disk the user chose.
			wizard->SetNextButtonLabel(_("Next"));
			break;
		case kStateErrorEntry:
			page = _CreateErrorEntryPage(frame);
			// Reached from the first page, it lets the user go back and
			// choose another disk.
			wizard->SetPreviousButtonHidden(fErrorPageFirst);
			wizard->SetNextButtonLabel(_("Done"));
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
			wizard->SetNextButtonLabel(_("Next"));
			break;
		case kStateInstalled:
			page = _CreateInstalledPage(frame);
			wizard->SetNextButtonLabel(_("Done"));
			break;
		case kStateUninstall:
			page = _CreateUninstallPage(frame);
			wizard->SetPreviousButtonHidden(false);
			wizard->SetNextButtonLabel(_("Next"));
			break;
		case kStateUninstalled:
			page = _CreateUninstalledPage(frame);
			wizard->SetNextButtonLabel(_("Done"));
			break;
	}
	return page;
}


WizardPageView*
TessivarController::_CreateErrorEntryPage(BRect frame)
{
	return new DescriptionPage(frame, "errorEntry",
		_Texts().ErrorEntry(fReadPartitionsStatus, fBootDrive->LastReport()).String(), true);
}


WizardPageView*
TessivarController::_CreateSaveMBRPage(BRect frame)
{
	return new FileSelectionPage(&fSettings, frame, "saveMBR", _Texts().SaveMBR().String(),
		B_SAVE_PANEL);
}


WizardPageView*
TessivarController::_CreateMBRSavedPage(BRect frame)
{
	return new DescriptionPage(frame, "summary", _Texts().MBRSaved(fSaveMBRStatus, fSaveReport).String(),
		true);
}


WizardPageView*
TessivarController::_CreateInstallSummaryPage(BRect frame)
{
	return new InstallSummaryPage(&fSettings, frame, "summary",
		_Texts().InstallSummary().String(), _Texts().InstallSummaryEntries().String(),
		_Texts().InstallSummaryStart().String());
}


WizardPageView*
TessivarController::_CreateInstalledPage(BRect frame)
{
	return new DescriptionPage(frame, "done",
		_Texts().Installed(fWriteBootMenuStatus, fWriteReport).String(), true);
}


WizardPageView*
TessivarController::_CreateUninstallPage(BRect frame)
{
	return new FileSelectionPage(&fSettings, frame, "restoreMBR",
		_Texts().Uninstall().String(), B_OPEN_PANEL);
}


WizardPageView*
TessivarController::_CreateUninstalledPage(BRect frame)
{
	return new DescriptionPage(frame, "summary",
		_Texts().Uninstalled(fRestoreMBRStatus, fRestoreReport).String(), true);
}
