#include "PageTexts.h"

#include <Message.h>
#include <SettingsMessage.h>
#include <Translation.h>

#include <unistd.h>

#include <string.h>

#include "BootDrive.h"
#include "BootMenuLimits.h"
#include "SizeText.h"


PageTexts::PageTexts(const BMessage* settings)
	:
	fSettings(settings)
{
}


// A file system that the kit has no name of its own for is "<libblkid's
// name> File System".
BString
PageTexts::TypeName(const char* type)
{
	static const char kFileSystem[] = " File System";
	// TRANSLATORS: %s is a file system's own short name, such as "xfs".
	static const char kFileSystemFormat[] = N_("%s File System");
	const char* translated = _(type);
	// The catalogue answers a text it lacks with that very text.
	if (translated != type)
		return BString(translated);
	size_t length = strlen(type);
	size_t suffix = strlen(kFileSystem);
	if (length > suffix && strcmp(type + length - suffix, kFileSystem) == 0) {
		const char* format = _(kFileSystemFormat);
		// Untranslated, the format would make the very same type again.
		if (format == kFileSystemFormat)
			return BString(type);
		BString name(type, (int32)(length - suffix));
		return BString().SetToFormat(format, name.String());
	}
	return BString(type);
}


BString
PageTexts::ErrorEntry(status_t readStatus, const DriveReport& report) const
{
	BString text;
	BString disk = ReadDisk();
	if (readStatus == kErrorNoSpaceForMenu) {
		// The user chose this disk, or it is one of several: "the first hard
		// disk" would not say which.
		if (SettingsMessage::HasChosenDisk(fSettings)
			|| SettingsMessage::CountDiskCandidates(fSettings) > 1) {
			// TRANSLATORS: %s is the disk's device or image file.
			text << BString().SetToFormat(_("Partition Table Not Compatible\n\n"
				"The partition table of the disk %s is not compatible with Tessivar.\n"
				"Tessivar needs 2 KB available space before the first partition."),
				disk.String());
		} else {
			text << _("Partition Table Not Compatible\n\n"
				"The partition table of the first hard disk is not compatible with Tessivar.\n"
				"Tessivar needs 2 KB available space before the first partition.");
		}
		BString reason = _NoRoomReason(report, disk);
		if (reason.Length() > 0)
			text << "\n\n" << reason;
		BString content = _BootAreaContent(true);
		if (content.Length() > 0) {
			// TRANSLATORS: %s tells what the sectors hold, for example "an LVM2
			// physical volume label".
			text << "\n\n" << BString().SetToFormat(_("Sectors 1 to 3 of the disk hold %s."
				" If it is left over from an earlier use of the disk, wipefs can clear it."),
				content.String());
		}
	} else {
		text << _("Error Reading Partition Table\n\n"
			"Tessivar is unable to read the partition table!");
		BString reason = _ReadingReason(readStatus, disk);
		if (reason.Length() > 0)
			text << "\n\n" << reason;
	}
	// Started from a terminal by a user without administrator rights; or,
	// with them, refused by the kernel, which more rights do not change.
	if (readStatus == B_PERMISSION_DENIED && _RunsAsAdministrator()) {
		text << "\n\n" << BString().SetToFormat(_("The disk device %s refused access,"
			" although Tessivar runs with administrator rights."), disk.String());
	} else if (readStatus == B_PERMISSION_DENIED) {
		text << "\n\n" << BString().SetToFormat(_("Tessivar has no permission to read the"
			" disk device. Please start it with administrator rights, %s."),
			_WithRights().String());
	}
	return text;
}


// Why a disk that was read has no room for a menu, beside the text that
// asks for 2 KB; empty where that text says it all.
BString
PageTexts::_NoRoomReason(const DriveReport& report, const BString& disk) const
{
	BString reason;
	switch (report.refusal) {
		case kRefusedGuidTable:
			// TRANSLATORS: %s is the disk's device or image file.
			reason.SetToFormat(_("The disk %s uses a GUID partition table (GPT), which a boot"
				" menu in the Master Boot Record cannot serve. On a PC that starts through"
				" UEFI, the firmware's own boot menu does this job."), disk.String());
			break;
		case kRefusedNoPartitionTable:
			reason.SetToFormat(_("The disk %s holds no partition table."), disk.String());
			break;
		case kRefusedNoPartition:
			reason.SetToFormat(_("The partition table of the disk %s holds no partition."),
				disk.String());
			break;
		case kRefusedSectorSize:
			// TRANSLATORS: %1$s is the disk, %2$s its sector size in bytes.
			reason.SetToFormat(_("The sectors of the disk %1$s are %2$s bytes; the boot menu"
				" works with sectors of 512 bytes."), disk.String(), report.found.String());
			break;
		case kRefusedDiskTooSmall:
			reason.SetToFormat(_("The disk %1$s is smaller than the %2$d bytes that the boot"
				" menu takes."), disk.String(), (int)kBootAreaSize);
			break;
		case kRefusedOtherPartitionMap:
			reason.SetToFormat(_("The disk %s uses a partition map that keeps data beyond its"
				" first sector, where the boot menu would go."), disk.String());
			break;
		default:
			break;
	}
	return reason;
}


// Why a disk could not be read, in the system's words; empty where no
// reason is known.
BString
PageTexts::_ReadingReason(status_t status, const BString& disk) const
{
	BString reason;
	switch (status) {
		case B_ERROR:
			if (disk.Length() == 0)
				reason = _("Tessivar found no disk.");
			break;
		case B_BAD_DATA:
			// TRANSLATORS: %s is the disk's device or image file.
			reason.SetToFormat(_("The partition table of %s is damaged: its partitions reach"
				" beyond the disk, have no size or lie on top of each other."), disk.String());
			break;
		case B_BAD_TYPE:
			reason.SetToFormat(_("%s is neither a disk nor a disk image."), disk.String());
			break;
		case B_ENTRY_NOT_FOUND:
		case B_IS_A_DIRECTORY:
		case B_NOT_A_DIRECTORY:
		case B_IO_ERROR:
		default:
			// TRANSLATORS: %1$s is the disk, %2$s the system's reason, such as "no
			// such file or folder".
			reason.SetToFormat(_("Tessivar could not read %1$s: %2$s."), disk.String(),
				status == B_IO_ERROR ? _("input/output error") : SystemReason(status).String());
			break;
	}
	return reason;
}


BString
PageTexts::ReadDisk() const
{
	BString disk = SettingsMessage::Disk(fSettings);
	if (disk.Length() == 0)
		SettingsMessage::GetChosenDisk(fSettings, &disk);
	DiskCandidate candidate;
	if (disk.Length() == 0 && SettingsMessage::GetDiskCandidate(fSettings, 0, &candidate) == B_OK)
		disk = candidate.path;
	return disk;
}


BString
PageTexts::SaveMBR() const
{
	// TRANSLATORS: %s is the boot disk's device, on a line of its own.
	return BString().SetToFormat(_("Backup Master Boot Record\n\n"
		"The Master Boot Record (MBR) of the boot device:\n\t%s\n"
		"will now be saved to disk. Please select a file to save the MBR into.\n\n"
		"If something goes wrong with the installation or if you later wish to remove the "
		"boot menu, simply run the tesvar program and choose to 'Uninstall' option."),
		SettingsMessage::Disk(fSettings).String());
}


BString
PageTexts::MBRSaved(status_t saveStatus, const DriveReport& report) const
{
	// TRANSLATORS: %s is the backup file.
	const char* format = saveStatus == B_OK
		? _("Old Master Boot Record Saved\n\n"
			"The old Master Boot Record was successfully save to %s.\n")
		: _("Old Master Boot Record Saved Failure\n\n"
			"The old Master Boot Record could not be saved to %s.\n");
	BString text;
	text.SetToFormat(format, SettingsMessage::File(fSettings).String());
	BString reason = BackupFailure(report);
	if (saveStatus != B_OK && reason.Length() > 0) {
		// TRANSLATORS: %s is why the backup failed, for example "no space left
		// on the device".
		text << BString().SetToFormat(_("The reason: %s."), reason.String());
	}
	return text;
}


BString
PageTexts::BackupTargetRefused(const char* path, Refusal refusal) const
{
	BString text;
	switch (refusal) {
		case kRefusedBackupIsDisk:
			text.SetToFormat(_("The file %s is the disk itself: a backup there would overwrite"
				" the disk."), path);
			break;
		case kRefusedBackupIsDevice:
			text.SetToFormat(_("The file %s is a device, not a file for a backup."), path);
			break;
		case kRefusedBackupIsFolder:
			text.SetToFormat(_("The file %s is a folder, not a file for a backup."), path);
			break;
		case kRefusedBackupIsRestoreFile:
			text.SetToFormat(_("The file %s is the backup that was just restored: a new backup"
				" would replace it."), path);
			break;
		default:
			text.SetToFormat(_("The file %s is not a regular file, not a file for a backup."),
				path);
			break;
	}
	text << "\n" << _("Please choose another file.");
	return text;
}


BString
PageTexts::BackupFailure(const DriveReport& report)
{
	switch (report.refusal) {
		case kRefusedBackupIsDisk:
			return _("is the disk itself");
		case kRefusedBackupIsDevice:
			return _("is a device");
		case kRefusedBackupIsFolder:
			return _("is a folder");
		case kRefusedBackupIsRestoreFile:
			return _("is the backup that was just restored");
		case kRefusedBackupNotAFile:
			return _("is not a regular file");
		case kRefusedChangedSinceDiscovery:
			return _("the boot sectors changed since Tessivar read the disk; start again");
		case kRefusedNoBootSignature:
			return _("the disk's sector 0 ends without 0x55 0xAA");
		default:
			break;
	}
	if (report.cause != B_OK)
		return SystemReason(report.cause);
	return BString();
}


BString
PageTexts::InstallSummary() const
{
	// TRANSLATORS: %s is the boot disk's device.
	return BString().SetToFormat(_("Summary\n\nAbout to write the following boot menu to"
		" the boot disk (%s). Please verify the information below before continuing.\n\n"),
		SettingsMessage::Disk(fSettings).String());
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
PageTexts::InstallSummaryStart() const
{
	int32 timeout = -1;
	SettingsMessage::GetTimeout(fSettings, &timeout);
	if (timeout < 0)
		return BString(_("Waits until an entry is chosen."));

	// The default is a shown partition once the default page was built;
	// the menu falls back on its first entry otherwise.
	int32 defaultPartition = 0;
	SettingsMessage::GetDefaultPartition(fSettings, &defaultPartition);
	BString name;
	bool found = false;
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		if (!partition.show)
			continue;
		if (!found || i == defaultPartition)
			name = partition.name;
		found = true;
		if (i == defaultPartition)
			break;
	}
	// TRANSLATORS: %1$s is the default entry's name, %2$d the seconds.
	return BString().SetToFormat(P_("Starts %1$s after %2$d second.",
		"Starts %1$s after %2$d seconds.", timeout), name.String(), (int)timeout);
}


BString
PageTexts::Installed(status_t writeStatus, const DriveReport& report) const
{
	BString text;
	if (writeStatus == B_OK) {
		text << _("Installation Boot Menu Completed\n\n"
			"The tessivar has been successfully installed on your system.");
	} else if (!report.touchedDisk) {
		text = _NotWritten(report, _("Installation Boot Menu Failed"),
			_("the boot menu was not written"), false);
	} else {
		text << _("Installation Boot Menu Failed\n\n"
			"An error occured writing the boot menu. The Master Boot Record might be "
			"destroyed, you should restore the MBR now!");
	}
	return text;
}


// Why the disk was not written, and that it was not: `what` names what did
// not happen. For a restore a changed disk is another device or file, for
// an install a changed table.
BString
PageTexts::_NotWritten(const DriveReport& report, const char* heading, const char* what,
	bool restore) const
{
	// TRANSLATORS: in the sentences below, %1$s is the boot disk's device and
	// %2$s what did not happen: "the boot menu was not written" or "the Master
	// Boot Record was not restored".
	const char* reason = NULL;
	const char* advice = NULL;
	BString refused;
	switch (report.refusal) {
		case kRefusedOtherDisk:
			if (restore) {
				heading = _("Disk Changed");
				reason = _("The boot disk (%1$s) is not the disk that Tessivar read when it"
					" started, so %2$s.");
				advice = _("Please start Tessivar again, so that it reads the disk anew.");
				break;
			}
			// The table is what changed.
			[[fallthrough]];
		case kRefusedPartitionsMoved:
		case kRefusedGuidTable:
		case kRefusedPartitionInBootArea:
		case kRefusedBootAreaInUse:
		case kRefusedOtherPartitionMap:
		case kRefusedNoBootSignature:
			heading = _("Partition Table Changed");
			reason = _("The partition table of the boot disk (%1$s) changed since Tessivar"
				" read it, so %2$s.");
			advice = _("Please start Tessivar again, so that it reads the disk anew.");
			break;
		case kRefusedChangedSinceBackup:
			heading = _("Boot Sectors Changed");
			reason = _("The boot sectors of the boot disk (%1$s) changed since the backup was"
				" made, so %2$s.");
			advice = _("Please start Tessivar again, so that it reads the disk anew.");
			break;
		case kRefusedNotABackup:
		case kRefusedBackupOfOtherDisk:
		case kRefusedBackupHoldsVolumeData:
		case kRefusedStaleMenuBackup:
			refused = _Refused(report, what);
			break;
		default:
			switch (report.cause) {
				case B_PERMISSION_DENIED:
					if (_RunsAsAdministrator()) {
						reason = _("The boot disk (%1$s) refused access, although Tessivar"
							" runs with administrator rights, so %2$s.");
					} else {
						reason = _("Tessivar has no permission to write to the boot disk"
							" (%1$s), so %2$s.");
					}
					advice = NULL;
					break;
				case B_READ_ONLY_DEVICE:
					reason = _("The boot disk (%1$s) is read-only, so %2$s.");
					break;
				case B_BUSY:
					reason = _("Another program is using the boot disk (%1$s), so %2$s.");
					advice = _("Please wait until that program is done, then go back and try"
						" again.");
					break;
				case B_OK:
				case B_ENTRY_NOT_FOUND:
				case B_IO_ERROR:
					reason = _("Tessivar could not read the boot disk (%1$s) again just before"
						" writing, so %2$s.");
					break;
				default:
					reason = _("Tessivar cannot open the boot disk (%1$s) for writing, so"
						" %2$s.");
					break;
			}
			break;
	}
	BString text;
	text << heading << "\n\n";
	if (reason != NULL)
		text << BString().SetToFormat(reason, SettingsMessage::Disk(fSettings).String(), what);
	else
		text << refused;
	text << " " << _("The disk was not changed.");

	if (advice != NULL)
		text << "\n" << advice;
	else if (report.refusal == kNotRefused && report.cause == B_PERMISSION_DENIED
		&& !_RunsAsAdministrator()) {
		// TRANSLATORS: %s tells how, for example with "pkexec tessivar".
		text << "\n" << BString().SetToFormat(
			_("Please start Tessivar with administrator rights, %s."),
			_WithRights().String());
	}
	return text;
}


// A backup that the restore refused to write, in one sentence.
BString
PageTexts::_Refused(const DriveReport& report, const char* what) const
{
	BString file = SettingsMessage::File(fSettings);
	BString text;
	switch (report.refusal) {
		case kRefusedNotABackup:
			// TRANSLATORS: %1$s is the backup file, %2$d its size (2048), %3$s
			// what did not happen.
			text.SetToFormat(_("The file %1$s is no backup of a Master Boot Record: it must hold"
				" %2$d bytes and end its first sector in 0x55 0xAA, so %3$s."), file.String(),
				(int)kBootAreaSize, what);
			break;
		case kRefusedBackupOfOtherDisk:
			// TRANSLATORS: %1$s is the backup file, %2$s and %3$s disk signatures
			// such as 0x1234abcd, %4$s what did not happen.
			text.SetToFormat(_("The file %1$s was saved from another disk (disk signature %2$s,"
				" the boot disk has %3$s), so %4$s."), file.String(), report.found.String(),
				report.foundOnDisk.String(), what);
			break;
		case kRefusedBackupHoldsVolumeData:
			// TRANSLATORS: %1$s is the backup file, %2$s what it holds, for
			// example "a GUID partition table", %3$s what did not happen.
			text.SetToFormat(_("Sectors 1 to 3 in the file %1$s hold %2$s, which does not belong"
				" in front of the first partition of an MBR disk, so %3$s."), file.String(),
				report.found.String(), what);
			break;
		case kRefusedStaleMenuBackup:
			// TRANSLATORS: %1$s is the backup file, %2$s what did not happen.
			text.SetToFormat(_("The file %1$s holds a Tessivar boot menu whose entries do not"
				" start the partitions of the boot disk now, so %2$s."), file.String(), what);
			break;
		default:
			break;
	}
	return text;
}


// Administrator rights are what a refusal usually asks for; with them, a
// refusal comes from the kernel or a security module, and asking for them
// again would send the user round in a circle.
bool
PageTexts::_RunsAsAdministrator() const
{
	return geteuid() == 0;
}


BString
PageTexts::_WithRights() const
{
	return BString(_("for example with \"pkexec tessivar\" or \"sudo tessivar\""));
}


BString
PageTexts::Uninstall() const
{
	return BString(_("Uninstall Tessivar\n\n"
		"Please locate the Master Boot Record (MBR) save file to restore from. This is the "
		"file that was created when the tessivar was first installed."));
}


BString
PageTexts::Uninstalled(status_t restoreStatus, const DriveReport& report) const
{
	BString text;
	if (restoreStatus == B_OK && report.wroteSavedMenu) {
		// TRANSLATORS: %1$s is the boot disk's device, %2$s the backup file.
		text.SetToFormat(_("Uninstallation Boot Menu Completed\n\n"
			"The boot device (%1$s) now holds the boot menu saved in %2$s, not the boot"
			" sectors from before a boot menu."), SettingsMessage::Disk(fSettings).String(),
			SettingsMessage::File(fSettings).String());
	} else if (restoreStatus == B_OK) {
		// TRANSLATORS: %1$s is the boot disk's device, %2$s the backup file.
		text.SetToFormat(_("Uninstallation Boot Menu Completed\n\n"
			"The Master Boot Record of the boot device (%1$s) has been successfully restored"
			" from %2$s."), SettingsMessage::Disk(fSettings).String(), SettingsMessage::File(fSettings).String());
	} else if (!report.touchedDisk) {
		text = _NotWritten(report, _("Uninstallation Boot Menu Failed"),
			_("the Master Boot Record was not restored"), true);
	} else {
		text << _("Uninstallation Boot Menu Failed\n\n"
			"The Master Boot Record could not be restored!");
		// The file's part is done by then: what failed is the disk.
		if (report.cause != B_OK) {
			text << "\n\n" << BString().SetToFormat(_("The reason: %s."),
				SystemReason(report.cause).String());
		}
	}
	return text;
}


BString
PageTexts::NoPartitionSelected() const
{
	return BString(_("At least one partition must be selected!"));
}


BString
PageTexts::EmptyName(const BootMenuLimits& limits) const
{
	// TRANSLATORS: %s is the partition's device path.
	return BString().SetToFormat(_("The partition %s has no name for the boot menu.\n"
		"Please give it the name under which it should appear there."),
		_ShownPartitionPath(limits.EmptyNameEntry()).String());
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
			// TRANSLATORS: %1$d is the most the menu can show, %2$d how many are
			// selected (always more than that).
			text.SetToFormat(P_("The boot menu can show at most %1$d partitions, but %2$d is"
				" selected.\nPlease unselect some of them.",
				"The boot menu can show at most %1$d partitions, but %2$d are"
				" selected.\nPlease unselect some of them.", limits.EntryCount()),
				(int)BootMenuLimits::kMaxEntries, (int)limits.EntryCount());
			break;
		case BootMenuLimits::kNameTooLong:
			// TRANSLATORS: %1$s is the partition's device, %2$d the length of its
			// name, %3$d the most a name can have.
			text.SetToFormat(_("The name of the partition %1$s is %2$d bytes long, but a name"
				" in the boot menu can have at most %3$d bytes, as many as fit on one line of"
				" the boot screen.\nPlease shorten it."),
				_ShownPartitionPath(limits.LongNameEntry()).String(),
				(int)limits.LongNameLength(), (int)BootMenuLimits::kMaxNameLength);
			break;
		case BootMenuLimits::kAreaTooLarge:
			text.SetToFormat(_("The boot menu would take %1$d bytes, but it must fit into the"
				" first %2$d bytes of the disk.\nPlease shorten some names or unselect some"
				" partitions."), (int)limits.AreaSize(), (int)kBootAreaSize);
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
	if (SettingsMessage::BootAreaInUse(fSettings) == inUse)
		content = SettingsMessage::BootAreaContent(fSettings);
	return content;
}


BString
PageTexts::WriteConfirmation(bool backupSaved) const
{
	BString text;
	if (!backupSaved)
		text << _("No backup of the current boot sectors exists: saving it failed.");
	BString content = _BootAreaContent(false);
	if (content.Length() > 0) {
		if (text.Length() > 0)
			text << " ";
		// TRANSLATORS: %s tells what the sectors hold, for example "a BSD
		// disklabel".
		text << BString().SetToFormat(backupSaved
			? _("Sectors 1 to 3 of the disk hold %s, which the boot menu will overwrite;"
				" the backup keeps a copy of it.")
			: _("Sectors 1 to 3 of the disk hold %s, which the boot menu will overwrite."),
			content.String());
	}
	if (text.Length() > 0)
		text << "\n\n";
	// TRANSLATORS: %s is the disk, as the Boot Disk menu names it: its
	// device, size and model.
	text << BString().SetToFormat(_("The boot menu goes to the disk %s."),
		_BootDiskLabel().String()) << " ";
	text << _("About to write the boot menu to disk. Are you sure you want to continue?");
	return text;
}


BString
PageTexts::DiskLabel(const DiskCandidate& candidate)
{
	BString sizeText;
	create_size_text(candidate.size, &sizeText);
	// As lsblk has it: what tells the disks apart first, so that a cut
	// takes the model's end.
	BString label;
	label << candidate.path << ", " << sizeText;
	if (candidate.model.Length() > 0)
		label << ", " << candidate.model;
	return label;
}


// The boot disk's label, or its path alone where discovery listed no
// disk of that path.
BString
PageTexts::_BootDiskLabel() const
{
	BString disk = SettingsMessage::Disk(fSettings);
	DiskCandidate candidate;
	for (int32 i = 0; SettingsMessage::GetDiskCandidate(fSettings, i, &candidate) == B_OK; i++) {
		if (disk == candidate.path)
			return DiskLabel(candidate);
	}
	return disk;
}


// Running the installer again offers the same default path; replacing that
// file silently would lose the only copy of the original MBR.
BString
PageTexts::ReplaceConfirmation(const char* path, const char* target,
	bool installedMenu) const
{
	BString text;
	if (target != NULL) {
		// TRANSLATORS: %1$s is the file chosen, %2$s the file it links to.
		text.SetToFormat(_("The file %1$s is a link to %2$s, which already exists."), path,
			target);
	} else
		text.SetToFormat(_("The file %s already exists."), path);
	text << " ";
	if (installedMenu && SettingsMessage::IncompleteMenu(fSettings)) {
		text << _("The disk holds an incomplete Tessivar boot menu, left by a write that was"
			" cut short, so this file probably holds the boot sectors from before the menu,"
			" which replacing it would lose.");
	} else if (installedMenu) {
		text << _("The disk already holds the Tessivar boot menu, so this file probably holds"
			" the boot sectors from before the menu, which replacing it would lose.");
	} else
		text << _("It may hold an earlier backup of the Master Boot Record.");
	text << " ";
	if (target != NULL)
		text << BString().SetToFormat(_("Do you want to replace %s?"), target);
	else
		text << _("Do you want to replace it?");
	return text;
}


BString
PageTexts::ForeignLink(const char* path) const
{
	return BString().SetToFormat(_("The file %s is a link that belongs to another user, who"
		" could make it lead to any file. Tessivar does not save the backup through it.\n"
		"Please choose another file."), path);
}


BString
PageTexts::RestoreConfirmation(const char* savedSignature, const char* diskSignature) const
{
	BString text;
	if (savedSignature != NULL) {
		// TRANSLATORS: %1$s is the backup file, %2$s and %3$s disk signatures
		// such as 0x1234abcd.
		text << BString().SetToFormat(_("The file %1$s was saved from another disk: its disk"
			" signature is %2$s, the boot disk's is %3$s. Its boot code may not start this"
			" disk."), SettingsMessage::File(fSettings).String(), savedSignature, diskSignature) << "\n\n";
	}
	// TRANSLATORS: %1$s is the boot disk's device, %2$s the backup file.
	text << BString().SetToFormat(_("About to restore the Master Boot Record (MBR) of %1$s"
		" from %2$s. Do you wish to continue?"), SettingsMessage::Disk(fSettings).String(),
		SettingsMessage::File(fSettings).String());
	return text;
}


BString
PageTexts::RestoreFromDisk(const char* path) const
{
	return BString().SetToFormat(_("The file %s is the disk itself, not a backup of the Master"
		" Boot Record.\nPlease choose the file that was saved when Tessivar was installed."),
		path);
}


BString
PageTexts::UnusableBackup(const char* path, status_t status) const
{
	BString text;
	if (status == B_BAD_VALUE) {
		// TRANSLATORS: %1$s is the file, %2$d its size (2048).
		text.SetToFormat(_("The file %1$s is no backup of a Master Boot Record: it must hold"
			" %2$d bytes and end its first sector in 0x55 0xAA."), path, (int)kBootAreaSize);
	} else if (status == B_ENTRY_NOT_FOUND)
		text.SetToFormat(_("The file %s does not exist."), path);
	else {
		// TRANSLATORS: %1$s is the file, %2$s the system's reason.
		text.SetToFormat(_("The file %1$s cannot be read (%2$s)."), path,
			SystemReason(status).String());
	}
	text << "\n" << _("Please choose the file that was saved when Tessivar was installed.");
	return text;
}


BString
PageTexts::SystemReason(status_t status)
{
	switch (status) {
		case B_ENTRY_NOT_FOUND:
			return _("no such file or folder");
		default: {
			const char* reason = CommonReason(status);
			return reason != NULL ? reason : _("input/output error");
		}
	}
}


const char*
PageTexts::CommonReason(status_t status)
{
	switch (status) {
		case B_PERMISSION_DENIED:
			return _("no permission");
		case B_READ_ONLY_DEVICE:
			return _("the device is read-only");
		case B_BUSY:
			return _("another program is using the disk");
		case B_NOT_A_DIRECTORY:
			return _("a part of the path is not a folder");
		case B_IS_A_DIRECTORY:
			return _("is a folder");
		case B_NOT_ALLOWED:
			return _("a link on the way belongs to another user");
		case B_LINK_LIMIT:
			return _("too many links");
		case B_NAME_TOO_LONG:
			return _("the name is too long");
		// A disk unplugged, a loop device with no file behind it, a card
		// reader without its card.
		case B_DEV_BAD_DRIVE_NUM:
			return _("no such device");
		case B_DEV_NO_MEDIA:
			return _("no medium in the drive");
		case B_FILE_EXISTS:
			return _("the file exists");
		case B_DEVICE_FULL:
			return _("no space left on the device");
		case B_NO_MEMORY:
			return _("out of memory");
		case B_IO_ERROR:
			return _("input/output error");
		default:
			return NULL;
	}
}


BString
PageTexts::NoBackupFile(const char* path, BackupFile::Kind kind) const
{
	const char* format;
	switch (kind) {
		case BackupFile::kDirectory:
			format = _("The file %s is a folder, not a backup of the Master Boot Record.\n"
				"Please choose the file that was saved when Tessivar was installed.");
			break;
		case BackupFile::kPipe:
			format = _("The file %s is a named pipe, not a backup of the Master Boot Record.\n"
				"Please choose the file that was saved when Tessivar was installed.");
			break;
		case BackupFile::kDevice:
			format = _("The file %s is a device, not a backup of the Master Boot Record.\n"
				"Please choose the file that was saved when Tessivar was installed.");
			break;
		default:
			format = _("The file %s is not a regular file, not a backup of the Master Boot"
				" Record.\nPlease choose the file that was saved when Tessivar was"
				" installed.");
			break;
	}
	return BString().SetToFormat(format, path);
}


BString
PageTexts::TryTitle() const
{
	// TRANSLATORS: the title of the virtual machine's window; %s is the disk.
	return BString().SetToFormat(_("Tessivar: the new boot menu on %s"),
		SettingsMessage::Disk(fSettings).String());
}


BString
PageTexts::TryRefused(const DriveReport& report) const
{
	const char* what = _("the boot menu cannot be tried");
	if (report.refusal == kRefusedMenuTooLarge) {
		BootMenuLimits limits;
		limits.Check(fSettings);
		return MenuTooLarge(limits);
	}
	if (report.refusal != kNotRefused)
		return _NotWritten(report, _("Trying Boot Menu Failed"), what, false);

	// Trying only reads the disk: what failed is the reading.
	// TRANSLATORS: %1$s is the boot disk's device, %2$s "the boot menu
	// cannot be tried".
	const char* reason;
	switch (report.cause) {
		case B_PERMISSION_DENIED:
			reason = _("Tessivar has no permission to read the boot disk (%1$s), so %2$s.");
			break;
		case B_BUSY:
			reason = _("Another program is using the boot disk (%1$s), so %2$s.");
			break;
		default:
			reason = _("Tessivar could not read the boot disk (%1$s), so %2$s.");
			break;
	}
	BString text;
	text << _("Trying Boot Menu Failed") << "\n\n"
		<< BString().SetToFormat(reason, SettingsMessage::Disk(fSettings).String(), what);
	return text;
}


BString
PageTexts::NoVirtualMachine(const char* packages) const
{
	// TRANSLATORS: %s names the packages, for example "qemu-system-x86 and
	// qemu-utils".
	return BString().SetToFormat(_("To try the boot menu in a virtual machine before it is"
		" written, install QEMU (the packages %s)."), packages);
}
