#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "ChildProcess.h"
#include "TempDirectory.h"

static const std::string kTessivar = TESSIVAR_BINARY_DIR "/app/tessivar";
static const std::string kProbe = TESSIVAR_BINARY_DIR "/tests/launch/launch_probe";
static const int kStartMs = 15000;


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

	std::unique_ptr<ChildProcess> Start(const std::string& program)
	{
		auto process = std::make_unique<ChildProcess>();
		EXPECT_TRUE(process->Start({program}, fEnvironment)) << program;
		return process;
	}

	// Until the running instance has taken the program's place, a second
	// start could take it instead.
	bool WaitUntilListening(ChildProcess* process)
	{
		std::string socket = fRuntime + "/application_x-vnd.Velqa-tesvar";
		for (int waited = 0; waited < kStartMs; waited += 50) {
			struct stat status;
			if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
				return true;
			if (!process->IsRunning())
				return false;
			usleep(50000);
		}
		return false;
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
		EXPECT_EQ("", later->ErrorOutput());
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
