#include "TessivarCli.h"

#include <BackupFile.h>
#include <BootDrive.h>
#include <BootMenuLayout.h>
#include <BootMenuLimits.h>
#include <BootScreen.h>
#include <CodePage437.h>
#include <Entry.h>
#include <Errors.h>
#include <File.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <TessivarVersion.h>
#include <Translation.h>

#include <algorithm>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "JsonText.h"
#include "ScreenPrinter.h"

// The wizard takes its disks from this list when it is set; --disk sets it
// for this run to the one disk named.
static const char* const kDiskListVariable = "TESSIVAR_DISKS";
static const char* const kProgram = "tessivar-cli";


static int64
_Int64(const BMessage& message, const char* name)
{
	int64 value = 0;
	message.FindInt64(name, &value);
	return value;
}



TessivarCli::TessivarCli(FILE* input, FILE* output, FILE* errors)
	:
	fInput(input),
	fOutput(output),
	fErrors(errors),
	fReadStatus(B_ERROR)
{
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
	if (fOptions.disk.Length() > 0) {
		// Discovery would only say that it cannot read the partition table.
		if (!BEntry(fOptions.disk.String()).Exists())
			return _Refuse(BString().SetToFormat(_("there is no disk or file %s"),
				fOptions.disk.String()));
		setenv(kDiskListVariable, fOptions.disk.String(), 1);
	}

	// The keys the wizard starts with, then what discovery finds.
	fSettings.AddBool(kInstallKey, fOptions.command != CliOptions::kUninstall);
	fSettings.AddInt32(kDefaultPartitionKey, 0);
	fSettings.AddInt32(kTimeoutKey, fOptions.timeout);
	fSettings.AddString(kFileKey, fOptions.backup.String());

	switch (fOptions.command) {
		case CliOptions::kList:
			return _List();
		case CliOptions::kPreview:
			return _Preview();
		case CliOptions::kInstall:
			return _Install();
		case CliOptions::kBackup:
			return _Backup();
		case CliOptions::kUninstall:
			return _Uninstall();
		case CliOptions::kNoCommand:
			break;
	}
	return _UsageError(_("no command given; try --help"));
}


int
TessivarCli::_List()
{
	fReadStatus = fDrive.ReadPartitions(&fSettings);
	if (fSettings.GetString(kDiskKey, NULL) == NULL)
		return _Refuse(_ReadRefusal());
	if (fOptions.json)
		_ListJson();
	else
		_ListText();
	if (fReadStatus != B_OK)
		return _Refuse(_ReadRefusal());
	return kSuccess;
}


void
TessivarCli::_ListText()
{
	BString text;
	text << BString().SetToFormat(_("Disk %s"), _Disk().String()) << "\n";
	// The type column is as wide as its longest type, up to a cut at 64.
	const int kMaxTypeWidth = 64;
	// TRANSLATORS: the headings of the columns of the partition list.
	const char* startHeading = _("Start");
	const char* sectorsHeading = _("Sectors");
	const char* typeHeading = _("Type");
	int typeWidth = _Width(typeHeading);
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		typeWidth = std::max(typeWidth,
			std::min(_Width(_(partition.GetString(kTypeKey, ""))), kMaxTypeWidth));
	}
	text << "  #  " << _Padded(startHeading, 12) << " " << _Padded(sectorsHeading, 12) << " "
		<< _Padded(typeHeading, typeWidth) << "  " << _("Name") << "\n";
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		char number[64];
		snprintf(number, sizeof(number), "%3d  %-12lld %-12lld ", (int)(i + 1),
			(long long)(_Int64(partition, kOffsetKey) / kBlockSize),
			(long long)(_Int64(partition, kSizeKey) / kBlockSize));
		const char* name = partition.GetString(kNameKey, "");
		text << number << _Padded(_(partition.GetString(kTypeKey, "")), typeWidth,
			kMaxTypeWidth) << "  " << name << "\n";
		const char* bootSector = partition.GetString(kBootSectorKey, NULL);
		if (bootSector != NULL)
			text << "     " << BString().SetToFormat(_("boot sector: %s"), _(bootSector)) << "\n";
		const char* problem = partition.GetString(kBootSectorProblemKey, NULL);
		if (problem != NULL)
			text << "     " << BString().SetToFormat(_("problem: %s"), problem) << "\n";
		if (!CodePage437::ShowsAsTyped(name)) {
			text << "     " << BString().SetToFormat(_("shows at boot as: %s"),
				CodePage437::ToUtf8(name).String()) << "\n";
		}
	}
	if (fSettings.GetBool(kInstalledMenuKey, false))
		text << _("The disk holds the Tessivar boot menu.") << "\n";
	const char* content = fSettings.GetString(kBootAreaContentKey, NULL);
	if (content != NULL)
		text << BString().SetToFormat(_("Sectors 1 to 3 hold %s."), content) << "\n";
	text << (fReadStatus == B_OK ? _("Room for a boot menu: yes") : _("Room for a boot menu: no"))
		<< "\n";
	fputs(text.String(), fOutput);
}


void
TessivarCli::_ListJson()
{
	BString text;
	text << "{\n  \"disk\": " << JsonText::Quote(_Disk().String()) << ",\n"
		<< "  \"room\": " << (fReadStatus == B_OK ? "true" : "false") << ",\n"
		<< "  \"installedMenu\": "
		<< (fSettings.GetBool(kInstalledMenuKey, false) ? "true" : "false") << ",\n";
	const char* content = fSettings.GetString(kBootAreaContentKey, NULL);
	if (content != NULL)
		text << "  \"bootAreaContent\": " << JsonText::Quote(content) << ",\n";
	if (fReadStatus != B_OK) {
		text << "  \"reason\": "
			<< JsonText::Quote(_ReadRefusal().String())
			<< ",\n";
	}
	text << "  \"partitions\": [";
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		const char* name = partition.GetString(kNameKey, "");
		text << (i == 0 ? "\n" : ",\n") << "    {\"number\": " << (int)(i + 1)
			<< ", \"start\": " << (long long)(_Int64(partition, kOffsetKey) / kBlockSize)
			<< ", \"sectors\": " << (long long)(_Int64(partition, kSizeKey) / kBlockSize)
			<< ", \"type\": " << JsonText::Quote(partition.GetString(kTypeKey, ""))
			<< ", \"name\": " << JsonText::Quote(name)
			<< ", \"shownAtBoot\": " << JsonText::Quote(CodePage437::ToUtf8(name).String())
			<< ", \"path\": " << JsonText::Quote(partition.GetString(kPathKey, ""));
		const char* bootSector = partition.GetString(kBootSectorKey, NULL);
		if (bootSector != NULL)
			text << ", \"bootSector\": " << JsonText::Quote(bootSector);
		const char* problem = partition.GetString(kBootSectorProblemKey, NULL);
		if (problem != NULL)
			text << ", \"bootSectorProblem\": " << JsonText::Quote(problem);
		text << "}";
	}
	text << (_PartitionCount() > 0 ? "\n  ]\n}\n" : "]\n}\n");
	fputs(text.String(), fOutput);
}


int
TessivarCli::_Preview()
{
	int status = _PrepareMenu(false);
	if (status != kSuccess)
		return status;
	_NoteUnshownNames();
	BootScreen screen;
	screen.SetMenu(&fSettings);
	ScreenPrinter::Print(screen, fOutput, isatty(fileno(fOutput)) != 0);
	return kSuccess;
}


int
TessivarCli::_Install()
{
	int status = _PrepareMenu(true);
	if (status == kSuccess)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	_NoteUnshownNames();
	if (fSettings.GetBool(kInstalledMenuKey, false)) {
		_Note(BString().SetToFormat(_("%s already holds a Tessivar boot menu: the backup will"
			" hold that menu, not the record that was there before it"), _Disk().String()));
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

	status_t backup = _SaveBackup();
	if (backup != B_OK) {
		// TRANSLATORS: %1$s is the backup file, %2$s why saving it failed.
		if (!fOptions.noBackup) {
			return _Refuse(BString().SetToFormat(_("the backup to %1$s failed (%2$s); nothing"
				" written (--no-backup writes all the same)"), fOptions.backup.String(),
				_Reason(backup).String()));
		}
		_Note(BString().SetToFormat(_("the backup to %1$s failed (%2$s); writing all the same,"
			" as --no-backup asks"), fOptions.backup.String(), _Reason(backup).String()));
	}

	status_t written = fDrive.WriteBootMenu(&fSettings);
	if (written != B_OK) {
		// TRANSLATORS: %1$s is why writing failed, %2$s what the wizard says of it.
		return _Refuse(BString().SetToFormat(_("writing the boot menu failed (%1$s): %2$s"),
			_Reason(written).String(),
			_OneLine(PageTexts(&fSettings).Installed(written, fDrive.LastReport())).String()));
	}
	BString done;
	done.SetToFormat(P_("Wrote a boot menu of %1$d entry to %2$s.",
		"Wrote a boot menu of %1$d entries to %2$s.", entries), (int)entries, _Disk().String());
	fprintf(fOutput, "%s\n", done.String());
	return kSuccess;
}


int
TessivarCli::_Backup()
{
	int status = _Discover(false);
	if (status == kSuccess)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	status_t saved = _SaveBackup();
	if (saved != B_OK) {
		return _Refuse(BString().SetToFormat(_("the backup to %1$s failed (%2$s)"),
			fOptions.backup.String(), _Reason(saved).String()));
	}
	// TRANSLATORS: %1$d is the number of bytes, %2$s the disk, %3$s the file.
	BString done;
	done.SetToFormat(_("Saved the first %1$d bytes of %2$s to %3$s."), (int)kBootAreaSize,
		_Disk().String(), fOptions.backup.String());
	fprintf(fOutput, "%s\n", done.String());
	return kSuccess;
}


int
TessivarCli::_Uninstall()
{
	int status = _Discover(false);
	if (status != kSuccess)
		return status;
	BString problem;
	BFile file;
	if (_OpenBackupFile(&file, &problem) != B_OK)
		return _Refuse(problem);
	if (!_Confirm(_OneLine(PageTexts(&fSettings).RestoreConfirmation())))
		return _Refuse(_("nothing written"));
	status = _CheckWriteAccess();
	if (status != kSuccess)
		return status;

	status_t restored = fDrive.RestoreMasterBootRecord(&fSettings, &file);
	if (restored != B_OK) {
		// TRANSLATORS: %1$s is why restoring failed, %2$s what the wizard says of it.
		return _Refuse(BString().SetToFormat(_("restoring failed (%1$s): %2$s"),
			_Reason(restored).String(),
			_OneLine(PageTexts(&fSettings).Uninstalled(restored, fDrive.LastReport())).String()));
	}
	fputs((_OneLine(PageTexts(&fSettings).Uninstalled(B_OK, fDrive.LastReport())) << "\n")
		.String(), fOutput);
	return kSuccess;
}


// The menu the options ask for, on the disk found, within the menu's limits.
int
TessivarCli::_PrepareMenu(bool needsRoom)
{
	int status = _Discover(needsRoom);
	if (status == kSuccess)
		status = _ChooseMenu();
	if (status == kSuccess)
		status = _CheckLimits();
	return status;
}


// Finds the disk as the wizard does. Backup and restore need only the disk;
// a menu needs room for it before the first partition.
int
TessivarCli::_Discover(bool needsRoom)
{
	fReadStatus = fDrive.ReadPartitions(&fSettings);
	bool usable = fReadStatus == B_OK
		|| (!needsRoom && fOptions.command != CliOptions::kPreview
			&& fReadStatus == kErrorNoSpaceForMenu && fSettings.GetString(kDiskKey, NULL) != NULL);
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
		return _OneLine(PageTexts(&fSettings).ErrorEntry(fReadStatus));
	return _OneLine(PageTexts(&fSettings).ErrorEntry(B_ERROR)) << " "
		<< BString().SetToFormat(_("%s has no permission to read the disk device; run it with"
			" administrator rights, for example with sudo"), kProgram);
}


// Turns --entry, --default and --timeout into the partition records' "show"
// and "name" and the top-level keys, as the partitions and default pages
// would. Without --entry every partition is listed under its own name.
int
TessivarCli::_ChooseMenu()
{
	int32 count = _PartitionCount();
	for (const CliOptions::Entry& entry : fOptions.entries) {
		if (entry.number > count)
			return _UsageError(_NoSuchPartition(entry.number));
	}
	if (fOptions.defaultNumber > count)
		return _UsageError(_NoSuchPartition(fOptions.defaultNumber));

	if (!fOptions.entries.empty()) {
		for (int32 i = 0; i < count; i++) {
			BMessage partition;
			fSettings.FindMessage(kPartitionKey, i, &partition);
			const CliOptions::Entry* chosen = NULL;
			for (const CliOptions::Entry& entry : fOptions.entries) {
				if (entry.number == i + 1)
					chosen = &entry;
			}
			partition.ReplaceBool(kShowKey, chosen != NULL);
			if (chosen != NULL && chosen->named)
				partition.ReplaceString(kNameKey, chosen->name.String());
			fSettings.ReplaceMessage(kPartitionKey, i, &partition);
		}
	}
	// Without --default the menu starts with the first listed partition, as
	// the default page would choose.
	int32 defaultPartition = fOptions.defaultNumber - 1;
	if (fOptions.defaultNumber == 0) {
		defaultPartition = 0;
		if (!fOptions.entries.empty()) {
			defaultPartition = count;
			for (const CliOptions::Entry& entry : fOptions.entries)
				defaultPartition = std::min(defaultPartition, entry.number - 1);
		}
	}
	fSettings.ReplaceInt32(kDefaultPartitionKey, defaultPartition);
	fSettings.ReplaceInt32(kTimeoutKey, fOptions.timeout);
	return kSuccess;
}


int
TessivarCli::_CheckLimits()
{
	BootMenuLimits limits;
	BootMenuLimits::Limit limit = limits.Check(&fSettings);
	if (limit == BootMenuLimits::kNoEntry)
		return _Refuse(_("the disk has no partition for the menu"));
	if (limit != BootMenuLimits::kWithinLimits)
		return _Refuse(_OneLine(PageTexts(&fSettings).MenuTooLarge(limits)));
	return kSuccess;
}


// Names are written as their bytes: say what the PC will show instead.
void
TessivarCli::_NoteUnshownNames()
{
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		const char* name = partition.GetString(kNameKey, "");
		if (!partition.GetBool(kShowKey, false) || CodePage437::ShowsAsTyped(name))
			continue;
		// TRANSLATORS: %1$d is the partition's number, %2$s its name as the PC shows it.
		_Note(BString().SetToFormat(_("the name of partition %1$d shows at boot as \"%2$s\""),
			(int)(i + 1), CodePage437::ToUtf8(name).String()));
	}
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
		fSettings.GetBool(kInstalledMenuKey, false));
	if (!_Confirm(_OneLine(question)))
		return _Refuse(_("nothing written"));
	return kSuccess;
}


// Asks on a terminal; with --yes, or when the input is not a terminal, the answer is yes.
bool
TessivarCli::_Confirm(const BString& question)
{
	if (fOptions.yes || isatty(fileno(fInput)) == 0)
		return true;
	// TRANSLATORS: the choices after a question: y for yes, N (the default) for no.
	fprintf(fErrors, "%s %s ", question.String(), _("[y/N]"));
	fflush(fErrors);
	char answer[16];
	if (fgets(answer, sizeof(answer), fInput) == NULL || answer[0] == '\0')
		return false;
	// "y" answers yes in every language, as scripts written for one expect.
	// TRANSLATORS: the letters that answer yes to a question, the first of
	// them the one shown in "[y/N]"; keep y and Y among them.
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
			_Reason(status).String()));
	}
	return kSuccess;
}


status_t
TessivarCli::_SaveBackup()
{
	return BackupFile(fOptions.backup.String()).Save(&fDrive, &fSettings);
}


// A file that cannot be a whole backup is refused before the disk is opened.
status_t
TessivarCli::_OpenBackupFile(BFile* file, BString* problem)
{
	BackupFile backup(fOptions.backup.String());
	BackupFile::Kind kind = backup.TargetKind();
	if (kind != BackupFile::kRegularFile && kind != BackupFile::kNothing) {
		*problem = _OneLine(PageTexts(&fSettings).NoBackupFile(backup.Path(), kind));
		return B_BAD_VALUE;
	}
	status_t status = backup.OpenForRestore(file);
	off_t size = 0;
	if (status == B_OK)
		status = file->GetSize(&size);
	if (status != B_OK) {
		problem->SetToFormat(_("cannot read the backup %1$s (%2$s)"), fOptions.backup.String(),
			_Reason(status).String());
		return status;
	}
	uint8 signature[2];
	if (size < (off_t)kBootAreaSize
		|| file->ReadAt(kBootSignatureOffset, signature, 2) != 2
		|| signature[0] != 0x55 || signature[1] != 0xAA) {
		// TRANSLATORS: %1$s is the file, %2$d the number of bytes it must hold.
		problem->SetToFormat(_("%1$s is no backup of a Master Boot Record: it must hold %2$d"
			" bytes ending sector 0 in 0x55 0xAA"), fOptions.backup.String(),
			(int)kBootAreaSize);
		return B_BAD_VALUE;
	}
	return B_OK;
}


int
TessivarCli::_Refuse(const BString& line)
{
	fprintf(fErrors, "%s: %s\n", kProgram, _Printable(line).String());
	return kRefused;
}


int
TessivarCli::_UsageError(const BString& line)
{
	fprintf(fErrors, "%s: %s\n", kProgram, _Printable(line).String());
	return kUsageError;
}


void
TessivarCli::_Note(const BString& line)
{
	BString note;
	note.SetToFormat(_("note: %s"), _Printable(line).String());
	fprintf(fErrors, "%s: %s\n", kProgram, note.String());
}


// A line quotes what the user typed, which may hold a line break or an
// escape sequence: it stays one line, and the terminal does as it was.
BString
TessivarCli::_Printable(const BString& line)
{
	BString printable;
	for (int32 i = 0; i < line.Length(); i++) {
		uint8 byte = (uint8)line.String()[i];
		printable << (byte < 0x20 || byte == 0x7F ? '?' : (char)byte);
	}
	return printable;
}


// One message per block, so that a change to one command's line leaves the
// translations of the others standing.
void
TessivarCli::_PrintHelp()
{
	// TRANSLATORS: in the help, commands, options and their values (PATH,
	// FILE, N, NAME, MENU) stay as they are typed; the explanations start in
	// the column they start in here.
	BString text;
	text << BString().SetToFormat(_("Usage: %s [--disk PATH] COMMAND [OPTIONS]\n"
		"Installs a boot menu on the first hard disk of a BIOS PC, or removes it.\n"), kProgram)
		<< "\n"
		<< BString().SetToFormat(_("Commands:\n"
		"  list [--json]               the disk, its partitions and whether a menu fits\n"
		"  preview [MENU]              the boot screen the menu will show\n"
		"  install --backup FILE [MENU] [--yes] [--no-backup]\n"
		"                              save the disk's first %1$d bytes, then write the menu\n"
		"  backup FILE [--yes]         save the disk's first %1$d bytes to FILE\n"
		"  uninstall --backup FILE [--yes]\n"
		"                              write such a backup back to the disk\n"), (int)kBootAreaSize)
		<< "\n"
		<< _("MENU:\n"
		"  --entry N[=NAME]            list partition N (from list) under NAME, by\n"
		"                              default its label; repeat for more entries,\n"
		"                              shown in the disk's order. Without --entry\n"
		"                              every partition is listed.\n"
		"  --default N                 start partition N when the time is up\n"
		"  --timeout -1|5|10|15        seconds to wait; -1 waits for a key (default)\n")
		<< "\n"
		<< BString().SetToFormat(_(
		"  --disk PATH                 the disk or image file, instead of the first disk\n"
		"                              (or the first one in %s)\n"
		"  --yes                       ask nothing; replace an existing backup file\n"
		"  --no-backup                 write the menu even when the backup failed\n"
		"  --help, --version\n"), kDiskListVariable)
		<< "\n"
		<< _("Exit status: 0 done, 1 the disk or the menu was refused, 2 usage error.\n");
	fputs(text.String(), fOutput);
}


int32
TessivarCli::_PartitionCount() const
{
	int32 count = 0;
	BMessage partition;
	while (fSettings.FindMessage(kPartitionKey, count, &partition) == B_OK)
		count++;
	return count;
}


BString
TessivarCli::_Disk() const
{
	return BString(fSettings.GetString(kDiskKey, ""));
}


// The wizard's texts in one line: the heading and blank lines go, line
// breaks and tabs become spaces.
BString
TessivarCli::_OneLine(const BString& text)
{
	const char* body = strstr(text.String(), "\n\n");
	BString line;
	for (const char* c = body != NULL ? body + 2 : text.String(); *c != '\0'; c++) {
		if (*c == '\n' || *c == '\t') {
			if (line.Length() > 0 && line.String()[line.Length() - 1] != ' ')
				line << ' ';
		} else
			line << *c;
	}
	while (line.Length() > 0 && line.String()[line.Length() - 1] == ' ')
		line.Truncate(line.Length() - 1);
	return line;
}


BString
TessivarCli::_Reason(status_t status)
{
	switch (status) {
		case B_PERMISSION_DENIED:
			return _("no permission");
		case B_READ_ONLY_DEVICE:
			return _("the device is read-only");
		case B_BUSY:
			return _("another program is using the disk");
		case B_ENTRY_NOT_FOUND:
			return _("no such file or directory");
		case B_NOT_A_DIRECTORY:
			return _("a part of the path is not a folder");
		case B_NOT_ALLOWED:
			return _("a link on the way belongs to another user");
		case B_LINK_LIMIT:
			return _("too many links");
		case B_FILE_EXISTS:
			return _("the file exists");
		case B_DEVICE_FULL:
			return _("no space left");
		case B_NO_MEMORY:
			return _("out of memory");
		case B_BAD_VALUE:
			return _("refused: the data is not what it must be");
		case B_IO_ERROR:
			return _("input/output error");
		default:
			return _("error");
	}
}


BString
TessivarCli::_NoSuchPartition(int32 number) const
{
	// TRANSLATORS: %1$d is the partition number given, %2$s the disk.
	return BString().SetToFormat(_("there is no partition %1$d on %2$s; list shows their"
		" numbers"), (int)number, _Disk().String());
}


// Columns line up by characters, which a translated heading or type may
// spell with more than one byte each.
int
TessivarCli::_Width(const char* text)
{
	int width = 0;
	for (const char* c = text; *c != '\0'; c++) {
		if (((uint8)*c & 0xC0) != 0x80)
			width++;
	}
	return width;
}


// The text cut at `maxWidth` characters and padded with spaces to `width`.
BString
TessivarCli::_Padded(const char* text, int width, int maxWidth)
{
	BString padded;
	int characters = 0;
	for (const char* c = text; *c != '\0'; c++) {
		bool starts = ((uint8)*c & 0xC0) != 0x80;
		if (starts && maxWidth >= 0 && characters == maxWidth)
			break;
		if (starts)
			characters++;
		padded << *c;
	}
	if (characters < width)
		padded.Append(' ', width - characters);
	return padded;
}
