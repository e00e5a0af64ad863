// tessivar-cli as scripts use it, on disk image files: what it prints, how
// it ends, and what it leaves on the disk. Every refusal is one line on
// standard error and leaves the disk as it was.

#include "CliRun.h"

#include <DiskImage.h>

#include <sys/stat.h>

#include <BootLoader.h>
#include <BootMenuLayout.h>
#include <JsonText.h>
#include <TessivarVersion.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the real tessivar-cli binary in child processes and judges it by exit status, both output
// streams and the bytes it leaves on an image. The fixture partitions a new image for each test
// and keeps a copy of its first MiB, against which later reads show whether a command wrote. A
// table covers invocations that must leave the disk alone; the tests after it chain commands over
// one image, so there the outcome of one step is the starting point of the next. The JSON quoting
// test calls its function directly and needs no process or disk.
const uint64_t kMiB = DiskImage::kMiB;

class CliTest : public testing::Test {
protected:
	// A fatal failure here makes gtest skip the test body, so the tests can rely on a complete
	// image. The copy is taken last, once partitioning and formatting can no longer change the
	// disk.
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		// BOOT (FAT) at 1 MiB, root (ext4) behind it, and one unformatted.
		ASSERT_TRUE(fDisk.Create(64 * kMiB));
		// The script counts in 512-byte sectors and the partitions touch: 2048 + 20480 = 22528,
		// and 22528 + 20480 = 43008. The start sectors and sizes come back in the expected list
		// output and in the installed menu's bytes, so a change here must be carried over there.
		ASSERT_TRUE(fDisk.Partition("label: dos\n"
			"start=2048, size=20480, type=c\n"
			"start=22528, size=20480, type=83\n"
			"start=43008, size=20480, type=83\n"));
		// The format calls take bytes where the script has sectors, hence the factor 512; 20480
		// sectors are the 10 MiB given as size.
		ASSERT_TRUE(fDisk.FormatFat(2048 * 512, 10 * kMiB, "BOOT"));
		ASSERT_TRUE(fDisk.FormatExt4(22528 * 512, 10 * kMiB, "root"));
		fOriginal = Head(fDisk);
	}

	static std::vector<uint8_t> Head(const DiskImage& image)
	{
		// The first partition of the fixture's disk starts at exactly 1 MiB, so this covers the
		// whole gap in front of it, well beyond the 2048 bytes of the boot area. It says nothing
		// about writes inside the partitions.
		return image.ReadBytes(0, kMiB);
	}

	// {disk}, {dir} in the arguments stand for the image and the directory.
	std::vector<std::string> Expand(std::vector<std::string> args) const
	{
		for (std::string& arg : args) {
			// Spelling out the first pair's type lets the type of the whole list be deduced; the
			// second pair's braces then convert to it.
			for (const auto& [key, value] : {std::pair<std::string, std::string>{"{disk}",
					fDisk.Path()}, {"{dir}", fTemp.Path()}}) {
				size_t at;
				// The search starts again at the front after each replacement, so a value must not
				// contain its own placeholder, or the loop would not end.
				while ((at = arg.find(key)) != std::string::npos)
					arg.replace(at, key.size(), value);
			}
		}
		return args;
	}

	// Must stay declared before fDisk, whose initializer asks it for a path. Both are constructed
	// before SetUp() checks that the directory is valid.
	TempDirectory fTemp;
	DiskImage fDisk{fTemp.Join("disk.img")};
	std::vector<uint8_t> fOriginal;
};


// One row of the table test. `out` may stand anywhere in stdout, so an empty one checks nothing
// there. `errorLine` is compared as a prefix of the first line, so a row may leave off the end of
// a long message; an empty one demands that stderr is empty.
struct Invocation {
	const char* what;
	std::vector<std::string> args;
	int status;
	// Something stdout must hold, and stderr's first line (empty: nothing).
	std::string out;
	std::string errorLine;
};

// One byte more than the 76 the refusal names as the limit. It has to be defined above the table,
// which copies it during start-up in order of definition.
const std::string kLongName(77, 'x');

// The rows run one after another on the same image, so none may write to it or create {dir}/b. The
// spaces before a previewed entry follow MarkerColumn() in MenuScreen.h: "Linux 6.1" has 9 bytes,
// 40 - (9 + 4) / 2 = 34. The accented name counts 5 bytes and lands on 36, as the 4 bytes of
// "root" do. In the row without --default the markers stand at partition 2 although 3 is given
// first: "first" goes by the order on the disk.
const Invocation kInvocations[] = {
	{"help", {"--help"}, 0, "Usage: tessivar-cli [--disk PATH] COMMAND", ""},
	{"help in short", {"list", "-h"}, 0, "Exit status: 0 done, 1 the disk or the menu was "
		"refused, 2 usage error.\n", ""},
	{"version", {"--version"}, 0, std::string("tessivar-cli ") + kTessivarVersion + "\n", ""},
	{"no command", {}, 2, "", "tessivar-cli: no command given; try --help"},
	{"unknown command", {"frobnicate"}, 2, "",
		"tessivar-cli: unknown command 'frobnicate'; try --help"},
	{"a command with a line break and an escape", {"li\nst\033[2J"}, 2, "",
		"tessivar-cli: unknown command 'li?st?[2J'; try --help"},
	{"unknown option", {"list", "--bogus"}, 2, "",
		"tessivar-cli: unknown option --bogus; try --help"},
	{"a flag with a value", {"list", "--json=yes"}, 2, "",
		"tessivar-cli: option --json takes no value"},
	{"--disk without its path", {"list", "--disk"}, 2, "",
		"tessivar-cli: option --disk needs a value"},
	{"a disk that is not there", {"--disk", "{dir}/none.img", "list"}, 1, "",
		"tessivar-cli: there is no disk or file {dir}/none.img"},
	{"a disk path with a colon", {"--disk", "a:b", "list"}, 2, "",
		"tessivar-cli: --disk needs a path without a colon, not 'a:b'"},
	{"list", {"--disk", "{disk}", "list"}, 0,
		"  1  2048         20480        FAT16 File System  BOOT\n", ""},
	{"list tells the boot sector", {"--disk", "{disk}", "list"}, 0,
		"     boot sector: empty\n", ""},
	{"list names the verdict", {"--disk", "{disk}", "list"}, 0,
		"Room for a boot menu: yes\n", ""},
	{"list as JSON", {"--disk", "{disk}", "list", "--json"}, 0,
		"{\"number\": 2, \"start\": 22528, \"sectors\": 20480, \"type\": \"ext4 File System\", "
		"\"name\": \"root\", \"shownAtBoot\": \"root\", \"path\": ", ""},
	{"JSON only for list", {"--disk", "{disk}", "preview", "--json"}, 2, "",
		"tessivar-cli: --json belongs to list"},
	{"preview", {"--disk", "{disk}", "preview", "--entry", "1", "--entry", "2=Linux 6.1",
		"--default", "2"}, 0, "\n" + std::string(34, ' ') + "► Linux 6.1 ◄\n", ""},
	{"preview draws the bytes from the PC font",
		{"--disk", "{disk}", "preview", "--entry", "1=Caf\xC3\xA9"}, 0,
		"\n" + std::string(36, ' ') + "► Caf├⌐ ◄\n",
		"tessivar-cli: note: the name of partition 1 shows at boot as \"Caf├⌐\""},
	{"the first listed partition is the default", {"--disk", "{disk}", "preview",
		"--entry", "3", "--entry", "2"}, 0, "\n" + std::string(36, ' ') + "► root ◄\n", ""},
	{"unknown partition", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "9"}, 2, "",
		"tessivar-cli: there is no partition 9 on {disk}; list shows their numbers"},
	{"no number", {"--disk", "{disk}", "install", "--backup", "{dir}/b", "--entry", "x=y"}, 2,
		"", "tessivar-cli: --entry needs N or N=NAME with a partition number N, not 'x=y'"},
	{"an entry twice", {"--disk", "{disk}", "install", "--backup", "{dir}/b", "--entry", "1",
		"--entry", "1=again"}, 2, "", "tessivar-cli: partition 1 is given twice with --entry"},
	{"a name too long", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1=" + kLongName}, 1, "",
		"tessivar-cli: The name of the partition {disk}:1 is 77 bytes long, but a name in the "
		"boot menu can have at most 76 bytes, as many as fit on one line of the boot screen. "
		"Please shorten it."},
	{"a default not listed", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--entry", "1", "--default", "2"}, 2, "",
		"tessivar-cli: --default 2 is not one of the --entry partitions"},
	{"a default beyond the disk", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--default", "4"}, 2, "",
		"tessivar-cli: there is no partition 4 on {disk}; list shows their numbers"},
	{"a timeout not offered", {"--disk", "{disk}", "install", "--backup", "{dir}/b",
		"--timeout", "7"}, 2, "", "tessivar-cli: --timeout must be -1, 5, 10 or 15, not '7'"},
	{"install without a backup", {"--disk", "{disk}", "install", "--entry", "1"}, 2, "",
		"tessivar-cli: install needs --backup FILE"},
	{"a backup that cannot be made", {"--disk", "{disk}", "install", "--backup",
		"{dir}/none/b", "--yes"}, 1, "",
		"tessivar-cli: the backup to {dir}/none/b failed (no such file or directory); nothing "
		"written (--no-backup writes all the same)"},
	{"a backup below a file", {"--disk", "{disk}", "backup", "{disk}/b"}, 1, "",
		"tessivar-cli: the backup to {disk}/b failed (a part of the path is not a folder)"},
	{"backup without a file", {"--disk", "{disk}", "backup"}, 2, "",
		"tessivar-cli: backup needs a file: backup FILE"},
	{"uninstall from a missing file", {"--disk", "{disk}", "uninstall", "--backup",
		"{dir}/missing"}, 1, "",
		"tessivar-cli: cannot read the backup {dir}/missing (no such file or directory)"},
	{"uninstall from a file that is no backup", {"--disk", "{disk}", "uninstall", "--backup",
		"{disk}.short"}, 1, "",
		"tessivar-cli: {disk}.short is no backup of a Master Boot Record: it must hold 2048 "
		"bytes ending sector 0 in 0x55 0xAA"},
	{"uninstall from a directory", {"--disk", "{disk}", "uninstall", "--backup", "{dir}"}, 1,
		"", "tessivar-cli: The file {dir} is a folder, not a backup of the Master Boot Record. "
		"Please choose the file that was saved when Tessivar was installed."},
	{"options of another command", {"--disk", "{disk}", "backup", "{dir}/b", "--entry", "1"},
		2, "", "tessivar-cli: --entry, --default and --timeout belong to preview and install"},
};

}	// namespace


TEST_F(CliTest, EveryInvocationEndsAsItShouldAndOnlyInstallWrites)
{
	// For the row that uninstalls from {disk}.short. The file must exist, or that row would get
	// the message for a missing file; its 100 bytes are too few for the 2048 of a backup.
	DiskImage shortBackup(fDisk.Path() + ".short");
	ASSERT_TRUE(shortBackup.Create(100));

	for (const Invocation& c : kInvocations) {
		SCOPED_TRACE(c.what);
		CliResult result = RunCli(fTemp, Expand(c.args));
		EXPECT_EQ(result.status, c.status) << result.err;
		// Expand() works on whole argument lists, so a single string goes in as a list of one and
		// comes out at index 0.
		EXPECT_NE(result.out.find(Expand({c.out})[0]), std::string::npos) << result.out;
		std::string errorLine = Expand({c.errorLine})[0];
		// Success does not imply a silent stderr: the preview of the accented name ends with 0 and
		// still prints a note, so the choice hangs on the row's text and not on its status.
		if (errorLine.empty()) {
			EXPECT_EQ(result.err, "");
		} else {
			EXPECT_EQ(result.FirstErrorLine().substr(0, errorLine.size()), errorLine);
		}
		// One line for a refusal, and nothing on the disk.
		if (c.status != 0) {
			// Counting line breaks also catches a message that passes on one from the user's
			// input; the row with "li\nst" would then give two.
			EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
		}
		// Checked after each row, so the first row reported is the one that wrote; the rows after
		// it would fail here as well.
		EXPECT_EQ(Head(fDisk), fOriginal);
		// Many refused rows name {dir}/b as their backup. Nothing to read there means that the
		// refusal came before the backup was made.
		EXPECT_TRUE(DiskImage(fTemp.Join("b")).ReadBytes(0, 1).empty());
	}
}


// One backup file links the steps: the first install creates it, the second must not touch it, and
// uninstall reads it. The order of the commands therefore matters.
TEST_F(CliTest, InstallBacksUpThenWritesTheMenuAndUninstallPutsTheRecordBack)
{
	std::string backup = fTemp.Join("mbr");
	// The entries are given in the reverse of their disk order, and --default takes a partition
	// number, so the comparison of the menu bytes below shows both the sorting and the conversion
	// to a position.
	CliResult installed = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup", backup,
		"--entry", "2=Linux", "--entry", "1", "--default", "1", "--timeout", "10"});
	ASSERT_EQ(installed.status, 0) << installed.err;
	EXPECT_NE(installed.out.find("Wrote a boot menu of 2 entries to " + fDisk.Path() + ".\n"),
		std::string::npos) << installed.out;
	EXPECT_EQ(ReadWholeFile(backup),
		std::vector<uint8_t>(fOriginal.begin(), fOriginal.begin() + 2048));

	// Entries in disk order, the default as a position among them.
	std::vector<uint8_t> head = Head(fDisk);
	// Sector 0 is checked in two pieces: up to kKeptRecordOffset it must be the boot loader's
	// code, from there to byte 512 what the disk held before. The second piece includes the
	// partition table, without which the partitions would be lost.
	std::vector<uint8_t> image(kBootLoader, kBootLoader + kKeptRecordOffset);
	EXPECT_EQ(std::vector<uint8_t>(head.begin(), head.begin() + kKeptRecordOffset), image);
	EXPECT_EQ(std::vector<uint8_t>(head.begin() + kKeptRecordOffset, head.begin() + 512),
		std::vector<uint8_t>(fOriginal.begin() + kKeptRecordOffset, fOriginal.begin() + 512));
	// These bytes carry the names given above and the start sectors from SetUp(). Only as many
	// bytes as this list has are compared, so whatever follows the last entry is left open.
	const std::vector<uint8_t> menu = {2, 0, 0, 0, 10, 0, 5, 'B', 'O', 'O', 'T', 0, 0x80,
		0x00, 0x08, 0, 0, 0, 0, 0, 0, 6, 'L', 'i', 'n', 'u', 'x', 0, 0x80, 0x00, 0x58, 0, 0,
		0, 0, 0, 0};
	EXPECT_EQ(std::vector<uint8_t>(head.begin() + kMenuDataOffset,
		head.begin() + kMenuDataOffset + menu.size()), menu);

	// The installed menu itself must not count as something that takes up the room, or it could
	// not be replaced by a new one.
	CliResult listed = RunCli(fTemp, {"--disk", fDisk.Path(), "list"});
	EXPECT_NE(listed.out.find("The disk holds the Tessivar boot menu.\nRoom for a boot menu: "
		"yes\n"), std::string::npos) << listed.out;
	CliResult json = RunCli(fTemp, {"--disk", fDisk.Path(), "list", "--json"});
	EXPECT_NE(json.out.find("\"room\": true,\n  \"installedMenu\": true,\n"),
		std::string::npos) << json.out;

	// A second install would replace the only copy of the original record.
	CliResult again = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup", backup});
	EXPECT_EQ(again.status, 1);
	EXPECT_EQ(again.FirstErrorLine(), "tessivar-cli: " + backup
		+ " already exists and may hold an earlier backup; --yes replaces it");
	// Compared with the disk after the first install, not with fOriginal: the refused command must
	// leave the installed menu in place.
	EXPECT_EQ(Head(fDisk), head);

	CliResult restored = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		backup});
	ASSERT_EQ(restored.status, 0) << restored.err;
	EXPECT_EQ(restored.out, "The Master Boot Record of the boot device (" + fDisk.Path()
		+ ") has been successfully restored from " + backup + ".\n");
	// The backup holds just 2048 bytes, so equality over the whole MiB also shows that install
	// left nothing behind them that uninstall could not take back.
	EXPECT_EQ(Head(fDisk), fOriginal);
}


// A backup that cannot be made stops the write, unless the user says
// otherwise; then the menu is written all the same and the line says so.
TEST_F(CliTest, NoBackupWritesDespiteAFailedBackup)
{
	// The folder "none" does not exist, so the backup fails for any user, root included, without
	// changing permissions.
	CliResult result = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup",
		fTemp.Join("none/b"), "--entry", "1", "--no-backup"});
	EXPECT_EQ(result.status, 0) << result.err;
	EXPECT_EQ(result.FirstErrorLine(), "tessivar-cli: note: the backup to "
		+ fTemp.Join("none/b") + " failed (no such file or directory); writing all the same, as "
		"--no-backup asks");
	std::vector<uint8_t> head = Head(fDisk);
	// The menu data starts with the number of entries, here the single --entry. This shows that a
	// menu was written, where the next check alone would accept any change.
	EXPECT_EQ(head[kMenuDataOffset], 1);
	EXPECT_NE(head, fOriginal);
}


TEST_F(CliTest, BackupCopiesTheBootAreaAndKeepsAnEarlierOneUnlessTold)
{
	std::string backup = fTemp.Join("saved");
	CliResult saved = RunCli(fTemp, {"--disk", fDisk.Path(), "backup", backup});
	ASSERT_EQ(saved.status, 0) << saved.err;
	EXPECT_EQ(saved.out, "Saved the first 2048 bytes of " + fDisk.Path() + " to " + backup
		+ ".\n");
	std::vector<uint8_t> first(fOriginal.begin(), fOriginal.begin() + 2048);
	EXPECT_EQ(ReadWholeFile(backup), first);

	// Makes the disk differ from the saved file. Without this, a kept backup and a replaced one
	// would have the same bytes and the checks below could not tell them apart.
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
	DiskImage cramped(fTemp.Join("cramped.img"));
	ASSERT_TRUE(cramped.Create(16 * kMiB));
	// A partition at sector 2 leaves sectors 0 and 1 free, 1024 bytes where the boot area needs
	// 2048.
	ASSERT_TRUE(cramped.Partition("label: dos\nstart=2, size=20000, type=83\n"));
	std::vector<uint8_t> before = Head(cramped);
	// The disk with room stands second, so the refusals below also show that the program stays
	// with the first disk of the list instead of moving on to one that fits.
	std::string disks = cramped.Path() + ":" + fDisk.Path();

	CliResult listed = RunCli(fTemp, {"list"}, disks.c_str());
	// The listing is still printed in full on stdout while the status is 1, so a script can test
	// for room by the exit status alone.
	EXPECT_EQ(listed.status, 1);
	EXPECT_NE(listed.out.find("Disk " + cramped.Path() + "\n"), std::string::npos);
	EXPECT_NE(listed.out.find("Room for a boot menu: no\n"), std::string::npos);
	EXPECT_EQ(listed.err, "tessivar-cli: The partition table of the first hard disk is not "
		"compatible with Tessivar. Tessivar needs 2 KB available space before the first "
		"partition.\n");

	CliResult json = RunCli(fTemp, {"list", "--json"}, disks.c_str());
	EXPECT_EQ(json.status, 1);
	EXPECT_NE(json.out.find("\"room\": false,\n  \"installedMenu\": false,\n"
		"  \"reason\": \"The partition table"),
		std::string::npos) << json.out;

	// With --yes and a backup path that can be written, the missing room is what remains to stop
	// this install.
	CliResult install = RunCli(fTemp, {"install", "--backup", fTemp.Join("b"), "--yes"},
		disks.c_str());
	EXPECT_EQ(install.status, 1);
	EXPECT_EQ(install.err, listed.err);
	EXPECT_EQ(Head(cramped), before);

	// --disk wins over the list.
	CliResult chosen = RunCli(fTemp, {"--disk", fDisk.Path(), "list"}, disks.c_str());
	EXPECT_EQ(chosen.status, 0);
	EXPECT_NE(chosen.out.find("Disk " + fDisk.Path() + "\n"), std::string::npos);
}


TEST_F(CliTest, TooManyEntriesAreRefusedWithTheWizardsWords)
{
	DiskImage many(fTemp.Join("many.img"));
	ASSERT_TRUE(many.Create(64 * kMiB));
	std::string script = "label: dos\n";
	// Three primary partitions fill sectors 2048 to 8191, the extended one takes the fourth and
	// last slot of the table, and the second loop adds 19 logical ones inside it. 3 + 19 = 22, one
	// above the limit; the extended partition itself is not counted.
	for (int i = 0; i < 3; i++)
		script += "start=" + std::to_string(2048 * (i + 1)) + ", size=2048, type=83\n";
	script += "start=8192, type=5\n";
	for (int i = 3; i < 22; i++)
		script += "size=2048, type=83\n";
	ASSERT_TRUE(many.Partition(script));
	std::vector<uint8_t> before = Head(many);

	// Without --entry the command takes the partitions it finds, which is how 22 come to be
	// selected.
	CliResult result = RunCli(fTemp, {"--disk", many.Path(), "install", "--backup",
		fTemp.Join("b"), "--yes"});
	EXPECT_EQ(result.status, 1);
	EXPECT_EQ(result.err, "tessivar-cli: The boot menu can show at most 21 partitions, but "
		"22 are selected. Please unselect some of them.\n");
	EXPECT_EQ(Head(many), before);
}


// On a terminal the program asks before it writes, and a no writes nothing.
TEST_F(CliTest, OnATerminalItAsksFirst)
{
	std::string backup = fTemp.Join("mbr");
	CliResult declined = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "install",
		"--backup", backup, "--entry", "1"}, "n\n");
	EXPECT_EQ(declined.status, 1);
	EXPECT_NE(declined.out.find("Write a boot menu of 1 entry to " + fDisk.Path()
		+ "? [y/N] "), std::string::npos) << declined.out;
	// A terminal has a single output, so what the program writes to stderr is found in `out` here
	// and `err` stays empty.
	EXPECT_NE(declined.out.find("tessivar-cli: nothing written"), std::string::npos);
	EXPECT_EQ(Head(fDisk), fOriginal);
	// The question must come before the backup. A file left by the declined run would also get in
	// the way of the accepted one, which uses the same path without --yes.
	EXPECT_TRUE(DiskImage(backup).ReadBytes(0, 1).empty());

	CliResult accepted = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "install",
		"--backup", backup, "--entry", "1"}, "y\n");
	EXPECT_EQ(accepted.status, 0) << accepted.out;
	EXPECT_EQ(Head(fDisk)[kMenuDataOffset], 1);

	// The screen in colour: the selected name bright blue, its marker white.
	CliResult preview = RunCliOnTerminal(fTemp, {"--disk", fDisk.Path(), "preview",
		"--entry", "1"}, "");
	EXPECT_EQ(preview.status, 0);
	// The table's preview rows expect the same line without escape sequences: there stdout is a
	// file, here it is a terminal.
	EXPECT_NE(preview.out.find("► \033[94;40mBOOT\033[97;40m ◄"), std::string::npos)
		<< preview.out;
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
		// Labels the case with the expected text, since some of the inputs are not valid UTF-8 and
		// would garble the failure message.
		SCOPED_TRACE(c.quoted);
		EXPECT_EQ(std::string(JsonText::Quote(c.bytes).String()), c.quoted);
	}
}


// A disk the user may read but not write is refused before the backup, so
// no backup of a menu that never came is left behind; a backup the user
// cannot read is refused as well.
TEST_F(CliTest, ADiskThatCannotBeWrittenIsRefusedFirst)
{
	// When root runs the tests the program runs as nobody and must still reach the image. The
	// folder being writable also means that a missing backup below cannot be put down to the
	// folder's permissions.
	ASSERT_EQ(chmod(fTemp.CPath(), 0777), 0);
	ASSERT_EQ(chmod(fDisk.CPath(), 0444), 0);
	std::string backup = fTemp.Join("mbr");
	// The last argument gives up root, for whom the permission bits would not count and the write
	// would succeed.
	CliResult result = RunCli(fTemp, {"--disk", fDisk.Path(), "install", "--backup", backup,
		"--entry", "1"}, nullptr, true);
	// RunCli() ends the child with 126 when the change to nobody fails, before the program is
	// started, so there is nothing to judge.
	if (result.status == 126)
		GTEST_SKIP() << "root could not become nobody here";
	EXPECT_EQ(result.status, 1);
	EXPECT_EQ(result.err, "tessivar-cli: cannot write to " + fDisk.Path()
		+ " (no permission); nothing written; run it with administrator rights, for example"
		" with sudo\n");
	EXPECT_FALSE(FileExists(backup));
	EXPECT_EQ(Head(fDisk), fOriginal);

	// A backup the user may not read is refused before the disk is looked at.
	ASSERT_TRUE(WriteWholeFile(backup, std::vector<uint8_t>(fOriginal.begin(),
		fOriginal.begin() + 2048)));
	// Mode 0 shuts out the owner as well, so this works both for nobody and for an ordinary user
	// running the tests. The content is a proper backup, which leaves the permission as the reason
	// to refuse.
	ASSERT_EQ(chmod(backup.c_str(), 0), 0);
	CliResult restore = RunCli(fTemp, {"--disk", fDisk.Path(), "uninstall", "--backup",
		backup}, nullptr, true);
	EXPECT_EQ(restore.status, 1);
	// The disk is still read-only at this point, so a message about the backup rather than the
	// disk shows which of the two is checked first.
	EXPECT_EQ(restore.err, "tessivar-cli: cannot read the backup " + backup
		+ " (no permission)\n");

	// A disk the user may not read: the wizard's sentence, and how to start
	// this program with the rights.
	ASSERT_EQ(chmod(fDisk.CPath(), 0), 0);
	// The disk's bytes are not compared after this: with mode 0 the test itself may be unable to
	// read them.
	CliResult list = RunCli(fTemp, {"--disk", fDisk.Path(), "list"}, nullptr, true);
	EXPECT_EQ(list.status, 1);
	EXPECT_EQ(list.err, "tessivar-cli: Tessivar is unable to read the partition table!"
		" tessivar-cli has no permission to read the disk device; run it with administrator"
		" rights, for example with sudo\n");
}
