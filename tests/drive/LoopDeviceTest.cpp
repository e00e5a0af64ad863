#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "LoopDevice.h"
#include "RunTool.h"
#include "ScopedDisks.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <SettingsMessage.h>
#include <BootDrive.h>
#include <File.h>
#include <StorageDefs.h>
#include <String.h>

// The same operations on a real block device: a loop device over an image
// file, made and removed by the test. Only where the machine allows it (root
// and /dev/loop-control); elsewhere the tests skip.

namespace {

const int64 kSector = 512;
const int64 kMiB = 1024 * 1024;

class LoopDeviceTest : public testing::Test {
protected:
	void SetUp() override
	{
		if (!LoopDevice::Available())
			GTEST_SKIP() << "no loop devices here (needs root and /dev/loop-control)";
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(fImage.Create(32 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\nlabel-id: 0x1007dead\n"
			"start=2048, size=8192, type=c\nstart=10240, size=4096, type=83\n"));
		ASSERT_TRUE(fImage.FormatFat(2048 * kSector, 8192 * kSector, "LOOPFAT"));
		std::vector<uint8> bootCode = Pattern(440, 0x17);
		ASSERT_TRUE(fImage.Write(0, bootCode.data(), bootCode.size()));
		std::vector<uint8> sectors = Pattern(1536, 0x29);
		ASSERT_TRUE(fImage.Write(512, sectors.data(), sectors.size()));
	}

	status_t Discover(const std::string& device)
	{
		ScopedDisks disks({device});
		fSettings = BMessage();
		return fDrive.ReadPartitions(&fSettings);
	}

	TempDirectory fDirectory;
	ScopedEnvironment fHome{"HOME", fDirectory.Path()};
	DiskImage fImage{fDirectory.Join("disk.img")};
	LoopDevice fLoop;
	BMessage fSettings;
	LegacyBootDrive fDrive;
};


std::string
PartitionField(const BMessage& settings, int32 index, const char* field)
{
	BMessage partition;
	BString value;
	settings.FindMessage(kPartitionKey, index, &partition);
	partition.FindString(field, &value);
	return value.String();
}


std::string
NodeOrNothing(const std::string& node)
{
	return access(node.c_str(), F_OK) == 0 ? node : std::string();
}

}	// namespace


TEST_F(LoopDeviceTest, DiscoveryBackupMenuAndRestoreOnABlockDevice)
{
	ASSERT_TRUE(fLoop.Attach(fImage.Path()));
	// The kernel makes the partition nodes a moment after the device, and
	// in some containers never: a partition without a node has no path.
	std::string firstPartition = NodeOrNothing(fLoop.PartitionPath(1));
	std::string secondPartition = NodeOrNothing(fLoop.Path() + "p2");
	DiskImage device(fLoop.Path());
	std::vector<uint8> original = device.ReadBytes(0, 4096);
	ASSERT_EQ(original.size(), 4096u);

	ASSERT_EQ(Discover(fLoop.Path()), B_OK);
	BString disk;
	ASSERT_EQ(fSettings.FindString(kDiskKey, &disk), B_OK);
	EXPECT_EQ(disk, fLoop.Path().c_str());
	EXPECT_EQ(PartitionField(fSettings, 0, "name"), "LOOPFAT");
	EXPECT_EQ(PartitionField(fSettings, 0, "path"), firstPartition);
	EXPECT_EQ(PartitionField(fSettings, 1, "name"), "Unnamed 1");
	EXPECT_EQ(PartitionField(fSettings, 1, "path"), secondPartition);

	std::string backup = fDirectory.Join("MBR");
	{
		BFile file(backup.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(fDrive.SaveMasterBootRecord(&fSettings, &file), B_OK);
	}
	EXPECT_EQ(ReadWholeFile(backup), std::vector<uint8>(original.begin(), original.begin() + 2048));

	fSettings.AddInt32(kDefaultPartitionKey, 0);
	fSettings.AddInt32(kTimeoutKey, 5);
	testing::internal::CaptureStdout();
	status_t written = fDrive.WriteBootMenu(&fSettings);
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(written, B_OK);
	std::vector<uint8> menu = device.ReadBytes(0, 4096);
	// Two entries, the first the default, five seconds; the table stays.
	EXPECT_EQ(std::vector<uint8>(menu.begin() + 1031, menu.begin() + 1037),
		(std::vector<uint8>{2, 0, 0, 0, 5, 0}));
	EXPECT_EQ(std::vector<uint8>(menu.begin() + 440, menu.begin() + 512),
		std::vector<uint8>(original.begin() + 440, original.begin() + 512));

	{
		BFile file(backup.c_str(), B_READ_ONLY);
		ASSERT_EQ(fDrive.RestoreMasterBootRecord(&fSettings, &file), B_OK);
	}
	EXPECT_EQ(device.ReadBytes(0, 4096), original);

	// What the device answered B_OK for is in the image behind it.
	fLoop.Detach();
	EXPECT_EQ(fImage.ReadBytes(0, 4096), original);
}


TEST_F(LoopDeviceTest, DeviceWithLargerSectorsHasNoRoom)
{
	testing::AssertionResult attached = fLoop.Attach(fImage.Path(), 4096);
	if (!attached)
		GTEST_SKIP() << "this kernel's loop driver refuses 4096-byte sectors: " << attached.message();
	EXPECT_EQ(Discover(fLoop.Path()), kErrorNoSpaceForMenu);
}


// Between discovery and the write the loop device is bound to another image
// of the same layout: the node's device and inode stay, the entries still
// start partitions, and only the disk signature tells. Neither writer writes
// either image.
TEST_F(LoopDeviceTest, ADeviceReboundToAnotherImageIsNotWritten)
{
	DiskImage other(fDirectory.Join("other.img"));
	ASSERT_TRUE(other.Create(32 * kMiB));
	ASSERT_TRUE(other.Partition("label: dos\nlabel-id: 0x0badf00d\n"
		"start=2048, size=8192, type=c\nstart=10240, size=4096, type=83\n"));
	std::string backup = fDirectory.Join("MBR");
	ASSERT_TRUE(WriteWholeFile(backup, fImage.ReadBytes(0, 2048)));

	for (bool install : {true, false}) {
		SCOPED_TRACE(install ? "install" : "restore");
		ASSERT_TRUE(fLoop.Attach(fImage.Path()));
		ASSERT_EQ(Discover(fLoop.Path()), B_OK);
		fSettings.AddInt32(kDefaultPartitionKey, 0);
		fSettings.AddInt32(kTimeoutKey, -1);

		// The same node, now over the other image.
		ASSERT_TRUE(RunTool({"losetup", "-d", fLoop.Path()}));
		testing::AssertionResult rebound = RunTool({"losetup", fLoop.Path(), other.Path()});
		if (!rebound)
			GTEST_SKIP() << "the loop device was taken in between: " << rebound.message();
		std::vector<uint8> image = fImage.ReadBytes(0, kMiB);
		std::vector<uint8> otherImage = other.ReadBytes(0, kMiB);

		status_t status;
		if (install) {
			testing::internal::CaptureStdout();
			status = fDrive.WriteBootMenu(&fSettings);
			testing::internal::GetCapturedStdout();
		} else {
			BFile file(backup.c_str(), B_READ_ONLY);
			status = fDrive.RestoreMasterBootRecord(&fSettings, &file);
		}
		EXPECT_EQ(status, kErrorDiskChanged);
		EXPECT_EQ(fDrive.LastReport().refusal, kRefusedOtherDisk);
		EXPECT_FALSE(fDrive.LastReport().touchedDisk);
		fLoop.Detach();
		EXPECT_EQ(fImage.ReadBytes(0, kMiB), image);
		EXPECT_EQ(other.ReadBytes(0, kMiB), otherImage);
	}
}
