/*
 * Builds small disk images with real tools or hand-written partition entries, then compares what
 * BDiskDevice reports with literal expectations. Walk and RecordingVisitor flatten the partition
 * tree into Visited rows, so one comparison covers level, number, offset, size, names and types,
 * with the device itself as the first row at level -1. One fixture shares a single MBR image that
 * is built once and has to stay unchanged; the other gives each test a directory of its own for
 * images that are odd, damaged or unreadable.
 */
#include "DeviceTestSupport.h"
#include "DiskImage.h"
#include "RunTool.h"
#include "ScopedUnprivileged.h"
#include "TempDirectory.h"

#include <DiskDeviceTypes.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const off_t kMiB = 1024 * 1024;
const off_t kSector = 512;

// An MBR disk with every kind of entry, built once for all tests:
//   1  FAT16 "BOOT"        sectors  2048 + 32768
//   2  NTFS "WINDOWS"      sectors 34816 + 16384
//   3  extended            sectors 51200 + 61440
//      5  ext4 "linux"     sectors 53248 +  8192
//      6  nothing on it    sectors 63488 +  8192
//   4  FAT12, no label     sectors 114688 + 8192
// Primary 4 comes after the extended one in the table and so after its
// logical partitions in the walk.
class MbrDiskTest : public testing::Test {
protected:
	// The && chain stops at the first step that fails and leaves sReady false, which SetUp() turns
	// into a failure of each test. The four primary entries come first in the script, so the last
	// two become logicals 5 and 6; both lie inside the extended range, sectors 51200 to 112639.
	// The offsets given to the Format calls repeat the script's start sectors and must change with
	// them.
	static void SetUpTestSuite()
	{
		sTemp = new TempDirectory("tessivar-device");
		sImage = new DiskImage(sTemp->Join("mbr.img"));
		sReady = sTemp->IsValid() && sImage->Create(64 * kMiB)
			&& sImage->Partition("label: dos\n"
				"start=2048, size=32768, type=6\n"
				"start=34816, size=16384, type=7\n"
				"start=51200, size=61440, type=5\n"
				"start=114688, size=8192, type=c\n"
				"start=53248, size=8192, type=83\n"
				"start=63488, size=8192, type=83\n")
			&& sImage->FormatFat(2048 * kSector, 16 * kMiB, "BOOT", 16)
			&& sImage->FormatNtfs(34816 * kSector, 8 * kMiB, "WINDOWS")
			&& sImage->FormatExt4(53248 * kSector, 4 * kMiB, "linux")
			&& sImage->FormatFat(114688 * kSector, 4 * kMiB, nullptr);
	}

	static void TearDownTestSuite()
	{
		delete sImage;
		delete sTemp;
		sImage = nullptr;
		sTemp = nullptr;
	}

	void SetUp() override
	{
		// A fatal failure in SetUp() makes gtest skip the test body, so no test reads a half-built
		// image.
		if (!sReady)
			GTEST_FAIL() << "the test image could not be built";
	}

	// The rows follow the walk, not the partition numbers: 5 and 6 come between 3 and 4. Sizes are
	// the script's sectors times 512, so 61440 sectors are 30 MiB. A dash stands for a missing
	// name or type. Entry 4 is recorded as type c in the map but holds FAT12, and the content
	// wins; entry 6 holds nothing, so the map's "Linux" is shown.
	static std::vector<Visited> Expected()
	{
		return {
			{-1, 0, 0, 64 * kMiB, true, "-", "-"},
			{1, 1, 2048 * kSector, 16 * kMiB, false, "BOOT",
				kPartitionTypeFAT16},
			{1, 2, 34816 * kSector, 8 * kMiB, false, "WINDOWS",
				kPartitionTypeNTFS},
			{1, 3, 51200 * kSector, 30 * kMiB, true, "-", "Extended"},
			{2, 5, 53248 * kSector, 4 * kMiB, false, "linux",
				kPartitionTypeEXT4},
			{2, 6, 63488 * kSector, 4 * kMiB, false, "-", "Linux"},
			{1, 4, 114688 * kSector, 4 * kMiB, false, "-",
				kPartitionTypeFAT12},
		};
	}

	// Shared by every test of this fixture, so a test that changes the image or its mode has to
	// put it back before it ends.
	static TempDirectory* sTemp;
	static DiskImage* sImage;
	static bool sReady;
};

TempDirectory* MbrDiskTest::sTemp = nullptr;
DiskImage* MbrDiskTest::sImage = nullptr;
bool MbrDiskTest::sReady = false;

}	// namespace


TEST_F(MbrDiskTest, WalkGoesThroughPrimariesContainersAndLogicalsInDiskOrder)
{
	status_t status;
	EXPECT_EQ(Walk(sImage->Path(), &status), Expected());
	EXPECT_EQ(status, B_OK);
}


TEST_F(MbrDiskTest, DeviceTellsItsMapSizeAndSectors)
{
	BDiskDevice device;
	ASSERT_EQ(device.SetTo(sImage->CPath()), B_OK);
	EXPECT_EQ(device.InitCheck(), B_OK);
	EXPECT_TRUE(device.IsFile());
	EXPECT_TRUE(device.ContainsPartitioningSystem());
	EXPECT_STREQ(device.ContentType(), kPartitionTypeIntel);
	EXPECT_EQ(device.Size(), 64 * kMiB);
	EXPECT_EQ(device.BlockSize(), 512u);
	// The device is the root of its own tree and answers itself here, as its partitions do further
	// down.
	EXPECT_EQ(device.Device(), &device);

	BPath path;
	ASSERT_EQ(device.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), sImage->Path());
}


TEST_F(MbrDiskTest, ImagePartitionsAreNamedByImageAndNumber)
{
	BDiskDevice device;
	ASSERT_EQ(device.SetTo(sImage->CPath()), B_OK);
	RecordingVisitor visitor;
	device.VisitEachDescendant(&visitor);
	const std::string image = sImage->Path();
	// The number after the colon is the partition's number in the map, not its place in the walk,
	// which is why ":4" comes last. The device is visited first under the plain image path.
	EXPECT_EQ(visitor.fPaths, (std::vector<std::string>{image, image + ":1",
		image + ":2", image + ":3", image + ":5", image + ":6",
		image + ":4"}));
}


TEST_F(MbrDiskTest, TreeLinksChildrenToTheirContainers)
{
	BDiskDevice device;
	ASSERT_EQ(device.SetTo(sImage->CPath()), B_OK);
	ASSERT_EQ(device.CountChildren(), 4);
	// ChildAt() takes a position from zero and not a partition number: position 2 holds partition
	// 3. The logical partitions are not among the device's four children but hang below this one.
	BPartition* extended = device.ChildAt(2);
	ASSERT_NE(extended, nullptr);
	EXPECT_STREQ(extended->ContentType(), kPartitionTypeIntelExtended);
	EXPECT_FALSE(extended->ContainsFileSystem());
	ASSERT_EQ(extended->CountChildren(), 2);
	BPartition* logical = extended->ChildAt(0);
	EXPECT_EQ(logical->Parent(), extended);
	EXPECT_EQ(logical->Device(), &device);
	EXPECT_EQ(logical->BlockSize(), 512u);
	EXPECT_TRUE(logical->ContainsFileSystem());
	EXPECT_STREQ(logical->ContentType(), kPartitionTypeEXT4);
	// Positions run from 0 to 3 here; one past the end and a negative one both give null.
	EXPECT_EQ(device.ChildAt(4), nullptr);
	EXPECT_EQ(device.ChildAt(-1), nullptr);
	EXPECT_EQ(extended->Parent(), &device);
}


TEST_F(MbrDiskTest, WalkStopsWhereTheVisitorSays)
{
	BDiskDevice device;
	ASSERT_EQ(device.SetTo(sImage->CPath()), B_OK);
	RecordingVisitor visitor;
	// Visits are counted from zero and include the device: device, 1, 2, 3, then 5. Visit 4 is
	// therefore partition 5, and five visits have been recorded when the walk stops.
	visitor.fStopAt = 4;
	BPartition* stop = device.VisitEachDescendant(&visitor);
	ASSERT_EQ(visitor.fVisits.size(), 5u);
	ASSERT_NE(stop, nullptr);
	EXPECT_EQ(stop->Index(), 5);

	// Walking below a partition counts levels from the device all the same.
	RecordingVisitor below;
	// The walk includes the partition it starts from, and null means that no visitor asked to
	// stop.
	EXPECT_EQ(device.ChildAt(2)->VisitEachDescendant(&below), nullptr);
	std::vector<Visited> expected = Expected();
	// Rows 3 to 5 of the full walk are the extended partition and its two logicals, with levels 1,
	// 2 and 2 as before.
	EXPECT_EQ(below.fVisits,
		std::vector<Visited>(expected.begin() + 3, expected.begin() + 6));
	EXPECT_EQ(device.VisitEachDescendant(NULL), nullptr);
}


TEST_F(MbrDiskTest, ReusedDeviceForgetsTheDiskBefore)
{
	TempDirectory temp;
	DiskImage blank(temp.Join("blank.img"));
	ASSERT_TRUE(blank.Create(4 * kMiB));

	BDiskDevice device;
	ASSERT_EQ(device.SetTo(sImage->CPath()), B_OK);
	// There is no Unset() in between: SetTo() itself has to drop the children, the content type
	// and the size of the disk before.
	ASSERT_EQ(device.SetTo(blank.CPath()), B_OK);
	EXPECT_EQ(device.CountChildren(), 0);
	EXPECT_FALSE(device.ContainsPartitioningSystem());
	EXPECT_EQ(device.ContentType(), nullptr);
	EXPECT_EQ(device.Size(), 4 * kMiB);

	device.Unset();
	EXPECT_EQ(device.InitCheck(), B_NO_INIT);
	BPath path;
	// After Unset() the path is gone too, whereas a SetTo() that failed keeps it, as the test of
	// unreadable paths expects.
	EXPECT_EQ(device.GetPath(&path), B_NO_INIT);
}


TEST_F(MbrDiskTest, ImageIsOnlyRead)
{
	std::vector<uint8_t> before = sImage->ReadBytes(0, 64 * 1024);
	// Without write permission an ordinary user's open for writing fails, so SetTo() must do with
	// reading. Root is not bound by the mode, and there the comparison of the first 64 KiB has to
	// show a write.
	ASSERT_EQ(chmod(sImage->CPath(), 0444), 0);
	BDiskDevice device;
	// An EXPECT and not an ASSERT, so that the mode is restored for the other tests of the shared
	// image even when this fails.
	EXPECT_EQ(device.SetTo(sImage->CPath()), B_OK);
	ASSERT_EQ(chmod(sImage->CPath(), 0644), 0);
	EXPECT_EQ(sImage->ReadBytes(0, 64 * 1024), before);
}


namespace {

// gtest makes a new fixture object for each test, so every test starts with a new temporary
// directory. Within one test the same name gives the same path, and the looped tests build each
// case over the last.
class ImageTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fTemp.IsValid()); }

	DiskImage Image(const char* name) { return DiskImage(fTemp.Join(name)); }

	TempDirectory fTemp{"tessivar-device"};
};

}	// namespace


// A type GUID names a partition as a type byte does, where no file system
// says more; one of no known kind leaves it unnamed.
TEST_F(ImageTest, GuidMapNamesItsPartitionsAndTheirTypes)
{
	DiskImage image = Image("gpt.img");
	ASSERT_TRUE(image.Create(20 * kMiB));
	ASSERT_TRUE(image.Partition("label: gpt\n"
		"start=2048, size=8192, type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B, name=esp\n"
		"start=10240, size=4096, type=0FC63DAF-8483-4772-8E79-3D69D8477DE4\n"
		"start=14336, size=4096, type=00000000-1111-2222-3333-444444444444\n"
		"start=18432, size=2048, type=EBD0A0A2-B9E5-4433-87C0-68B6B72699C7\n"));
	ASSERT_TRUE(image.FormatFat(2048 * kSector, 4 * kMiB, "EFI"));

	BDiskDevice device;
	ASSERT_EQ(device.SetTo(image.CPath()), B_OK);
	EXPECT_TRUE(device.ContainsPartitioningSystem());
	EXPECT_STREQ(device.ContentType(), kPartitionTypeEFI);
	// Offsets are the script's sectors times 512: 10240 is 5 MiB, 14336 is 7 MiB and 18432 is 9
	// MiB. The first partition shows its file system's label and type rather than the map's.
	EXPECT_EQ(Walk(image.Path()), (std::vector<Visited>{
		{-1, 0, 0, 20 * kMiB, true, "-", "-"},
		{1, 1, 1 * kMiB, 4 * kMiB, false, "EFI", kPartitionTypeFAT12},
		{1, 2, 5 * kMiB, 2 * kMiB, false, "-", "Linux filesystem"},
		{1, 3, 7 * kMiB, 2 * kMiB, false, "-", "-"},
		{1, 4, 9 * kMiB, 1 * kMiB, false, "-", "Microsoft basic data"},
	}));
	ASSERT_EQ(device.CountChildren(), 4);
	// Name() is the name recorded in the map, "esp", while the walk above shows the volume label
	// "EFI". An entry that records no name gives null, not an empty string.
	EXPECT_STREQ(device.ChildAt(0)->Name(), "esp");
	EXPECT_EQ(device.ChildAt(1)->Name(), nullptr);
}


TEST_F(ImageTest, WholeDiskContentWithoutAMap)
{
	const struct {
		const char* what;
		const char* label;
		std::vector<Visited> expected;
	} kCases[] = {
		{"labelled FAT", "FLOPPY",
			{{-1, 0, 0, 8 * kMiB, false, "FLOPPY", kPartitionTypeFAT12}}},
		{"FAT without label", nullptr,
			{{-1, 0, 0, 8 * kMiB, false, "-", kPartitionTypeFAT12}}},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		DiskImage image = Image("floppy.img");
		ASSERT_TRUE(image.Create(8 * kMiB));
		// The file system starts at byte 0, where a map would otherwise be. The device then has
		// content of its own, is no container, and is the one row of the walk.
		ASSERT_TRUE(image.FormatFat(0, 8 * kMiB, c.label));
		EXPECT_EQ(Walk(image.Path()), c.expected);
		BDiskDevice device;
		ASSERT_EQ(device.SetTo(image.CPath()), B_OK);
		EXPECT_STREQ(device.ContentType(), kPartitionTypeFAT12);
		EXPECT_TRUE(device.ContainsFileSystem());
	}
}


TEST_F(ImageTest, ImagesWithNothingToFindAreNoFailure)
{
	const struct {
		const char* what;
		uint64_t size;
		const char* script;
		// Whether a map is expected. A map without entries still counts as a partitioning system,
		// though it has no children, which tells it apart from a disk of zeros.
		bool map;
	} kCases[] = {
		{"zeros", 4 * kMiB, nullptr, false},
		{"empty file", 0, nullptr, false},
		{"less than a sector", 100, nullptr, false},
		{"map without entries", 4 * kMiB, "label: dos\n", true},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		DiskImage image = Image("nothing.img");
		ASSERT_TRUE(image.Create(c.size));
		if (c.script != nullptr) {
			ASSERT_TRUE(image.Partition(c.script));
		}
		BDiskDevice device;
		EXPECT_EQ(device.SetTo(image.CPath()), B_OK);
		// The size is the file's length in bytes and is not rounded to sectors: 100 stays 100.
		EXPECT_EQ(device.Size(), (off_t)c.size);
		EXPECT_EQ(device.CountChildren(), 0);
		EXPECT_EQ(device.ContainsPartitioningSystem(), c.map);
		EXPECT_EQ(device.ContentName(), nullptr);
	}
}


TEST_F(ImageTest, TypeIsTheFileSystemElseWhatTheMapRecords)
{
	// Sector 2048 is byte 1048576. The same start is written three times below, as start=2048 in
	// the map, as --offset=2048 in sectors for mkfs.vfat and as offset=1048576 in bytes for
	// mke2fs, so all have to change together.
	const off_t kStart = 2048 * kSector;
	const off_t kSize = 40 * kMiB;
	const struct {
		const char* what;
		const char* typeByte;
		std::vector<std::string> format;
		const char* label;
		// What is found on the partition, or null when it is left unformatted. The field after it
		// is the answer of Type(), which falls back to the map's word: an empty entry of type 82
		// has no content type but is "Linux swap".
		const char* contentType;
		const char* type;
	} kCases[] = {
		{"FAT32", "c", {"mkfs.vfat", "-F", "32", "-n", "BIG",
			"--offset=2048"}, "BIG", kPartitionTypeFAT32, kPartitionTypeFAT32},
		{"ext2 in a swap entry", "82", {"mkfs.ext2", "-q", "-F", "-L", "old",
			"-E", "offset=1048576"}, "old", kPartitionTypeEXT2,
			kPartitionTypeEXT2},
		{"empty swap entry", "82", {}, nullptr, nullptr, "Linux swap"},
		{"empty entry of no known kind", "99", {}, nullptr, nullptr, nullptr},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		DiskImage image = Image("kind.img");
		ASSERT_TRUE(image.Create(kStart + kSize));
		// No size is given, so the partition takes the rest of the image, which was made kStart
		// longer than the file system needs.
		ASSERT_TRUE(image.Partition(std::string("label: dos\nstart=2048, type=")
			+ c.typeByte + "\n"));
		if (!c.format.empty()) {
			std::vector<std::string> argv = c.format;
			// Both tools take the image first and then the size, here 40960 KiB, so the order of
			// these two arguments matters.
			argv.push_back(image.Path());
			// Both count KiB; only mke2fs needs to be told so.
			argv.push_back(std::to_string(kSize / 1024)
				+ (argv[0] == "mkfs.vfat" ? "" : "k"));
			ASSERT_TRUE(RunTool(argv));
		}
		BDiskDevice device;
		ASSERT_EQ(device.SetTo(image.CPath()), B_OK);
		ASSERT_EQ(device.CountChildren(), 1);
		BPartition* partition = device.ChildAt(0);
		// OrDash() turns null into a dash, so a missing string can be compared like any other.
		EXPECT_EQ(OrDash(partition->ContentName()), OrDash(c.label));
		EXPECT_EQ(OrDash(partition->ContentType()), OrDash(c.contentType));
		EXPECT_EQ(OrDash(partition->Type()), OrDash(c.type));
		EXPECT_EQ(partition->ContainsFileSystem(), c.contentType != nullptr);
	}
}


// Tables no partitioning tool writes: the walk must end, and tell what the
// entries say so that the caller can judge them.
TEST_F(ImageTest, CorruptExtendedChainsEndAndShowTheirEntries)
{
	DiskImage looping = Image("looping.img");
	ASSERT_TRUE(looping.Create(64 * kMiB));
	// The extended boot record at sector 2048 names itself as the next one.
	ASSERT_TRUE(looping.WritePartitionEntry(0, 0, 0x05, 2048, 100000));
	// The start counts from the record that holds the entry: 2048 + 1 gives sector 2049.
	ASSERT_TRUE(looping.WritePartitionEntry(2048, 0, 0x83, 1, 10));
	// A link counts from the start of the extended partition, so 0 leads back to sector 2048. The
	// walk has to notice this and list logical 5 once.
	ASSERT_TRUE(looping.WritePartitionEntry(2048, 1, 0x05, 0, 100000));
	EXPECT_EQ(Walk(looping.Path()), (std::vector<Visited>{
		{-1, 0, 0, 64 * kMiB, true, "-", "-"},
		{1, 1, 2048 * kSector, 100000 * kSector, true, "-", "Extended"},
		{2, 5, 2049 * kSector, 10 * kSector, false, "-", "Linux"},
	}));

	DiskImage outside = Image("outside.img");
	ASSERT_TRUE(outside.Create(1 * kMiB));
	// The image has 2048 sectors, so this entry starts far outside it, and the next one starts
	// inside but runs over the end. Both are expected with the numbers of the table, neither
	// clipped nor dropped.
	ASSERT_TRUE(outside.WritePartitionEntry(0, 0, 0x83, 4000000000u, 100));
	ASSERT_TRUE(outside.WritePartitionEntry(0, 1, 0x0c, 100, 100000));
	EXPECT_EQ(Walk(outside.Path()), (std::vector<Visited>{
		{-1, 0, 0, 1 * kMiB, true, "-", "-"},
		{1, 1, 4000000000 * kSector, 100 * kSector, false, "-", "Linux"},
		{1, 2, 100 * kSector, 100000 * kSector, false, "-",
			"W95 FAT32 (LBA)"},
	}));
}


// A chain's links count from the extended partition's start and its entries
// from their own record, each in 32 bits, so a logical partition on a disk
// over 2 TiB can start past sector 2^32. The image is sparse: only its map
// sectors and a FAT volume take room.
TEST_F(ImageTest, ALogicalPartitionPastSector2To32KeepsItsStart)
{
	const uint64_t kPast = 1ull << 32;
	const uint32_t kSecondRecord = 0xFFFFF000u;		// from the extended start
	DiskImage image = Image("huge.img");
	// The extended partition ends before sector 2^32 + 2047, and the image is one sector longer.
	// That leaves 2047 sectors from 2^32 on, which is why the last logical partition has that odd
	// size.
	ASSERT_TRUE(image.Create((2048 + 0xFFFFFFFFull + 1) * kSector));
	ASSERT_TRUE(image.WritePartitionEntry(0, 0, 0x0f, 2048, 0xFFFFFFFFu));
	ASSERT_TRUE(image.WritePartitionEntry(2048, 0, 0x83, 2048, 2048));
	ASSERT_TRUE(image.WritePartitionEntry(2048, 1, 0x05, kSecondRecord, 4096));
	uint64_t second = 2048 + (uint64_t)kSecondRecord;
	// 2048 + 0xFFFFF000 is 2^32 - 2048, so an entry 2048 sectors after that record starts at
	// exactly 2^32. Kept in 32 bits, that start would wrap to 0.
	ASSERT_EQ(second + 2048, kPast);
	ASSERT_TRUE(image.WritePartitionEntry(second, 0, 0x0c, 2048, 2047));
	ASSERT_TRUE(image.FormatFat(kPast * kSector, 2047 * kSector, "FAR", 12));

	status_t status;
	EXPECT_EQ(Walk(image.Path(), &status), (std::vector<Visited>{
		{-1, 0, 0, (off_t)((2048 + 0xFFFFFFFFull + 1) * kSector), true, "-", "-"},
		{1, 1, 2048 * kSector, (off_t)(0xFFFFFFFFull * kSector), true, "-",
			"W95 Extended (LBA)"},
		{2, 5, 4096 * kSector, 2048 * kSector, false, "-", "Linux"},
		{2, 6, (off_t)(kPast * kSector), 2047 * kSector, false, "FAR",
			"FAT12 File System"},
	}));
	EXPECT_EQ(status, B_OK);
}


TEST_F(ImageTest, MoreLogicalPartitionsThanAnyoneMakesAreABadTable)
{
	const uint32_t kLogicals = 1200;
	// Each step holds the record, two sectors of partition and a spare one. The chain ends at
	// sector 2048 + 1200 * 4 = 6848, well within the 16384 sectors of the image, so nothing but
	// the number of partitions is wrong with this table.
	const uint32_t kStep = 4;
	DiskImage image = Image("many.img");
	ASSERT_TRUE(image.Create(8 * kMiB));
	ASSERT_TRUE(image.WritePartitionEntry(0, 0, 0x05, 2048, kLogicals * kStep));
	for (uint32_t k = 0; k < kLogicals; k++) {
		uint64_t record = 2048 + k * kStep;
		ASSERT_TRUE(image.WritePartitionEntry(record, 0, 0x83, 1, 2));
		// The last record gets no link, so the chain ends properly. Links count from the extended
		// start, not from the record: record 1 at sector 2052 points to 8, which is sector 2056.
		if (k + 1 < kLogicals) {
			ASSERT_TRUE(image.WritePartitionEntry(record, 1, 0x05,
				(k + 1) * kStep, kStep));
		}
	}

	status_t status;
	std::vector<Visited> visits = Walk(image.Path(), &status);
	EXPECT_EQ(status, B_BAD_DATA);
	ASSERT_EQ(visits.size(), 1u) << "nothing of such a table is listed";
	// The refused table leaves the device without a map, but the device is still visited and keeps
	// its size.
	EXPECT_FALSE(visits[0].container);
	EXPECT_EQ(visits[0].size, 8 * kMiB);
}


TEST_F(ImageTest, WhatCannotBeReadIsListedWithTheReason)
{
	DiskImage locked = Image("locked.img");
	ASSERT_TRUE(locked.Create(2 * kMiB));
	ASSERT_TRUE(locked.Partition("label: dos\nstart=2048, type=83\n"));
	ASSERT_EQ(chmod(locked.CPath(), 0), 0);
	// A named pipe with no writer would keep an open for reading waiting
	// for good.
	std::string pipe = fTemp.Join("pipe");
	ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

	const struct {
		const char* what;
		std::string path;
		bool unprivileged;
		status_t status;
	} kCases[] = {
		{"unreadable image", locked.Path(), true, B_PERMISSION_DENIED},
		{"missing image", fTemp.Join("missing.img"), false, B_ENTRY_NOT_FOUND},
		{"directory", fTemp.Path(), false, B_IS_A_DIRECTORY},
		{"character device", "/dev/null", false, B_BAD_TYPE},
		{"named pipe", pipe, false, B_BAD_TYPE},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		// Held in an optional so that the rights are given up for SetTo() alone, and just in the
		// case that needs it; the reset() below ends it before the other checks run.
		std::optional<ScopedUnprivileged> unprivileged;
		if (c.unprivileged) {
			unprivileged.emplace();
			if (!unprivileged->IsEffective())
				GTEST_SKIP() << "cannot give up the right to read every file";
		}
		BDiskDevice device;
		EXPECT_EQ(device.SetTo(c.path.c_str()), c.status);
		unprivileged.reset();

		// The failure is remembered, and the path stays known so that a caller can name the disk
		// that could not be read. What would come from the content is empty.
		EXPECT_EQ(device.InitCheck(), c.status);
		BPath path;
		ASSERT_EQ(device.GetPath(&path), B_OK);
		EXPECT_EQ(std::string(path.Path()), c.path);
		EXPECT_EQ(device.CountChildren(), 0);
		EXPECT_FALSE(device.ContainsPartitioningSystem());
		EXPECT_EQ(device.ContentType(), nullptr);
	}
}
