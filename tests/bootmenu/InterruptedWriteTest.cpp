// A power cut at any write or flush of an install, a restore or a backup,
// played by ending the process there (the fault library's kill mode): the
// disk starts the old program or the new one, in the emulator as on a PC,
// its table is kept, and the backup file is the earlier one or the new one,
// whole.

#include "BiosEmulator.h"
#include "BootDisk.h"

#include <DiskImage.h>
#include <FaultRun.h>
#include <TempDirectory.h>
#include <WholeFile.h>

#include <BootMenuLayout.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const uint64 kMiB = 1024 * 1024;
const char* const kTable = "label: dos\nlabel-id: 0x0ace0ace\nstart=2048, size=2048, type=83\n";
const char* const kKilledCalls[] = {"write", "fsync", "rename"};

// How a boot area starts on the emulated PC: an old program that only asks
// the BIOS to boot from elsewhere (int 19h), the menu waiting for a key, or
// anything else, which a PC would hang on.
BiosEmulator::StopReason
BootOutcome(const std::vector<uint8>& area)
{
	BootDisk disk;
	disk.PutBytes(0, area);
	disk.Put(2048, BootDisk::MarkerSector(2048));
	BiosEmulator bios;
	bios.AttachDisk(0x80, disk);
	bios.SetClock(40000, 1);
	return bios.Boot();
}


class InterruptedWriteTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_EQ(mkdir(fBackups.c_str(), 0755), 0);
		ASSERT_TRUE(fImage.Create(2 * kMiB));
		ASSERT_TRUE(fImage.Partition(kTable));
		// int 19h: the old program hands the PC on, and needs no sector
		// behind its own.
		const uint8 bootstrap[] = {0xCD, 0x19};
		ASSERT_TRUE(fImage.Write(0, bootstrap, sizeof(bootstrap)));
		fPlain = fImage.ReadBytes(0, kBootAreaSize);
		ASSERT_EQ(BootOutcome(fPlain), BiosEmulator::kBootstrap);

		FaultRun run;
		ASSERT_TRUE(Run({"install", fImage.Path(), "1048576"}, nullptr, &run));
		ASSERT_EQ(run.Status(), B_OK) << run.output;
		fMenu = fImage.ReadBytes(0, kBootAreaSize);
		ASSERT_EQ(BootOutcome(fMenu), BiosEmulator::kWaitingForKey);
		ASSERT_TRUE(fImage.Write(0, fPlain.data(), fPlain.size()));
	}

	testing::AssertionResult Run(const std::vector<std::string>& arguments,
		const FaultPlan* plan, FaultRun* run)
	{
		std::vector<std::string> argv = {DriveActionPath()};
		argv.insert(argv.end(), arguments.begin(), arguments.end());
		return RunWithFault(argv, fDirectory.Path(), plan, run);
	}

	// Every write, flush and rename of a clean run of `arguments`, killed
	// in turn after `reset`; `check` looks at each outcome.
	void KillAtEachCall(const std::vector<std::string>& arguments,
		const std::function<void()>& reset, const std::function<void(const FaultCall&)>& check)
	{
		reset();
		FaultRun clean;
		ASSERT_TRUE(Run(arguments, nullptr, &clean));
		ASSERT_EQ(clean.Status(), B_OK) << clean.output;
		int cases = 0;
		for (const FaultCall& call : clean.calls) {
			if (std::find(std::begin(kKilledCalls), std::end(kKilledCalls), call.call)
					== std::end(kKilledCalls))
				continue;
			SCOPED_TRACE(call.call + " " + std::to_string(call.nth) + " (" + call.detail + ")");
			reset();
			FaultPlan plan{call.call, call.nth, "kill"};
			FaultRun run;
			EXPECT_FALSE(Run(arguments, &plan, &run)) << "the process was not ended";
			check(call);
			cases++;
		}
		EXPECT_GT(cases, 0);
	}

	// The disk starts `before`'s program or `after`'s, and its table and
	// signature are the disk's own.
	void ExpectStartsOneOf(const std::vector<uint8>& before, const std::vector<uint8>& after)
	{
		std::vector<uint8> area = fImage.ReadBytes(0, kBootAreaSize);
		EXPECT_TRUE(std::equal(area.begin() + 440, area.begin() + 510, fPlain.begin() + 440))
			<< "the partition table changed";
		BiosEmulator::StopReason outcome = BootOutcome(area);
		EXPECT_TRUE(outcome == BootOutcome(before) || outcome == BootOutcome(after))
			<< "the disk starts neither program: " << (int)outcome;
		// Sector 0 is either one whole, and the menu's first stage never
		// stands in front of sectors that are not its own.
		bool oldSectorZero = std::equal(area.begin(), area.begin() + 512, before.begin());
		bool newSectorZero = std::equal(area.begin(), area.begin() + 512, after.begin());
		EXPECT_TRUE(oldSectorZero || newSectorZero);
		if (std::equal(area.begin(), area.begin() + 440, fMenu.begin())) {
			EXPECT_TRUE(std::equal(area.begin() + 512, area.end(), fMenu.begin() + 512))
				<< "the menu's first stage in front of another's sectors";
		}
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::string fBackups = fDirectory.Join("backups");
	std::string fBackup = fBackups + "/MBR";
	std::vector<uint8> fPlain;
	std::vector<uint8> fMenu;
};

}	// namespace


TEST_F(InterruptedWriteTest, AnInstallCutShortLeavesADiskThatStartsTheOldProgramOrTheMenu)
{
	KillAtEachCall({"install", fImage.Path(), "1048576"},
		[&]() { ASSERT_TRUE(fImage.Write(0, fPlain.data(), fPlain.size())); },
		[&](const FaultCall&) { ExpectStartsOneOf(fPlain, fMenu); });
}


TEST_F(InterruptedWriteTest, ARestoreCutShortLeavesADiskThatStartsTheMenuOrTheRestoredProgram)
{
	// The saved program needs no sectors behind its own: its sector 0 goes
	// first.
	ASSERT_TRUE(WriteWholeFile(fBackup, fPlain));
	KillAtEachCall({"restore", fImage.Path(), fBackup},
		[&]() { ASSERT_TRUE(fImage.Write(0, fMenu.data(), fMenu.size())); },
		[&](const FaultCall&) { ExpectStartsOneOf(fMenu, fPlain); });
}


TEST_F(InterruptedWriteTest, ABackupCutShortKeepsTheEarlierOneWholeAndTheNextCleansUp)
{
	const std::vector<uint8> earlier = fMenu;
	KillAtEachCall({"backup", fImage.Path(), fBackup},
		[&]() {
			ASSERT_TRUE(WriteWholeFile(fBackup, earlier));
			ASSERT_TRUE(fImage.Write(0, fPlain.data(), fPlain.size()));
		},
		[&](const FaultCall&) {
			std::vector<uint8> now = ReadWholeFile(fBackup);
			EXPECT_TRUE(now == earlier || now == fPlain) << "a backup that is neither";
			EXPECT_EQ(fImage.ReadBytes(0, kBootAreaSize), fPlain);

			// A later backup takes the leftover copy away with it.
			FaultRun again;
			ASSERT_TRUE(Run({"backup", fImage.Path(), fBackup}, nullptr, &again));
			EXPECT_EQ(again.Status(), B_OK) << again.output;
			EXPECT_EQ(DirectoryEntries(fBackups), std::vector<std::string>{"MBR"});
			EXPECT_EQ(ReadWholeFile(fBackup), fPlain);
		});
}
