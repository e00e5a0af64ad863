// tessivar-cli as scripts use it, on disk image files: what it prints, how
// it ends, and what it leaves on the disk. Every refusal is one line on
// standard error and leaves the disk as it was.

#include "CliRun.h"

#include <DiskImage.h>
#include <FaultRun.h>
#include <LoopDevice.h>
#include <ScopedEnvironment.h>
#include <Translations.h>
#include <WholeFile.h>

#include <sys/stat.h>

#include <BootLoader.h>
#include <BootMenuLayout.h>
#include <CodePage437.h>
#include <JsonText.h>
#include <TessivarVersion.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const uint64_t kMiB = DiskImage::kMiB;

// What `list` says of the fixture's disk, whole; {disk} is the image.
const std::string kListText =
	"Disk {disk}\n"
	"  #  Boot  Start        Sectors      Size      Id  Type               Name\n"
	"  1        2048         20480        10.00M    0c  FAT16 File System  BOOT\n"
	"     boot sector: no boot loader\n"
	"     problem: Its boot sector only says that it is not a bootable disk.\n"
	"  2        22528        20480        10.00M    83  ext4 File System   root\n"
	"     boot sector: empty\n"
	"     problem: Its first sector is empty: the boot menu would say \"Not a bootable "
		"partition\".\n"
	"  5        45056        18432        9.00M     83  Linux              Unnamed 1\n"
	"     boot sector: empty\n"
	"     problem: Its first sector is empty: the boot menu would say \"Not a bootable "
		"partition\".\n"
	"Room for a boot menu: yes\n";

// Holds the sentence with its inner quotes already escaped for JSON: `\\\"` in the source becomes
// `\"` in the string. It can therefore be spliced only into expected JSON. The text listings and
// the warnings on standard error need the same sentence with bare quotes and spell it out
// themselves.
const std::string kEmptyProblem = "Its first sector is empty: the boot menu would say "
	"\\\"Not a bootable partition\\\".";
// Built from kEmptyProblem when the program starts, so it has to stay below that constant: within
// one file such constants are initialised from top to bottom. The byte counts are sectors times
// 512, for example 20480 * 512 = 10485760. Tests pass it through Expand() to put the image path in
// for {disk}, and the install test turns one field of a copy to true.
const std::string kListJson =
	"{\n"
	"  \"disk\": \"{disk}\",\n"
	"  \"room\": true,\n"
	"  \"installedMenu\": false,\n"
	"  \"partitions\": [\n"
	"    {\"number\": 1, \"start\": 2048, \"sectors\": 20480, \"bytes\": 10485760, "
		"\"typeCode\": \"0c\", \"bootable\": false, \"type\": \"FAT16 File System\", "
		"\"name\": \"BOOT\", \"shownAtBoot\": \"BOOT\", \"path\": \"{disk}:1\", "
		"\"bootSector\": \"no boot loader\", \"bootSectorProblem\": \"Its boot sector only "
		"says that it is not a bootable disk.\"},\n"
	"    {\"number\": 2, \"start\": 22528, \"sectors\": 20480, \"bytes\": 10485760, "
		"\"typeCode\": \"83\", \"bootable\": false, \"type\": \"ext4 File System\", "
		"\"name\": \"root\", \"shownAtBoot\": \"root\", \"path\": \"{disk}:2\", "
		"\"bootSector\": \"empty\", \"bootSectorProblem\": \"" + kEmptyProblem + "\"},\n"
	"    {\"number\": 5, \"start\": 45056, \"sectors\": 18432, \"bytes\": 9437184, "
		"\"typeCode\": \"83\", \"bootable\": false, \"type\": \"Linux\", "
		"\"name\": \"Unnamed 1\", \"shownAtBoot\": \"Unnamed 1\", \"path\": \"{disk}:5\", "
		"\"bootSector\": \"empty\", \"bootSectorProblem\": \"" + kEmptyProblem + "\"}\n"
	"  ],\n"
	"  \"warnings\": [\n"
	"    \"partition 1 (BOOT): Its boot sector only says that it is not a bootable disk.\",\n"
	"    \"partition 2 (root): " + kEmptyProblem + "\",\n"
	"    \"partition 5 (Unnamed 1): " + kEmptyProblem + "\"\n"
	"  ]\n"
	"}\n";

// The boot screen of a menu, as plain text: 25 rows, blanks cut.
std::string
Screen(const std::vector<std::string>& entries)
{
	// Rows left as empty strings print as bare line ends, which is how the expected text has no
	// trailing blanks.
	std::vector<std::string> rows(25);
	rows[1] = std::string(33, ' ') + "Velqa Tessivar";
	// Centres the block of entries around row 12. One entry stands on row 12; two start at 12 - 1
	// = 11 and fill rows 11 and 12. With 21 entries, the most the menu takes, the block runs from
	// row 2 to row 22, just between the title on row 1 and the prompt on row 23. Nothing here
	// checks the count, so a longer list would overwrite the title.
	int first = 12 - (int)entries.size() / 2;
	for (size_t i = 0; i < entries.size(); i++)
		rows[first + i] = entries[i];
	rows[23] = std::string(27, ' ') + "Select an OS from the menu";
	std::string screen;
	for (const std::string& row : rows)
		screen += row + "\n";
	return screen;
}

// A menu row: `length` is the name's length on the PC, in characters.
std::string
Entry(const std::string& name, int length, bool selected)
{
	// The left marker stands in column 38 - length / 2 and the name two columns further on. "root"
	// with length 4 gets 36 blanks, the marker in column 36 and the name from column 38. The
	// length is passed in because name.size() counts UTF-8 bytes: "a←[2Jb¢" takes 7 cells on the
	// PC but 10 bytes here. An entry that is not selected gets blanks for the left marker and
	// nothing for the right one, since trailing blanks are cut.
	return std::string(38 - length / 2, ' ') + (selected ? "► " + name + " ◄" : "  " + name);
}

// Ends with its line break, so that tests can put it directly in front of the next expected line.
// Partition 1 carries this warning because formatting it as FAT leaves a boot sector that only
// prints a message.
const std::string kFirstWarning = "tessivar-cli: warning: partition 1 (BOOT): Its boot sector "
	"only says that it is not a bootable disk.\n";
// Fits only while partition 2 keeps its own name "root". An entry renamed with --entry 2=NAME
// shows that name in the brackets, so those tests write the warning out in full.
const std::string kSecondWarning = "tessivar-cli: warning: partition 2 (root): Its first "
	"sector is empty: the boot menu would say \"Not a bootable partition\".\n";

// Gives each test its own directory and a freshly made disk image, plus a copy of the disk's start
// from before the program ran. Tests run the real program on the image through RunCli() or
// RunCliOnTerminal(), then compare its streams with Expand()ed text and Head(fDisk) with fOriginal
// to see whether anything was written.
class CliTest : public testing::Test {
protected:
	// A failed ASSERT here keeps the test body from running, so no test works on a half-built
	// disk. The order counts: the table must exist before the partitions are formatted, and
	// fOriginal is read last.
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		// BOOT (FAT) at 1 MiB, root (ext4) behind it, and an unformatted
		// logical partition, which Linux numbers 5.
		ASSERT_TRUE(fDisk.Create(64 * kMiB));
		// The three table entries lie end to end: 2048 + 20480 = 22528, and 22528 + 20480 = 43008.
		// The fourth line lies inside the extended partition, starting 2048 sectors into it and
		// ending with it at sector 63488, so it becomes number 5. Number 3 is the extended
		// partition itself and number 4 does not exist; several invocations below rely on both.
		ASSERT_TRUE(fDisk.Partition("label: dos\n"
			"start=2048, size=20480, type=c\n"
			"start=22528, size=20480, type=83\n"
			"start=43008, size=20480, type=5\n"
			"start=45056, size=18432, type=83\n"));
		// The offset is in bytes while the table counts sectors: 2048 * 512 is 1 MiB, and 10 MiB
		// is the partition's 20480 sectors. These numbers have to follow the script above, or the
		// file system lands where the table does not point.
		ASSERT_TRUE(fDisk.FormatFat(2048 * 512, 10 * kMiB, "BOOT"));
		ASSERT_TRUE(fDisk.FormatExt4(22528 * 512, 10 * kMiB, "root"));
		fOriginal = Head(fDisk);
	}

	// The first MiB covers sectors 0 to 2047, which is everything in front of the first partition
	// on the fixture's disk: the boot sector, the menu's sectors and the gap behind them.
	// Comparing it does not notice a change inside a partition; tests that must rule that out read
	// all 64 MiB.
	static std::vector<uint8_t> Head(const DiskImage& image)
	{
		return image.ReadBytes(0, kMiB);
	}

	// {disk}, {dir} in the arguments stand for the image and the directory.
	std::string Expand(std::string text) const
	{
		// Only the first pair spells out its type; the braces of the second take theirs from it.
		// {disk} is replaced before {dir}, and text behind a placeholder stays, so "{disk}.short"
		// becomes the image path with ".short" added.
		for (const auto& [key, value] : {std::pair<std::string, std::string>{"{disk}",
				fDisk.Path()}, {"{dir}", fTemp.Path()}}) {
			size_t at;
			// Each search starts again at the beginning of the text, so the loop ends only because
			// the value put in does not contain the placeholder it replaces.
			while ((at = text.find(key)) != std::string::npos)
				text.replace(at, key.size(), value);
		}
		return text;
	}

	std::vector<std::string> Expand(std::vector<std::string> args) const
	{
		// The list came in by value, so the shared table of invocations keeps its placeholders for
		// the next test that expands it.
		for (std::string& arg : args)
			arg = Expand(arg);
		return args;
	}

	// Must be declared before fDisk, whose path is built from it: members are initialised in the
	// order of their declaration.
	TempDirectory fTemp;
	DiskImage fDisk{fTemp.Join("disk.img")};
	// The disk's first MiB as SetUp() left it, the reference for "nothing was written" and for a
	// complete restore.
	std::vector<uint8_t> fOriginal;
};


// One run of the program and all that it must answer. The strings may hold {disk} and {dir}, which
// depend on the running test and are filled in by Expand(); an `out` of exactly "{help}" stands
// for the output of --help.
struct Invocation {
	const char* what;
	// Without the program's own name, which CliRunOptions() puts in front.
	std::vector<std::string> args;
	// In the table below, 2 goes with a command line that is wrong in itself or names a partition
	// the disk does not have, and 1 with a well-formed request that could not be carried out or
	// was refused.
	int status;
	// The whole of standard output and of standard error.
	std::string out;
	// Compared whole, so an invocation that succeeds must still list its warnings and notes here,
	// in the order they are printed.
	std::string err;
};

// One byte more than the 76 that a menu name may have, so it tests the limit at its edge.
const std::string kLongName(77, 'x');
const std::string kUsage = "tessivar-cli: ";

// Three tests walk this table, each on a single disk for all the rows, so no row may change the
// disk or create {dir}/b; a row that did would spoil those after it. Rows also count on the named
// pipe {dir}/pipe and the 100-byte file {disk}.short, which each of those tests makes first. The
// name of 250 bytes is chosen for the temporary file: 250 + 6 = 256, one more than the 255 that
// Linux file systems commonly allow.
const Invocation kInvocations[] = {
	{"help in short", {"list", "-h"}, 0, "{help}", ""},
	{"version", {"--version"}, 0, std::string("tessivar-cli ") + kTessivarVersion + "\n", ""},
	{"version in short", {"-V"}, 0, std::string("tessivar-cli ") + kTessivarVersion + "\n",
		""},
	{"no command", {}, 2, "", "tessivar-cli: no command given; try --help\n"},
	{"unknown command", {"frobnicate"}, 2, "",
		"tessivar-cli: unknown command 'frobnicate'; try --help\n"},
	{"a command with a line break and an escape", {"li\nst\033[2J"}, 2, "",
		"tessivar-cli: unknown command 'li?st?[2J'; try --help\n"},
	{"unknown option", {"list", "--bogus=1"}, 2, "",
		"tessivar-cli: unknown option --bogus; try --help\n"},
	{"a flag with a value", {"list", "--json=yes"}, 2, "",
		"tessivar-cli: option --json takes no value\n"},
	{"--disk without its path", {"list", "--disk"}, 2, "",
		"tessivar-cli: option --disk needs a value\n"},
	{"a disk that is not there", {"--disk", "{dir}/none.img", "list"}, 1, "",
		"tessivar-cli: there is no disk or file {dir}/none.img\n"},
	{"a folder as the disk", {"--disk", "{dir}", "install", "--backup", "{dir}/b"}, 1, "",
		"tessivar-cli: {dir} is a folder, not a disk or a disk image\n"},
	{"a named pipe as the disk", {"--disk", "{dir}/pipe", "list"}, 1, "",
		"tessivar-cli: {dir}/pipe is a named pipe, not a disk or a disk image\n"},
	{"a disk path with a colon", {"--disk", "a:b", "list"}, 2, "",
		"tessivar-cli: --disk needs a path without a colon, not 'a:b'\n"},
	{"list", {"--disk", "{disk}", "list"}, 0, kListText, ""},
	{"list as JSON", {"--disk", "{disk}", "list", "--json"}, 0, kListJson, ""},
	{"JSON on a disk that is not there", {"--disk", "{dir}/pipe", "list", "--json"}, 1,
		"{\n  \"disk\": \"{dir}/pipe\",\n  \"room\": false,\n  \"installedMenu\": false,\n"
		"  \"refusal\": \"not-a-disk\",\n"
		"  \"reason\": \"{dir}/pipe is a named pipe, not a disk or a disk image\",\n"
		"  \"partitions\": [],\n  \"warnings\": []\n}\n",
		"tessivar-cli: {dir}/pipe is a named pipe, not a disk or a disk image\n"},
	{"JSON only for list", {"--disk", "{disk}", "preview", "--json"}, 2, "",
		"tessivar-cli: --json belongs to list\n"},
	{"preview with the kernel's numbers", {"--disk", "{disk}", "preview", "--entry", "5",
		"--entry", "2=Linux 6.1", "--default", "5"}, 0,
		Screen({Entry("Linux 6.1", 9, false), Entry("Unnamed 1", 9, true)}),
		"tessivar-cli: warning: partition 2 (Linux 6.1): Its first sector is empty: the boot "
		"menu would say \"Not a bootable partition\".\n"
		"tessivar-cli: warning: partition 5 (Unnamed 1): Its first sector is empty: the boot "
		"menu would say \"Not a bootable partition\".\n"},
	{"preview writes names in the code page", {"--disk", "{disk}", "preview",
		"--entry", "1=Donn\xC3\xA9""es \xE2\x80\x93 \xC5\x91"}, 0,
		Screen({Entry("Données - o", 11, true)}),
		"tessivar-cli: note: the name of partition 1 shows at boot as \"Données - o\"\n"
		"tessivar-cli: warning: partition 1 (Donn\xC3\xA9""es \xE2\x80\x93 \xC5\x91): Its boot "
		"sector only says that it is not a bootable disk.\n"},
	{"a label's escape sequence stays off the terminal", {"--disk", "{disk}", "preview",
		"--entry", "2=a\033[2Jb\xC2\x9B""c"}, 0, Screen({Entry("a←[2Jb?c", 8, true)}),
		"tessivar-cli: note: the name of partition 2 shows at boot as \"a←[2Jb?c\"\n"
		"tessivar-cli: warning: partition 2 (a?[2Jb?c): Its first sector is empty: the boot "
		"menu would say \"Not a bootable partition\".\n"},
	{"the first listed partition is the default", {"--disk", "{disk}", "preview",
		"--entry", "5", "--entry", "2"}, 0,
		Screen({Entry("root", 4, true), Entry("Unnamed 1", 9, false)}),
		kSecondWarning + "tessivar-cli: warning: partition 5 (Unnamed 1): Its first sector is "
		"empty: the boot menu would say \"Not a bootable partition\".\n"},
	{"the extended partition", {"--disk", "{disk}", "install",
		"--backup", "{dir}/b", "--entry", "3"}, 2, "",
		"tessivar-cli: partition 3 on {disk} is an extended partition, which holds the logical"
		" ones and starts nothing; list shows their numbers\n"},
	{"a default past the last logical partition", {"--disk", "{disk}", "preview",
		"--default", "6"}, 2, "",
		"tessivar-cli: there is no partition 6 on {disk}; list shows their numbers\n"},
	{"no number", {"--disk", "{disk}", "install", "--backup", "{dir}/b", "--entry", "x=y"}, 2,
		"", "tessivar-cli: --entry needs N or N=NAME with a partition number N, not 'x=y'\n"},
	{"an empty name", {"--disk", "{disk}", "install", "--backup", "{dir}/b", "--entry", "1="},
		2, "", "tessivar-cli: --entry 1= gives an empty name; leave out '=' to use the "
		"partition's own name\n"},
	{"a name of spaces alone", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1=   "}, 1, "", "tessivar-cli: partition 1 has no name for the menu; give it"
		" one with --entry 1=NAME\n"},
	{"an entry twice", {"--disk", "{disk}", "install", "--backup", "{dir}/b", "--entry", "1",
		"--entry", "1=again"}, 2, "", "tessivar-cli: partition 1 is given twice with --entry\n"},
	{"a name too long", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1=" + kLongName}, 1, "",
		"tessivar-cli: The name of the partition {disk}:1 is 77 bytes long, but a name in the "
		"boot menu can have at most 76 bytes, as many as fit on one line of the boot screen. "
		"Please shorten it.\n"},
	{"a default not listed", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1", "--entry", "2", "--default", "5"}, 2, "",
		"tessivar-cli: --default 5 is not one of the --entry partitions\n"},
	{"a default not listed in a preview", {"--disk", "{disk}", "preview",
		"--entry", "1", "--default", "2"}, 2, "",
		"tessivar-cli: --default 2 is not one of the --entry partitions\n"},
	{"a default beyond the disk", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--default", "4"}, 2, "",
		"tessivar-cli: there is no partition 4 on {disk}; list shows their numbers\n"},
	{"a timeout not offered", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--timeout", "7"}, 2, "", "tessivar-cli: --timeout must be -1, 5, 10 or 15, not '7'\n"},
	{"a colour not offered", {"--disk", "{disk}", "preview", "--color=pink"}, 2, "",
		"tessivar-cli: --color must be auto, always or never, not 'pink'\n"},
	{"install without a backup", {"--disk", "{disk}", "install", "--entry", "1"}, 2, "",
		"tessivar-cli: install needs --backup FILE\n"},
	{"a dry run of a listing", {"--disk", "{disk}", "list", "-n"}, 2, "",
		"tessivar-cli: --dry-run belongs to install, backup and uninstall\n"},
	{"a backup that cannot be made", {"--disk", "{disk}", "install", "--backup",
		"{dir}/none/b", "--yes", "--entry", "5=x"}, 1, "",
		"tessivar-cli: warning: partition 5 (x): Its first sector is empty: the boot menu "
		"would say \"Not a bootable partition\".\n"
		"tessivar-cli: the backup to {dir}/none/b failed (no such file or directory); nothing "
		"written (--no-backup writes all the same)\n"},
	{"a backup below a file", {"--disk", "{disk}", "backup", "{disk}/b"}, 1, "",
		"tessivar-cli: the backup to {disk}/b failed (a part of the path is not a folder)\n"},
	{"backup without a file", {"--disk", "{disk}", "backup"}, 2, "",
		"tessivar-cli: backup needs a file: backup FILE\n"},
	{"uninstall from a missing file", {"--disk", "{disk}", "uninstall", "--backup",
		"{dir}/missing"}, 1, "",
		"tessivar-cli: cannot read the backup {dir}/missing (no such file or directory)\n"},
	{"uninstall from a file that is no backup", {"--disk", "{disk}", "uninstall", "--backup",
		"{disk}.short"}, 1, "",
		"tessivar-cli: {disk}.short is no backup of a Master Boot Record: it must hold 2048 "
		"bytes ending sector 0 in 0x55 0xAA\n"},
	{"uninstall from a directory", {"--disk", "{disk}", "uninstall", "--backup", "{dir}"}, 1,
		"", "tessivar-cli: The file {dir} is a folder, not a backup of the Master Boot Record. "
		"Please choose the file that was saved when Tessivar was installed.\n"},
	// Its own bytes written back over themselves would be no restore.
	{"uninstall from the disk itself", {"--disk", "{disk}", "uninstall", "--backup", "{disk}",
		"--yes"}, 1, "", "tessivar-cli: {disk} is the disk itself; nothing written\n"},
	// The temporary file beside it takes six bytes more than the name.
	{"a backup whose name is too long", {"--disk", "{disk}", "backup",
		"{dir}/" + std::string(250, 'n')}, 1, "", "tessivar-cli: the backup to {dir}/"
		+ std::string(250, 'n') + " failed (the name is too long)\n"},
	{"options of another command", {"--disk", "{disk}", "backup", "{dir}/b", "--entry", "1"},
		2, "", "tessivar-cli: --entry belongs to preview, install and try\n"},
	{"a terminal only for try", {"--disk", "{disk}", "preview", "--text"}, 2, "",
		"tessivar-cli: --text belongs to try\n"},
	{"try needs no backup", {"--disk", "{disk}", "try", "--backup", "{dir}/b"}, 2, "",
		"tessivar-cli: --backup belongs to install, backup and uninstall\n"},
	{"a dry run of an install", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1", "--dry-run"}, 0,
		"Nothing written (--dry-run): a real run would save the backup to {dir}/b and write "
		"a boot menu of 1 entry to {disk}.\n", kFirstWarning},
	{"a dry run of a backup", {"--disk", "{disk}", "backup", "{dir}/b", "-n"}, 0,
		"Nothing written (--dry-run): a real run would save the first 2048 bytes of {disk} "
		"to {dir}/b.\n", ""},
	// What the path is comes before the question about replacing it.
	{"a dry run of a backup into a folder, without --yes", {"--disk", "{disk}", "backup",
		"{dir}", "-n"}, 1, "", "tessivar-cli: {dir} is a folder; nothing written\n"},
	{"a dry run of a backup into a folder", {"--disk", "{disk}", "backup", "{dir}", "-n",
		"--yes"}, 1, "", "tessivar-cli: {dir} is a folder; nothing written\n"},
};

}	// namespace


// Runs the whole table in the default language and compares status, both streams and the disk's
// start after each row. The two language tests further down walk the same rows.
TEST_F(CliTest, EveryInvocationEndsAsItShouldAndOnlyInstallWrites)
{
	// Stands at the path the table calls {disk}.short. Its 100 bytes are fewer than the 2048 a
	// backup must hold.
	DiskImage shortBackup(fDisk.Path() + ".short");
	ASSERT_TRUE(shortBackup.Create(100));
	// Opening a named pipe to read normally blocks until a writer comes. The rows that use it thus
	// also show that the program tells a pipe from a disk without waiting on it.
	ASSERT_EQ(mkfifo(fTemp.Join("pipe").c_str(), 0600), 0);
	// Fetched once, as the yardstick for "list -h". Whether the text itself is right is for
	// HelpIsAsWritten to say.
	std::string help = RunCli(fTemp, {"--help"}).out;

	for (const Invocation& c : kInvocations) {
		SCOPED_TRACE(c.what);
		CliResult result = RunCli(fTemp, Expand(c.args));
		EXPECT_EQ(result.status, c.status) << result.err;
		EXPECT_EQ(result.out, c.out == "{help}" ? help : Expand(c.out));
		EXPECT_EQ(result.err, Expand(c.err));
		// Checked inside the loop, so that a write is reported under the row that caused it and
		// not at the end of the table.
		EXPECT_EQ(Head(fDisk), fOriginal);
		// Reading a byte must give nothing: no row, neither a refusal nor a dry run, may leave a
		// backup at the path that so many of them name.
		EXPECT_TRUE(DiskImage(fTemp.Join("b")).ReadBytes(0, 1).empty());
	}
}


// The help names every command, option and exit status; what it says is
// compared whole, so that a change to it is a change to this file.
TEST_F(CliTest, HelpIsAsWritten)
{
	CliResult result = RunCli(fTemp, {"--help"});
	EXPECT_EQ(result.status, 0);
	EXPECT_EQ(result.err, "");
	// The file is read twice, once for the bytes and once for their number. Both temporary vectors
	// live until the whole statement ends, so the pointer from data() still holds while the string
	// is copied from it.
	EXPECT_EQ(result.out, std::string(reinterpret_cast<const char*>(
		ReadWholeFile(TESSIVAR_SOURCE_DIR "/tests/cli/expected/help.txt").data()),
		ReadWholeFile(TESSIVAR_SOURCE_DIR "/tests/cli/expected/help.txt").size()));
}


// Follows one disk through its whole life: install, listing, a second install, restores that are
// only tried, and the real restore. Each step starts from the disk the one before left, so their
// order cannot be changed. `head` is the disk with the menu, `backup` holds the four sectors from
// before it, and the last line asks for fOriginal again.
TEST_F(CliTest, InstallBacksUpThenWritesTheMenuAndUninstallPutsTheRecordBack)
{
	std::string backup = fTemp.Join("mbr");
	// Partition 2 is named before partition 1 on purpose: the menu data and the warnings must
	// still come out in disk order.
	CliResult installed = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup", backup,
		"--entry", "2=Linux", "--entry", "1", "--default", "1", "--timeout", "10"});
	ASSERT_EQ(installed.status, 0) << installed.err;
	// Results alone on standard output: the writer's trace line is the wizard's.
	EXPECT_EQ(installed.out, "Wrote a boot menu of 2 entries to " + fDisk.Path() + ".\n");
	EXPECT_EQ(installed.err, kFirstWarning + "tessivar-cli: warning: partition 2 (Linux): Its "
		"first sector is empty: the boot menu would say \"Not a bootable partition\".\n");
	// 2048 bytes are sectors 0 to 3, the area the boot menu occupies. The backup must show them as
	// they were before the write.
	EXPECT_EQ(ReadWholeFile(backup),
		std::vector<uint8_t>(fOriginal.begin(), fOriginal.begin() + 2048));

	// Entries in disk order, the default as a position among them.
	std::vector<uint8_t> head = Head(fDisk);
	// Sector 0 is made of two parts. Up to kKeptRecordOffset it must be the boot program's bytes;
	// from there to byte 511 it must be what the disk held before, with its signature and
	// partition table. Losing the second part would lose the partitions.
	std::vector<uint8_t> image(kBootLoader, kBootLoader + kKeptRecordOffset);
	EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.begin() + kKeptRecordOffset), image);
	EXPECT_EQ(std::vector<uint8_t>(head.begin() + kKeptRecordOffset, head.begin() + 512),
		std::vector<uint8_t>(fOriginal.begin() + kKeptRecordOffset, fOriginal.begin() + 512));
	// Numbers are little-endian. First come 2 entries, default position 0 and timeout 10, two
	// bytes each. Each entry then has a length that counts the closing zero ("BOOT" gives 5,
	// "Linux" 6), the name, drive 0x80 and an eight-byte start sector: 0x0800 is 2048 and 0x5800
	// is 22528. The default is 0 because partition 1, chosen with --default 1, comes first in disk
	// order.
	const std::vector<uint8_t> menu = {2, 0, 0, 0, 10, 0, 5, 'B', 'O', 'O', 'T', 0, 0x80,
		0x00, 0x08, 0, 0, 0, 0, 0, 0, 6, 'L', 'i', 'n', 'u', 'x', 0, 0x80, 0x00, 0x58, 0, 0,
		0, 0, 0, 0};
	EXPECT_EQ(std::vector<uint8_t>(head.begin() + kMenuDataOffset,
		head.begin() + kMenuDataOffset + menu.size()), menu);

	CliResult listed = RunCli(fTemp, {"--disk", fDisk.Path(), "list"});
	std::string withMenu = Expand(kListText);
	// The line about the menu is the only difference to the listing of the bare disk, so the
	// expected text is made from the same constant. It belongs directly above the line about room.
	withMenu.insert(withMenu.find("Room for"), "The disk holds the Tessivar boot menu.\n");
	EXPECT_EQ(listed.out, withMenu);
	CliResult json = RunCli(fTemp, {"--disk", fDisk.Path(), "list", "--json"});
	std::string jsonWithMenu = Expand(kListJson);
	const std::string noMenu = "\"installedMenu\": false";
	jsonWithMenu.replace(jsonWithMenu.find(noMenu), noMenu.size(), "\"installedMenu\": true");
	EXPECT_EQ(json.out, jsonWithMenu);

	// A second install would replace the only copy of the original record
	// with the menu: the earlier backup stays, even with --yes.
	for (bool yes : {false, true}) {
		// Both ways must end alike here. On a disk without the menu an existing backup file would
		// matter, and --yes would allow replacing it, as the backup test below shows; a disk that
		// already holds the menu overrides that.
		SCOPED_TRACE(yes ? "--yes" : "without --yes");
		std::vector<std::string> arguments = {"--disk", fDisk.Path(), "install", "--backup",
			backup, "--entry", "2=Linux", "--entry", "1", "--default", "1", "--timeout", "10"};
		if (yes)
			arguments.push_back("--yes");
		CliResult again = RunCli(fTemp, arguments);
		EXPECT_EQ(again.status, 0) << again.err;
		// Searched for within the output, because the warnings about the two partitions are
		// printed as well.
		EXPECT_NE(again.err.find("tessivar-cli: note: " + fDisk.Path()
			+ " already holds a Tessivar boot menu: " + backup + " is kept as it is, since it"
			" may hold the boot sectors from before the menu, and no new backup is made\n"),
			std::string::npos) << again.err;
		EXPECT_EQ(ReadWholeFile(backup),
			std::vector<uint8_t>(fOriginal.begin(), fOriginal.begin() + 2048));
		// The same entries, default and timeout give the same bytes, so writing the menu again
		// leaves the start of the disk equal to `head`.
		EXPECT_EQ(Head(fDisk), head);
	}

	// A dry run of the restore passes the writer's checks and leaves every
	// byte; one of another disk's backup is refused as the real one would be.
	std::vector<uint8_t> whole = fDisk.ReadBytes(0, 64 * kMiB);
	CliResult dry = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup", backup,
		"-n"});
	EXPECT_EQ(dry.status, 0) << dry.err;
	EXPECT_EQ(dry.out, "Nothing written (--dry-run): a real run would restore the Master Boot "
		"Record of " + fDisk.Path() + " from " + backup + ".\n");
	EXPECT_EQ(dry.err, "");
	std::vector<uint8_t> foreign(fOriginal.begin(), fOriginal.begin() + 2048);
	// Byte 440 is the first of the four bytes of the disk signature. Flipping all its bits is sure
	// to change it, so the file looks like a sound backup from some other disk.
	foreign[440] ^= 0xFF;
	std::string foreignPath = fTemp.Join("foreign");
	ASSERT_TRUE(WriteWholeFile(foreignPath, foreign));
	CliResult refused = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		foreignPath, "--dry-run"});
	EXPECT_EQ(refused.status, 1);
	EXPECT_EQ(refused.out, "");
	// Puts the signature together as the program prints it, lowest byte first: the bytes CE 0A CE
	// 0A read 0x0ace0ace. The top byte is made unsigned before it is shifted by 24, since a value
	// of 0x80 or more would not fit a signed int.
	auto signature = [](const std::vector<uint8_t>& bytes) {
		char text[16];
		snprintf(text, sizeof(text), "0x%08x", (unsigned)(bytes[440] | bytes[441] << 8
			| bytes[442] << 16 | (uint32_t)bytes[443] << 24));
		return std::string(text);
	};
	// The disk's side of the message can be taken from fOriginal although the menu is installed by
	// now, because the install keeps the signature.
	EXPECT_EQ(refused.err, "tessivar-cli: " + foreignPath + " was saved from another disk (disk "
		"signature " + signature(foreign) + ", " + fDisk.Path() + " has " + signature(fOriginal)
		+ "); nothing written (--force restores it all the same)\n");
	// Past that question, the writer's own gate judges the file: a GUID
	// table in its sectors 1 to 3 is refused in a dry run as in a real one.
	DiskImage gpt(fTemp.Join("gpt.img"));
	ASSERT_TRUE(gpt.Create(8 * kMiB));
	ASSERT_TRUE(gpt.Partition("label: gpt\nstart=2048, size=4096\n"));
	std::string gptBackup = fTemp.Join("gpt-backup");
	// The first 2048 bytes of a GPT disk hold a protective record in sector 0, the GPT header in
	// sector 1 and the start of its entries from sector 2. The file thus has the right length and
	// ending for a backup, and only what lies behind sector 0 gives it away.
	ASSERT_TRUE(WriteWholeFile(gptBackup, gpt.ReadBytes(0, 2048)));
	// --force gets past the question about the other disk's signature; without it the run would
	// stop there and never reach the check meant here.
	CliResult gate = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		gptBackup, "--dry-run", "--force"});
	EXPECT_EQ(gate.status, 1);
	EXPECT_EQ(gate.out, "");
	EXPECT_EQ(gate.err, "tessivar-cli: the Master Boot Record would not be restored (refused: "
		"the data is not what it must be): Sectors 1 to 3 in the file " + gptBackup + " hold a "
		"GUID partition table, which does not belong in front of the first partition of an MBR "
		"disk, so the Master Boot Record was not restored. The disk was not changed.\n");
	// One comparison of all 64 MiB covers the three dry runs above, the accepted one and both
	// refused ones.
	EXPECT_EQ(fDisk.ReadBytes(0, 64 * kMiB), whole);

	CliResult restored = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		backup});
	ASSERT_EQ(restored.status, 0) << restored.err;
	EXPECT_EQ(restored.err, "");
	EXPECT_EQ(restored.out, "The Master Boot Record of the boot device (" + fDisk.Path()
		+ ") has been successfully restored from " + backup + ".\n");
	// Covers more than the 2048 bytes in the backup: the rest of the first MiB must have stayed
	// untouched by both the install and the restore.
	EXPECT_EQ(Head(fDisk), fOriginal);
}


// A backup that cannot be made stops the write, unless the user says
// otherwise; then the menu is written all the same and the line says so.
TEST_F(CliTest, NoBackupWritesDespiteAFailedBackup)
{
	// The folder "none" does not exist, so the backup is bound to fail. The same failure without
	// --no-backup is in the table above and ends with status 1 and nothing written.
	CliResult result = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup",
		fTemp.Join("none/b"), "--entry", "1", "--no-backup"});
	EXPECT_EQ(result.status, 0) << result.err;
	EXPECT_EQ(result.out, "Wrote a boot menu of 1 entry to " + fDisk.Path() + ".\n");
	EXPECT_EQ(result.err, kFirstWarning + "tessivar-cli: note: the backup to "
		+ fTemp.Join("none/b") + " failed (no such file or directory); writing all the same, as "
		"--no-backup asks\n");
	std::vector<uint8_t> head = Head(fDisk);
	// The menu data begins with the number of entries, here 1. Together with the changed start of
	// the disk it shows that the menu really was written.
	EXPECT_EQ(head[kMenuDataOffset], 1);
	EXPECT_NE(head, fOriginal);
}


// Goes through the three cases of the backup command: a new file, an existing file that is kept
// with status 1, and the same file replaced because of --yes.
TEST_F(CliTest, BackupCopiesTheBootAreaAndKeepsAnEarlierOneUnlessTold)
{
	std::string backup = fTemp.Join("saved");
	CliResult saved = RunCli(fTemp, {"--disk", fDisk.Path(), "backup", backup});
	ASSERT_EQ(saved.status, 0) << saved.err;
	EXPECT_EQ(saved.out, "Saved the first 2048 bytes of " + fDisk.Path() + " to " + backup
		+ ".\n");
	std::vector<uint8_t> first(fOriginal.begin(), fOriginal.begin() + 2048);
	EXPECT_EQ(ReadWholeFile(backup), first);

	// Changes the disk's first seven bytes, so that the old backup and a new one can be told
	// apart. Without this the comparisons below would hold whether or not the file was replaced.
	ASSERT_TRUE(fDisk.Write(0, "changed", 7));
	EXPECT_EQ(RunCli(fTemp, {"--disk", fDisk.Path(), "backup", backup}).status, 1);
	EXPECT_EQ(ReadWholeFile(backup), first);
	EXPECT_EQ(RunCli(fTemp, {"--disk", fDisk.Path(), "backup", backup, "--yes"}).status, 0);
	EXPECT_EQ(DiskImage(backup).ReadBytes(0, 7), std::vector<uint8_t>({'c', 'h', 'a', 'n',
		'g', 'e', 'd'}));
}


// Without --disk the disk comes from TESSIVAR_DISKS, as for the wizard; a
// disk without room is listed, refused, and never written.
TEST_F(CliTest, TheDiskListChoosesTheDiskAndADiskWithoutRoomIsRefused)
{
	// The partition starts at sector 2, so only sectors 0 and 1 are free, 1024 bytes of the 2048
	// the menu needs. The listing rounds the size: 20000 * 512 = 10240000 bytes, which is 9.77M.
	DiskImage cramped(fTemp.Join("cramped.img"));
	ASSERT_TRUE(cramped.Create(16 * kMiB));
	ASSERT_TRUE(cramped.Partition("label: dos\nstart=2, size=20000, type=83\n"));
	std::vector<uint8_t> before = Head(cramped);
	// TESSIVAR_DISKS separates its paths with colons. The cramped disk stands first and is the one
	// chosen when --disk is absent, although the second one would have room.
	std::string disks = cramped.Path() + ":" + fDisk.Path();

	CliResult listed = RunCli(fTemp, {"list"}, disks.c_str());
	// The partitions are still printed on standard output; the status and the line on standard
	// error tell a script that this disk cannot take the menu.
	EXPECT_EQ(listed.status, 1);
	// One of several disks: the sentence names it.
	const std::string reason = "The partition table of the disk " + cramped.Path() + " is not "
		"compatible with Tessivar. Tessivar needs 2 KB available space before the first "
		"partition.";
	EXPECT_EQ(listed.out, "Disk " + cramped.Path() + "\n"
		"  #  Boot  Start        Sectors      Size      Id  Type   Name\n"
		"  1        2            20000        9.77M     83  Linux  Unnamed 1\n"
		"     boot sector: empty\n"
		"     problem: Its first sector is empty: the boot menu would say \"Not a bootable "
		"partition\".\n"
		"Room for a boot menu: no\n");
	EXPECT_EQ(listed.err, "tessivar-cli: " + reason + "\n");

	CliResult json = RunCli(fTemp, {"list", "--json"}, disks.c_str());
	EXPECT_EQ(json.status, 1);
	EXPECT_EQ(json.out, "{\n  \"disk\": \"" + cramped.Path() + "\",\n  \"room\": false,\n"
		"  \"installedMenu\": false,\n  \"refusal\": \"partition-in-boot-area\",\n"
		"  \"reason\": \"" + reason + "\",\n"
		"  \"partitions\": [\n"
		"    {\"number\": 1, \"start\": 2, \"sectors\": 20000, \"bytes\": 10240000, "
		"\"typeCode\": \"83\", \"bootable\": false, \"type\": \"Linux\", \"name\": "
		"\"Unnamed 1\", \"shownAtBoot\": \"Unnamed 1\", \"path\": \"" + cramped.Path()
		+ ":1\", \"bootSector\": \"empty\", \"bootSectorProblem\": \"" + kEmptyProblem
		+ "\"}\n  ],\n  \"warnings\": [\n    \"partition 1 (Unnamed 1): " + kEmptyProblem
		+ "\"\n  ]\n}\n");

	CliResult install = RunCli(fTemp, {"install", "--backup", fTemp.Join("b"), "--yes"},
		disks.c_str());
	EXPECT_EQ(install.status, 1);
	// The install must give the same sentence as the listing, and --yes must not get past it.
	EXPECT_EQ(install.err, listed.err);
	EXPECT_EQ(Head(cramped), before);

	// --disk wins over the list.
	CliResult chosen = RunCli(fTemp, {"--disk", fDisk.Path(), "list"}, disks.c_str());
	EXPECT_EQ(chosen.status, 0);
	EXPECT_EQ(chosen.out, Expand(kListText));
}


// Each disk the menu cannot go on is refused with the wizard's sentence and
// one beside it that names the cause and the disk; list --json gives the
// same reason, and nothing is written.
TEST_F(CliTest, RefusalsSayTheirRealReason)
{
	// Ends with a blank, because each case adds a second sentence that names the cause. {image} is
	// filled in within the loop, once it is known whether the disk is the file or a loop device.
	const std::string kNoRoom = "The partition table of the disk {image} is not compatible "
		"with Tessivar. Tessivar needs 2 KB available space before the first partition. ";
	struct Case {
		const char* what;
		std::string script;		// for sfdisk; empty: a FAT volume on the whole disk
		uint32_t sectorSize;	// 0: an image file, else a loop device's sector size
		std::string reason;
		const char* refusal;	// the word list --json gives it
	} cases[] = {
		{"a GUID partition table", "label: gpt\nstart=2048, size=4096\n", 0, kNoRoom
			+ "The disk {image} uses a GUID partition table (GPT), which a boot menu in the "
			"Master Boot Record cannot serve. On a PC that starts through UEFI, the "
			"firmware's own boot menu does this job.", "guid-partition-table"},
		{"no partition table", "", 0, kNoRoom + "The disk {image} holds no partition table.",
			"no-partition-table"},
		{"an empty partition table", "label: dos\n", 0, kNoRoom + "The partition table of "
			"the disk {image} holds no partition.", "no-partition"},
		{"sectors of 4096 bytes", "label: dos\nstart=256, size=1024, type=83\n", 4096,
			kNoRoom + "The sectors of the disk {image} are 4096 bytes; the boot menu works with "
			"sectors of 512 bytes.", "sector-size"},
	};
	// Each case makes the image anew at the same path, then runs install and list --json on it.
	// The loop device is needed only where the sector size matters, since an image file is treated
	// as having sectors of 512 bytes.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		DiskImage image(fTemp.Join("refused.img"));
		ASSERT_TRUE(image.Create(16 * kMiB));
		// A file system that starts at byte 0 leaves the disk without a partition table, which is
		// a different refusal from a table with no partitions in it.
		if (c.script.empty())
			ASSERT_TRUE(image.FormatFat(0, 16 * kMiB, "WHOLE"));
		else
			ASSERT_TRUE(image.Partition(c.script));
		LoopDevice loop;
		std::string disk = image.Path();
		if (c.sectorSize != 0) {
			// Reported as a failure and not passed over, so that a machine without loop devices
			// cannot make this case look tested. The loop goes on with any other cases.
			if (!LoopDevice::Available()) {
				ADD_FAILURE() << "no loop devices here, so no disk of " << c.sectorSize
					<< "-byte sectors";
				continue;
			}
			// sfdisk counted the script in the device's own sectors.
			ASSERT_TRUE(loop.Attach(image.Path(), c.sectorSize));
			disk = loop.Path();
			DiskImage device(disk);
			// Start 256 means 256 * 512 = 128 KiB when counted on the image file but 256 * 4096 =
			// 1 MiB on the device. The script is therefore applied once more through the device,
			// replacing the table written above.
			ASSERT_TRUE(device.Partition(c.script));
		}
		std::vector<uint8_t> before = image.ReadBytes(0, 64 * 1024);
		std::string reason = c.reason;
		size_t at;
		// 7 is the length of "{image}". A reason may name the disk twice, so the loop runs until
		// no placeholder is left.
		while ((at = reason.find("{image}")) != std::string::npos)
			reason.replace(at, 7, disk);

		CliResult install = RunCli(fTemp, {"--disk", disk, "install", "--backup",
			fTemp.Join("b"), "--yes"});
		EXPECT_EQ(install.status, 1);
		EXPECT_EQ(install.out, "");
		EXPECT_EQ(install.err, "tessivar-cli: " + reason + "\n");
		CliResult json = RunCli(fTemp, {"--disk", disk, "list", "--json"});
		EXPECT_EQ(json.status, 1);
		// The document as a whole is compared above; here its reason line.
		size_t line = json.out.find("\n  \"reason\": ");
		ASSERT_NE(line, std::string::npos) << json.out;
		// `line` is the position of the line break before the field. With breaks at 10 and 50 this
		// takes 39 characters from 11, the line without either break. The expected reason goes
		// through JsonText::Quote() so that it is escaped as a JSON string.
		EXPECT_EQ(json.out.substr(line + 1, json.out.find('\n', line + 1) - line - 1),
			"  \"reason\": " + std::string(JsonText::Quote(reason.c_str()).String()) + ",");
		size_t word = json.out.find("\n  \"refusal\": ");
		ASSERT_NE(word, std::string::npos) << json.out;
		EXPECT_EQ(json.out.substr(word + 1, json.out.find('\n', word + 1) - word - 1),
			std::string("  \"refusal\": \"") + c.refusal + "\",");
		EXPECT_EQ(image.ReadBytes(0, 64 * 1024), before);
		EXPECT_FALSE(FileExists(fTemp.Join("b")));
	}
}


// A disk that fails its first read, as a dying one does, or cannot be
// opened, as one unplugged or without its medium: the wizard's sentence, then
// the disk and the system's reason; list --json says the same.
TEST_F(CliTest, AnUnreadableDiskNamesTheSystemsReason)
{
	// The call that is made to fail, the error it gives, and the words the program must use for
	// that error.
	const struct {
		const char* call;
		const char* error;
		const char* reason;
	} cases[] = {
		{"read", "EIO", "input/output error"},
		{"open", "ENXIO", "no such device"},
		{"open", "ENOMEDIUM", "no medium in the drive"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.error);
		// Put together by hand rather than through RunCli(), because the fault library needs
		// variables of its own in the program's environment.
		Subprocess::Options options = CliRunOptions(fTemp, {"--disk", fDisk.Path(), "list",
			"--json"}, nullptr);
		options.environment.push_back({"LD_PRELOAD", FaultLibraryPath()});
		// The library comes ahead of a sanitizer's runtime, which would refuse
		// to start otherwise.
		options.environment.push_back({"ASAN_OPTIONS", "verify_asan_link_order=0"});
		// Limits the fault to the disk image, so that the program's other files, its libraries
		// among them, open and read as usual.
		options.environment.push_back({"TESSIVAR_FAULT_PATH", fDisk.Path()});
		options.environment.push_back({"TESSIVAR_FAULT_CALL", c.call});
		options.environment.push_back({"TESSIVAR_FAULT_ERROR", c.error});
		CliResult result = CliResultOf(Subprocess::Run(options));
		// Used below both as plain text and inside the JSON without escaping; that works as long
		// as neither the sentence nor the path holds a quote or a backslash.
		const std::string reason = "Tessivar is unable to read the partition table! Tessivar "
			"could not read " + fDisk.Path() + ": " + c.reason + ".";
		EXPECT_EQ(result.status, 1);
		EXPECT_EQ(result.err, "tessivar-cli: " + reason + "\n");
		EXPECT_EQ(result.out, "{\n  \"disk\": \"" + fDisk.Path() + "\",\n  \"room\": false,\n"
			"  \"installedMenu\": false,\n  \"refusal\": \"unreadable\",\n  \"reason\": \""
			+ reason + "\",\n  \"partitions\": [],\n  \"warnings\": []\n}\n");
		// The fault library is loaded only into the program that was run, so this process can
		// still read the image.
		EXPECT_EQ(Head(fDisk), fOriginal);
	}
}


// A label may hold any bytes: an escape sequence that would clear the
// screen, a lone 8-bit escape. The text shows them as '?', the JSON escapes
// them, and what the PC will show is drawn from its font.
TEST_F(CliTest, HostileLabelsNeverReachTheTerminalRaw)
{
	DiskImage hostile(fTemp.Join("hostile.img"));
	ASSERT_TRUE(hostile.Create(16 * kMiB));
	// Without a size the partition runs to the end of the disk: 16 MiB are 32768 sectors, less
	// 2048 in front makes the 30720 listed below.
	ASSERT_TRUE(hostile.Partition("label: dos\nstart=2048, type=83\n"));
	// The label holds 0x1B, the escape character, and a single 0x9B, which is not valid UTF-8. The
	// PC's character set has a glyph for each, the left arrow and the cent sign, and these are
	// what the lines about the boot screen must show.
	ASSERT_TRUE(hostile.FormatExt4(2048 * 512, 8 * kMiB, "a\033[2Jb\x9b"));

	CliResult listed = RunCli(fTemp, {"--disk", hostile.Path(), "list"});
	EXPECT_EQ(listed.status, 0);
	EXPECT_EQ(listed.out, "Disk " + hostile.Path() + "\n"
		"  #  Boot  Start        Sectors      Size      Id  Type              Name\n"
		"  1        2048         30720        15.00M    83  ext4 File System  a?[2Jb?\n"
		"     boot sector: empty\n"
		"     problem: Its first sector is empty: the boot menu would say \"Not a bootable "
		"partition\".\n"
		"     shows at boot as: a←[2Jb¢\n"
		"Room for a boot menu: yes\n");
	EXPECT_EQ(listed.err, "");

	CliResult json = RunCli(fTemp, {"--disk", hostile.Path(), "list", "--json"});
	EXPECT_EQ(json.status, 0);
	EXPECT_EQ(json.out, "{\n  \"disk\": \"" + hostile.Path() + "\",\n  \"room\": true,\n"
		"  \"installedMenu\": false,\n  \"partitions\": [\n"
		"    {\"number\": 1, \"start\": 2048, \"sectors\": 30720, \"bytes\": 15728640, "
		"\"typeCode\": \"83\", \"bootable\": false, \"type\": \"ext4 File System\", "
		"\"name\": \"a\\u001b[2Jb\\ufffd\", \"shownAtBoot\": \"a←[2Jb¢\", \"path\": \""
		+ hostile.Path() + ":1\", \"bootSector\": \"empty\", \"bootSectorProblem\": \""
		+ kEmptyProblem + "\"}\n  ],\n  \"warnings\": [\n    \"partition 1 (a\\u001b[2Jb"
		"\\ufffd): " + kEmptyProblem + "\"\n  ]\n}\n");

	// The warning before a preview, too.
	CliResult preview = RunCli(fTemp, {"--disk", hostile.Path(), "preview"});
	EXPECT_EQ(preview.status, 0);
	EXPECT_EQ(preview.err, "tessivar-cli: note: the name of partition 1 shows at boot as "
		"\"a←[2Jb¢\"\ntessivar-cli: warning: partition 1 (a?[2Jb?): Its first sector is empty: "
		"the boot menu would say \"Not a bootable partition\".\n");
	// Seven characters on the PC, which is also the number of bytes in the label.
	EXPECT_EQ(preview.out, Screen({Entry("a←[2Jb¢", 7, true)}));
}


// With no --entry every partition that can be started is selected, so 22 of them are one more than
// the 21 rows between the title and the prompt. --yes does not help, and the disk keeps its start.
TEST_F(CliTest, TooManyEntriesAreRefusedWithTheWizardsWords)
{
	DiskImage many(fTemp.Join("many.img"));
	ASSERT_TRUE(many.Create(64 * kMiB));
	// Three primary partitions start at sectors 2048, 4096 and 6144; the extended one takes the
	// rest from 8192 and holds 19 logical ones, for 3 + 19 = 22. The extended partition itself is
	// not counted. The logical lines give no start, which leaves their places to sfdisk.
	std::string script = "label: dos\n";
	for (int i = 0; i < 3; i++)
		script += "start=" + std::to_string(2048 * (i + 1)) + ", size=2048, type=83\n";
	script += "start=8192, type=5\n";
	for (int i = 3; i < 22; i++)
		script += "size=2048, type=83\n";
	ASSERT_TRUE(many.Partition(script));
	std::vector<uint8_t> before = Head(many);

	CliResult result = RunCli(fTemp, {"--disk", many.Path(), "install", "--backup",
		fTemp.Join("b"), "--yes"});
	EXPECT_EQ(result.status, 1);
	EXPECT_EQ(result.err, "tessivar-cli: The boot menu can show at most 21 partitions, but "
		"22 are selected. Please unselect some of them.\n");
	EXPECT_EQ(Head(many), before);
}


// A terminal turns each line end into CR LF, and echoes the answer typed.
std::string
FromTerminal(std::string text, const std::string& answer)
{
	// For the answer "n\n" the echo reads "n\r\n", three bytes, which is one more than the answer.
	// Erasing it with its line end lets the next output follow the question directly. The first
	// match is taken, so no earlier line may end in the answer's text. An empty answer has no
	// echo, and the test for it below keeps the wrapped length from mattering.
	size_t echo = text.find(answer.substr(0, answer.size() - 1) + "\r\n");
	if (!answer.empty() && echo != std::string::npos)
		text.erase(echo, answer.size() + 1);
	size_t at;
	while ((at = text.find("\r\n")) != std::string::npos)
		text.replace(at, 2, "\n");
	return text;
}


// On a terminal the program asks before it writes, and a no writes nothing.
TEST_F(CliTest, OnATerminalItAsksFirst)
{
	// Answers no, then yes in a dry run, then yes for real. The first two must leave neither a
	// changed disk nor a backup, so the third starts from the original disk and has no old file in
	// its way.
	std::string backup = fTemp.Join("mbr");
	CliResult declined = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "install",
		"--backup", backup, "--entry", "1"}, "n\n");
	EXPECT_EQ(declined.status, 1);
	// Warning, question and result arrive in one stream, because a terminal takes both standard
	// output and standard error. What RunCli() would return in `err` is therefore part of the
	// expected `out` here.
	EXPECT_EQ(FromTerminal(declined.out, "n\n"), kFirstWarning + "Write a boot menu of 1 "
		"entry to " + fDisk.Path() + "? [y/N] tessivar-cli: nothing written\n");
	EXPECT_EQ(Head(fDisk), fOriginal);
	EXPECT_TRUE(DiskImage(backup).ReadBytes(0, 1).empty());

	// A dry run asks the same, and writes nothing either way: not a byte
	// of the disk changes.
	std::vector<uint8_t> whole = fDisk.ReadBytes(0, 64 * kMiB);
	CliResult dry = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "install",
		"--backup", backup, "--entry", "1", "-n"}, "y\n");
	EXPECT_EQ(dry.status, 0);
	EXPECT_EQ(FromTerminal(dry.out, "y\n"), kFirstWarning + "Write a boot menu of 1 entry to "
		+ fDisk.Path() + "? [y/N] Nothing written (--dry-run): a real run would save the "
		"backup to " + backup + " and write a boot menu of 1 entry to " + fDisk.Path() + ".\n");
	EXPECT_EQ(fDisk.ReadBytes(0, 64 * kMiB), whole);
	EXPECT_FALSE(FileExists(backup));

	CliResult accepted = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "install",
		"--backup", backup, "--entry", "1"}, "y\n");
	EXPECT_EQ(accepted.status, 0) << accepted.out;
	EXPECT_EQ(FromTerminal(accepted.out, "y\n"), kFirstWarning + "Write a boot menu of 1 "
		"entry to " + fDisk.Path() + "? [y/N] Wrote a boot menu of 1 entry to " + fDisk.Path()
		+ ".\n");
	// The count of entries at the start of the menu data; the yes led to a real write and not just
	// to the message.
	EXPECT_EQ(Head(fDisk)[kMenuDataOffset], 1);
}


// The screen comes in colour on a terminal; --color says so outright, either
// way, and NO_COLOR turns the terminal's colour off.
TEST_F(CliTest, ColourFollowsTheTerminalUnlessTold)
{
	// Takes NO_COLOR out of the environment first, since a machine that sets it would turn the
	// terminal's colour off and make the first half of the test fail.
	ScopedEnvironment colourWanted("NO_COLOR", nullptr);
	std::vector<std::string> preview = {"--disk", fDisk.Path(), "preview", "--entry", "2"};
	auto with = [&](const char* color) {
		std::vector<std::string> args = preview;
		args.push_back(color);
		return args;
	};
	std::string plain = Screen({Entry("root", 4, true)});
	// RunCli() gives the program no terminal, so without an option the output must hold no escape
	// sequences.
	EXPECT_EQ(RunCli(fTemp, preview).out, plain);

	// An empty answer means that nothing was asked; FromTerminal() then only turns the line ends
	// back.
	std::string terminal = FromTerminal(RunCliOnTerminal(fTemp, preview, "").out, "");
	std::string always = RunCli(fTemp, with("--color=always")).out;
	// The selected name bright blue, its marker white.
	EXPECT_NE(always.find("► \033[94;40mroot\033[97;40m ◄"), std::string::npos) << always;
	// The terminal's screen must equal the one forced with --color=always. Only the warning comes
	// in addition, since RunCli() keeps that apart in `err`.
	EXPECT_EQ(terminal, kSecondWarning + always);
	EXPECT_EQ(FromTerminal(RunCliOnTerminal(fTemp, with("--color=never"), "").out, ""),
		kSecondWarning + plain);
	EXPECT_EQ(RunCli(fTemp, with("--color=auto")).out, plain);
	// From here on NO_COLOR is set, while the object above still holds the state to return to.
	// They are destroyed in reverse order, so the outer environment comes back last.
	ScopedEnvironment noColor("NO_COLOR", "1");
	EXPECT_EQ(FromTerminal(RunCliOnTerminal(fTemp, preview, "").out, ""),
		kSecondWarning + plain);
}


TEST(JsonTextTest, KeepsTheDocumentValidForAnyBytes)
{
	const struct {
		const char* bytes;
		const char* quoted;
	} cases[] = {
		{"plain", "\"plain\""},
		{"a \"b\" \\ c", "\"a \\\"b\\\" \\\\ c\""},
		{"tab\tnew\n", "\"tab\\u0009new\\u000a\""},
		{"Новый", "\"Новый\""},
		{"\xF0\x9F\x92\xBE", "\"\xF0\x9F\x92\xBE\""},
		{"Caf\x82 \xFF", "\"Caf\\ufffd \\ufffd\""},
		{"\xC3", "\"\\ufffd\""},
		{"\xC0\xAF", "\"\\ufffd\\ufffd\""},
		{"\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.quoted);
		EXPECT_EQ(std::string(JsonText::Quote(c.bytes).String()), c.quoted);
	}
}


// A disk the user may read but not write is refused before the backup, so
// no backup of a menu that never came is left behind; a backup the user
// cannot read is refused as well.
TEST_F(CliTest, ADiskThatCannotBeWrittenIsRefusedFirst)
{
	// Lets the unprivileged user create files in the directory. Otherwise the backup would be
	// missing for lack of permission, and its absence below would prove nothing about the order of
	// the checks.
	ASSERT_EQ(chmod(fTemp.CPath(), 0777), 0);
	ASSERT_EQ(chmod(fDisk.CPath(), 0444), 0);
	std::string backup = fTemp.Join("mbr");
	CliResult result = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup", backup,
		"--entry", "1"}, nullptr, true);
	// Taken as the sign that the child could not change its user before starting the program. Run
	// as root the remaining checks would mean nothing, since root may read and write the files
	// whatever their mode.
	if (result.status == 126)
		GTEST_SKIP() << "root could not become nobody here";
	EXPECT_EQ(result.status, 1);
	// The warning still comes first: the disk is readable, so its partitions are examined before
	// the program finds that it cannot write.
	EXPECT_EQ(result.err, kFirstWarning + "tessivar-cli: cannot write to " + fDisk.Path()
		+ " (no permission); nothing written; run it with administrator rights, for example"
		" with sudo\n");
	EXPECT_FALSE(FileExists(backup));
	EXPECT_EQ(Head(fDisk), fOriginal);

	// A backup the user may not read is refused before the disk is looked at.
	ASSERT_TRUE(WriteWholeFile(backup, std::vector<uint8_t>(fOriginal.begin(),
		fOriginal.begin() + 2048)));
	ASSERT_EQ(chmod(backup.c_str(), 0), 0);
	CliResult restore = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		backup}, nullptr, true);
	EXPECT_EQ(restore.status, 1);
	EXPECT_EQ(restore.err, "tessivar-cli: cannot read the backup " + backup
		+ " (no permission)\n");

	// A disk the user may not read: the wizard's sentence, and how to start
	// this program with the rights.
	ASSERT_EQ(chmod(fDisk.CPath(), 0), 0);
	CliResult list = RunCli(fTemp, {"--disk", fDisk.Path(), "list"}, nullptr, true);
	EXPECT_EQ(list.status, 1);
	EXPECT_EQ(list.err, "tessivar-cli: Tessivar is unable to read the partition table!"
		" tessivar-cli has no permission to read " + fDisk.Path() + "; run it with"
		" administrator rights, for example with sudo\n");
}


// Where trying the menu cannot work, one line says why before the disk is
// read: QEMU missing, no display for its window, no terminal for --text.
// That it starts and leaves the disk alone is for the emulator tests.
TEST_F(CliTest, TryThatCannotRunSaysWhy)
{
	std::string programs = fTemp.Join("programs");
	ASSERT_EQ(mkdir(programs.c_str(), 0755), 0);
	for (const char* program : {"qemu-system-x86_64", "qemu-img", "qemu-io"}) {
		std::string path = programs + "/" + program;
		ASSERT_TRUE(WriteWholeFile(path, {'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}));
		// A program that lacks the execute permission would not count as found in PATH.
		chmod(path.c_str(), 0755);
	}
	const struct {
		const char* what;
		std::string path;
		std::vector<std::string> args;
		std::string err;
	} cases[] = {
		{"without QEMU", fTemp.Join("no-programs"), {}, "tessivar-cli: trying the menu needs"
			" QEMU, which is not installed; install the packages qemu-system-x86 and"
			" qemu-utils\n"},
		{"a window without a display", programs, {}, "tessivar-cli: there is no display for"
			" the virtual machine's window; --text shows it in this terminal\n"},
		{"the terminal without one", programs, {"--text"}, "tessivar-cli: --text shows the"
			" virtual machine in a terminal, and this is none\n"},
	};
	ScopedEnvironment noDisplay("DISPLAY", nullptr);
	ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		// Changed for one case at a time. The program under test is started by its path, so it is
		// found even when PATH names a folder that does not exist.
		ScopedEnvironment path("PATH", c.path);
		std::vector<std::string> args = {"--disk", fDisk.Path(), "try", "--entry", "1"};
		args.insert(args.end(), c.args.begin(), c.args.end());
		CliResult result = RunCli(fTemp, args);
		EXPECT_EQ(result.status, 1);
		EXPECT_EQ(result.out, "");
		EXPECT_EQ(result.err, c.err);
		EXPECT_EQ(Head(fDisk), fOriginal);
	}
}


// The invocations above in another language: each line printed, on either
// stream, is the catalogue's. What --json prints is for programs and stays
// as it is; the boot screen's own words are bytes of the boot program and
// stay English.
TEST_F(CliTest, InAnotherLanguageEveryLineComesFromItsCatalogue)
{
	// Runs the table once per language and collects every printed line, together with the values
	// that may stand in one without being translated. ComesFromCatalogue() judges them all at the
	// end of each language. The exact wording is left to the English tests; here only the status
	// is compared.
	DiskImage shortBackup(fDisk.Path() + ".short");
	ASSERT_TRUE(shortBackup.Create(100));
	ASSERT_EQ(mkfifo(fTemp.Join("pipe").c_str(), 0600), 0);
	std::vector<std::string> languages = TranslatedLanguages();
	// With no languages the loop would not run at all and the test would pass without having
	// looked at anything.
	ASSERT_FALSE(languages.empty());
	for (const std::string& name : languages) {
		const char* language = name.c_str();
		SCOPED_TRACE(language);
		ScopedLanguage scope(language);
		// Text that is the same in every language: paths, volume labels, type codes, the version
		// and the words of the boot screen. The loop below adds what the single invocations bring
		// in.
		std::vector<std::string> values = {fDisk.Path(), fTemp.Path(), "tessivar-cli", "BOOT",
			"root", "Linux", "0c", "83", kTessivarVersion, "Velqa Tessivar",
			"Select an OS from the menu", "TESSIVAR_DISKS"};
		std::vector<std::string> lines;
		for (const Invocation& c : kInvocations) {
			std::vector<std::string> args = Expand(c.args);
			if (std::find(args.begin(), args.end(), "--json") != args.end())
				continue;
			// What the arguments name, as the program quotes or shows it.
			for (const std::string& arg : args) {
				// Takes what follows the '=', so "1=again" gives "again". Without one, find()
				// returns npos, and npos + 1 wraps to 0, which gives the whole argument.
				std::string value = arg.substr(arg.find('=') + 1);
				// Control characters, C1's two bytes among them, print as '?'.
				std::string printable;
				for (size_t i = 0; i < value.size(); i++) {
					unsigned char c = value[i];
					// C2 followed by a byte from 80 to 9F is one control character in UTF-8. Thus
					// C2 9B becomes a single '?', and the second byte is skipped below. Within
					// this loop `c` is the byte and hides the invocation of the same name.
					bool c1 = c == 0xC2 && i + 1 < value.size()
						&& (unsigned char)value[i + 1] >= 0x80 && (unsigned char)value[i + 1] < 0xA0;
					printable += c < 0x20 || c == 0x7F || c1 ? '?' : (char)c;
					i += c1 ? 1 : 0;
				}
				// An argument can turn up in a message in any of these forms: whole, as the option
				// or number before the '=', as the value after it, with '?' for control
				// characters, or as the PC shows it.
				values.insert(values.end(), {arg, arg.substr(0, arg.find('=')), value,
					printable, CodePage437::ShownAtBoot(value.c_str()).String()});
			}
			CliResult result = RunCli(fTemp, args);
			EXPECT_EQ(result.status, c.status) << c.what;
			for (const std::string& stream : {result.out, result.err}) {
				size_t start = 0;
				// Cuts each stream at its line breaks. Text behind the last break is not
				// collected, so only complete lines are judged.
				for (size_t end; (end = stream.find('\n', start)) != std::string::npos;
						start = end + 1)
					lines.push_back(stream.substr(start, end - start));
			}
		}
		EXPECT_TRUE(ComesFromCatalogue(language, values, lines));
	}
}


// The counterpart to the test above: for English itself, for a language that has no catalogue and
// for the C locale, every row must read exactly as the table has it. Unlike the test above it
// includes the --json rows and compares whole streams.
TEST_F(CliTest, WithoutACatalogueForTheLanguageEveryLineIsEnglish)
{
	DiskImage shortBackup(fDisk.Path() + ".short");
	ASSERT_TRUE(shortBackup.Create(100));
	ASSERT_EQ(mkfifo(fTemp.Join("pipe").c_str(), 0600), 0);
	// Fetched before any language is set, so that each of the three is compared with the default
	// output.
	std::string help = RunCli(fTemp, {"--help"}).out;
	for (const char* language : {"en", "xx_YY", "C"}) {
		SCOPED_TRACE(language);
		ScopedLanguage scope(language);
		EXPECT_EQ(RunCli(fTemp, {"--help"}).out, help);
		for (const Invocation& c : kInvocations) {
			SCOPED_TRACE(c.what);
			CliResult result = RunCli(fTemp, Expand(c.args));
			EXPECT_EQ(result.out, c.out == "{help}" ? help : Expand(c.out));
			EXPECT_EQ(result.err, Expand(c.err));
		}
	}
}
