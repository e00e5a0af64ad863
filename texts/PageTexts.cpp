#include "PageTexts.h"

#include <Message.h>
#include <SettingsMessage.h>

#include "BootDrive.h"
#include "BootMenuLimits.h"


PageTexts::PageTexts(const BMessage* settings)
	:
	fSettings(settings)
{
}


// A missing key leaves an empty stretch in the text.
BString
PageTexts::_String(const char* name) const
{
	BString value;
	fSettings->FindString(name, &value);
	return value;
}


BString
PageTexts::ErrorEntry(status_t readStatus) const
{
	BString text;
	if (readStatus == kErrorNoSpaceForMenu) {
		text << "Partition Table Not Compatible\n\n"
			"The partition table of the first hard disk is not compatible with Tessivar.\n"
			"Tessivar needs 2 KB available space before the first partition.";
		BString content = _BootAreaContent(true);
		if (content.Length() > 0) {
			text << "\n\nSectors 1 to 3 of the disk hold " << content << ". If it is left"
				" over from an earlier use of the disk, wipefs can clear it.";
		}
	} else {
		text << "Error Reading Partition Table\n\n"
			"Tessivar is unable to read the partition table!";
	}
	// Started from a terminal by a user without administrator rights.
	if (readStatus == B_PERMISSION_DENIED) {
		text << "\n\nTessivar has no permission to read the disk device. Please start it"
			" with administrator rights, " << _WithRights() << ".";
	}
	return text;
}


BString
PageTexts::SaveMBR() const
{
	BString text;
	text << "Backup Master Boot Record\n\n"
		"The Master Boot Record (MBR) of the boot device:\n\t"
		<< _String(kDiskKey)
		<< "\nwill now be saved to disk. Please select a file to save the MBR into.\n\n"
		"If something goes wrong with the installation or if you later wish to remove the "
		"boot menu, simply run the tesvar program and choose to 'Uninstall' option.";
	return text;
}


BString
PageTexts::MBRSaved(status_t saveStatus) const
{
	BString text;
	if (saveStatus == B_OK) {
		text << "Old Master Boot Record Saved\n\n"
			"The old Master Boot Record was successfully save to ";
	} else {
		text << "Old Master Boot Record Saved Failure\n\n"
			"The old Master Boot Record could not be saved to ";
	}
	text << _String(kFileKey) << ".\n";
	return text;
}


BString
PageTexts::InstallSummary() const
{
	BString text;
	text << "Summary\n\nAbout to write the following boot menu to the boot disk ("
		<< _String(kDiskKey) << "). Please verify the information below before continuing.\n\n";
	return text;
}


BString
PageTexts::InstallSummaryEntries() const
{
	BString text;
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		if (partition.show)
			text << partition.name << "\t(" << partition.path << ")\n";
	}
	return text;
}


BString
PageTexts::Installed(status_t writeStatus, status_t checkStatus) const
{
	BString text;
	if (writeStatus == B_OK) {
		text << "Installation Boot Menu Completed\n\n"
			"The tessivar has been successfully installed on your system.";
	} else if (checkStatus != B_OK || _WroteNothing(writeStatus)) {
		text = _NotWritten(checkStatus != B_OK ? checkStatus : writeStatus,
			"Installation Boot Menu Failed", "the boot menu was not written", false);
	} else {
		text << "Installation Boot Menu Failed\n\n"
			"An error occured writing the boot menu. The Master Boot Record might be "
			"destroyed, you should restore the MBR now!";
	}
	return text;
}


// Statuses with which the writer answers before its first byte reaches the
// disk.
bool
PageTexts::_WroteNothing(status_t status)
{
	return status == B_BUSY || status == kErrorNoSpaceForMenu || status == kErrorDiskChanged;
}


// Why the disk was not written, and that it was not: `what` names what did
// not happen. With `sameDiskOnly` a changed disk is another device or file,
// not a changed table.
BString
PageTexts::_NotWritten(status_t status, const char* heading, const char* what,
	bool sameDiskOnly) const
{
	BString disk = _String(kDiskKey);
	BString text;
	switch (status) {
		case kErrorDiskChanged:
			if (sameDiskOnly) {
				text << "Disk Changed\n\nThe boot disk (" << disk << ") is not the disk that"
					" Tessivar read when it started, so " << what << ".";
				break;
			}
			// The table is what changed.
			[[fallthrough]];
		case kErrorNoSpaceForMenu:
			text << "Partition Table Changed\n\nThe partition table of the boot disk (" << disk
				<< ") changed since Tessivar read it, so " << what << ".";
			break;
		case B_PERMISSION_DENIED:
			text << heading << "\n\nTessivar has no permission to write to the boot disk ("
				<< disk << "), so " << what << ".";
			break;
		case B_READ_ONLY_DEVICE:
			text << heading << "\n\nThe boot disk (" << disk << ") is read-only, so " << what
				<< ".";
			break;
		case B_DEV_READ_ERROR:
			text << heading << "\n\nTessivar could not read the boot disk (" << disk
				<< ") again just before writing, so " << what << ".";
			break;
		case B_BUSY:
			text << heading << "\n\nAnother program is using the boot disk (" << disk
				<< "), so " << what << ".";
			break;
		default:
			text << heading << "\n\nTessivar cannot open the boot disk (" << disk
				<< ") for writing, so " << what << ".";
			break;
	}
	text << " The disk was not changed.";

	switch (status) {
		case kErrorDiskChanged:
		case kErrorNoSpaceForMenu:
			text << "\nPlease start Tessivar again, so that it reads the disk anew.";
			break;
		case B_PERMISSION_DENIED:
			text << "\nPlease start Tessivar with administrator rights, " << _WithRights()
				<< ".";
			break;
		case B_BUSY:
			text << "\nPlease wait until that program is done, then go back and try again.";
			break;
	}
	return text;
}


BString
PageTexts::_WithRights() const
{
	return BString("for example with \"pkexec tessivar\" or \"sudo tessivar\"");
}


BString
PageTexts::Uninstall() const
{
	return BString("Uninstall Tessivar\n\n"
		"Please locate the Master Boot Record (MBR) save file to restore from. This is the "
		"file that was created when the tessivar was first installed.");
}


BString
PageTexts::Uninstalled(status_t restoreStatus, status_t checkStatus) const
{
	BString text;
	if (restoreStatus == B_OK) {
		text << "Uninstallation Boot Menu Completed\n\n"
			"The Master Boot Record of the boot device (" << _String(kDiskKey)
			<< ") has been successfully restored from " << _String(kFileKey) << ".";
	} else if (checkStatus != B_OK || _WroteNothing(restoreStatus)) {
		text = _NotWritten(checkStatus != B_OK ? checkStatus : restoreStatus,
			"Uninstallation Boot Menu Failed", "the Master Boot Record was not restored", true);
	} else {
		text << "Uninstallation Boot Menu Failed\n\n"
			"The Master Boot Record could not be restored!";
	}
	return text;
}


BString
PageTexts::NoPartitionSelected() const
{
	return BString("At least one partition must be selected!");
}


BString
PageTexts::MenuTooLarge(const BootMenuLimits& limits) const
{
	BString text;
	switch (limits.Result()) {
		case BootMenuLimits::kWithinLimits:
		case BootMenuLimits::kNoEntry:
			break;
		case BootMenuLimits::kTooManyEntries:
			text << "The boot menu can show at most " << BootMenuLimits::kMaxEntries
				<< " partitions, but " << limits.EntryCount()
				<< " are selected.\nPlease unselect some of them.";
			break;
		case BootMenuLimits::kNameTooLong:
			text << "The name of the partition " << _ShownPartitionPath(limits.LongNameEntry())
				<< " is " << limits.LongNameLength()
				<< " bytes long, but a name in the boot menu can have at most "
				<< BootMenuLimits::kMaxNameLength
				<< " bytes, as many as fit on one line of the boot screen.\nPlease shorten it.";
			break;
		case BootMenuLimits::kAreaTooLarge:
			text << "The boot menu would take " << limits.AreaSize()
				<< " bytes, but it must fit into the first " << kBootAreaSize
				<< " bytes of the disk.\nPlease shorten some names or unselect some "
				"partitions.";
			break;
	}
	return text;
}


// The path of the partition that stands at the given position of the menu.
BString
PageTexts::_ShownPartitionPath(int32 position) const
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		if (partition.show && position-- == 0)
			return partition.path;
	}
	return BString();
}


// What discovery found in sectors 1 to 3, when it belongs (or, with
// `inUse` false, does not belong) to a volume or a partition map; empty when
// there is nothing of that kind.
BString
PageTexts::_BootAreaContent(bool inUse) const
{
	BString content;
	if (fSettings->GetBool(kBootAreaInUseKey, false) == inUse)
		fSettings->FindString(kBootAreaContentKey, &content);
	return content;
}


BString
PageTexts::WriteConfirmation(bool backupSaved) const
{
	BString text;
	if (!backupSaved)
		text << "No backup of the current boot sectors exists: saving it failed.";
	BString content = _BootAreaContent(false);
	if (content.Length() > 0) {
		if (text.Length() > 0)
			text << " ";
		text << "Sectors 1 to 3 of the disk hold " << content
			<< ", which the boot menu will overwrite"
			<< (backupSaved ? "; the backup keeps a copy of it." : ".");
	}
	if (text.Length() > 0)
		text << "\n\n";
	text << "About to write the boot menu to disk. Are you sure you want to continue?";
	return text;
}


// Running the installer again offers the same default path; replacing that
// file silently would lose the only copy of the original MBR.
BString
PageTexts::ReplaceConfirmation(const char* path, const char* target,
	bool installedMenu) const
{
	BString text("The file ");
	if (target != NULL)
		text << path << " is a link to " << target << ", which";
	else
		text << path;
	text << " already exists.";
	if (installedMenu) {
		text << " The disk already holds the Tessivar boot menu, so this file probably holds"
			" the boot sectors from before the menu, which replacing it would lose.";
	} else
		text << " It may hold an earlier backup of the Master Boot Record.";
	text << " Do you want to replace ";
	if (target != NULL)
		text << target << "?";
	else
		text << "it?";
	return text;
}


BString
PageTexts::ForeignLink(const char* path) const
{
	BString text("The file ");
	text << path << " is a link that belongs to another user, who could make it lead to any"
		" file. Tessivar does not save the backup through it.\nPlease choose another file.";
	return text;
}


BString
PageTexts::RestoreConfirmation() const
{
	BString text("About to restore the Master Boot Record (MBR) of ");
	text << _String(kDiskKey) << " from " << _String(kFileKey) << ". Do you wish to continue?";
	return text;
}


BString
PageTexts::NoBackupFile(const char* path, BackupFile::Kind kind) const
{
	BString text("The file ");
	text << path << " is ";
	switch (kind) {
		case BackupFile::kDirectory:
			text << "a folder";
			break;
		case BackupFile::kPipe:
			text << "a named pipe";
			break;
		case BackupFile::kDevice:
			text << "a device";
			break;
		default:
			text << "not a regular file";
			break;
	}
	text << ", not a backup of the Master Boot Record.\nPlease choose the file that was"
		" saved when Tessivar was installed.";
	return text;
}
