#include "TessivarCli.h"

#include <BackupFile.h>
#include <BootDrive.h>
#include <BootMenuLayout.h>
#include <BootMenuLimits.h>
#include <BootScreen.h>
#include <ByteOrder.h>
#include <CodePage437.h>
#include <ErrnoStatus.h>
#include <Errors.h>
#include <File.h>
#include <MasterBootRecord.h>
#include <MbrLayout.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <TessivarVersion.h>
#include <Translation.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CliText.h"
#include "DiskReport.h"
#include "MenuChoice.h"
#include "ReportJson.h"
#include "ReportText.h"
#include "ScreenPrinter.h"
#include "TryCommand.h"

// The user's own list of disks, which the platform takes in place of the
// machine's when it is set; the help names it.
static const char* const kDiskListVariable = "TESSIVAR_DISKS";
static const char* const kProgram = "tessivar-cli";


TessivarCli::TessivarCli(FILE* input, FILE* output, FILE* errors)
	:
	fInput(input),
	fOutput(output),
	fErrors(errors),
	fReadStatus(B_ERROR)
{
	// The writer's trace line is the wizard's; this program's standard
	// output carries its results alone.
	fDrive.SetTrace(NULL);
}


int
TessivarCli::Run(int argc, const char* const* argv)
{
	if (fOptions.Parse(argc, argv) != B_OK)
		return _UsageError(fOptions.Error());
	if (fOptions.help) {
		_PrintHelp();
		return kSuccess;
	}
	if (fOptions.version) {
		fprintf(fOutput, "%s %s\n", kProgram, kTessivarVersion);
		return kSuccess;
	}

	// The keys the wizard starts with, then what discovery finds.
	SettingsMessage::AddDefaults(&fSettings, fOptions.command != CliOptions::kUninstall,
		fOptions.timeout, fOptions.backup.String());
	// The disk named on the command line is the user's choice, as the disk
	// picked on the wizard's first page is, and its texts name it so. It is
	// the only disk of this run: discovery then lists none of the machine's.
	if (fOptions.disk.Length() > 0) {
		DiskCandidate named;
		named.path = fOptions.disk;
		SettingsMessage::AddDiskCandidate(&fSettings, named);
		SettingsMessage::SetChosenDisk(&fSettings, fOptions.disk.String());
	}

	static const struct {
		CliOptions::Command command;
		int (TessivarCli::*run)();
	} kCommands[] = {
		{CliOptions::kList, &TessivarCli::_List},
		{CliOptions::kPreview, &TessivarCli::_Preview},
		{CliOptions::kInstall, &TessivarCli::_Install},
		{CliOptions::kBackup, &TessivarCli::_Backup},
		{CliOptions::kUninstall, &TessivarCli::_Uninstall},
		{CliOptions::kTry, &TessivarCli::_Try},
	};
	for (const auto& command : kCommands) {
		if (command.command == fOptions.command)
			return (this->*command.run)();
	}
	return _UsageError(_("no command given; try --help"));
}


// The report comes out on every outcome, in JSON too; a refused disk adds
// its reason and the one line on the error stream.
int
TessivarCli::_List()
{
	BString reason = _CheckDiskPath();
	const char* refusal = reason.Length() > 0 ? "not-a-disk" : NULL;
	if (reason.Length() == 0) {
		fReadStatus = fDrive.ReadPartitions(&fSettings);
		if (fReadStatus != B_OK) {
			reason = _ReadRefusal();
			refusal = fReadStatus == kErrorNoSpaceForMenu
				? DiskReport::RefusalName(fDrive.LastReport().refusal) : "unreadable";
		}
	}
	DiskReport report(fSettings, CliText::Printable(reason.String()), refusal);
	BString text = fOptions.json ? ReportJson::Render(report) : ReportText::Render(report);
	fputs(text.String(), fOutput);
	if (reason.Length() > 0)
		return _Refuse(reason);
	return kSuccess;
}


int
TessivarCli::_Preview()
{
	int status = _PrepareMenu(false);
	if (status != kSuccess)
		return status;
	_WarnAboutEntries();
	BootScreen screen;
	screen.SetMenu(&fSettings);
	ScreenPrinter::Print(screen, fOutput, _InColor());
	return kSuccess;
}


int
TessivarCli::_Install()
{
	int status = _PrepareMenu(true);
	if (status == kSuccess)
		status = _CheckBackupTarget();
	// A backup of a menu in place of an earlier backup would keep nothing
	// worth keeping and lose what may be the only copy of the boot sectors
	// from before the menu, even with --yes: the earlier one stays.
	bool keepEarlier = SettingsMessage::InstalledMenu(&fSettings)
		&& BackupFile(fOptions.backup.String()).Exists();
	if (status == kSuccess && !keepEarlier)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	_WarnAboutEntries();
	if (keepEarlier) {
		// TRANSLATORS: %1$s is the disk, %2$s "a Tessivar boot menu" or "an
		// incomplete Tessivar boot menu", %3$s the backup file.
		_Note(BString().SetToFormat(_("%1$s already holds %2$s: %3$s is kept as it is, since"
			" it may hold the boot sectors from before the menu, and no new backup is made"),
			_Disk().String(), _MenuOnDisk().String(), fOptions.backup.String()));
	} else if (SettingsMessage::InstalledMenu(&fSettings)) {
		// TRANSLATORS: %1$s is the disk, %2$s "a Tessivar boot menu" or "an
		// incomplete Tessivar boot menu".
		_Note(BString().SetToFormat(_("%1$s already holds %2$s: the backup will hold that"
			" menu, not the record that was there before it"), _Disk().String(),
			_MenuOnDisk().String()));
	}

	BootMenuLimits limits;
	limits.Check(&fSettings);
	int32 entries = limits.EntryCount();
	// TRANSLATORS: %1$d is the number of entries, %2$s the disk.
	BString question;
	question.SetToFormat(P_("Write a boot menu of %1$d entry to %2$s?",
		"Write a boot menu of %1$d entries to %2$s?", entries), (int)entries, _Disk().String());
	if (!_Confirm(question))
		return _Refuse(_("nothing written"));
	status = _CheckWriteAccess();
	if (status != kSuccess)
		return status;
	if (fOptions.dryRun) {
		// The writer's own checks, on the disk as it is now, with nothing
		// written.
		uint8 area[kBootAreaSize];
		uint32 size = 0;
		status_t prepared = fDrive.PrepareBootMenu(&fSettings, area, &size);
		if (prepared != B_OK) {
			// TRANSLATORS: %1$s is why the menu would not be written, %2$s what
			// the wizard says of it.
			return _Refuse(BString().SetToFormat(_("the boot menu would not be written (%1$s):"
				" %2$s"), CliText::Reason(prepared).String(),
				CliText::OneLine(PageTexts(&fSettings).Installed(prepared, fDrive.LastReport()))
					.String()));
		}
		// TRANSLATORS: %1$s is the backup file, %2$d the number of entries, %3$s the disk.
		return _DryRunDone(BString().SetToFormat(P_("Nothing written (--dry-run): a real run"
			" would save the backup to %1$s and write a boot menu of %2$d entry to %3$s.",
			"Nothing written (--dry-run): a real run would save the backup to %1$s and write"
			" a boot menu of %2$d entries to %3$s.", entries), fOptions.backup.String(),
			(int)entries, _Disk().String()));
	}

	status_t backup = keepEarlier ? B_OK : _SaveBackup();
	if (backup != B_OK) {
		// TRANSLATORS: %1$s is the backup file, %2$s why saving it failed.
		if (!fOptions.noBackup) {
			return _Refuse(BString().SetToFormat(_("the backup to %1$s failed (%2$s); nothing"
				" written (--no-backup writes all the same)"), fOptions.backup.String(),
				_BackupFailure(backup).String()));
		}
		_Note(BString().SetToFormat(_("the backup to %1$s failed (%2$s); writing all the same,"
			" as --no-backup asks"), fOptions.backup.String(), _BackupFailure(backup).String()));
	}

	status_t written = fDrive.WriteBootMenu(&fSettings);
	if (written != B_OK) {
		// TRANSLATORS: %1$s is why writing failed, %2$s what the wizard says of it.
		return _Refuse(BString().SetToFormat(_("writing the boot menu failed (%1$s): %2$s"),
			CliText::Reason(written).String(),
			CliText::OneLine(PageTexts(&fSettings).Installed(written, fDrive.LastReport()))
				.String()));
	}
	BString done;
	done.SetToFormat(P_("Wrote a boot menu of %1$d entry to %2$s.",
		"Wrote a boot menu of %1$d entries to %2$s.", entries), (int)entries, _Disk().String());
	fprintf(fOutput, "%s\n", CliText::Printable(done.String()).String());
	return kSuccess;
}


int
TessivarCli::_Backup()
{
	int status = _Discover(false);
	if (status == kSuccess)
		status = _CheckBackupTarget();
	if (status == kSuccess)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	if (fOptions.dryRun) {
		// TRANSLATORS: %1$d is the number of bytes, %2$s the disk, %3$s the file.
		return _DryRunDone(BString().SetToFormat(_("Nothing written (--dry-run): a real run"
			" would save the first %1$d bytes of %2$s to %3$s."), (int)kBootAreaSize,
			_Disk().String(), fOptions.backup.String()));
	}

	status_t saved = _SaveBackup();
	if (saved != B_OK) {
		return _Refuse(BString().SetToFormat(_("the backup to %1$s failed (%2$s)"),
			fOptions.backup.String(), _BackupFailure(saved).String()));
	}
	// TRANSLATORS: %1$d is the number of bytes, %2$s the disk, %3$s the file.
	BString done;
	done.SetToFormat(_("Saved the first %1$d bytes of %2$s to %3$s."), (int)kBootAreaSize,
		_Disk().String(), fOptions.backup.String());
	fprintf(fOutput, "%s\n", CliText::Printable(done.String()).String());
	return kSuccess;
}


int
TessivarCli::_Uninstall()
{
	int status = _Discover(false);
	if (status != kSuccess)
		return status;
	BString problem;
	uint8 saved[kBootAreaSize];
	BFile file;
	if (_OpenBackupFile(&file, saved, &problem) != B_OK)
		return _Refuse(problem);
	// Another disk's boot code in front of this disk's table is written only
	// when the user says so; the gate checks it again under the lock.
	BString savedSignature;
	BString diskSignature;
	bool otherDisk = SettingsMessage::SavedFromOtherDisk(&fSettings,
		read_little_endian_uint32(saved + kDiskSignatureOffset), &savedSignature,
		&diskSignature);
	if (otherDisk && !fOptions.force) {
		// TRANSLATORS: %1$s is the backup, %2$s and %3$s disk signatures such as
		// 0x1234abcd, %4$s the disk.
		return _Refuse(BString().SetToFormat(_("%1$s was saved from another disk (disk"
			" signature %2$s, %4$s has %3$s); nothing written (--force restores it all the"
			" same)"), fOptions.backup.String(), savedSignature.String(),
			diskSignature.String(), _Disk().String()));
	}
	if (otherDisk)
		SettingsMessage::SetRestoreFromOtherDisk(&fSettings, true);
	if (!_Confirm(CliText::OneLine(PageTexts(&fSettings).RestoreConfirmation(
			otherDisk ? savedSignature.String() : NULL, diskSignature.String()))))
		return _Refuse(_("nothing written"));
	status = _CheckWriteAccess();
	if (status != kSuccess)
		return status;
	if (fOptions.dryRun) {
		status_t checked = fDrive.PrepareRestore(&fSettings, &file);
		if (checked != B_OK) {
			// TRANSLATORS: %1$s is why the backup would not be written back,
			// %2$s what the wizard says of it.
			return _Refuse(BString().SetToFormat(_("the Master Boot Record would not be"
				" restored (%1$s): %2$s"), CliText::Reason(checked).String(),
				CliText::OneLine(PageTexts(&fSettings).Uninstalled(checked,
					fDrive.LastReport())).String()));
		}
		// TRANSLATORS: %1$s is the disk, %2$s the backup file.
		return _DryRunDone(BString().SetToFormat(_("Nothing written (--dry-run): a real run"
			" would restore the Master Boot Record of %1$s from %2$s."), _Disk().String(),
			fOptions.backup.String()));
	}

	status_t restored = fDrive.RestoreMasterBootRecord(&fSettings, &file);
	if (restored != B_OK) {
		// TRANSLATORS: %1$s is why restoring failed, %2$s what the wizard says of it.
		return _Refuse(BString().SetToFormat(_("restoring failed (%1$s): %2$s"),
			CliText::Reason(restored).String(),
			CliText::OneLine(PageTexts(&fSettings).Uninstalled(restored, fDrive.LastReport()))
				.String()));
	}
	BString done = CliText::OneLine(PageTexts(&fSettings).Uninstalled(B_OK, fDrive.LastReport()));
	fputs((CliText::Printable(done.String()) << "\n").String(), fOutput);
	return kSuccess;
}


// Anything but a block device or a regular file is refused before it is
// opened: a named pipe would keep the program waiting for good. Empty when
// the path is fine, or when no path was given.
BString
TessivarCli::_CheckDiskPath() const
{
	if (fOptions.disk.Length() == 0)
		return BString();
	BString reason;
	struct stat st;
	if (stat(fOptions.disk.String(), &st) != 0) {
		if (errno == ENOENT || errno == ENOTDIR)
			reason.SetToFormat(_("there is no disk or file %s"), fOptions.disk.String());
		else {
			reason.SetToFormat(_("cannot look at %1$s (%2$s)"), fOptions.disk.String(),
				CliText::Reason(status_for_errno(errno)).String());
		}
		return reason;
	}
	const char* format = NULL;
	// TRANSLATORS: %s is the path given with --disk.
	if (S_ISDIR(st.st_mode))
		format = _("%s is a folder, not a disk or a disk image");
	else if (S_ISFIFO(st.st_mode))
		format = _("%s is a named pipe, not a disk or a disk image");
	else if (S_ISCHR(st.st_mode))
		format = _("%s is a character device, not a disk or a disk image");
	else if (!S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode))
		format = _("%s is neither a disk nor a disk image");
	if (format != NULL) {
		reason.SetToFormat(format, fOptions.disk.String());
		return reason;
	}
	return reason;
}


// The menu the options ask for, on the disk found, within the menu's limits.
int
TessivarCli::_PrepareMenu(bool needsRoom)
{
	int status = _Discover(needsRoom);
	if (status != kSuccess)
		return status;
	BString error;
	switch (MenuChoice::Apply(fOptions, &fSettings, &error)) {
		case MenuChoice::kChosen:
			return kSuccess;
		case MenuChoice::kUsageError:
			return _UsageError(error);
		case MenuChoice::kRefused:
			break;
	}
	return _Refuse(error);
}


// Finds the disk as the wizard does. Backup and restore need only the disk;
// a menu needs room for it before the first partition.
int
TessivarCli::_Discover(bool needsRoom)
{
	BString path = _CheckDiskPath();
	if (path.Length() > 0)
		return _Refuse(path);
	fReadStatus = fDrive.ReadPartitions(&fSettings);
	bool usable = fReadStatus == B_OK
		|| (!needsRoom && fOptions.command != CliOptions::kPreview
			&& fReadStatus == kErrorNoSpaceForMenu && SettingsMessage::HasDisk(&fSettings));
	if (!usable)
		return _Refuse(_ReadRefusal());
	return kSuccess;
}


// Why discovery refused the disk, in the wizard's words; its advice on
// rights names the wizard, so this program gives its own.
BString
TessivarCli::_ReadRefusal() const
{
	if (fReadStatus != B_PERMISSION_DENIED)
		return CliText::OneLine(PageTexts(&fSettings).ErrorEntry(fReadStatus, fDrive.LastReport()));
	return CliText::OneLine(PageTexts(&fSettings).ErrorEntry(B_ERROR, fDrive.LastReport())) << " "
		// TRANSLATORS: %1$s is this program, %2$s the disk.
		<< BString().SetToFormat(_("%1$s has no permission to read %2$s; run it with"
			" administrator rights, for example with sudo"), kProgram,
			PageTexts(&fSettings).ReadDisk().String());
}


// What `list` warns of, said again for the entries of this menu: a name that
// the PC shows otherwise, and a partition that the menu would not start.
void
TessivarCli::_WarnAboutEntries()
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(&fSettings, i, &partition) == B_OK; i++) {
		BString shown = CodePage437::ShownAtBoot(partition.name.String());
		if (!partition.show || shown == partition.name)
			continue;
		_Note(BString().SetToFormat(_("the name of partition %1$d shows at boot as \"%2$s\""),
			(int)partition.number, shown.String()));
	}
	for (const BString& warning : DiskReport::Warnings(fSettings, true))
		_Warn(warning);
}


// An earlier backup may be the only copy of the original record: it is
// replaced only when the user says so.
int
TessivarCli::_ConfirmReplacingBackup()
{
	BackupFile backup(fOptions.backup.String());
	if (!backup.Exists() || fOptions.yes)
		return kSuccess;
	if (isatty(fileno(fInput)) == 0) {
		return _Refuse(BString().SetToFormat(_("%s already exists and may hold an earlier"
			" backup; --yes replaces it"), fOptions.backup.String()));
	}
	BString question = PageTexts(&fSettings).ReplaceConfirmation(backup.Path(),
		backup.LeadsElsewhere() ? backup.Target() : NULL,
		SettingsMessage::InstalledMenu(&fSettings));
	if (!_Confirm(CliText::OneLine(question)))
		return _Refuse(_("nothing written"));
	return kSuccess;
}


// Asks on a terminal; with --yes, or when the input is not a terminal, the answer is yes.
bool
TessivarCli::_Confirm(const BString& question)
{
	if (fOptions.yes || isatty(fileno(fInput)) == 0)
		return true;
	fprintf(fErrors, "%s %s ", CliText::Printable(question.String()).String(), _("[y/N]"));
	fflush(fErrors);
	char answer[16];
	if (fgets(answer, sizeof(answer), fInput) == NULL)
		return false;
	// TRANSLATORS: the letters that answer yes, beside y and Y.
	return strchr("yY", answer[0]) != NULL || strchr(_("yY"), answer[0]) != NULL;
}


// Before anything is saved or written: a disk that cannot be written would
// leave a backup of a menu that never came.
int
TessivarCli::_CheckWriteAccess()
{
	status_t status = fDrive.CheckWriteAccess(&fSettings);
	if (status != B_OK) {
		// TRANSLATORS: %1$s is the disk, %2$s why it cannot be written.
		const char* format = status == B_PERMISSION_DENIED
			? _("cannot write to %1$s (%2$s); nothing written; run it with administrator"
				" rights, for example with sudo")
			: _("cannot write to %1$s (%2$s); nothing written");
		return _Refuse(BString().SetToFormat(format, _Disk().String(),
			CliText::Reason(status).String()));
	}
	return kSuccess;
}


// What a dry run can tell of the backup without making it: the file it
// would replace, and the links on the way there.
int
TessivarCli::_CheckBackupTarget()
{
	// A backup never replaces anything but a file that may hold a backup:
	// not the disk itself, by a link or another name, nor a device or a
	// folder.
	BackupFile backup(fOptions.backup.String());
	Refusal refusal = backup.CheckTarget(&fSettings);
	if (refusal != kNotRefused)
		return _Refuse(_PathRefusal(refusal));
	status_t status = backup.CheckLinks();
	if (status != B_OK) {
		// TRANSLATORS: %1$s is the backup path, %2$s why it cannot take the
		// backup, for example "a link on the way belongs to another user".
		return _Refuse(BString().SetToFormat(_("the backup to %1$s would fail (%2$s); nothing"
			" written"), fOptions.backup.String(), CliText::Reason(status).String()));
	}
	return kSuccess;
}


status_t
TessivarCli::_SaveBackup()
{
	return BackupFile(fOptions.backup.String()).Save(&fDrive, &fSettings, &fBackupReport);
}


// The backup's report knows more than its status.
BString
TessivarCli::_BackupFailure(status_t status) const
{
	if (fBackupReport.refusal != kNotRefused) {
		DriveReport refusal;
		refusal.refusal = fBackupReport.refusal;
		BString reason = PageTexts::BackupFailure(refusal);
		if (reason.Length() > 0)
			return reason;
	}
	return CliText::Reason(fBackupReport.cause != B_OK ? fBackupReport.cause : status);
}


// "a Tessivar boot menu", or an incomplete one.
BString
TessivarCli::_MenuOnDisk() const
{
	return SettingsMessage::IncompleteMenu(&fSettings)
		? BString(_("an incomplete Tessivar boot menu")) : BString(_("a Tessivar boot menu"));
}


// A file that cannot be a whole backup is refused before anything is asked:
// the disk itself, which a restore would only write back over itself,
// anything but a regular file, and a file too short or without 0x55 0xAA.
// `saved` then holds what the file would put back.
status_t
TessivarCli::_OpenBackupFile(BFile* file, uint8* saved, BString* problem)
{
	BackupFile backup(fOptions.backup.String());
	Refusal refusal = backup.CheckSource(&fSettings);
	if (refusal != kNotRefused) {
		*problem = _PathRefusal(refusal);
		return B_BAD_VALUE;
	}
	BackupFile::Kind kind = backup.TargetKind();
	if (kind != BackupFile::kRegularFile && kind != BackupFile::kNothing) {
		*problem = CliText::OneLine(PageTexts(&fSettings).NoBackupFile(backup.Path(), kind));
		return B_BAD_VALUE;
	}
	status_t status = backup.ReadSaved(saved);
	if (status == B_BAD_VALUE) {
		problem->SetToFormat(_("%1$s is no backup of a Master Boot Record: it must hold %2$d"
			" bytes ending sector 0 in 0x55 0xAA"), fOptions.backup.String(), (int)kBootAreaSize);
		return status;
	}
	if (status == B_OK)
		status = backup.OpenForRestore(file);
	if (status != B_OK) {
		problem->SetToFormat(_("cannot read the backup %1$s (%2$s)"), fOptions.backup.String(),
			CliText::Reason(status).String());
	}
	return status;
}


// A path that may take no backup, or be read by no restore, in the words
// of every such refusal.
BString
TessivarCli::_PathRefusal(Refusal refusal) const
{
	DriveReport report;
	report.refusal = refusal;
	// TRANSLATORS: %1$s is the backup path, %2$s what it is, for example "is
	// the disk itself".
	return BString().SetToFormat(_("%1$s %2$s; nothing written"), fOptions.backup.String(),
		PageTexts::BackupFailure(report).String());
}


// Like sfdisk --no-act: everything ran as it would, and nothing was written.
int
TessivarCli::_DryRunDone(const BString& line)
{
	fprintf(fOutput, "%s\n", CliText::Printable(line.String()).String());
	return kSuccess;
}


// Colour on a terminal unless the user's NO_COLOR says otherwise, as
// util-linux's tools do; --color says so outright.
bool
TessivarCli::_InColor() const
{
	switch (fOptions.color) {
		case CliOptions::kColorAlways:
			return true;
		case CliOptions::kColorNever:
			return false;
		case CliOptions::kColorAuto:
			break;
	}
	const char* noColor = getenv("NO_COLOR");
	return isatty(fileno(fOutput)) != 0 && (noColor == NULL || noColor[0] == '\0');
}


int
TessivarCli::_Refuse(const BString& line)
{
	fprintf(fErrors, "%s: %s\n", kProgram, CliText::Printable(line.String()).String());
	return kRefused;
}


int
TessivarCli::_UsageError(const BString& line)
{
	fprintf(fErrors, "%s: %s\n", kProgram, CliText::Printable(line.String()).String());
	return kUsageError;
}


void
TessivarCli::_Note(const BString& line)
{
	BString note;
	note.SetToFormat(_("note: %s"), CliText::Printable(line.String()).String());
	fprintf(fErrors, "%s: %s\n", kProgram, note.String());
}


void
TessivarCli::_Warn(const BString& line)
{
	BString warning;
	warning.SetToFormat(_("warning: %s"), CliText::Printable(line.String()).String());
	fprintf(fErrors, "%s: %s\n", kProgram, warning.String());
}


// What install would write, in a virtual machine on the disk: the same
// menu after the same checks, and nothing written.
int
TessivarCli::_Try()
{
	TryCommand command(&fSettings, &fDrive, fOptions.text, fOutput);
	if (!command.CanRun())
		return _Refuse(command.Problem());
	int status = _PrepareMenu(true);
	if (status != kSuccess)
		return status;
	_WarnAboutEntries();
	if (command.Run() != B_OK)
		return _Refuse(command.Problem());
	return kSuccess;
}


// One message per block, so that a change to one command's line leaves the
// translations of the others standing.
void
TessivarCli::_PrintHelp()
{
	// TRANSLATORS: in the help, commands, options and their values (PATH,
	// FILE, N, NAME, MENU, WHEN) stay as they are typed; the explanations
	// start in the column they start in here.
	BString text;
	text << BString().SetToFormat(_("Usage: %s [--disk PATH] COMMAND [OPTIONS]\n"
		"Installs a boot menu on the boot disk of a BIOS PC, or removes it.\n"), kProgram)
		<< "\n"
		<< BString().SetToFormat(_("Commands:\n"
		"  list [--json]               the disk, its partitions and whether a menu fits\n"
		"  preview [MENU]              the boot screen the menu will show\n"
		"  install --backup FILE [MENU] [--yes] [--no-backup] [--dry-run]\n"
		"                              save the disk's first %1$d bytes, then write the menu\n"
		"  backup FILE [--yes] [--dry-run]\n"
		"                              save the disk's first %1$d bytes to FILE\n"
		"  uninstall --backup FILE [--yes] [--force] [--dry-run]\n"
		"                              write such a backup back to the disk\n"),
			(int)kBootAreaSize)
		<< _("  try [MENU] [--text]         start the menu in a virtual machine on the disk,\n"
		"                              which is only read; --text shows it in this\n"
		"                              terminal (Esc 2, then quit, stops it)\n")
		<< "\n"
		<< _("MENU:\n"
		"  --entry N[=NAME]            list partition N (as list numbers it) under NAME,\n"
		"                              by default its label; repeat for more entries,\n"
		"                              shown in the disk's order. Without --entry\n"
		"                              every partition is listed.\n"
		"  --default N                 start partition N, one of the entries, when the\n"
		"                              time is up\n"
		"  --timeout -1|5|10|15        seconds to wait; -1 waits for a key (default)\n")
		<< "\n"
		<< BString().SetToFormat(_("Options:\n"
		"  --disk PATH                 the disk or image file, instead of the first disk\n"
		"                              (or the first one in %s)\n"
		"  --yes                       ask nothing; replace an existing backup file\n"
		"  --no-backup                 write the menu even when the backup failed\n"
		"  --force                     restore a backup saved from another disk\n"
		"  -n, --dry-run               check and ask everything, then write nothing\n"
		"  --color[=WHEN]              colours for the preview: auto, always or never\n"
		"  -h, --help                  show this help\n"
		"  -V, --version               show the version\n"), kDiskListVariable)
		<< "\n"
		<< _("Exit status: 0 done, 1 the disk or the menu was refused, 2 usage error.\n");
	fputs(text.String(), fOutput);
}


BString
TessivarCli::_Disk() const
{
	return SettingsMessage::Disk(&fSettings);
}
