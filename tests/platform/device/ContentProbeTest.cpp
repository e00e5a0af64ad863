#include "DeviceTestSupport.h"
#include "DiskImage.h"
#include "RunTool.h"
#include "TempDirectory.h"

#include <DiskDeviceTypes.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

const off_t kMiB = 1024 * 1024;
const off_t kSector = 512;

// Volumes that only tools working on a file of their own make: each is
// built in a scratch file of the temporary directory, then copied into the
// image.
class ContentTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fTemp.IsValid()); }

	testing::AssertionResult Scratch(const std::string& name, off_t size)
	{
		int fd = open(fTemp.Join(name).c_str(),
			O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
		if (fd < 0)
			return testing::AssertionFailure() << "cannot create " << name;
		bool sized = ftruncate(fd, size) == 0;
		close(fd);
		if (!sized)
			return testing::AssertionFailure() << "cannot size " << name;
		return testing::AssertionSuccess();
	}

	testing::AssertionResult Swap(DiskImage& image, off_t offset,
		const char* label)
	{
		testing::AssertionResult made = Scratch("swap", 1 * kMiB);
		if (made)
			made = RunTool({"mkswap", "-L", label, fTemp.Join("swap")});
		return made ? image.CopyFileIn(fTemp.Join("swap"), offset) : made;
	}

	testing::AssertionResult Minix(DiskImage& image, off_t offset)
	{
		testing::AssertionResult made = Scratch("minix", 1 * kMiB);
		if (made)
			made = RunTool({"mkfs.minix", fTemp.Join("minix")});
		return made ? image.CopyFileIn(fTemp.Join("minix"), offset) : made;
	}

	testing::AssertionResult Cramfs(DiskImage& image, off_t offset,
		const char* label)
	{
		std::string tree = fTemp.Join("tree");
		if (mkdir(tree.c_str(), 0700) != 0 && errno != EEXIST)
			return testing::AssertionFailure() << "cannot make " << tree;
		std::string volume = fTemp.Join("cramfs");
		testing::AssertionResult made
			= RunTool({"mkfs.cramfs", "-n", label, tree, volume});
		return made ? image.CopyFileIn(volume, offset) : made;
	}

	// The four labels that `zpool create` writes on a member: two at its
	// start, two at its end, each with the pool's configuration as an XDR
	// name-value list and a ring of uberblocks.
	testing::AssertionResult ZfsMember(DiskImage& image, off_t offset,
		off_t size, const char* pool)
	{
		const size_t kLabel = 256 * 1024;
		const size_t kConfiguration = 16 * 1024;
		const size_t kUberblocks = 128 * 1024;
		const size_t kUberblock = 1024;
		std::vector<uint8_t> label(kLabel, 0);
		std::vector<uint8_t> list = {1, 1, 0, 0};	// XDR, little-endian host
		auto word = [&list](uint32_t value) {
			for (int shift = 24; shift >= 0; shift -= 8)
				list.push_back((uint8_t)(value >> shift));
		};
		auto text = [&list, &word](const std::string& value) {
			word((uint32_t)value.size());
			list.insert(list.end(), value.begin(), value.end());
			list.resize(list.size() + (4 - value.size() % 4) % 4, 0);
		};
		auto pair = [&list, &word, &text](const std::string& name,
				uint32_t type, const std::function<void()>& value) {
			size_t start = list.size();
			word(0);
			word(0);
			text(name);
			word(type);
			word(1);
			value();
			uint32_t length = (uint32_t)(list.size() - start);
			for (int i = 0; i < 8; i++)
				list[start + i] = (uint8_t)(length >> (24 - 8 * (i % 4)));
		};
		const uint32_t kUint64 = 8, kString = 9;
		word(0);	// version
		word(1);	// unique names
		pair("version", kUint64, [&word] { word(0); word(5000); });
		pair("name", kString, [&text, pool] { text(pool); });
		pair("pool_guid", kUint64, [&word] { word(0x12345678); word(0x9abcdef0); });
		word(0);
		word(0);
		std::copy(list.begin(), list.end(), label.begin() + kConfiguration);
		for (size_t slot = kUberblocks; slot < kLabel; slot += kUberblock) {
			const uint8_t kMagic[] = {0x0c, 0xb1, 0xba, 0x00};
			std::copy(kMagic, kMagic + sizeof(kMagic), label.begin() + slot);
		}
		for (off_t at : {offset, offset + (off_t)kLabel,
				offset + size - 2 * (off_t)kLabel, offset + size - (off_t)kLabel}) {
			testing::AssertionResult written = image.Write(at, label.data(),
				label.size());
			if (!written)
				return written;
		}
		return testing::AssertionSuccess();
	}

	// The volume descriptors of an ISO 9660 image, the primary one and the
	// set's terminator, where a disc once copied onto the partition left
	// them: 32 KiB in, a place that a small FAT volume's format leaves alone.
	testing::AssertionResult IsoDescriptors(DiskImage& image, off_t offset,
		const char* volume)
	{
		const size_t kDescriptor = 2048;
		std::vector<uint8_t> descriptors(2 * kDescriptor, 0);
		for (size_t at : {(size_t)0, kDescriptor}) {
			descriptors[at] = at == 0 ? 1 : 255;
			std::copy_n("CD001", 5, descriptors.begin() + at + 1);
			descriptors[at + 6] = 1;
		}
		std::fill_n(descriptors.begin() + 40, 32, ' ');
		std::copy_n(volume, strlen(volume), descriptors.begin() + 40);
		return image.Write(offset + 32 * 1024, descriptors.data(), descriptors.size());
	}

	DiskImage Image(const char* name) { return DiskImage(fTemp.Join(name)); }

	TempDirectory fTemp{"tessivar-content"};
};

}	// namespace


// One probe serves every partition in turn: what it found on one must not
// stay for the next, and what it leaves out on the first it leaves out on
// all. File systems beyond the usual ones still give their name and label.
TEST_F(ContentTest, EveryPartitionIsProbedOnItsOwn)
{
	DiskImage image = Image("mixed.img");
	ASSERT_TRUE(image.Create(16 * kMiB));
	ASSERT_TRUE(image.Partition("label: dos\n"
		"start=2048, size=4096, type=c\n"
		"start=6144, size=4096, type=83\n"
		"start=10240, size=20480, type=5\n"
		"start=12288, size=4096, type=83\n"
		"start=18432, size=4096, type=83\n"
		"start=24576, size=4096, type=83\n"));
	ASSERT_TRUE(image.FormatFat(2048 * kSector, 2 * kMiB, "FIRST"));
	ASSERT_TRUE(Swap(image, 6144 * kSector, "SWAPPY"));
	ASSERT_TRUE(Cramfs(image, 12288 * kSector, "PACKED"));
	ASSERT_TRUE(Minix(image, 18432 * kSector));

	status_t status;
	EXPECT_EQ(Walk(image.Path(), &status), (std::vector<Visited>{
		{-1, 0, 0, 16 * kMiB, true, "-", "-"},
		{1, 1, 2048 * kSector, 2 * kMiB, false, "FIRST", kPartitionTypeFAT12},
		// Swap is no volume: the map's entry says what the partition is.
		{1, 2, 6144 * kSector, 2 * kMiB, false, "-", "Linux"},
		{1, 3, 10240 * kSector, 10 * kMiB, true, "-", "Extended"},
		{2, 5, 12288 * kSector, 2 * kMiB, false, "PACKED",
			"cramfs File System"},
		{2, 6, 18432 * kSector, 2 * kMiB, false, "-", "minix File System"},
		{2, 7, 24576 * kSector, 2 * kMiB, false, "-", "Linux"},
	}));
	EXPECT_EQ(status, B_OK);
}


// Without a map the whole device is one volume of any kind, swap and other
// content that is not a file system included.
TEST_F(ContentTest, DeviceWithoutAMapShowsWhateverLiesOnIt)
{
	const struct {
		const char* what;
		const char* label;
		const char* type;
		bool fileSystem;
	} kCases[] = {
		{"swap", "SWAPPY", "swap", false},
		{"cramfs", "PACKED", "cramfs File System", true},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		TempDirectory temp("tessivar-content");
		DiskImage image(temp.Join("whole.img"));
		ASSERT_TRUE(image.Create(4 * kMiB));
		if (c.fileSystem) {
			ASSERT_TRUE(Cramfs(image, 0, c.label));
		} else {
			ASSERT_TRUE(Swap(image, 0, c.label));
		}

		BDiskDevice device;
		ASSERT_EQ(device.SetTo(image.CPath()), B_OK);
		EXPECT_FALSE(device.ContainsPartitioningSystem());
		EXPECT_EQ(device.CountChildren(), 0);
		EXPECT_EQ(OrDash(device.ContentName()), c.label);
		EXPECT_EQ(OrDash(device.Type()), c.type);
		EXPECT_EQ(device.ContainsFileSystem(), c.fileSystem);
	}
}


// A ZFS member is looked for only where no other file system was found, and
// libblkid looks for none on a partition under 64 MiB. One FAT volume here
// lies over the labels of a pool that was there before: mkfs.vfat leaves
// the two at the end, and the volume is what the partition holds now.
TEST_F(ContentTest, AZfsMemberIsFoundWhereNothingElseIs)
{
	const off_t kLarge = 80 * kMiB;
	DiskImage image = Image("pools.img");
	ASSERT_TRUE(image.Create(2 * kMiB + 3 * kLarge));
	ASSERT_TRUE(image.Partition("label: dos\n"
		"start=4096, size=163840, type=bf\n"
		"start=167936, size=163840, type=c\n"
		"start=331776, size=163840, type=83\n"));
	ASSERT_TRUE(ZfsMember(image, 4096 * kSector, kLarge, "tank"));
	ASSERT_TRUE(ZfsMember(image, 167936 * kSector, kLarge, "old"));
	ASSERT_TRUE(image.FormatFat(167936 * kSector, kLarge, "REUSED", 32));

	EXPECT_EQ(Walk(image.Path()), (std::vector<Visited>{
		{-1, 0, 0, 2 * kMiB + 3 * kLarge, true, "-", "-"},
		{1, 1, 4096 * kSector, kLarge, false, "tank", "zfs_member File System"},
		{1, 2, 167936 * kSector, kLarge, false, "REUSED", kPartitionTypeFAT32},
		{1, 3, 331776 * kSector, kLarge, false, "-", "Linux"},
	}));
}


// The usual file systems are looked for first, among themselves, and the
// rest only where none of them was found. One that lies over the remains of
// a rarer one is what the partition holds; two of the usual ones on one
// partition still leave it unknown, since which is live cannot be told.
// Partitions of 4 MiB: libblkid takes the first answer on anything smaller
// than a floppy, without looking for a second.
TEST_F(ContentTest, TheUsualFileSystemsAreLookedForFirst)
{
	DiskImage image = Image("remains.img");
	ASSERT_TRUE(image.Create(16 * kMiB));
	ASSERT_TRUE(image.Partition("label: dos\n"
		"start=2048, size=8192, type=1\n"
		"start=10240, size=8192, type=83\n"
		"start=18432, size=8192, type=83\n"));
	const off_t kSize = 4 * kMiB;
	ASSERT_TRUE(image.FormatFat(2048 * kSector, kSize, "COMMON", 12));
	ASSERT_TRUE(IsoDescriptors(image, 2048 * kSector, "OLDDISC"));
	ASSERT_TRUE(IsoDescriptors(image, 10240 * kSector, "ONLYDISC"));
	// mkfs.ext4 wipes the FAT volume it finds; its boot sector comes back.
	ASSERT_TRUE(image.FormatFat(18432 * kSector, kSize, "OLDFAT", 12));
	std::vector<uint8_t> bootSector = image.ReadBytes(18432 * kSector, kSector);
	ASSERT_EQ(bootSector.size(), (size_t)kSector);
	ASSERT_TRUE(image.FormatExt4(18432 * kSector, kSize, "NEWEXT"));
	ASSERT_TRUE(image.Write(18432 * kSector, bootSector.data(), bootSector.size()));

	status_t status;
	EXPECT_EQ(Walk(image.Path(), &status), (std::vector<Visited>{
		{-1, 0, 0, 16 * kMiB, true, "-", "-"},
		{1, 1, 2048 * kSector, kSize, false, "COMMON", kPartitionTypeFAT12},
		{1, 2, 10240 * kSector, kSize, false, "ONLYDISC", kPartitionTypeISO9660},
		{1, 3, 18432 * kSector, kSize, false, "-", "Linux"},
	}));
	EXPECT_EQ(status, B_OK);
}


// A disk of many partitions is probed by several probers side by side, the
// helpers starting while the extended partition's chain is still walked:
// every partition still gets its own volume, whichever prober read it, and
// the walk keeps the disk's order. 130 partitions make four probers.
TEST_F(ContentTest, ManyPartitionsEachGetTheirOwnVolume)
{
	const int kPartitions = 130;
	const uint32_t kSlot = 2 * kMiB / kSector;
	const uint32_t kVolume = kMiB / kSector;
	DiskImage image = Image("many.img");
	ASSERT_TRUE(image.Create((off_t)kSlot * kSector * (kPartitions + 1)));
	// Three primary partitions, then an extended one whose chain holds the
	// rest, one EBR in the first half of each slot.
	for (int i = 0; i < 3; i++)
		ASSERT_TRUE(image.WritePartitionEntry(0, i, 0x01, (i + 1) * kSlot, kVolume));
	const uint32_t kExtended = 4 * kSlot - kVolume;
	ASSERT_TRUE(image.WritePartitionEntry(0, 3, 0x05, kExtended,
		(kPartitions - 2) * kSlot - kExtended));
	std::vector<std::pair<uint32_t, uint32_t>> logicals;
	for (int i = 3; i < kPartitions; i++)
		logicals.push_back({(i + 1) * kSlot, kVolume});
	ASSERT_TRUE(image.WriteLogicalChain(kExtended, kVolume, logicals, 0x01));

	status_t status;
	std::vector<Visited> walked = Walk(image.Path(), &status);
	ASSERT_EQ(status, B_OK);
	ASSERT_EQ(walked.size(), (size_t)kPartitions + 2);
	for (const Visited& visit : walked) {
		if (visit.level < 0 || visit.container)
			continue;
		char label[12];
		snprintf(label, sizeof(label), "P%03d", (int)visit.index);
		ASSERT_TRUE(image.FormatFat(visit.offset, visit.size, label, 12));
	}
	walked = Walk(image.Path(), &status);
	EXPECT_EQ(status, B_OK);
	ASSERT_EQ(walked.size(), (size_t)kPartitions + 2);
	off_t previous = -1;
	for (const Visited& visit : walked) {
		if (visit.level < 0 || visit.container)
			continue;
		SCOPED_TRACE(visit.index);
		char label[12];
		snprintf(label, sizeof(label), "P%03d", (int)visit.index);
		EXPECT_EQ(visit.contentName, label);
		EXPECT_EQ(visit.type, kPartitionTypeFAT12);
		EXPECT_GT(visit.offset, previous);
		previous = visit.offset;
	}
}
