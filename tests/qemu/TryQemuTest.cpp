/*
 * `tessivar-cli try` as a person uses it, in a terminal of 80 by 25 (a tmux
 * server of the test's own): the menu with the chosen names on the virtual
 * machine's text screen, syslinux started from it, and afterwards the disk
 * exactly as it was, with nothing of the machine left behind. The disk is
 * only ever read: an image file that the user may not write, and a block
 * device whose descriptors, in tessivar-cli and in QEMU, are all read-only.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DiskImage.h"
#include "LoopDevice.h"
#include "ProcessFiles.h"
#include "RunTool.h"
#include "TempDirectory.h"
#include "WholeFile.h"


namespace {

const uint64_t kMiB = DiskImage::kMiB;
const int kBootTimeout = 30000;
const char* const kCli = TESSIVAR_BINARY_DIR "/cli/tessivar-cli";
const char* const kSyslinuxBanner = "Copyright (C) 1994-";


std::string
Quoted(const std::string& word)
{
	std::string quoted = "'";
	for (char c : word)
		quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
	return quoted + "'";
}


// A terminal of the test's own: one tmux server on a socket in the test's
// folder, running one command, whose exit status lands in a file.
class Terminal {
public:
	explicit Terminal(const std::string& directory)
		:
		fSocket(directory + "/tmux.sock"),
		fStatus(directory + "/status")
	{
	}

	~Terminal()
	{
		RunTool({"tmux", "-S", fSocket, "kill-server"});
	}

	testing::AssertionResult Run(const std::vector<std::string>& argv)
	{
		std::string command;
		for (const std::string& argument : argv)
			command += Quoted(argument) + " ";
		// The pane stays after the command so that its last words can be read.
		command += "; echo $? > " + Quoted(fStatus) + "; sleep 600";
		return RunTool({"tmux", "-S", fSocket, "-f", "/dev/null", "new-session", "-d",
			"-x", "80", "-y", "25", command});
	}

	std::string Screen()
	{
		std::string screen;
		// Lines that the terminal wrapped are joined again.
		RunTool({"tmux", "-S", fSocket, "capture-pane", "-p", "-J"}, "", &screen);
		return screen;
	}

	testing::AssertionResult WaitFor(const std::vector<std::string>& texts, int milliseconds)
	{
		std::string screen;
		for (int waited = 0; ; waited += 100) {
			screen = Screen();
			bool all = true;
			for (const std::string& text : texts)
				all = all && screen.find(text) != std::string::npos;
			if (all)
				return testing::AssertionSuccess();
			if (waited >= milliseconds)
				break;
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		return testing::AssertionFailure() << "not on the terminal in time:\n" << screen;
	}

	testing::AssertionResult Keys(const std::vector<std::string>& keys)
	{
		std::vector<std::string> argv = {"tmux", "-S", fSocket, "send-keys"};
		argv.insert(argv.end(), keys.begin(), keys.end());
		return RunTool(argv);
	}

	// -1 when the command has not ended in time.
	int ExitStatus(int milliseconds)
	{
		for (int waited = 0; waited < milliseconds; waited += 100) {
			std::ifstream file(fStatus);
			int status;
			if (file >> status)
				return status;
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		return -1;
	}

private:
	std::string fSocket;
	std::string fStatus;
};


class TryQemuTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		for (const char* tool : {"qemu-system-x86_64", "qemu-img", "qemu-io", "tmux"}) {
			if (FindTool(tool).empty())
				GTEST_SKIP() << tool << " is not installed";
		}
		// syslinux in a FAT16 partition, and an ext4 one behind it.
		ASSERT_TRUE(fImage.Create(64 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\n"
			"start=2048, size=40960, type=e\n"
			"start=43008, type=83\n"));
		// The start in its hidden sectors, where syslinux looks for itself.
		ASSERT_TRUE(RunTool({"mkfs.vfat", "--offset=2048", "-S", "512", "-h", "2048", "-F", "16",
			"-n", "BOOT", fImage.Path(), std::to_string(20 * 1024)}));
		ASSERT_TRUE(RunTool({"syslinux", "--install", "--offset",
			std::to_string(2048 * DiskImage::kSector), fImage.Path()}));
		ASSERT_TRUE(fImage.FormatExt4(43008 * DiskImage::kSector, 20 * kMiB, "root"));
		ASSERT_EQ(mkdir(fOverlays.c_str(), 0777), 0);
		// A user other than root must reach the folder of the overlays.
		chmod(fDirectory.CPath(), 0711);
		chmod(fOverlays.c_str(), 0777);
	}

	// `try` on `disk` in the terminal, with the overlay's folder the test's.
	void StartTry(const std::string& disk, std::vector<std::string> prefix = {})
	{
		std::vector<std::string> argv = {"env", "-u", "TESSIVAR_DISKS", "TMPDIR=" + fOverlays};
		argv.insert(argv.end(), prefix.begin(), prefix.end());
		for (const char* word : {kCli, "--disk", disk.c_str(), "try", "--entry", "1=Syslinux",
				"--entry", "2=Linux", "--default", "2", "--text"})
			argv.push_back(word);
		ASSERT_TRUE(fTerminal.Run(argv));
		// The menu with its names, the default entry marked.
		ASSERT_TRUE(fTerminal.WaitFor({"Velqa Tessivar", "Syslinux", "\u25ba Linux \u25c4"},
			kBootTimeout));
		// The machine holds its overlay by descriptor only.
		EXPECT_TRUE(IsEmptyDirectory(fOverlays));
	}

	// Quits through QEMU's monitor, on the machine's second console.
	void Quit(const std::string& disk)
	{
		ASSERT_TRUE(fTerminal.Keys({"Escape", "2"}));
		std::this_thread::sleep_for(std::chrono::milliseconds(500));
		ASSERT_TRUE(fTerminal.Keys({"quit", "Enter"}));
		ExpectStopped(disk);
	}

	void ExpectStopped(const std::string& disk)
	{
		EXPECT_EQ(fTerminal.ExitStatus(10000), 0) << fTerminal.Screen();
		EXPECT_TRUE(fTerminal.WaitFor({"The virtual machine stopped; nothing was written to "
			+ disk + "."}, 1000));
		EXPECT_TRUE(ProcessesWith("on " + disk + " -machine").empty());
		EXPECT_TRUE(IsEmptyDirectory(fOverlays));
	}

	TempDirectory fDirectory{"tessivar-try"};
	std::string fOverlays = fDirectory.Join("tmp");
	DiskImage fImage{fDirectory.Join("disk.img")};
	Terminal fTerminal{fDirectory.Path()};
};


TEST_F(TryQemuTest, StartsAnEntryAndLeavesTheDiskAsItWas)
{
	std::vector<uint8_t> before = ReadWholeFile(fImage.Path());
	struct stat original;
	ASSERT_EQ(stat(fImage.CPath(), &original), 0);

	StartTry(fImage.Path());
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(fTerminal.Keys({"Up", "Enter"}));
	EXPECT_TRUE(fTerminal.WaitFor({kSyslinuxBanner}, kBootTimeout));
	Quit(fImage.Path());

	struct stat after;
	ASSERT_EQ(stat(fImage.CPath(), &after), 0);
	EXPECT_EQ(after.st_mtim.tv_sec, original.st_mtim.tv_sec);
	EXPECT_EQ(after.st_mtim.tv_nsec, original.st_mtim.tv_nsec);
	EXPECT_TRUE(ReadWholeFile(fImage.Path()) == before) << "the image changed";
}


// The file is the user's to read only; root is anyone's, so the user is
// nobody then.
TEST_F(TryQemuTest, WorksOnAnImageTheUserCannotWrite)
{
	ASSERT_EQ(chmod(fImage.CPath(), 0444), 0);
	std::vector<std::string> asUser;
	if (geteuid() == 0) {
		asUser = {FindTool("setpriv"), "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
		chmod(fDirectory.CPath(), 0755);
	}
	StartTry(fImage.Path(), asUser);
	ASSERT_FALSE(HasFatalFailure());
	Quit(fImage.Path());
}


// A disk that is a block device: no program of the run ever opens it for
// writing, not tessivar-cli, nor QEMU or its tools (strace sees every open
// of it), none holds it writable while the machine runs (/proc tells the
// flags), and a signal to tessivar-cli stops the machine with it.
TEST_F(TryQemuTest, HoldsABlockDeviceOnlyForReading)
{
	if (!LoopDevice::Available())
		GTEST_SKIP() << "loop devices need root here";
	if (FindTool("strace").empty())
		GTEST_SKIP() << "strace is not installed";
	LoopDevice loop;
	ASSERT_TRUE(loop.Attach(fImage.Path()));
	std::vector<uint8_t> before = fImage.ReadBytes(0, kMiB);

	std::string trace = fDirectory.Join("opens");
	// LeakSanitizer cannot look at a process that strace holds, and aborts
	// it at exit; the sanitizer build checks leaks in every other test.
	const char* asan = getenv("ASAN_OPTIONS");
	std::string sanitizer = std::string("ASAN_OPTIONS=")
		+ (asan != nullptr && asan[0] != '\0' ? std::string(asan) + ":" : "") + "detect_leaks=0";
	StartTry(loop.Path(), {sanitizer, FindTool("strace"), "-f", "-qq", "-o", trace, "-P",
		loop.Path(), "-e", "trace=open,openat,openat2"});
	ASSERT_FALSE(HasFatalFailure());
	std::vector<pid_t> emulators = ProcessesWith("on " + loop.Path() + " -machine");
	// The program itself, not strace, whose command line holds it too.
	std::vector<pid_t> clis;
	char cli[PATH_MAX];
	ASSERT_NE(realpath(kCli, cli), nullptr);
	for (pid_t pid : ProcessesWith(std::string(kCli) + " --disk " + loop.Path())) {
		char exe[PATH_MAX];
		ssize_t length = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe,
			sizeof(exe) - 1);
		if (length > 0 && std::string(exe, length) == cli)
			clis.push_back(pid);
	}
	ASSERT_EQ(emulators.size(), 1u);
	ASSERT_EQ(clis.size(), 1u);
	std::vector<int> modes = AccessModes(emulators[0], loop.Path());
	EXPECT_FALSE(modes.empty()) << "QEMU does not hold the disk at all";
	for (pid_t pid : {emulators[0], clis[0]}) {
		for (int mode : AccessModes(pid, loop.Path()))
			EXPECT_EQ(mode, O_RDONLY) << "process " << pid;
	}

	ASSERT_EQ(kill(clis[0], SIGTERM), 0);
	ExpectStopped(loop.Path());
	EXPECT_TRUE(fImage.ReadBytes(0, kMiB) == before) << "the disk changed";

	std::vector<uint8_t> bytes = ReadWholeFile(trace);
	std::istringstream lines(std::string(bytes.begin(), bytes.end()));
	int opens = 0;
	for (std::string line; std::getline(lines, line);) {
		if (line.find("open") == std::string::npos || line.find(loop.Path()) == std::string::npos)
			continue;
		opens++;
		EXPECT_EQ(line.find("O_RDWR"), std::string::npos) << line;
		EXPECT_EQ(line.find("O_WRONLY"), std::string::npos) << line;
	}
	EXPECT_GT(opens, 0) << "strace saw no open of the disk";
}

}	// namespace
