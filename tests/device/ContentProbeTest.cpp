#include "DeviceTestSupport.h"
#include "DiskImage.h"
#include "RunTool.h"
#include "TempDirectory.h"

#include <DiskDeviceTypes.h>

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
