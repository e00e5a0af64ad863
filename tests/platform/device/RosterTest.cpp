/*
 * Checks how BDiskDeviceRoster turns a list of named disks into devices: which ones, in what
 * order, and what happens at the end of the list or when a disk cannot be read. ScopedDisks or the
 * TESSIVAR_DISKS variable sets the list, which has to be in place before a roster is made because
 * the roster takes it then. The images differ in size and number of partitions, so each result can
 * be traced to its disk.
 */
#include "DeviceTestSupport.h"
#include "DiskImage.h"
#include "ScopedDisks.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"

#include <DiskDeviceList.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const off_t kMiB = 1024 * 1024;

// Three images that tell themselves apart by size and map.
class RosterTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		ASSERT_TRUE(fA.Create(2 * kMiB));
		ASSERT_TRUE(fA.Partition("label: dos\nstart=2048, type=c\n"));
		ASSERT_TRUE(fB.Create(3 * kMiB));
		ASSERT_TRUE(fC.Create(4 * kMiB));
		ASSERT_TRUE(fC.Partition("label: gpt\nstart=2048, size=2048\n"
			"start=4096, size=2048\n"));
	}

	static std::vector<std::string> Paths(const std::vector<ListedDevice>& l)
	{
		std::vector<std::string> paths;
		for (const ListedDevice& device : l)
			paths.push_back(device.path);
		return paths;
	}

	// Declared before the images, because members are initialised in this order and the images'
	// paths are joined from it.
	TempDirectory fTemp{"tessivar-roster"};
	DiskImage fA{fTemp.Join("a.img")};
	DiskImage fB{fTemp.Join("b.img")};
	DiskImage fC{fTemp.Join("c.img")};
};

}	// namespace


TEST_F(RosterTest, ListsExactlyTheNamedDisksInTheirOrder)
{
	std::vector<ListedDevice> listed
		= ListDevices({fC.Path(), fA.Path(), fB.Path()});
	ASSERT_EQ(Paths(listed),
		(std::vector<std::string>{fC.Path(), fA.Path(), fB.Path()}));

	// A reused device object shows each disk's own partitions only.
	EXPECT_EQ(listed[0].visits.size(), 3u);
	EXPECT_EQ(listed[1].visits.size(), 2u);
	EXPECT_EQ(listed[2].visits.size(), 1u);
	EXPECT_EQ(listed[0].visits[0].size, 4 * kMiB);
	EXPECT_EQ(listed[2].visits[0].size, 3 * kMiB);
}


TEST_F(RosterTest, DisksThatFailStayInTheirPlace)
{
	std::string missing = fTemp.Join("missing.img");
	std::vector<ListedDevice> listed
		= ListDevices({missing, fA.Path(), fTemp.Path()});
	ASSERT_EQ(Paths(listed),
		(std::vector<std::string>{missing, fA.Path(), fTemp.Path()}));
	// A disk that fails takes its place in the list with its own status, and the disk after it is
	// still read.
	EXPECT_EQ(listed[0].status, B_ENTRY_NOT_FOUND);
	EXPECT_EQ(listed[1].status, B_OK);
	EXPECT_EQ(listed[2].status, B_IS_A_DIRECTORY);
}


TEST_F(RosterTest, EmptyEntriesAndAnEmptyListNameNothing)
{
	const struct {
		const char* list;
		std::vector<std::string> expected;
	} kCases[] = {
		{"", {}},
		{":", {}},
		{"::a.img::", {"a.img"}},
		{"a.img:b.img:", {"a.img", "b.img"}},
		{"/dev/sdz:/x y/z.img", {"/dev/sdz", "/x y/z.img"}},
	};
	for (const auto& c : kCases) {
		// Colons separate the entries and empty ones are dropped, while spaces belong to the path.
		SCOPED_TRACE(c.list);
		EXPECT_EQ(split_disk_list(c.list), c.expected);
	}
	EXPECT_TRUE(split_disk_list(NULL).empty());

	// Set but empty: no disk at all, not the machine's own.
	ScopedEnvironment disks("TESSIVAR_DISKS", "");
	BDiskDeviceRoster roster;
	BDiskDevice device;
	EXPECT_EQ(roster.GetNextDevice(&device), B_ENTRY_NOT_FOUND);
}


TEST_F(RosterTest, TheEndStaysTheEndUntilRewound)
{
	ScopedDisks disks({fA.Path()});
	BDiskDeviceRoster roster;
	BDiskDevice device;
	// The refused call uses up no entry: the next one still gets the first and only disk.
	EXPECT_EQ(roster.GetNextDevice(NULL), B_BAD_VALUE);
	EXPECT_EQ(roster.GetNextDevice(&device), B_OK);
	EXPECT_EQ(roster.GetNextDevice(&device), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(roster.GetNextDevice(&device), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(roster.RewindDevices(), B_OK);
	EXPECT_EQ(roster.GetNextDevice(&device), B_OK);
	EXPECT_EQ(device.Size(), 2 * kMiB);
}


TEST_F(RosterTest, TheListIsTakenWhenTheRosterIsMade)
{
	std::unique_ptr<BDiskDeviceRoster> roster;
	{
		// The list of one disk ends with this block, while the roster lives on in the pointer
		// outside it.
		ScopedDisks disks({fB.Path()});
		roster.reset(new BDiskDeviceRoster);
	}
	ScopedDisks other({fA.Path(), fC.Path()});
	BDiskDevice device;
	ASSERT_EQ(roster->GetNextDevice(&device), B_OK);
	// 3 MiB is the size of b.img, the disk listed when the roster was made. The two disks listed
	// since would give 2 MiB here and a second device after it.
	EXPECT_EQ(device.Size(), 3 * kMiB);
	EXPECT_EQ(roster->GetNextDevice(&device), B_ENTRY_NOT_FOUND);
}
