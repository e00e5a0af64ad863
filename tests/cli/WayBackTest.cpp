// The way back from the command line: a backup replaces nothing but a
// backup, a restore writes only what belongs in front of this disk's first
// partition, and two installs at once never cost the original boot sectors.
// Judged by the bytes on the disk and in the files.

#include "CliRun.h"

#include <DiskImage.h>
#include <FaultRun.h>
#include <LoopDevice.h>
#include <WholeFile.h>

#include <BootLoader.h>
#include <BootMenuLayout.h>

#include <gtest/gtest.h>

#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const uint64_t kMiB = 1024 * 1024;
const char* const kTable = "label: dos\nlabel-id: 0x0ace0ace\nstart=2048, size=4096, type=83\n";


// A boot area as a plain MBR leaves it: boot code, the disk signature
// `signature`, and sectors 1 to 3 that it does not use.
std::vector<uint8_t>
PlainArea(uint32_t signature, uint8_t seed)
{
	std::vector<uint8_t> area(kBootAreaSize, 0);
	std::vector<uint8_t> code = Pattern(440, seed);
	std::copy(code.begin(), code.end(), area.begin());
	for (int i = 0; i < 4; i++)
		area[440 + i] = (uint8_t)(signature >> (8 * i));
	area[510] = 0x55;
	area[511] = 0xAA;
	return area;
}


// Waits until `child` made the file that says it is held by the fault
// library, or ended first.
testing::AssertionResult
HeldAt(Subprocess& child, const std::string& pause)
{
	for (int waited = 0; waited < 60000; waited++) {
		if (FileExists(pause))
			return testing::AssertionSuccess();
		if (!child.IsRunning())
			return testing::AssertionFailure() << "it ended before it was held: "
				<< child.ErrorOutput();
		child.Poll(0);
		usleep(1000);
	}
	return testing::AssertionFailure() << "it was never held";
}


// The copies that backups of "MBR" in `folder` are writing, or left behind.
std::vector<std::string>
TemporaryCopies(const std::string& folder)
{
	std::vector<std::string> copies;
	for (const std::string& name : DirectoryEntries(folder)) {
		if (name.rfind(".MBR.new", 0) == 0)
			copies.push_back(name);
	}
	return copies;
}


class WayBackTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		ASSERT_TRUE(fDisk.Create(4 * kMiB));
		ASSERT_TRUE(fDisk.Partition(kTable));
		std::vector<uint8_t> code = Pattern(440, 0x21);
		ASSERT_TRUE(fDisk.Write(0, code.data(), code.size()));
		fOriginal = Area();
	}

	std::vector<uint8_t> Area() const { return fDisk.ReadBytes(0, kBootAreaSize); }

	CliResult Run(const std::vector<std::string>& args) const
	{
		std::vector<std::string> all = {"--disk", fDisk.Path()};
		all.insert(all.end(), args.begin(), args.end());
		return RunCli(fTemp, all);
	}

	// An install of this disk warns of its empty partition.
	static constexpr const char* kInstallWarning = "tessivar-cli: warning: partition 1"
		" (Unnamed 1): Its first sector is empty: the boot menu would say \"Not a bootable"
		" partition\".\n";

	std::string Wrote() const { return "Wrote a boot menu of 1 entry to " + fDisk.Path() + ".\n"; }

	// What an install into `backup` says when another run changed the boot
	// sectors before its backup's copy was made (it reads the other's menu)
	// or after (the gate compares the disk with its copy).
	std::string ChangedBeforeCopy(const std::string& backup) const
	{
		return std::string(kInstallWarning) + "tessivar-cli: the backup to " + backup + " failed"
			" (the boot sectors changed since Tessivar read the disk; start again); nothing"
			" written (--no-backup writes all the same)\n";
	}

	std::string ChangedAfterCopy() const
	{
		return std::string(kInstallWarning) + "tessivar-cli: writing the boot menu failed (the"
			" disk changed): The boot sectors of the boot disk (" + fDisk.Path() + ") changed"
			" since the backup was made, so the boot menu was not written. The disk was not"
			" changed. Please start Tessivar again, so that it reads the disk anew.\n";
	}

	// After runs of which one wrote its menu: `backup` holds the original
	// boot area, no copy is left beside it, and the menu's code stands in
	// front of the disk's own table.
	void ExpectOneMenuOverTheOriginal(const std::string& backup) const
	{
		EXPECT_EQ(ReadWholeFile(backup), fOriginal);
		EXPECT_EQ(TemporaryCopies(fTemp.Path()), std::vector<std::string>());
		std::vector<uint8_t> area = Area();
		EXPECT_EQ(memcmp(area.data(), kBootLoader, 440), 0);
		EXPECT_EQ(std::vector<uint8_t>(area.begin() + 440, area.begin() + 510),
			std::vector<uint8_t>(fOriginal.begin() + 440, fOriginal.begin() + 510));
	}

	// What a restore of `backup` leaves: its bytes under the disk's own
	// signature and table.
	std::vector<uint8_t> Restored(std::vector<uint8_t> backup) const
	{
		std::copy(fOriginal.begin() + 440, fOriginal.begin() + 510, backup.begin() + 440);
		return backup;
	}

	TempDirectory fTemp;
	DiskImage fDisk{fTemp.Join("disk.img")};
	std::vector<uint8_t> fOriginal;
};

}	// namespace


// The disk itself is refused for a restore too: its own bytes written back
// over themselves are no restore, whatever the result would say.
TEST_F(WayBackTest, ABackupPathThatIsNoFileForABackupIsRefusedBeforeAnythingIsWritten)
{
	std::string link = fTemp.Join("disk-link");
	ASSERT_EQ(symlink(fDisk.CPath(), link.c_str()), 0);
	std::string node = fTemp.Join("null-node");
	ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
	// Another user's link may lead anywhere by the time the backup is
	// written; only root can give a link away.
	std::string foreign = fTemp.Join("foreign-link");
	ASSERT_EQ(symlink(fTemp.Join("elsewhere").c_str(), foreign.c_str()), 0);
	bool foreignOwner = lchown(foreign.c_str(), 65534, 65534) == 0;

	const std::string disk = fDisk.Path() + " is the disk itself; nothing written";
	struct Case {
		std::string path;
		// What a backup there says, and a restore from there; empty: not tried.
		std::string backup;
		std::string restore;
	} cases[] = {
		{fDisk.Path(), disk, disk},
		{link, link + " is the disk itself; nothing written",
			link + " is the disk itself; nothing written"},
		{node, node + " is a device; nothing written", "The file " + node + " is a device, not"
			" a backup of the Master Boot Record. Please choose the file that was saved when"
			" Tessivar was installed."},
		{foreign, "the backup to " + foreign + " would fail (a link on the way belongs to"
			" another user); nothing written", ""},
	};
	for (const Case& c : cases) {
		// Root alone can give a link away; the tests run as root.
		if (c.path == foreign && !foreignOwner)
			continue;
		for (const char* command : {"backup", "install", "uninstall"}) {
			SCOPED_TRACE(c.path + " " + command);
			std::vector<std::string> args = {command, c.path, "--yes"};
			if (strcmp(command, "backup") != 0)
				args = {command, "--backup", c.path, "--yes"};
			const std::string& err = strcmp(command, "uninstall") == 0 ? c.restore : c.backup;
			if (err.empty())
				continue;
			CliResult result = Run(args);
			EXPECT_EQ(result.status, 1);
			EXPECT_EQ(result.out, "");
			EXPECT_EQ(result.err, "tessivar-cli: " + err + "\n");
			EXPECT_EQ(Area(), fOriginal);
			EXPECT_EQ(fDisk.ReadBytes(0, 4 * kMiB).size(), 4 * kMiB);
		}
	}
	struct stat st;
	ASSERT_EQ(lstat(node.c_str(), &st), 0);
	EXPECT_TRUE(S_ISCHR(st.st_mode));
	ASSERT_EQ(lstat(link.c_str(), &st), 0);
	EXPECT_TRUE(S_ISLNK(st.st_mode));
}


// The image behind a loop device is that disk too, by its own name or by
// another link to its inode: replaced, it would leave the device on a file
// that nothing names, and the image gone once the device is detached; read
// back by a restore, it would give the device its own bytes.
TEST_F(WayBackTest, TheImageBehindALoopDeviceIsTheDiskItself)
{
	if (!LoopDevice::Available())
		GTEST_SKIP() << "no loop devices here (needs root and /dev/loop-control)";
	LoopDevice loop;
	ASSERT_TRUE(loop.Attach(fDisk.Path()));
	std::string hardLink = fTemp.Join("disk-again.img");
	ASSERT_EQ(link(fDisk.CPath(), hardLink.c_str()), 0);
	struct stat before;
	ASSERT_EQ(stat(fDisk.CPath(), &before), 0);

	for (const std::string& path : {fDisk.Path(), hardLink}) {
		for (const char* command : {"backup", "install", "uninstall"}) {
			SCOPED_TRACE(path + " " + command);
			std::vector<std::string> args = {"--disk", loop.Path(), command, path, "--yes"};
			if (strcmp(command, "backup") != 0)
				args = {"--disk", loop.Path(), command, "--backup", path, "--yes"};
			CliResult result = RunCli(fTemp, args);
			EXPECT_EQ(result.status, 1);
			EXPECT_EQ(result.out, "");
			EXPECT_EQ(result.err, "tessivar-cli: " + path + " is the disk itself; nothing written\n");
			struct stat after;
			ASSERT_EQ(stat(path.c_str(), &after), 0);
			EXPECT_EQ(after.st_ino, before.st_ino);
			EXPECT_EQ(after.st_size, before.st_size);
		}
	}
	EXPECT_EQ(DiskImage(loop.Path()).ReadBytes(0, kBootAreaSize), fOriginal);

	// Any other file takes the backup as before.
	std::string backup = fTemp.Join("MBR");
	CliResult saved = RunCli(fTemp, {"--disk", loop.Path(), "backup", backup});
	EXPECT_EQ(saved.status, 0) << saved.err;
	EXPECT_EQ(ReadWholeFile(backup), fOriginal);
}


TEST_F(WayBackTest, ARestoreWritesOnlyWhatBelongsInFrontOfThisDisksPartitions)
{
	DiskImage gpt(fTemp.Join("gpt.img"));
	ASSERT_TRUE(gpt.Create(4 * kMiB));
	ASSERT_TRUE(gpt.Partition("label: gpt\nstart=2048, size=4096\n"));
	std::vector<uint8_t> random = Pattern(kBootAreaSize, 0x5d);
	random[510] = 0x55;
	random[511] = 0xAA;
	std::string backup = fTemp.Join("MBR");

	// A menu saved from this disk, and the same saved from a disk whose
	// partition started one sector later.
	std::string menuBackup = fTemp.Join("menu-MBR");
	ASSERT_TRUE(WriteWholeFile(backup, fOriginal));
	CliResult installed = Run({"install", "--backup", backup, "--yes"});
	ASSERT_EQ(installed.status, 0) << installed.err;
	std::vector<uint8_t> menu = Area();
	ASSERT_TRUE(WriteWholeFile(menuBackup, menu));
	ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), fOriginal.size()));
	std::vector<uint8_t> stale = menu;
	// Behind the entry's name and its drive lies its start sector, 2048.
	size_t nameLength = stale[kFirstEntryOffset];
	size_t start = kFirstEntryOffset + 1 + nameLength + 1;
	ASSERT_EQ(stale[start] | stale[start + 1] << 8, 2048);
	stale[start] += 1;

	const std::string refusal = "tessivar-cli: restoring failed (refused: the data is not what"
		" it must be): ";
	const std::string notRestored = ", so the Master Boot Record was not restored. The disk"
		" was not changed.\n";
	struct Case {
		const char* what;
		std::vector<uint8_t> bytes;
		bool force;
		int status;
		std::string out;
		std::string err;
	} cases[] = {
		{"another disk's backup", PlainArea(0x11223344, 0x31), false, 1, "",
			"tessivar-cli: " + backup + " was saved from another disk (disk signature"
			" 0x11223344, " + fDisk.Path() + " has 0x0ace0ace); nothing written (--force"
			" restores it all the same)\n"},
		{"another disk's backup, forced", PlainArea(0x11223344, 0x31), true, 0,
			"The Master Boot Record of the boot device (" + fDisk.Path() + ") has been"
			" successfully restored from " + backup + ".\n", ""},
		{"random bytes ending in 0x55 0xAA", random, false, 1, "",
			"tessivar-cli: " + backup + " was saved from another disk (disk signature"
			" 0x7b746d66, " + fDisk.Path() + " has 0x0ace0ace); nothing written (--force"
			" restores it all the same)\n"},
		{"a GPT disk's first 2048 bytes, forced", gpt.ReadBytes(0, kBootAreaSize), true, 1, "",
			refusal + "Sectors 1 to 3 in the file " + backup + " hold a GUID partition table,"
			" which does not belong in front of the first partition of an MBR disk"
			+ notRestored},
		{"a menu whose entry starts no partition now", stale, false, 1, "",
			refusal + "The file " + backup + " holds a Tessivar boot menu whose entries do not"
			" start the partitions of the boot disk now" + notRestored},
		{"a menu of this disk's partitions", menu, false, 0,
			"The boot device (" + fDisk.Path() + ") now holds the boot menu saved in " + backup
			+ ", not the boot sectors from before a boot menu.\n", ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), fOriginal.size()));
		ASSERT_TRUE(WriteWholeFile(backup, c.bytes));
		std::vector<std::string> args = {"uninstall", "--backup", backup, "--yes"};
		if (c.force)
			args.push_back("--force");
		CliResult result = Run(args);
		EXPECT_EQ(result.status, c.status);
		EXPECT_EQ(result.out, c.out);
		EXPECT_EQ(result.err, c.err);
		EXPECT_EQ(Area(), c.status == 0 ? Restored(c.bytes) : fOriginal);
	}
}


// Both runs read the disk, back it up into the same file and write: one may
// write, the other must then find that the boot sectors changed since its
// backup, or see the menu and keep the earlier backup. The file never ends
// up holding a menu that was not on the disk before.
TEST_F(WayBackTest, TwoInstallsAtOnceNeverLoseTheOriginalBootSectors)
{
	std::string backup = fTemp.Join("MBR");
	const int kTries = 25;
	for (int attempt = 0; attempt < kTries; attempt++) {
		SCOPED_TRACE(attempt);
		ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), fOriginal.size()));
		unlink(backup.c_str());
		// The two menus differ, so that the disk tells which one it holds.
		Subprocess first;
		Subprocess second;
		std::vector<std::string> base = {"--disk", fDisk.Path(), "install", "--backup", backup,
			"--yes", "--timeout"};
		std::vector<std::string> a = base;
		a.push_back("5");
		std::vector<std::string> b = base;
		b.push_back("10");
		ASSERT_TRUE(first.Start(CliRunOptions(fTemp, a, "")));
		ASSERT_TRUE(second.Start(CliRunOptions(fTemp, b, "")));
		ASSERT_TRUE(first.Wait(60000));
		ASSERT_TRUE(second.Wait(60000));
		CliResult one = CliResultOf(first.Result());
		CliResult two = CliResultOf(second.Result());
		// A failure that shows once in many loaded runs needs all of both.
		std::string runs = "first: " + std::to_string(one.status) + "\n" + one.out + one.err
			+ "second: " + std::to_string(two.status) + "\n" + two.out + two.err;

		EXPECT_EQ(ReadWholeFile(backup), fOriginal) << runs;
		EXPECT_EQ(TemporaryCopies(fTemp.Path()), std::vector<std::string>()) << runs;
		std::vector<uint8_t> area = Area();
		EXPECT_EQ(std::vector<uint8_t>(area.begin() + 440, area.begin() + 510),
			std::vector<uint8_t>(fOriginal.begin() + 440, fOriginal.begin() + 510));
		if (one.status == 0 || two.status == 0) {
			EXPECT_EQ(memcmp(area.data(), kBootLoader, 440), 0) << runs;
			EXPECT_EQ(memcmp(area.data() + 512, kBootLoader + 512, kBootLoaderSize - 512), 0)
				<< runs;
		} else
			EXPECT_EQ(area, fOriginal) << runs;
	}
}


// Two installs into one backup file, each held by the fault library at a
// point where its backup's copy is half made, and let go one after the
// other. Each must keep to its own copy: a copy's file that another run
// took for a leftover and replaced by its own under the same name is not
// to be written, renamed or removed, or the second run's copy takes the
// backup's name and then gets the first run's menu written into it.
TEST_F(WayBackTest, TwoBackupsHeldHalfWayEachKeepTheirOwnCopy)
{
	std::string backup = fTemp.Join("MBR");
	const std::string warning = kInstallWarning;
	const std::string wrote = Wrote();
	const std::string sinceRead = ChangedBeforeCopy(backup);
	const std::string sinceBackup = ChangedAfterCopy();
	struct Case {
		const char* what;
		// A copy left behind by a backup that was killed.
		bool leftover;
		// Where each run is held; the first is held before the second starts.
		FaultPlan held[2];
		bool firstGoesOnFirst;
		// What each run printed on standard output and standard error; a
		// run that printed nothing on standard output wrote nothing.
		std::string out[2];
		std::string err[2];
	} cases[] = {
		// The first has made its file and not locked it yet; the second
		// takes it for a leftover, makes its own and opens it for the copy.
		{"the first goes on first", false, {{"open", 1, "pause"}, {"open", 3, "pause"}}, true,
			{wrote, ""}, {warning, sinceRead}},
		{"the second goes on first", false, {{"open", 1, "pause"}, {"open", 3, "pause"}},
			false, {"", wrote}, {sinceRead, warning}},
		// Both open the leftover; the second removes it, makes its copy
		// under the name and is held before its rename; the first then
		// finds the leftover's lock free.
		{"both find a leftover", true, {{"open", 1, "pause"}, {"close", 2, "pause"}}, true,
			{wrote, ""}, {warning, sinceBackup}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), fOriginal.size()));
		unlink(backup.c_str());
		if (c.leftover) {
			std::string leftover = fTemp.Join(".MBR.new0");
			ASSERT_TRUE(WriteWholeFile(leftover, Pattern(kBootAreaSize, 0x77)));
			ASSERT_EQ(chmod(leftover.c_str(), 0600), 0);
		}
		std::string pauses[2] = {fTemp.Join("first-held"), fTemp.Join("second-held")};
		const char* timeouts[2] = {"5", "10"};
		Subprocess runs[2];
		for (int i = 0; i < 2; i++) {
			Subprocess::Options options = CliRunOptions(fTemp, {"--disk", fDisk.Path(),
				"install", "--backup", backup, "--yes", "--timeout", timeouts[i]}, "");
			options.environment.push_back({"TESSIVAR_FAULT_PAUSE", pauses[i]});
			options.environment = FaultEnvironment(FaultLibraryPath(),
				fTemp.Join(".MBR.new"), "", &c.held[i], options.environment);
			ASSERT_TRUE(runs[i].Start(options));
			ASSERT_TRUE(HeldAt(runs[i], pauses[i])) << i;
		}
		int order[2] = {c.firstGoesOnFirst ? 0 : 1, c.firstGoesOnFirst ? 1 : 0};
		for (int i : order) {
			ASSERT_EQ(unlink(pauses[i].c_str()), 0);
			ASSERT_TRUE(runs[i].Wait(60000));
		}

		for (int i = 0; i < 2; i++) {
			CliResult run = CliResultOf(runs[i].Result());
			EXPECT_EQ(run.out, c.out[i]) << i;
			EXPECT_EQ(run.err, c.err[i]) << i;
			EXPECT_EQ(run.status, c.out[i].empty() ? 1 : 0) << i;
		}
		ExpectOneMenuOverTheOriginal(backup);
	}
}


// One install is held after each call its backup makes on its copy, in
// turn, while another one runs from start to end: the held one, going on,
// finds that the boot sectors changed, before its copy is made (it reads
// the other's menu) or after (the gate compares the disk with its copy),
// and writes nothing; the file holds the original sectors, and no copy is
// left beside it.
TEST_F(WayBackTest, AnInstallHeldAtAnyStepOfItsBackupWhileAnotherRunsWritesNothing)
{
	std::string backup = fTemp.Join("MBR");
	std::string prefix = fTemp.Join(".MBR.new");
	std::string pause = fTemp.Join("held");
	auto install = [&](const char* timeout) {
		return std::vector<std::string>{CliPath(), "--disk", fDisk.Path(), "install", "--backup",
			backup, "--yes", "--timeout", timeout};
	};
	FaultRun clean;
	ASSERT_TRUE(RunWithFault(install("5"), prefix, nullptr, &clean, {{"HOME", fTemp.Path()}}));
	ASSERT_FALSE(clean.calls.empty());
	size_t firstWrite = clean.calls.size();
	for (size_t i = 0; i < clean.calls.size() && firstWrite == clean.calls.size(); i++) {
		if (clean.calls[i].call == "write")
			firstWrite = i;
	}
	ASSERT_LT(firstWrite, clean.calls.size());

	const std::string warning = kInstallWarning;
	const std::string beforeCopy = ChangedBeforeCopy(backup);
	const std::string afterCopy = ChangedAfterCopy();
	for (size_t i = 0; i < clean.calls.size(); i++) {
		const FaultCall& call = clean.calls[i];
		SCOPED_TRACE(call.call + " " + std::to_string(call.nth) + " " + call.detail);
		ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), fOriginal.size()));
		unlink(backup.c_str());

		FaultPlan plan{call.call, call.nth, "pause"};
		Subprocess::Options options = CliRunOptions(fTemp, {}, "");
		options.argv = install("5");
		options.environment.push_back({"TESSIVAR_FAULT_PAUSE", pause});
		options.environment = FaultEnvironment(FaultLibraryPath(), prefix, "", &plan,
			options.environment);
		Subprocess held;
		ASSERT_TRUE(held.Start(options));
		ASSERT_TRUE(HeldAt(held, pause));
		CliResult other = Run({"install", "--backup", backup, "--yes", "--timeout", "10"});
		ASSERT_EQ(unlink(pause.c_str()), 0);
		ASSERT_TRUE(held.Wait(60000));
		CliResult late = CliResultOf(held.Result());

		EXPECT_EQ(other.status, 0);
		EXPECT_EQ(other.out, Wrote());
		EXPECT_EQ(other.err, warning);
		EXPECT_EQ(late.status, 1);
		EXPECT_EQ(late.out, "");
		EXPECT_EQ(late.err, i < firstWrite ? beforeCopy : afterCopy);
		ExpectOneMenuOverTheOriginal(backup);
	}
}


// The backup's folder is full: the cause is named, not an input/output error.
TEST_F(WayBackTest, AFullFolderIsNamedAsSuch)
{
	std::string folder = fTemp.Join("full");
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	std::string backup = folder + "/MBR";
	FaultPlan plan{"write", 1, "ENOSPC"};
	FaultRun run;
	// It ends with 1, which the runner reports as a failure of its own.
	testing::AssertionResult ended = RunWithFault({CliPath(), "--disk", fDisk.Path(), "backup",
		backup, "--yes"}, folder, &plan, &run, {{"HOME", fTemp.Path()}});
	EXPECT_FALSE(ended);
	EXPECT_EQ(run.output, "tessivar-cli: the backup to " + backup + " failed (no space left on"
		" the device)\n");
	EXPECT_FALSE(FileExists(backup));
	EXPECT_EQ(Area(), fOriginal);
}


// An install cut short between its writes leaves the second stage without
// the first: list names it, and an install then keeps the earlier backup.
TEST_F(WayBackTest, HalfAMenuIsListedAsIncompleteAndItsBackupIsKept)
{
	std::string backup = fTemp.Join("MBR");
	CliResult installed = Run({"install", "--backup", backup, "--yes"});
	ASSERT_EQ(installed.status, 0) << installed.err;
	ASSERT_TRUE(fDisk.Write(0, fOriginal.data(), 440));
	std::vector<uint8_t> half = Area();

	CliResult listed = Run({"list"});
	EXPECT_NE(listed.out.find("\nThe disk holds an incomplete Tessivar boot menu.\nRoom for a"
		" boot menu: yes\n"), std::string::npos) << listed.out;
	CliResult json = Run({"list", "--json"});
	EXPECT_NE(json.out.find("\"installedMenu\": true,\n  \"incompleteMenu\": true,\n"),
		std::string::npos) << json.out;

	CliResult again = Run({"install", "--backup", backup, "--yes"});
	EXPECT_EQ(again.status, 0) << again.err;
	EXPECT_NE(again.err.find("tessivar-cli: note: " + fDisk.Path() + " already holds an"
		" incomplete Tessivar boot menu: " + backup + " is kept as it is"), std::string::npos)
		<< again.err;
	EXPECT_EQ(ReadWholeFile(backup), fOriginal);
	EXPECT_NE(Area(), half);
}
