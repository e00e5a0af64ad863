#include "DeviceTestSupport.h"
#include "DiskImage.h"
#include "LoopDevice.h"
#include "TempDirectory.h"

#include <DiskDeviceTypes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const off_t kMiB = 1024 * 1024;
const off_t kSector = 512;

// The same kit on a block device: a loop device over an image, made and
// removed by the test, where the machine lets it.
class LoopBackedDiskTest : public testing::Test {
protected:
	void SetUp() override
	{
		if (!LoopDevice::Available())
			GTEST_SKIP() << "needs root and /dev/loop-control";
		ASSERT_TRUE(fTemp.IsValid());
	}

	TempDirectory fTemp{"tessivar-loop"};
	DiskImage fImage{fTemp.Join("disk.img")};
	LoopDevice fLoop;
};

}	// namespace


TEST_F(LoopBackedDiskTest, PartitionsAreTheKernelsOwnNodes)
{
	ASSERT_TRUE(fImage.Create(32 * kMiB));
	ASSERT_TRUE(fImage.Partition("label: dos\n"
		"start=2048, size=8192, type=c\n"
		"start=10240, size=40960, type=5\n"
		"start=12288, size=8192, type=83\n"));
	ASSERT_TRUE(fImage.FormatFat(2048 * kSector, 4 * kMiB, "DOS"));
	ASSERT_TRUE(fImage.FormatExt4(12288 * kSector, 4 * kMiB, "root"));
	ASSERT_TRUE(fLoop.Attach(fImage.Path()));
	if (!fLoop.HasPartition(1) || !fLoop.HasPartition(5))
		GTEST_SKIP() << "the kernel made no partitions for " << fLoop.Path();

	BDiskDevice device;
	ASSERT_EQ(device.SetTo(fLoop.Path().c_str()), B_OK);
	EXPECT_FALSE(device.IsFile());
	EXPECT_EQ(device.BlockSize(), 512u);
	RecordingVisitor visitor;
	device.VisitEachDescendant(&visitor);
	EXPECT_EQ(visitor.fVisits, (std::vector<Visited>{
		{-1, 0, 0, 32 * kMiB, true, "-", "-"},
		{1, 1, 1 * kMiB, 4 * kMiB, false, "DOS", kPartitionTypeFAT12},
		{1, 2, 5 * kMiB, 20 * kMiB, true, "-", "Extended"},
		{2, 5, 6 * kMiB, 4 * kMiB, false, "root", kPartitionTypeEXT4},
	}));
	EXPECT_EQ(visitor.fPaths, (std::vector<std::string>{fLoop.Path(),
		fLoop.PartitionPath(1), fLoop.PartitionPath(2),
		fLoop.PartitionPath(5)}));
}


TEST_F(LoopBackedDiskTest, BlockSizeIsTheDevicesLogicalSector)
{
	ASSERT_TRUE(fImage.Create(4 * kMiB));
	ASSERT_TRUE(fLoop.Attach(fImage.Path(), 4096));
	BDiskDevice device;
	ASSERT_EQ(device.SetTo(fLoop.Path().c_str()), B_OK);
	EXPECT_EQ(device.BlockSize(), 4096u);
	EXPECT_EQ(device.Size(), 4 * kMiB);
}


TEST_F(LoopBackedDiskTest, RosterListsTheLoopDeviceWhenNamed)
{
	ASSERT_TRUE(fImage.Create(4 * kMiB));
	ASSERT_TRUE(fLoop.Attach(fImage.Path()));
	std::vector<ListedDevice> listed = ListDevices({fLoop.Path(),
		fImage.Path()});
	ASSERT_EQ(listed.size(), 2u);
	EXPECT_EQ(listed[0].path, fLoop.Path());
	EXPECT_EQ(listed[0].status, B_OK);
	EXPECT_EQ(listed[1].path, fImage.Path());
}


// A disk of 4 KiB sectors counts its map in those sectors, so that an MBR
// reaches 16 TiB: a partition that starts past 2 TiB lies where its entry
// puts it (libblkid's own count, in 512-byte units of 32 bits, wrapped it
// round to 2 TiB less).
TEST_F(LoopBackedDiskTest, PartitionsOfADiskOf4KiBSectorsLieWhereTheirEntriesPutThem)
{
	const off_t kLargeSector = 4096;
	const uint32_t kFar = 600000000;
	ASSERT_TRUE(fImage.Create(3 * 1024 * 1024 * kMiB));
	ASSERT_TRUE(fLoop.Attach(fImage.Path(), kLargeSector));
	DiskImage disk(fLoop.Path());
	ASSERT_TRUE(disk.Partition("label: dos\nstart=256, size=1024, type=83\n"
		"start=" + std::to_string(kFar) + ", size=1024, type=83\n"));

	EXPECT_EQ(Walk(fLoop.Path()), (std::vector<Visited>{
		{-1, 0, 0, 3 * 1024 * 1024 * kMiB, true, "-", "-"},
		{1, 1, 256 * kLargeSector, 1024 * kLargeSector, false, "-", "Linux"},
		{1, 2, kFar * kLargeSector, 1024 * kLargeSector, false, "-", "Linux"},
	}));
}
