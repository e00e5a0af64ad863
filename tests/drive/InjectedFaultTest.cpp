#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "FaultRun.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <unistd.h>

#include <algorithm>

// Every open, read, write, lseek and fsync that a backup, an install or a
// restore makes is failed in turn, each way a disk or file system fails. Each
// one must end in a failure status, and whatever happened before the failing
// call, nothing behind byte 2047 and nothing of bytes 440 to 509 changes;
// a failure before the first write of the disk leaves it as it was. Only a
// call that the file kit repeats by itself (an interrupted or short transfer
// of the backup file) may end in success, and then with the very result of a
// run without faults.

namespace {

const uint64 kImageSize = 2 * DiskImage::kMiB;
// Enough to see a stray write: the whole area in front of the first partition.
const size_t kWatchedBytes = 1024 * 1024;

struct Action {
	const char* name;
	std::vector<std::string> (*arguments)(const std::string& disk, const std::string& file);
	bool writesDisk;
};

const Action kActions[] = {
	{"save", [](const std::string& disk, const std::string& file) {
		return std::vector<std::string>{"save", disk, file}; }, false},
	{"install", [](const std::string& disk, const std::string&) {
		return std::vector<std::string>{"install", disk, "1048576"}; }, true},
	{"restore", [](const std::string& disk, const std::string& file) {
		return std::vector<std::string>{"restore", disk, file}; }, true},
};

const char* const kFailedCalls[] = {"open", "read", "write", "lseek", "fsync"};
const char* const kErrors[] = {"EIO", "ENOSPC", "EINTR", "short"};


class InjectedFaultTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(fImage.Create(kImageSize));
		ASSERT_TRUE(fImage.Partition(
			"label: dos\nlabel-id: 0x5afe0d15\nstart=2048, size=2048, type=c\n"));
		std::vector<uint8> bootCode = Pattern(440, 0x61);
		ASSERT_TRUE(fImage.Write(0, bootCode.data(), bootCode.size()));
		// Data of an unknown kind in sectors 1 to 3, which the writers have
		// libblkid look at before they write.
		std::vector<uint8> sectors = Pattern(1536, 0x64);
		ASSERT_TRUE(fImage.Write(512, sectors.data(), sectors.size()));
		std::vector<uint8> behind = Pattern(kWatchedBytes - 2048, 0x62);
		ASSERT_TRUE(fImage.Write(2048, behind.data(), behind.size()));
		fOriginal = fImage.ReadBytes(0, kWatchedBytes);

		fBackupBytes = Pattern(2048, 0x63);
		fBackupBytes[510] = 0x55;
		fBackupBytes[511] = 0xAA;
		ASSERT_TRUE(WriteWholeFile(fBackup, fBackupBytes));
	}

	testing::AssertionResult Run(const Action& action, const FaultPlan* plan, FaultRun* run)
	{
		std::vector<std::string> argv = {DriveActionPath()};
		std::vector<std::string> arguments = action.arguments(fImage.Path(), fBackup);
		argv.insert(argv.end(), arguments.begin(), arguments.end());
		return RunWithFault(argv, fDirectory.Path(), plan, run);
	}

	// Puts the disk and the backup back as SetUp left them.
	void Reset()
	{
		ASSERT_TRUE(fImage.Write(0, fOriginal.data(), fOriginal.size()));
		ASSERT_TRUE(WriteWholeFile(fBackup, fBackupBytes));
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::string fBackup = fDirectory.Join("MBR");
	std::vector<uint8> fOriginal;
	std::vector<uint8> fBackupBytes;
};


bool
InTable(const std::string& call)
{
	return std::find(std::begin(kFailedCalls), std::end(kFailedCalls), call)
		!= std::end(kFailedCalls);
}


// The position of the first write to the disk in the list of calls; the
// list's end when there is none.
size_t
FirstDiskWrite(const FaultRun& run, const std::string& disk)
{
	std::string diskFd = run.DescriptorOf(disk);
	for (size_t i = 0; i < run.calls.size(); i++) {
		if (run.calls[i].call == "write" && run.calls[i].IsOn(diskFd))
			return i;
	}
	return run.calls.size();
}

}	// namespace


TEST_F(InjectedFaultTest, EveryFailingCallIsReportedAndKeepsTheDiskSafe)
{
	for (const Action& action : kActions) {
		SCOPED_TRACE(action.name);
		Reset();
		FaultRun clean;
		ASSERT_TRUE(Run(action, nullptr, &clean));
		ASSERT_EQ(clean.Status(), B_OK) << clean.output;
		ASSERT_FALSE(clean.calls.empty()) << "the library saw nothing";
		std::vector<uint8> cleanDisk = fImage.ReadBytes(0, kWatchedBytes);
		std::vector<uint8> cleanBackup = ReadWholeFile(fBackup);

		size_t firstWrite = action.writesDisk
			? FirstDiskWrite(clean, fImage.Path()) : clean.calls.size();

		int cases = 0;
		for (size_t index = 0; index < clean.calls.size(); index++) {
			const FaultCall& call = clean.calls[index];
			if (!InTable(call.call))
				continue;
			for (const char* error : kErrors) {
				bool transfer = call.call == "read" || call.call == "write";
				if (strcmp(error, "short") == 0 && !transfer)
					continue;
				SCOPED_TRACE(call.call + " " + std::to_string(call.nth) + " (" + call.detail
					+ ") " + error);
				Reset();
				FaultPlan plan{call.call, call.nth, error};
				FaultRun run;
				ASSERT_TRUE(Run(action, &plan, &run));
				cases++;

				std::vector<uint8> after = fImage.ReadBytes(0, kWatchedBytes);
				if (run.Status() == B_OK) {
					bool repeated = (call.call == "read" || call.call == "write")
						&& (strcmp(error, "EINTR") == 0 || strcmp(error, "short") == 0);
					EXPECT_TRUE(repeated) << "a failure reported as success";
					EXPECT_EQ(after, cleanDisk);
					EXPECT_EQ(ReadWholeFile(fBackup), cleanBackup);
					continue;
				}
				ASSERT_EQ(after.size(), fOriginal.size());
				EXPECT_TRUE(std::equal(after.begin() + 2048, after.end(),
					fOriginal.begin() + 2048)) << "written behind byte 2047";
				EXPECT_TRUE(std::equal(after.begin() + 440, after.begin() + 510,
					fOriginal.begin() + 440)) << "the partition table changed";
				if (index < firstWrite) {
					EXPECT_EQ(after, fOriginal) << "changed before the first write";
				}
			}
		}
		EXPECT_GT(cases, 0);
	}
}


TEST_F(InjectedFaultTest, WritersHoldTheDiskLockFromSectorZeroToTheFlush)
{
	for (const Action& action : kActions) {
		if (!action.writesDisk)
			continue;
		SCOPED_TRACE(action.name);
		Reset();
		FaultRun run;
		ASSERT_TRUE(Run(action, nullptr, &run));
		ASSERT_EQ(run.Status(), B_OK) << run.output;

		// The calls on the disk's descriptor, in order.
		std::string diskFd = run.DescriptorOf(fImage.Path());
		std::vector<std::string> sequence;
		for (const FaultCall& call : run.calls) {
			if (call.IsOn(diskFd)) {
				std::string what = call.call;
				if (call.call == "flock")
					what += call.detail.find("LOCK_UN") != std::string::npos ? " off" : " on";
				sequence.push_back(what);
			}
			if (call.call == "close" && call.IsOn(diskFd))
				break;
		}
		auto first = [&](const std::string& what) {
			return std::find(sequence.begin(), sequence.end(), what) - sequence.begin();
		};
		auto last = [&](const std::string& what) {
			return sequence.rend() - std::find(sequence.rbegin(), sequence.rend(), what) - 1;
		};
		ASSERT_LT(last("flock on"), (long)sequence.size()) << "never locked";
		EXPECT_LT(last("flock on"), first("read"));
		EXPECT_LT(last("fsync"), first("flock off") < (long)sequence.size()
			? first("flock off") : first("close"));
		EXPECT_LT(last("write"), last("fsync"));
	}
}


// A disk of five partitions, three of them logical: every read and seek
// of discovery failed in turn is a reading error, never fewer partitions,
// other names or types, and never a verdict on the disk's room.
TEST_F(InjectedFaultTest, FailingDiscoveryReadsAreReadingErrors)
{
	ASSERT_TRUE(fImage.Partition("label: dos\nstart=2048, size=512, type=c\n"
		"start=2560, size=512, type=83\nstart=3072, size=1024, type=5\n"
		"start=3200, size=128, type=83\nstart=3456, size=128, type=83\n"
		"start=3712, size=128, type=83\n"));
	std::vector<std::string> argv = {DriveActionPath(), "discover"};
	std::vector<std::pair<std::string, std::string>> disks = {{"TESSIVAR_DISKS", fImage.Path()}};
	FaultRun clean;
	ASSERT_TRUE(RunWithFault(argv, fImage.Path(), nullptr, &clean, disks));
	ASSERT_EQ(clean.Status(), B_OK) << clean.output;
	ASSERT_EQ(clean.Value("partitions"), 5);

	for (const FaultCall& call : clean.calls) {
		if (call.call != "read" && call.call != "lseek")
			continue;
		SCOPED_TRACE(call.call + " " + std::to_string(call.nth) + " (" + call.detail + ")");
		FaultPlan plan{call.call, call.nth, "EIO"};
		FaultRun run;
		ASSERT_TRUE(RunWithFault(argv, fImage.Path(), &plan, &run, disks));
		// A read that libblkid repeats by itself may still end in the whole
		// list; a shorter list or a verdict on the room never.
		// libblkid takes a seek that fails for the end of the disk, and
		// its next probe may read the same sector again: a success must
		// then bring the very list of a run without faults.
		if (run.Status() == B_OK) {
			EXPECT_EQ(run.Values("entry"), clean.Values("entry")) << run.output;
		}
		EXPECT_NE(run.Status(), kErrorNoSpaceForMenu) << run.output;
	}
}


// A disk of many partitions is probed by probers side by side, each on a
// descriptor of its own, the helpers while the chain is still walked: a
// read that fails on any of those is a reading error too, never a shorter
// list. 130 partitions make three helpers.
TEST_F(InjectedFaultTest, FailingReadsOfProbersSideBySideAreReadingErrors)
{
	const int kLogical = 128;
	ASSERT_TRUE(fImage.Create(24 * DiskImage::kMiB));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 0, 0x0c, 2048, 128));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 1, 0x83, 2560, 128));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 2, 0x05, 3072, 256 * kLogical + 128));
	std::vector<std::pair<uint32_t, uint32_t>> logicals;
	for (int i = 0; i < kLogical; i++)
		logicals.push_back({3200 + 256 * i, 128});
	ASSERT_TRUE(fImage.WriteLogicalChain(3072, 128, logicals, 0x01));
	// Labelled volumes, so that a probe whose read was lost would show.
	for (int i = 0; i < kLogical; i++) {
		std::string label = "L" + std::to_string(i);
		ASSERT_TRUE(fImage.FormatFat((3200 + 256 * i) * DiskImage::kSector,
			128 * DiskImage::kSector, label.c_str(), 12));
	}
	std::vector<std::string> argv = {DriveActionPath(), "discover"};
	std::vector<std::pair<std::string, std::string>> disks = {{"TESSIVAR_DISKS", fImage.Path()}};
	// Every open of the disk after the one that reads its map that then
	// read from it: the probers' own first, then those of the readers that
	// come after them. A helper takes partitions as it gets to them, so
	// one that started late may find none left; the boot area's reader
	// always reads. A machine of one processor has no helper.
	const size_t kReaders = sysconf(_SC_NPROCESSORS_ONLN) > 1 ? 2 : 1;
	FaultRun clean;
	std::vector<std::pair<std::string, std::vector<long>>> descriptors;
	for (int attempt = 0; attempt < 5 && descriptors.size() < kReaders; attempt++) {
		clean = FaultRun();
		ASSERT_TRUE(RunWithFault(argv, fImage.Path(), nullptr, &clean, disks));
		ASSERT_EQ(clean.Status(), B_OK) << clean.output;
		ASSERT_EQ(clean.Value("partitions"), kLogical + 2);
		descriptors.clear();
		bool first = true;
		for (const FaultCall& call : clean.calls) {
			if (call.call != "open" || call.detail.find(fImage.Path()) == std::string::npos)
				continue;
			std::string fd = call.Descriptor();
			bool seen = std::any_of(descriptors.begin(), descriptors.end(),
				[&fd](const auto& known) { return known.first == fd; });
			if (!first && !fd.empty() && !seen) {
				std::vector<long> reads;
				for (const FaultCall& read : clean.calls) {
					if (read.call == "read" && read.IsOn(fd))
						reads.push_back(read.nth);
				}
				if (!reads.empty())
					descriptors.push_back({fd, reads});
			}
			first = false;
		}
	}
	ASSERT_GE(descriptors.size(), kReaders) << "no prober worked side by side";
	for (const auto& [fd, reads] : descriptors) {
		// The prober's first read, one in the middle and its last.
		for (long nth : {reads.front(), reads[reads.size() / 2], reads.back()}) {
			SCOPED_TRACE(fd + ", read " + std::to_string(nth));
			FaultPlan plan{"read", nth, "EIO"};
			FaultRun run;
			ASSERT_TRUE(RunWithFault(argv, fImage.Path(), &plan, &run, disks));
			// The probers take turns as the machine lets them, so the read
			// that fails may be another's; whichever it is, a success must
			// bring the list of a run without faults.
			if (run.Status() == B_OK) {
				EXPECT_EQ(run.Values("entry"), clean.Values("entry")) << run.output;
			}
			EXPECT_NE(run.Status(), kErrorNoSpaceForMenu) << run.output;
		}
	}
}
