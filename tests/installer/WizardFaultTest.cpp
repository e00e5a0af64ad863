// Every call that a backup, an install or a restore makes on the disk or on
// the backup's folder fails in turn, in a child process (wizard-walk) that
// walks the wizard with the fault library preloaded. Whatever fails, the
// page that follows tells the truth: success only when the disk holds what
// it should, "not changed" only when not a byte of it changed, and a failed
// backup never costs the earlier one unless the new one took its place
// whole.

#include "InstallerTest.h"
#include "FaultRun.h"
#include "WholeFile.h"
#include "WizardWalk.h"

#include <fcntl.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const kFailedCalls[] = {"open", "read", "write", "lseek", "fsync", "rename"};
const char* const kNotChanged = "The disk was not changed.";


// What the child printed under `key`; empty when it printed nothing.
std::string
Printed(const FaultRun& run, const std::string& key)
{
	std::istringstream lines(run.output);
	std::string line;
	std::string value;
	while (std::getline(lines, line)) {
		if (line.compare(0, key.size() + 1, key + "=") == 0)
			value = line.substr(key.size() + 1);
	}
	return value;
}


// How each call is failed: every one with EIO, transfers also short, and
// writes also as on a full disk. (The disk tests try every kind on every
// call; here what counts is where in the action the failure comes.)
std::vector<std::string>
ErrorsFor(const std::string& call)
{
	if (call == "write")
		return {"EIO", "ENOSPC", "short"};
	if (call == "read")
		return {"EIO", "short"};
	return {"EIO"};
}

}	// namespace


class WizardFaultTest : public InstallerTest {
protected:
	void SetUp() override
	{
		InstallerTest::SetUp();
		// A child per failing call takes its time on a loaded machine.
		alarm(300);
		ASSERT_EQ(mkdir(fBackups.c_str(), 0755), 0);
		ASSERT_EQ(mkdir(fTemp.Join("home").c_str(), 0755), 0);
	}

	testing::AssertionResult Walk(const char* walk, const std::string& prefix,
		const FaultPlan* plan, FaultRun* run)
	{
		return RunWithFault({WizardWalkPath()}, prefix, plan, run, {
			{kWalkVariable, walk},
			{kWalkDiskVariable, fDisk.Path()},
			{kWalkHomeVariable, fTemp.Join("home")},
			{kWalkFileVariable, fBackup},
		});
	}

	// Every watched call of a run without faults, failed in turn; `check`
	// looks at each outcome.
	void FailEachCall(const char* walk, const std::string& prefix,
		const std::function<void()>& reset,
		const std::function<void(const FaultRun&, const FaultRun&)>& check)
	{
		reset();
		FaultRun clean;
		ASSERT_TRUE(Walk(walk, prefix, nullptr, &clean));
		ASSERT_FALSE(clean.calls.empty()) << "the library saw nothing";
		// Discovery's own faults are those of the disk tests; here only the
		// action's count, when the walk marked where it begins.
		size_t first = 0;
		for (size_t i = 0; i < clean.calls.size(); i++) {
			if (clean.calls[i].call == "open"
				&& clean.calls[i].detail.find(kActionMark) != std::string::npos)
				first = i + 1;
		}
		int cases = 0;
		for (size_t i = first; i < clean.calls.size(); i++) {
			const FaultCall& call = clean.calls[i];
			if (std::find(std::begin(kFailedCalls), std::end(kFailedCalls), call.call)
					== std::end(kFailedCalls))
				continue;
			for (const std::string& error : ErrorsFor(call.call)) {
				SCOPED_TRACE(call.call + " " + std::to_string(call.nth) + " (" + call.detail
					+ ") " + error);
				reset();
				FaultPlan plan{call.call, call.nth, error};
				FaultRun run;
				ASSERT_TRUE(Walk(walk, prefix, &plan, &run));
				fFailedCall = i;
				check(clean, run);
				cases++;
			}
		}
		EXPECT_GT(cases, 0);
	}

	// The whole disk as the clean install leaves it.
	std::vector<uint8_t> MenuDisk() const
	{
		std::vector<uint8_t> disk = fOriginal;
		std::vector<uint8_t> area = PlainMenuArea();
		std::copy(area.begin(), area.end(), disk.begin());
		return disk;
	}

	// Nothing behind the boot area and nothing of the partition table may
	// ever change, whatever failed.
	void ExpectTableAndDataKept(const std::vector<uint8_t>& before)
	{
		std::vector<uint8_t> after = fDisk.Contents();
		ASSERT_EQ(after.size(), before.size());
		EXPECT_TRUE(std::equal(after.begin() + 2048, after.end(), before.begin() + 2048))
			<< "written behind byte 2047";
		EXPECT_TRUE(std::equal(after.begin() + 440, after.begin() + 510, before.begin() + 440))
			<< "the partition table changed";
	}

	// The page after a disk action against the disk: success only with
	// the clean run's bytes, "not changed" only with the bytes before.
	void ExpectTruthfulResult(const FaultRun& clean, const FaultRun& run,
		const std::vector<uint8_t>& before, const std::vector<uint8_t>& cleanDisk)
	{
		ASSERT_NO_FATAL_FAILURE(ExpectTableAndDataKept(before));
		std::string result = Printed(run, "result");
		std::string stopped = Printed(run, "stopped");
		if (!stopped.empty()) {
			// Discovery failed: the wizard never came near a write.
			EXPECT_EQ(stopped.compare(0, 10, "errorEntry"), 0) << stopped;
			EXPECT_EQ(fDisk.Contents(), before);
			return;
		}
		ASSERT_FALSE(result.empty()) << run.output;
		fResults.insert(result.substr(0, result.find('|')) + (result.find(kNotChanged)
			!= std::string::npos ? ", not changed" : ""));
		if (result == Printed(clean, "result"))
			EXPECT_EQ(fDisk.Contents(), cleanDisk) << "a failure reported as success";
		else if (result.find(kNotChanged) != std::string::npos)
			EXPECT_EQ(fDisk.Contents(), before) << result;
		else {
			// The warning that the disk might be destroyed comes only once a
			// write to it was begun: a failure before is "not changed".
			EXPECT_EQ(result.compare(0, fFailedDuringWrite.size(), fFailedDuringWrite), 0)
				<< result;
			EXPECT_GE(fFailedCall, FirstDiskWrite(clean)) << "a disk never written called "
				"destroyed";
		}
	}

	// Where in the clean run's calls the first write to the disk lies.
	size_t FirstDiskWrite(const FaultRun& clean) const
	{
		std::string fd = clean.DescriptorOf(fDisk.Path());
		for (size_t i = 0; i < clean.calls.size(); i++) {
			// The action opens the disk again: its descriptor may differ.
			if (clean.calls[i].call == "open"
				&& clean.calls[i].detail.compare(0, fDisk.Path().size() + 4,
					fDisk.Path() + " -> ") == 0)
				fd = clean.calls[i].Descriptor();
			if (clean.calls[i].call == "write" && clean.calls[i].IsOn(fd))
				return i;
		}
		return clean.calls.size();
	}

	// The headings of the result pages seen, each marked when its text said
	// that the disk was not changed.
	std::set<std::string> fResults;
	// What the page says when the disk may have been written in part (a
	// reason may follow).
	std::string fFailedDuringWrite;
	// The index, in the clean run's calls, of the one that failed.
	size_t fFailedCall = 0;
	std::string fBackups = fTemp.Join("backups");
	std::string fBackup = fBackups + "/MBR";
};


TEST_F(WizardFaultTest, AFailingBackupKeepsTheEarlierOneAndSaysSo)
{
	const std::vector<uint8_t> earlier = TestPattern(2048, 0x4e);
	FailEachCall("backup", fBackups,
		[&]() {
			ASSERT_TRUE(WriteWholeFile(fBackup, earlier));
		},
		[&](const FaultRun& clean, const FaultRun& run) {
			std::string page = Printed(run, "backup");
			ASSERT_FALSE(page.empty()) << run.output;
			std::vector<uint8_t> now = ReadWholeFile(fBackup);
			if (page == Printed(clean, "backup"))
				EXPECT_EQ(now, OriginalBootArea()) << "a failure reported as success";
			else {
				EXPECT_EQ(page.compare(0, 36, "Old Master Boot Record Saved Failure"), 0) << page;
				// Only a rename that happened before its folder failed to
				// reach the disk leaves the new copy in its place.
				EXPECT_TRUE(now == earlier || now == OriginalBootArea());
			}
			EXPECT_EQ(DirectoryEntries(fBackups), std::vector<std::string>{"MBR"});
			EXPECT_EQ(fDisk.Contents(), fOriginal);
		});
}


TEST_F(WizardFaultTest, AFailingInstallSaysWhetherTheDiskChanged)
{
	fBackup = fTemp.Join("MBR");
	std::vector<uint8_t> menu = MenuDisk();
	fFailedDuringWrite = "Installation Boot Menu Failed||An error occured writing the boot"
		" menu. The Master Boot Record might be destroyed, you should restore the MBR now!";
	FailEachCall("install", fDisk.Path(),
		[&]() {
			ASSERT_TRUE(fDisk.Image().Write(0, fOriginal.data(), 2048));
			unlink(fBackup.c_str());
		},
		[&](const FaultRun& clean, const FaultRun& run) {
			ExpectTruthfulResult(clean, run, fOriginal, menu);
		});
	// Faults before the first write and during it were both among them;
	// none of them is taken for success.
	EXPECT_EQ(fResults, (std::set<std::string>{"Installation Boot Menu Failed",
		"Installation Boot Menu Failed, not changed"}));
}


TEST_F(WizardFaultTest, AFailingRestoreSaysWhetherTheDiskChanged)
{
	fBackup = fTemp.Join("MBR");
	ASSERT_TRUE(WriteWholeFile(fBackup, OriginalBootArea()));
	std::vector<uint8_t> installed = MenuDisk();
	fFailedDuringWrite = "Uninstallation Boot Menu Failed||The Master Boot Record could not be"
		" restored!";
	FailEachCall("restore", fDisk.Path(),
		[&]() {
			ASSERT_TRUE(fDisk.Image().Write(0, installed.data(), 2048));
		},
		[&](const FaultRun& clean, const FaultRun& run) {
			ExpectTruthfulResult(clean, run, installed, fOriginal);
		});
	// A copy of the disk in place of the disk itself cannot be made by a
	// failing call.
	EXPECT_EQ(fResults, (std::set<std::string>{"Uninstallation Boot Menu Failed",
		"Uninstallation Boot Menu Failed, not changed"}));
}
