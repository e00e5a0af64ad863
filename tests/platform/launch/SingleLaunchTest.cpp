#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "TempDirectory.h"
#include "VirtualDisplay.h"

static const std::string kTessivar = TESSIVAR_BINARY_DIR "/app/tessivar";
static const std::string kProbe = TESSIVAR_BINARY_DIR "/tests/platform/launch/launch_probe";
static const int kStartMs = 15000;
static const std::string kHandedOver
	= "Tessivar is already running; its window was brought to the front.\n";


// Each test gets a runtime directory and a home of its own, so it meets no
// other instance than those it starts, and the program sees no disk.
class SingleLaunchTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		fDirectory = fTemp.Path();
		fRuntime = fDirectory + "/runtime";
		ASSERT_EQ(0, mkdir(fRuntime.c_str(), 0700));
		fEnvironment = {
			{"PATH", "/usr/bin:/bin"},
			{"HOME", fDirectory},
			{"XDG_RUNTIME_DIR", fRuntime},
			{"QT_QPA_PLATFORM", "offscreen"},
			{"TESSIVAR_DISKS", fDirectory + "/no-such-disk.img"},
		};
	}

	std::unique_ptr<ChildProcess> Start(const std::string& program,
		const std::vector<std::string>& arguments = {})
	{
		std::vector<std::string> command = {program};
		command.insert(command.end(), arguments.begin(), arguments.end());
		auto process = std::make_unique<ChildProcess>();
		EXPECT_TRUE(process->Start(command, fEnvironment)) << program;
		return process;
	}

	// Until the running instance has taken the program's place, a second
	// start could take it instead. Its socket is the only one in `directory`.
	bool WaitUntilListening(ChildProcess* process, const std::string& directory)
	{
		for (int waited = 0; waited < kStartMs; waited += 50) {
			if (HoldsASocket(directory))
				return true;
			if (!process->IsRunning())
				return false;
			usleep(50000);
		}
		return false;
	}

	bool WaitUntilListening(ChildProcess* process)
	{
		return WaitUntilListening(process, fRuntime);
	}

	static bool HoldsASocket(const std::string& directory)
	{
		DIR* listing = opendir(directory.c_str());
		if (listing == nullptr)
			return false;
		bool found = false;
		while (struct dirent* entry = readdir(listing)) {
			struct stat status;
			std::string path = directory + "/" + entry->d_name;
			if (stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
				found = true;
		}
		closedir(listing);
		return found;
	}

	TempDirectory fTemp{"tessivar-launch"};
	std::string fDirectory;
	std::string fRuntime;
	ChildProcess::Environment fEnvironment;
};


TEST_F(SingleLaunchTest, ASecondStartBringsTheRunningWindowToTheFrontAndEnds)
{
	// The probe's main window lies behind its other one when it is ready,
	// and it says when the main one becomes active again.
	for (const std::string& second : {kTessivar, kProbe}) {
		SCOPED_TRACE(second);
		std::unique_ptr<ChildProcess> first = Start(kProbe);
		ASSERT_TRUE(first->WaitForLine("ready", kStartMs)) << first->ErrorOutput();
		ASSERT_TRUE(WaitUntilListening(first.get()));

		std::unique_ptr<ChildProcess> later = Start(second);
		EXPECT_EQ(0, later->Wait(kStartMs)) << later->ErrorOutput();
		// Never silent: the user who started it sees no new window.
		EXPECT_EQ(kHandedOver, later->ErrorOutput());
		EXPECT_TRUE(first->WaitForLine("activated main", kStartMs)) << first->Output();
		EXPECT_TRUE(first->IsRunning());
		if (second == kProbe) {
			EXPECT_NE(std::string::npos, later->Output().find("ran: already running"));
		}
	}
}


TEST_F(SingleLaunchTest, TheRealProgramKeepsItsPlaceAgainstASecondStart)
{
	std::unique_ptr<ChildProcess> first = Start(kTessivar);
	ASSERT_TRUE(WaitUntilListening(first.get())) << first->ErrorOutput();

	std::unique_ptr<ChildProcess> later = Start(kTessivar);
	EXPECT_EQ(0, later->Wait(kStartMs)) << later->ErrorOutput();
	EXPECT_EQ(kHandedOver, later->ErrorOutput());
	EXPECT_TRUE(first->IsRunning());

	// Once the first has gone, the program starts as usual again.
	first->Terminate();
	std::unique_ptr<ChildProcess> next = Start(kProbe);
	EXPECT_TRUE(next->WaitForLine("ready", kStartMs)) << next->ErrorOutput();
}


TEST_F(SingleLaunchTest, AnInstanceThatWasKilledLeavesNothingInTheWay)
{
	std::unique_ptr<ChildProcess> first = Start(kProbe);
	ASSERT_TRUE(first->WaitForLine("ready", kStartMs)) << first->ErrorOutput();
	ASSERT_TRUE(WaitUntilListening(first.get()));
	// No chance to remove its socket or lock file.
	first->Kill();

	std::unique_ptr<ChildProcess> next = Start(kProbe);
	EXPECT_TRUE(next->WaitForLine("ready", kStartMs)) << next->ErrorOutput();
	EXPECT_TRUE(next->IsRunning());
}


TEST_F(SingleLaunchTest, EachRuntimeDirectoryHasItsOwnInstance)
{
	std::unique_ptr<ChildProcess> first = Start(kProbe);
	ASSERT_TRUE(first->WaitForLine("ready", kStartMs)) << first->ErrorOutput();

	// Another user's session, or another login of the same user.
	std::string otherRuntime = fDirectory + "/other-runtime";
	ASSERT_EQ(0, mkdir(otherRuntime.c_str(), 0700));
	fEnvironment["XDG_RUNTIME_DIR"] = otherRuntime;
	std::unique_ptr<ChildProcess> second = Start(kProbe);
	EXPECT_TRUE(second->WaitForLine("ready", kStartMs)) << second->ErrorOutput();
	EXPECT_TRUE(first->IsRunning());
}


// The running instance has no window to show, so the later start cannot
// hand over; it says so rather than leave the user with nothing.
TEST_F(SingleLaunchTest, AStartThatCannotHandOverSaysWhy)
{
	std::unique_ptr<ChildProcess> first = Start(kProbe, {"--no-window"});
	ASSERT_TRUE(first->WaitForLine("ready", kStartMs)) << first->ErrorOutput();
	ASSERT_TRUE(WaitUntilListening(first.get()));

	std::unique_ptr<ChildProcess> later = Start(kTessivar);
	EXPECT_EQ(0, later->Wait(kStartMs)) << later->ErrorOutput();
	EXPECT_EQ("Tessivar is already running, but its window could not be brought to the "
		"front.\n", later->ErrorOutput());
	EXPECT_TRUE(first->IsRunning());
}


// Qt's X11 platform says on every start without a runtime directory which
// one it takes instead; that line is Qt's, not the program's.
static std::string
WithoutRuntimeWarning(const std::string& errors)
{
	const std::string kWarning = "QStandardPaths: XDG_RUNTIME_DIR not set";
	if (errors.compare(0, kWarning.size(), kWarning) != 0)
		return errors;
	size_t end = errors.find('\n');
	return end == std::string::npos ? std::string() : errors.substr(end + 1);
}


// As root through sudo: no runtime directory, and two displays, each with
// a window of its own. A start on one display must never hand over to the
// instance on the other, whose window the user there cannot see.
TEST_F(SingleLaunchTest, EachDisplayHasItsOwnInstanceWithoutARuntimeDirectory)
{
	VirtualDisplay one("640x480");
	VirtualDisplay other("640x480");
	ASSERT_TRUE(one.Start()) << one.Failure();
	ASSERT_TRUE(other.Start()) << other.Failure();
	fEnvironment.erase("XDG_RUNTIME_DIR");
	fEnvironment["TMPDIR"] = fDirectory;
	fEnvironment["QT_QPA_PLATFORM"] = "xcb";
	std::string meeting = fDirectory + "/runtime-" + std::to_string(geteuid());

	fEnvironment["DISPLAY"] = one.Name();
	std::unique_ptr<ChildProcess> first = Start(kTessivar);
	ASSERT_TRUE(WaitUntilListening(first.get(), meeting)) << first->ErrorOutput();

	fEnvironment["DISPLAY"] = other.Name();
	std::unique_ptr<ChildProcess> elsewhere = Start(kProbe);
	EXPECT_TRUE(elsewhere->WaitForLine("activated main", kStartMs))
		<< elsewhere->ErrorOutput();
	EXPECT_TRUE(elsewhere->IsRunning());

	// The same display under another screen number is the same server.
	fEnvironment["DISPLAY"] = one.Name() + ".0";
	std::unique_ptr<ChildProcess> later = Start(kProbe);
	EXPECT_EQ(0, later->Wait(kStartMs)) << later->ErrorOutput();
	EXPECT_EQ(kHandedOver, WithoutRuntimeWarning(later->ErrorOutput()));
	EXPECT_NE(std::string::npos, later->Output().find("ran: already running"));
	EXPECT_TRUE(first->IsRunning());
}
