/*
 * Runs one command of the boot menu tool and turns its outcome into an exit status. Run parses the
 * options, fills fSettings with the starting keys and calls one command method. Each command first
 * reads the disk into fSettings through fDrive. Later steps edit that message, check it, and hand
 * it to the drive, the screen or the page texts. The steps return kSuccess or the exit status of a
 * message already printed, so a caller stops at the first other value and passes it on. Results go
 * to fOutput, while refusals, notes and questions go to fErrors.
 */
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
// How a user without the rights to the disk starts it with them.
static const char* const kWithRights = "; run it with administrator rights, for example with sudo";


// A missing field counts as 0, so a partition record without an offset or size still lists.
static int64
_Int64(const BMessage& message, const char* name)
{
	int64 value = 0;
	message.FindInt64(name, &value);
	return value;
}



// fReadStatus starts as an error, so a disk that has not been read does not pass for one with
// room. The streams belong to the caller and are not closed here.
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
	// A parse error ends with status 2 before the environment or the disk is touched. Help and
	// version also return before any disk work, and help wins when both are given.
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
			return _Refuse(BString("there is no disk or file ") << fOptions.disk);
		// This must come before the first ReadPartitions, which looks for the disks. The last
		// argument, 1, lets --disk override a value already in the environment.
		setenv(kDiskListVariable, fOptions.disk.String(), 1);
	}

	// The keys the wizard starts with, then what discovery finds.
	fSettings.AddBool(kInstallKey, fOptions.command != CliOptions::kUninstall);
	// This key and the timeout must exist before _ChooseMenu runs: BMessage's Replace calls change
	// a field that is there and do not create one.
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
	// Only kNoCommand breaks out of the switch to get here; the other commands return their own
	// status.
	return _UsageError("no command given; try --help");
}


int
TessivarCli::_List()
{
	// This does not go through _Discover, because a disk without room for a menu is still worth
	// listing. Only when no disk was found at all does the command stop before printing.
	fReadStatus = fDrive.ReadPartitions(&fSettings);
	if (fSettings.GetString(kDiskKey, NULL) == NULL)
		return _Refuse(_ReadRefusal());
	if (fOptions.json)
		_ListJson();
	else
		_ListText();
	// The listing is already out at this point. A failed read still adds its reason on the error
	// stream and exits with 1, so a script can test the status alone.
	if (fReadStatus != B_OK)
		return _Refuse(_ReadRefusal());
	return kSuccess;
}


void
TessivarCli::_ListText()
{
	BString text;
	text << "Disk " << _Disk() << "\n";
	// The type column is as wide as its longest type, up to a cut at 64.
	const int kMaxTypeWidth = 64;
	// The width starts at 4, the length of the heading "Type". With types of 9 and 20 bytes the
	// column becomes 20; one of 80 bytes makes it 64.
	int typeWidth = 4;
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		typeWidth = std::max(typeWidth,
			(int)std::min(strlen(partition.GetString(kTypeKey, "")), (size_t)kMaxTypeWidth));
	}
	// The fixed buffer holds only columns of bounded length. The name, which may be of any length,
	// is added to the BString instead.
	char line[256];
	snprintf(line, sizeof(line), "%3s  %-12s %-12s %-*s  %s\n", "#", "Start", "Sectors",
		typeWidth, "Type", "Name");
	text << line;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		// Offset and size are kept in bytes and shown in sectors. The width pads the type and the
		// precision .64 cuts it, matching the limit used to measure the column. The number is the
		// index plus 1, which is what --entry and --default take.
		snprintf(line, sizeof(line), "%3d  %-12lld %-12lld %-*.64s  ", (int)(i + 1),
			(long long)(_Int64(partition, kOffsetKey) / kBlockSize),
			(long long)(_Int64(partition, kSizeKey) / kBlockSize), typeWidth,
			partition.GetString(kTypeKey, ""));
		// The pointer leads into the data of partition, so it must be used before the next
		// FindMessage refills that message.
		const char* name = partition.GetString(kNameKey, "");
		text << line << name << "\n";
		const char* bootSector = partition.GetString(kBootSectorKey, NULL);
		if (bootSector != NULL)
			text << "     boot sector: " << bootSector << "\n";
		const char* problem = partition.GetString(kBootSectorProblemKey, NULL);
		if (problem != NULL)
			text << "     problem: " << problem << "\n";
		if (!CodePage437::ShowsAsTyped(name))
			text << "     shows at boot as: " << CodePage437::ToUtf8(name) << "\n";
	}
	if (fSettings.GetBool(kInstalledMenuKey, false))
		text << "The disk holds the Tessivar boot menu.\n";
	const char* content = fSettings.GetString(kBootAreaContentKey, NULL);
	if (content != NULL)
		text << "Sectors 1 to 3 hold " << content << ".\n";
	text << "Room for a boot menu: " << (fReadStatus == B_OK ? "yes" : "no") << "\n";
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
	// The reason appears only together with "room": false. _List prints the same text on the error
	// stream afterwards, so the JSON document on fOutput stays whole.
	if (fReadStatus != B_OK) {
		text << "  \"reason\": "
			<< JsonText::Quote(_ReadRefusal().String())
			<< ",\n";
	}
	// The bracket is left open without a line break. The first record adds a break and later ones
	// a comma and a break, so there is no comma after the last.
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
		// The boot sector keys are left out when the record has none, so a reader must not expect
		// them in each partition.
		const char* bootSector = partition.GetString(kBootSectorKey, NULL);
		if (bootSector != NULL)
			text << ", \"bootSector\": " << JsonText::Quote(bootSector);
		const char* problem = partition.GetString(kBootSectorProblemKey, NULL);
		if (problem != NULL)
			text << ", \"bootSectorProblem\": " << JsonText::Quote(problem);
		text << "}";
	}
	// With no partitions the bracket closes at once, giving an empty array "[]".
	text << (_PartitionCount() > 0 ? "\n  ]\n}\n" : "]\n}\n");
	fputs(text.String(), fOutput);
}


int
TessivarCli::_Preview()
{
	int status = _PrepareMenu(false);
	if (status != kSuccess)
		return status;
	// The notes go to the error stream, so they do not mix with the screen when the output is
	// redirected.
	_NoteUnshownNames();
	BootScreen screen;
	screen.SetMenu(&fSettings);
	// Colour escapes are sent only to a terminal; a file or pipe gets the plain text.
	ScreenPrinter::Print(screen, fOutput, isatty(fileno(fOutput)) != 0);
	return kSuccess;
}


int
TessivarCli::_Install()
{
	// The order matters here: the menu is built and checked first, then the user is asked, then
	// write access is tested, then the backup is saved, and the menu is written last. Each step
	// can still stop the ones after it.
	int status = _PrepareMenu(true);
	if (status == kSuccess)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	_NoteUnshownNames();
	if (fSettings.GetBool(kInstalledMenuKey, false)) {
		_Note(BString(_Disk()) << " already holds a Tessivar boot menu: the backup will hold"
			" that menu, not the record that was there before it");
	}

	// _CheckLimits has already accepted these settings with an object of its own. The check is run
	// again to get the entry count for the question.
	BootMenuLimits limits;
	limits.Check(&fSettings);
	BString menu;
	menu << "a boot menu of " << limits.EntryCount()
		<< (limits.EntryCount() == 1 ? " entry" : " entries") << " to " << _Disk();
	BString question;
	question << "Write " << menu << "?";
	if (!_Confirm(question))
		return _Refuse("nothing written");
	status = _CheckWriteAccess();
	if (status != kSuccess)
		return status;

	// The backup has to come before WriteBootMenu, or it would save the new menu instead of what
	// the disk held.
	status_t backup = _SaveBackup();
	if (backup != B_OK) {
		BString line;
		line << "the backup to " << fOptions.backup << " failed (" << _Reason(backup) << ")";
		// Without --no-backup a failed backup ends the command here. With it, the failure becomes
		// a note and the write goes ahead.
		if (!fOptions.noBackup)
			return _Refuse(line << "; nothing written (--no-backup writes all the same)");
		_Note(line << "; writing all the same, as --no-backup asks");
	}

	status_t written = fDrive.WriteBootMenu(&fSettings);
	if (written != B_OK) {
		// Installed(written) supplies the text for this failure, and _Reason adds the short cause
		// in parentheses.
		return _Refuse(BString("writing the boot menu failed (") << _Reason(written) << "): "
			<< _OneLine(PageTexts(&fSettings).Installed(written)));
	}
	fprintf(fOutput, "Wrote %s.\n", menu.String());
	return kSuccess;
}


int
TessivarCli::_Backup()
{
	// With false, a disk that has no room for a menu is accepted too, since its first bytes can be
	// saved all the same.
	int status = _Discover(false);
	if (status == kSuccess)
		status = _ConfirmReplacingBackup();
	if (status != kSuccess)
		return status;
	status_t saved = _SaveBackup();
	if (saved != B_OK) {
		return _Refuse(BString("the backup to ") << fOptions.backup << " failed ("
			<< _Reason(saved) << ")");
	}
	fprintf(fOutput, "Saved the first %d bytes of %s to %s.\n", (int)kBootAreaSize,
		_Disk().String(), fOptions.backup.String());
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
	// The file is opened and checked before the question, so the user is not asked about a restore
	// that its backup could not serve. The same open file then goes to RestoreMasterBootRecord,
	// without a second lookup of the path.
	if (_OpenBackupFile(&file, &problem) != B_OK)
		return _Refuse(problem);
	if (!_Confirm(_OneLine(PageTexts(&fSettings).RestoreConfirmation())))
		return _Refuse("nothing written");
	status = _CheckWriteAccess();
	if (status != kSuccess)
		return status;

	status_t restored = fDrive.RestoreMasterBootRecord(&fSettings, &file);
	if (restored != B_OK) {
		return _Refuse(BString("restoring failed (") << _Reason(restored) << "): "
			<< _OneLine(PageTexts(&fSettings).Uninstalled(restored)));
	}
	fputs((_OneLine(PageTexts(&fSettings).Uninstalled(B_OK)) << "\n").String(), fOutput);
	return kSuccess;
}


// The menu the options ask for, on the disk found, within the menu's limits.
int
TessivarCli::_PrepareMenu(bool needsRoom)
{
	// _ChooseMenu needs the partition records that _Discover reads, and _CheckLimits needs the
	// names and choices that _ChooseMenu stores.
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
	// The status is kept in the object because _ReadRefusal and both listings use it after this
	// call.
	fReadStatus = fDrive.ReadPartitions(&fSettings);
	// Lack of room is the one failure that can pass, and only if a disk was found. Preview is left
	// out by its command, so it is refused on such a disk even though it passes needsRoom as
	// false.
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
	// For missing rights the text for B_ERROR stands in for the one for B_PERMISSION_DENIED, and
	// this program's own sentence follows it.
	if (fReadStatus != B_PERMISSION_DENIED)
		return _OneLine(PageTexts(&fSettings).ErrorEntry(fReadStatus));
	return _OneLine(PageTexts(&fSettings).ErrorEntry(B_ERROR)) << " " << kProgram
		<< " has no permission to read the disk device" << kWithRights;
}


// Turns --entry, --default and --timeout into the partition records' "show"
// and "name" and the top-level keys, as the partitions and default pages
// would. Without --entry every partition is listed under its own name.
int
TessivarCli::_ChooseMenu()
{
	// All numbers are compared with the partition count before any record changes, so a usage
	// error leaves the settings as discovery made them.
	int32 count = _PartitionCount();
	for (const CliOptions::Entry& entry : fOptions.entries) {
		if (entry.number > count) {
			return _UsageError(BString("there is no partition ") << entry.number << " on "
				<< _Disk() << "; list shows their numbers");
		}
	}
	if (fOptions.defaultNumber > count) {
		return _UsageError(BString("there is no partition ") << fOptions.defaultNumber
			<< " on " << _Disk() << "; list shows their numbers");
	}

	if (!fOptions.entries.empty()) {
		for (int32 i = 0; i < count; i++) {
			BMessage partition;
			// FindMessage fills a copy. The changes reach fSettings only through the
			// ReplaceMessage at the end of the loop.
			fSettings.FindMessage(kPartitionKey, i, &partition);
			const CliOptions::Entry* chosen = NULL;
			// The loop goes on after a match, so if two entries had the same number the later one
			// would count.
			for (const CliOptions::Entry& entry : fOptions.entries) {
				if (entry.number == i + 1)
					chosen = &entry;
			}
			partition.ReplaceBool(kShowKey, chosen != NULL);
			// An entry given without a name keeps the name that discovery stored.
			if (chosen != NULL && chosen->named)
				partition.ReplaceString(kNameKey, chosen->name.String());
			fSettings.ReplaceMessage(kPartitionKey, i, &partition);
		}
	}
	// Without --default the menu starts with the first listed partition, as
	// the default page would choose.
	int32 defaultPartition = fOptions.defaultNumber - 1;
	// Options count from 1 and the stored key from 0, so --default 3 is stored as 2. With --entry
	// 3 and --entry 2 and no default, the minimum goes from count to 2 and then to 1, which is
	// partition 2. The order of the options therefore does not matter.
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
	// An empty menu gets its own message; MenuTooLarge covers the other limits.
	if (limit == BootMenuLimits::kNoEntry)
		return _Refuse("the disk has no partition for the menu");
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
		// Partitions that are not listed are skipped, since their names will not be on the boot
		// screen.
		if (!partition.GetBool(kShowKey, false) || CodePage437::ShowsAsTyped(name))
			continue;
		_Note(BString("the name of partition ") << (int)(i + 1) << " shows at boot as \""
			<< CodePage437::ToUtf8(name) << "\"");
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
	// This test must stay ahead of _Confirm, which takes a missing terminal for a yes. Without it,
	// a script would replace an existing backup without having passed --yes.
	if (isatty(fileno(fInput)) == 0) {
		return _Refuse(BString(fOptions.backup) << " already exists and may hold an earlier backup;"
			" --yes replaces it");
	}
	// The target is passed only when the path leads to another place, so that the question can
	// name the file that would really be replaced.
	BString question = PageTexts(&fSettings).ReplaceConfirmation(backup.Path(),
		backup.LeadsElsewhere() ? backup.Target() : NULL,
		fSettings.GetBool(kInstalledMenuKey, false));
	if (!_Confirm(_OneLine(question)))
		return _Refuse("nothing written");
	return kSuccess;
}


// Asks on a terminal; with --yes, or when the input is not a terminal, the answer is yes.
bool
TessivarCli::_Confirm(const BString& question)
{
	if (fOptions.yes || isatty(fileno(fInput)) == 0)
		return true;
	// The question goes to the error stream, so it is still seen when the output is redirected. It
	// ends without a line break, hence the explicit flush.
	fprintf(fErrors, "%s [y/N] ", question.String());
	fflush(fErrors);
	char answer[16];
	// End of input counts as no. Only the first character decides: "yes" and "Y" agree, while an
	// empty line or " y" declines.
	if (fgets(answer, sizeof(answer), fInput) == NULL)
		return false;
	return answer[0] == 'y' || answer[0] == 'Y';
}


// Before anything is saved or written: a disk that cannot be written would
// leave a backup of a menu that never came.
int
TessivarCli::_CheckWriteAccess()
{
	status_t status = fDrive.CheckWriteAccess(&fSettings);
	if (status != B_OK) {
		BString line;
		line << "cannot write to " << _Disk() << " (" << _Reason(status) << "); nothing written";
		if (status == B_PERMISSION_DENIED)
			line << kWithRights;
		return _Refuse(line);
	}
	return kSuccess;
}


// Returns the status instead of refusing, because _Install may go on after a failure while _Backup
// may not.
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
	// A path with nothing there passes this test, so that OpenForRestore fails on it and the
	// refusal below gives the cause from its status.
	if (kind != BackupFile::kRegularFile && kind != BackupFile::kNothing) {
		*problem = _OneLine(PageTexts(&fSettings).NoBackupFile(backup.Path(), kind));
		return B_BAD_VALUE;
	}
	status_t status = backup.OpenForRestore(file);
	off_t size = 0;
	// The size is asked for only when the file is open; a failure of either call ends in the same
	// message.
	if (status == B_OK)
		status = file->GetSize(&size);
	if (status != B_OK) {
		*problem << "cannot read the backup " << fOptions.backup << " (" << _Reason(status)
			<< ")";
		return status;
	}
	// The size is tested first, so the signature is read only from a file that is long enough. The
	// size is a lower bound: a longer file passes as well. The two bytes must come in the order
	// 0x55, 0xAA.
	uint8 signature[2];
	if (size < (off_t)kBootAreaSize
		|| file->ReadAt(kBootSignatureOffset, signature, 2) != 2
		|| signature[0] != 0x55 || signature[1] != 0xAA) {
		*problem << fOptions.backup << " is no backup of a Master Boot Record: it must hold "
			<< (int)kBootAreaSize << " bytes ending sector 0 in 0x55 0xAA";
		return B_BAD_VALUE;
	}
	return B_OK;
}


int
TessivarCli::_Refuse(const BString& line)
{
	// Returns the exit status so that a caller can print and leave in one statement.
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
	fprintf(fErrors, "%s: note: %s\n", kProgram, _Printable(line).String());
}


// A line quotes what the user typed, which may hold a line break or an
// escape sequence: it stays one line, and the terminal does as it was.
BString
TessivarCli::_Printable(const BString& line)
{
	BString printable;
	for (int32 i = 0; i < line.Length(); i++) {
		// The cast to uint8 keeps bytes from 0x80 up out of the first test where char is signed,
		// so UTF-8 names come through. An escape byte, 0x1B, or a line break becomes "?".
		uint8 byte = (uint8)line.String()[i];
		printable << (byte < 0x20 || byte == 0x7F ? '?' : (char)byte);
	}
	return printable;
}


void
TessivarCli::_PrintHelp()
{
	// The arguments must follow the order of the placeholders: the program name, the backup size
	// twice, then the variable's name.
	fprintf(fOutput,
		"Usage: %s [--disk PATH] COMMAND [OPTIONS]\n"
		"Installs a boot menu on the first hard disk of a BIOS PC, or removes it.\n"
		"\n"
		"Commands:\n"
		"  list [--json]               the disk, its partitions and whether a menu fits\n"
		"  preview [MENU]              the boot screen the menu will show\n"
		"  install --backup FILE [MENU] [--yes] [--no-backup]\n"
		"                              save the disk's first %d bytes, then write the menu\n"
		"  backup FILE [--yes]         save the disk's first %d bytes to FILE\n"
		"  uninstall --backup FILE [--yes]\n"
		"                              write such a backup back to the disk\n"
		"\n"
		"MENU:\n"
		"  --entry N[=NAME]            list partition N (from list) under NAME, by\n"
		"                              default its label; repeat for more entries,\n"
		"                              shown in the disk's order. Without --entry\n"
		"                              every partition is listed.\n"
		"  --default N                 start partition N when the time is up\n"
		"  --timeout -1|5|10|15        seconds to wait; -1 waits for a key (default)\n"
		"\n"
		"  --disk PATH                 the disk or image file, instead of the first disk\n"
		"                              (or the first one in %s)\n"
		"  --yes                       ask nothing; replace an existing backup file\n"
		"  --no-backup                 write the menu even when the backup failed\n"
		"  --help, --version\n"
		"\n"
		"Exit status: 0 done, 1 the disk or the menu was refused, 2 usage error.\n",
		kProgram, (int)kBootAreaSize, (int)kBootAreaSize, kDiskListVariable);
}


int32
TessivarCli::_PartitionCount() const
{
	int32 count = 0;
	BMessage partition;
	// Indexes run from 0 without gaps, so the first one that fails is the count.
	while (fSettings.FindMessage(kPartitionKey, count, &partition) == B_OK)
		count++;
	return count;
}


BString
TessivarCli::_Disk() const
{
	// Gives an empty string until discovery has stored a disk.
	return BString(fSettings.GetString(kDiskKey, ""));
}


// The wizard's texts in one line: the heading and blank lines go, line
// breaks and tabs become spaces.
BString
TessivarCli::_OneLine(const BString& text)
{
	// The text up to the first blank line is taken for the heading. "Title\n\nOne.\n\nTwo."
	// becomes "One. Two.": the second of the two breaks finds a space already there and adds
	// nothing. A text without a blank line is kept whole.
	const char* body = strstr(text.String(), "\n\n");
	BString line;
	for (const char* c = body != NULL ? body + 2 : text.String(); *c != '\0'; c++) {
		if (*c == '\n' || *c == '\t') {
			if (line.Length() > 0 && line.String()[line.Length() - 1] != ' ')
				line << ' ';
		} else
			line << *c;
	}
	// A break at the end of the text leaves a space behind, which would show before whatever the
	// caller appends.
	while (line.Length() > 0 && line.String()[line.Length() - 1] == ' ')
		line.Truncate(line.Length() - 1);
	return line;
}


BString
TessivarCli::_Reason(status_t status)
{
	// The phrases go inside parentheses in a longer line, so they have no capital or full stop. A
	// status not listed here comes out as plain "error".
	switch (status) {
		case B_PERMISSION_DENIED:
			return "no permission";
		case B_READ_ONLY_DEVICE:
			return "the device is read-only";
		case B_BUSY:
			return "another program is using the disk";
		case B_ENTRY_NOT_FOUND:
			return "no such file or directory";
		case B_NOT_A_DIRECTORY:
			return "a part of the path is not a folder";
		case B_NOT_ALLOWED:
			return "a link on the way belongs to another user";
		case B_LINK_LIMIT:
			return "too many links";
		case B_FILE_EXISTS:
			return "the file exists";
		case B_DEVICE_FULL:
			return "no space left";
		case B_NO_MEMORY:
			return "out of memory";
		case B_BAD_VALUE:
			return "refused: the data is not what it must be";
		case B_IO_ERROR:
			return "input/output error";
		default:
			return "error";
	}
}
