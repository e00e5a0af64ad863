#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "LockHolder.h"
#include "LoopDevice.h"
#include "RunTool.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <BootDrive.h>
#include <DiskLock.h>
#include <File.h>
#include <StorageDefs.h>

#include <sys/file.h>
#include <time.h>

// Whether the disk can be written, asked before a write, and the lock that
// keeps a second writer off the disk while one writes.

namespace {

double
Seconds()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec + now.tv_nsec / 1e9;
}


class WriteAccessTest : public ImageDriveTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(fImage.Create(2 * DiskImage::kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\nstart=2048, size=2048, type=c\n"));
		Remember();
		AddPartition(&fSettings, "one", 1024 * 1024);
	}
};

}	// namespace


TEST_F(WriteAccessTest, AnswersWhatStopsAWriteAndWritesNothing)
{
	EXPECT_EQ(fDrive.CheckWriteAccess(&fSettings), B_OK);

	BMessage noDisk;
	EXPECT_EQ(fDrive.CheckWriteAccess(&noDisk), B_BAD_VALUE);
	BMessage missing = SettingsForDisk(fDirectory.Join("missing.img"));
	EXPECT_EQ(fDrive.CheckWriteAccess(&missing), B_ENTRY_NOT_FOUND);

	// Root may write any file; nobody may not write root's.
	if (geteuid() == 0) {
		status_t unprivileged = B_OK;
		ASSERT_TRUE(RunUnprivileged([&] { return fDrive.CheckWriteAccess(&fSettings); },
			&unprivileged));
		EXPECT_EQ(unprivileged, B_PERMISSION_DENIED);
	}

	EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
	// Nothing of the check stays behind: the lock is free again.
	int fd = open(fImage.CPath(), O_RDONLY | O_CLOEXEC);
	ASSERT_GE(fd, 0);
	EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
	close(fd);
}


TEST_F(WriteAccessTest, AReadOnlyDeviceIsToldApart)
{
	if (!LoopDevice::Available())
		GTEST_SKIP() << "no loop devices here (needs root and /dev/loop-control)";
	std::string output;
	ASSERT_TRUE(RunTool({"losetup", "-f", "-r", "--show", fImage.Path()}, "", &output));
	std::string device = output.substr(0, output.find('\n'));
	BMessage settings = SettingsForDisk(device);
	status_t status = fDrive.CheckWriteAccess(&settings);
	RunTool({"losetup", "-d", device});
	EXPECT_EQ(status, B_READ_ONLY_DEVICE);
}


TEST_F(WriteAccessTest, ADiskLockedByAnotherProgramIsBusyAndNotWritten)
{
	LockHolder holder(fImage.Path());
	ASSERT_TRUE(holder.IsHeld());

	EXPECT_EQ(fDrive.CheckWriteAccess(&fSettings), B_BUSY);

	// The writers wait a little for the other program, then give up.
	double start = Seconds();
	testing::internal::CaptureStdout();
	EXPECT_EQ(fDrive.WriteBootMenu(&fSettings), B_BUSY);
	testing::internal::GetCapturedStdout();
	double waited = Seconds() - start;
	EXPECT_GE(waited, DiskLock::kWait / 1e6 * 0.9);
	EXPECT_LT(waited, DiskLock::kWait / 1e6 + 2);

	std::string backup = fDirectory.Join("MBR");
	std::vector<uint8> saved = Pattern(2048, 0x44);
	saved[510] = 0x55;
	saved[511] = 0xAA;
	ASSERT_TRUE(WriteWholeFile(backup, saved));
	BFile file(backup.c_str(), B_READ_ONLY);
	EXPECT_EQ(fDrive.RestoreMasterBootRecord(&fSettings, &file), B_BUSY);
	EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);

	// Once the other program lets go, the disk is there to be written.
	holder.Release();
	EXPECT_EQ(fDrive.CheckWriteAccess(&fSettings), B_OK);
	testing::internal::CaptureStdout();
	EXPECT_EQ(fDrive.WriteBootMenu(&fSettings), B_OK);
	testing::internal::GetCapturedStdout();
}

