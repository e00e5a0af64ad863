#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "FakeMachine.h"
#include "ScopedDisks.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"

#include <BootDrive.h>
#include <Path.h>
#include <SettingsMessage.h>
#include <StorageDefs.h>
#include <String.h>

#include <sys/stat.h>

#include <functional>
#include <tuple>
#include <utility>

namespace {

struct Entry {
	bool show;
	std::string name;
	std::string type;
	std::string path;
	int8 drive;
	int64 size;
	int64 offset;
};


std::vector<Entry>
Entries(const BMessage& settings)
{
	std::vector<Entry> entries;
	BMessage partition;
	for (int32 i = 0; settings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++) {
		Entry entry = {};
		BString name, type, path;
		partition.FindBool(kShowKey, &entry.show);
		partition.FindString(kNameKey, &name);
		partition.FindString(kTypeKey, &type);
		partition.FindString(kPathKey, &path);
		partition.FindInt8(kDriveKey, &entry.drive);
		partition.FindInt64(kSizeKey, &entry.size);
		partition.FindInt64(kOffsetKey, &entry.offset);
		entry.name = name.String();
		entry.type = type.String();
		entry.path = path.String();
		entries.push_back(entry);
	}
	return entries;
}


// Name and type of every field of a message, in the order they were added.
std::vector<std::pair<std::string, type_code>>
Fields(const BMessage& message)
{
	std::vector<std::pair<std::string, type_code>> fields;
	const char* name;
	type_code type;
	for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type) == B_OK; i++)
		fields.emplace_back(name, type);
	return fields;
}


std::vector<int64>
Offsets(const BMessage& settings)
{
	std::vector<int64> offsets;
	for (const Entry& entry : Entries(settings))
		offsets.push_back(entry.offset);
	return offsets;
}


std::string
Disk(const BMessage& settings)
{
	BString disk;
	if (settings.FindString(kDiskKey, &disk) != B_OK)
		return "(none)";
	return disk.String();
}


const int64 kSector = 512;
const int64 kMiB = 1024 * 1024;


// Discovery on image files named through TESSIVAR_DISKS, with a HOME of its
// own so that nothing of the user's is ever in reach.
class DiscoveryTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fDirectory.IsValid()); }

	status_t Discover(const std::vector<std::string>& disks)
	{
		ScopedDisks scoped(disks);
		fSettings = BMessage();
		return fDrive.ReadPartitions(&fSettings);
	}

	// A fresh image of `size` bytes with the given sfdisk table.
	testing::AssertionResult MakeDisk(DiskImage& image, int64 size, const char* table)
	{
		testing::AssertionResult result = image.Create(size);
		if (result)
			result = image.Partition(table);
		return result;
	}

	TempDirectory fDirectory;
	ScopedEnvironment fHome{"HOME", fDirectory.Path()};
	ScopedEnvironment fConfig{"XDG_CONFIG_HOME", fDirectory.Join("config")};
	DiskImage fImage{fDirectory.Join("disk.img")};
	BMessage fSettings;
	LegacyBootDrive fDrive;
};

}	// namespace


TEST_F(DiscoveryTest, RecordsEveryPartitionButTheExtendedContainer)
{
	ASSERT_TRUE(MakeDisk(fImage, 16 * kMiB,
		"label: dos\n"
		"start=2048, size=4096, type=83\n"
		"start=6144, size=8192, type=c\n"
		"start=14336, size=2048, type=7f\n"
		"start=16384, type=5\n"
		"start=18432, size=8192, type=83\n"
		"start=28672, size=4096, type=83\n"));
	ASSERT_TRUE(fImage.FormatFat(6144 * kSector, 8192 * kSector, "ALPHA"));
	ASSERT_TRUE(fImage.FormatExt4(18432 * kSector, 8192 * kSector, "beta"));

	ASSERT_EQ(Discover({fImage.Path()}), B_OK);
	EXPECT_EQ(Disk(fSettings), fImage.Path());

	struct Expected {
		const char* name;
		const char* path;
		int64 startSector;
		int64 sectors;
	} expected[] = {
		// The counter counts unnamed partitions only, in walk order.
		{"Unnamed 1", ":1", 2048, 4096},
		{"ALPHA", ":2", 6144, 8192},
		{"Unnamed 2", ":3", 14336, 2048},
		{"beta", ":5", 18432, 8192},
		{"Unnamed 3", ":6", 28672, 4096},
	};
	std::vector<Entry> entries = Entries(fSettings);
	ASSERT_EQ(entries.size(), std::size(expected));
	for (size_t i = 0; i < entries.size(); i++) {
		SCOPED_TRACE(expected[i].name);
		EXPECT_TRUE(entries[i].show);
		EXPECT_EQ(entries[i].name, expected[i].name);
		EXPECT_EQ(entries[i].path, fImage.Path() + expected[i].path);
		EXPECT_EQ((uint8)entries[i].drive, 0x80);
		EXPECT_EQ(entries[i].offset, expected[i].startSector * kSector);
		EXPECT_EQ(entries[i].size, expected[i].sectors * kSector);
		EXPECT_FALSE(entries[i].type.empty());
	}
	// Whoever reads or flattens a record finds these fields, of these types,
	// in this order. None of these partitions holds a boot loader, so each
	// record has its boot sector's verdict.
	const std::vector<std::pair<std::string, type_code>> kRecordFields = {
		{"show", B_BOOL_TYPE}, {"name", B_STRING_TYPE}, {"type", B_STRING_TYPE},
		{"path", B_STRING_TYPE}, {"drive", B_INT8_TYPE}, {"size", B_INT64_TYPE},
		{"offset", B_INT64_TYPE}, {"bootSector", B_INT32_TYPE}, {"number", B_INT32_TYPE},
		{"mapType", B_INT8_TYPE}, {"bootable", B_BOOL_TYPE}};
	BMessage partition;
	for (int32 i = 0; fSettings.FindMessage(kPartitionKey, i, &partition) == B_OK; i++)
		EXPECT_EQ(Fields(partition), kRecordFields) << "record " << i;
	// A partition kind that nobody knows, holding no file system.
	EXPECT_EQ(entries[2].type, "Unknown");
	EXPECT_NE(entries[0].type, "Unknown");
	EXPECT_NE(entries[1].type, "Unknown");
}


TEST_F(DiscoveryTest, FirstPartitionMustLeaveTheBootAreaFree)
{
	struct Case {
		int64 startSector;
		status_t status;
	} cases[] = {
		{3, kErrorNoSpaceForMenu},
		{4, B_OK},
		{2048, B_OK},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.startSector);
		std::string table = "label: dos\nstart=" + std::to_string(c.startSector)
			+ ", size=4000, type=83\nstart=8192, size=4096, type=83\n";
		ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, table.c_str()));

		EXPECT_EQ(Discover({fImage.Path()}), c.status);
		// Refused or not, the disk and all its partitions are recorded.
		EXPECT_EQ(Disk(fSettings), fImage.Path());
		EXPECT_EQ(Offsets(fSettings),
			(std::vector<int64>{c.startSector * kSector, 8192 * kSector}));
	}
}


TEST_F(DiscoveryTest, LogicalPartitionsCountAndTheContainerDoesNot)
{
	ASSERT_TRUE(MakeDisk(fImage, 32 * kMiB,
		"label: dos\n"
		"start=63, size=19937, type=83\n"
		"start=20000, size=10000, type=83\n"
		"start=30000, size=30000, type=5\n"
		"start=32000, size=20000, type=83\n"));

	ASSERT_EQ(Discover({fImage.Path()}), B_OK);
	EXPECT_EQ(Offsets(fSettings),
		(std::vector<int64>{32256, 20000 * kSector, 32000 * kSector}));
}


TEST_F(DiscoveryTest, ExtendedContainerInTheBootAreaRefusesTheDisk)
{
	// The logical and the primary partition start far behind the boot area,
	// but the container's first map sector is sector 1.
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB,
		"label: dos\n"
		"start=1, size=8191, type=5\n"
		"start=8192, size=4096, type=83\n"
		"start=4096, size=2048, type=83\n"));

	EXPECT_EQ(Discover({fImage.Path()}), kErrorNoSpaceForMenu);
	EXPECT_EQ(Disk(fSettings), fImage.Path());
	EXPECT_EQ(Offsets(fSettings), (std::vector<int64>{4096 * kSector, 8192 * kSector}));
}


TEST_F(DiscoveryTest, DiskWithoutPartitionsHasNoRoomForAMenu)
{
	struct Case {
		const char* what;
		std::function<testing::AssertionResult(DiskImage&)> make;
	} cases[] = {
		{"file system on the whole disk", [](DiskImage& image) {
			testing::AssertionResult result = image.Create(8 * kMiB);
			return result ? image.FormatFat(0, 8 * kMiB, "WHOLE") : result;
		}},
		{"empty partition table", [](DiskImage& image) {
			testing::AssertionResult result = image.Create(8 * kMiB);
			return result ? image.Partition("label: dos\n") : result;
		}},
		{"only an extended container", [](DiskImage& image) {
			testing::AssertionResult result = image.Create(8 * kMiB);
			return result ? image.Partition("label: dos\nstart=2048, type=5\n") : result;
		}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(c.make(fImage));
		EXPECT_EQ(Discover({fImage.Path()}), kErrorNoSpaceForMenu);
		EXPECT_EQ(Disk(fSettings), fImage.Path());
		EXPECT_FALSE(fSettings.HasName(kPartitionKey));
	}
}


TEST_F(DiscoveryTest, GuidTablesAreNeverTakenForRoom)
{
	struct Case {
		const char* what;
		const char* table;
		bool guidHeader;
	} cases[] = {
		{"GUID table behind a protective MBR",
			"label: gpt\nstart=2048, size=4096, type=L\n", false},
		// The platform sees a plain MBR; sector 1 holds a GUID header.
		{"hybrid MBR", "label: dos\nstart=2048, size=4096, type=83\n", true},
		// The header is gone, the protective entry is left.
		{"protective entry without a header",
			"label: dos\nstart=2048, size=4096, type=83\nstart=8192, size=4096, type=ee\n",
			false},
	};
	static const char kHeader[] = "EFI PART";
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, c.table));
		if (c.guidHeader) {
			ASSERT_TRUE(fImage.Write(512, kHeader, 8));
		}
		EXPECT_EQ(Discover({fImage.Path()}), kErrorNoSpaceForMenu);
		EXPECT_EQ(Disk(fSettings), fImage.Path());
	}
}


TEST_F(DiscoveryTest, DiskSmallerThanTheBootAreaHasNoRoom)
{
	for (uint64_t size : {0u, 100u, 512u, 1536u, 2047u}) {
		SCOPED_TRACE(size);
		ASSERT_TRUE(fImage.Create(size));
		// Where there is a sector 0, a table that names a partition behind
		// the end of the disk.
		if (size >= 512) {
			ASSERT_TRUE(fImage.WritePartitionEntry(0, 0, 0x83, 4, 100));
		}
		EXPECT_EQ(Discover({fImage.Path()}), kErrorNoSpaceForMenu);
	}
}


TEST_F(DiscoveryTest, OnlyTheFirstDiskIsExamined)
{
	DiskImage second(fDirectory.Join("second.img"));
	ASSERT_TRUE(MakeDisk(second, 8 * kMiB,
		"label: dos\nstart=4096, size=2048, type=83\nstart=8192, size=2048, type=83\n"));
	DiskImage refused(fDirectory.Join("refused.img"));
	ASSERT_TRUE(MakeDisk(refused, 8 * kMiB, "label: dos\nstart=1, size=2047, type=83\n"));
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));

	struct Case {
		const char* what;
		std::vector<std::string> disks;
		status_t status;
		std::vector<int64> offsets;
	} cases[] = {
		{"both usable", {fImage.Path(), second.Path()}, B_OK, {2048 * kSector}},
		{"the first refused", {refused.Path(), second.Path()}, kErrorNoSpaceForMenu,
			{kSector}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Discover(c.disks), c.status);
		EXPECT_EQ(Disk(fSettings), c.disks[0]);
		EXPECT_EQ(Offsets(fSettings), c.offsets);
	}

	// A first disk that cannot be read is not passed over for the next one.
	status_t status = Discover({fDirectory.Join("missing.img"), second.Path()});
	EXPECT_LT(status, B_OK);
	EXPECT_NE(status, kErrorNoSpaceForMenu);
	EXPECT_FALSE(fSettings.HasName(kPartitionKey));

	// Nor is one whose path the platform cannot give: that status comes back
	// as it is, and nothing of either disk is recorded.
	std::string tooLong = fDirectory.Join(std::string(B_PATH_NAME_LENGTH, 'p'));
	BPath unusable;
	status_t pathStatus = unusable.SetTo(tooLong.c_str());
	ASSERT_LT(pathStatus, B_OK);
	EXPECT_EQ(Discover({tooLong, second.Path()}), pathStatus);
	EXPECT_FALSE(fSettings.HasName(kDiskKey));
	EXPECT_FALSE(fSettings.HasName(kPartitionKey));
}


struct Candidate {
	std::string path;
	std::string model;
	int64 size;

	bool operator==(const Candidate& other) const
	{
		return path == other.path && model == other.model && size == other.size;
	}
};


std::ostream&
operator<<(std::ostream& out, const Candidate& c)
{
	return out << "{" << c.path << ", \"" << c.model << "\", " << c.size << "}";
}


std::vector<Candidate>
Candidates(const BMessage& settings)
{
	std::vector<Candidate> candidates;
	BMessage record;
	for (int32 i = 0; settings.FindMessage(kDiskCandidateKey, i, &record) == B_OK; i++) {
		int64 size = -1;
		record.FindInt64(kSizeKey, &size);
		candidates.push_back({record.GetString(kPathKey, "?"), record.GetString("model", "?"),
			size});
	}
	return candidates;
}


// Every disk listed can be chosen as the boot disk; the chosen one is read in
// place of the first.
TEST_F(DiscoveryTest, EveryListedDiskIsACandidateAndTheChosenOneIsRead)
{
	DiskImage second(fDirectory.Join("second.img"));
	ASSERT_TRUE(MakeDisk(second, 4 * kMiB,
		"label: dos\nstart=4096, size=2048, type=83\nstart=6144, size=2048, type=83\n"));
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));
	std::string missing = fDirectory.Join("missing.img");
	std::vector<Candidate> expected = {{fImage.Path(), "", 8 * kMiB},
		{second.Path(), "", 4 * kMiB}, {missing, "", 0}};
	std::vector<std::string> disks = {fImage.Path(), second.Path(), missing};

	EXPECT_EQ(Discover(disks), B_OK);
	EXPECT_EQ(Candidates(fSettings), expected);
	EXPECT_EQ(Disk(fSettings), fImage.Path());
	// Named disks may be meant for any PC, whatever this one started from.
	EXPECT_FALSE(fSettings.HasName(kStartedThroughUEFIKey));

	const struct {
		std::string chosen;
		status_t status;
		std::vector<int64> offsets;
	} kChoices[] = {
		{second.Path(), B_OK, {4096 * kSector, 6144 * kSector}},
		{fImage.Path(), B_OK, {2048 * kSector}},
		{missing, B_ENTRY_NOT_FOUND, {}},
	};
	for (const auto& choice : kChoices) {
		SCOPED_TRACE(choice.chosen);
		ScopedDisks scoped(disks);
		fSettings = BMessage();
		fSettings.AddString(kChosenDiskKey, choice.chosen.c_str());
		EXPECT_EQ(fDrive.ReadPartitions(&fSettings), choice.status);
		EXPECT_EQ(Offsets(fSettings), choice.offsets);
		if (choice.status == B_OK) {
			EXPECT_EQ(Disk(fSettings), choice.chosen);
		}
		EXPECT_EQ(Candidates(fSettings), expected);
	}
}


TEST_F(DiscoveryTest, TheMachinesOwnDisksTellModelAndFirmware)
{
	for (bool uefi : {false, true}) {
		SCOPED_TRACE(uefi);
		FakeMachine machine;
		ASSERT_TRUE(machine.IsValid());
		DiskImage node(machine.Node("nvme0n1"));
		ASSERT_TRUE(MakeDisk(node, 4 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));
		ASSERT_TRUE(machine.Add({"nvme0n1", "pci0000:00/0000:00:1d.0/nvme/nvme0", false,
			"Samsung SSD 980 1TB", 0, 1000204886016LL}));
		if (uefi)
			machine.SetUefi();

		fSettings = BMessage();
		EXPECT_EQ(fDrive.ReadPartitions(&fSettings), B_OK);
		EXPECT_EQ(Disk(fSettings), node.Path());
		EXPECT_EQ(Candidates(fSettings), (std::vector<Candidate>{
			{node.Path(), "Samsung SSD 980 1TB", 1000204886016LL}}));
		EXPECT_EQ(fSettings.GetBool(kStartedThroughUEFIKey, false), uefi);
	}
}


// A caller that names the disks itself (tessivar-cli's --disk) has the one
// it chose read, and the machine is not asked for its own: neither its disks
// nor its firmware show in the settings.
TEST_F(DiscoveryTest, DisksNamedInTheSettingsAreTheOnlyOnes)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	DiskImage node(machine.Node("sda"));
	ASSERT_TRUE(MakeDisk(node, 4 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));
	ASSERT_TRUE(machine.Add({"sda", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0",
		false, "Machine Disk", 0, 4 * kMiB}));
	machine.SetUefi();
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, "label: dos\nstart=4096, size=2048, type=83\n"));

	DiskCandidate named;
	named.path = fImage.Path().c_str();
	SettingsMessage::AddDiskCandidate(&fSettings, named);
	SettingsMessage::SetChosenDisk(&fSettings, fImage.Path().c_str());
	EXPECT_EQ(fDrive.ReadPartitions(&fSettings), B_OK);
	EXPECT_EQ(Disk(fSettings), fImage.Path());
	EXPECT_EQ(Offsets(fSettings), (std::vector<int64>{4096 * kSector}));
	EXPECT_EQ(Candidates(fSettings), (std::vector<Candidate>{{fImage.Path(), "", 0}}));
	EXPECT_FALSE(fSettings.HasName(kStartedThroughUEFIKey));
}


TEST_F(DiscoveryTest, NoDiskAtAllIsAnError)
{
	EXPECT_EQ(Discover({}), B_ERROR);
	EXPECT_TRUE(fSettings.IsEmpty());
}


TEST_F(DiscoveryTest, UnreadableDiskIsAReadingErrorNotALackOfRoom)
{
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));

	struct Case {
		const char* what;
		std::string disk;
	} cases[] = {
		{"missing image", fDirectory.Join("missing.img")},
		{"a directory", fDirectory.Path()},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		status_t status = Discover({c.disk});
		EXPECT_LT(status, B_OK);
		EXPECT_NE(status, kErrorNoSpaceForMenu);
		EXPECT_FALSE(fSettings.HasName(kPartitionKey));
	}
}


// Without the rights to read the disk, as a user without administrator
// rights runs the installer. Root reads everything, so a child process gives
// them up first.
TEST_F(DiscoveryTest, DiskWithoutReadPermissionIsAReadingErrorOfItsOwn)
{
	ASSERT_TRUE(MakeDisk(fImage, 8 * kMiB, "label: dos\nstart=2048, size=2048, type=83\n"));
	ASSERT_EQ(chmod(fImage.CPath(), 0), 0);
	ASSERT_EQ(chmod(fDirectory.CPath(), 0755), 0);

	status_t status = B_OK;
	if (geteuid() != 0) {
		status = Discover({fImage.Path()});
	} else {
		ScopedDisks scoped({fImage.Path()});
		ASSERT_TRUE(RunUnprivileged([&]() {
			BMessage settings;
			return fDrive.ReadPartitions(&settings);
		}, &status));
	}
	// Told apart from other failures, so that the user hears what to do.
	EXPECT_EQ(status, B_PERMISSION_DENIED);
}


TEST_F(DiscoveryTest, CorruptTablesAreReadingErrors)
{
	struct Case {
		const char* what;
		std::vector<std::tuple<uint64_t, int, uint8_t, uint32_t, uint32_t>> entries;
	} cases[] = {
		{"overlapping partitions", {{0, 0, 0x83, 2048, 4096}, {0, 1, 0x83, 4096, 4096}}},
		{"partition past the end", {{0, 0, 0x83, 2048, 4096}, {0, 1, 0x83, 8192, 100000}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fImage.Create(8 * kMiB));
		for (const auto& [table, index, type, start, count] : c.entries)
			ASSERT_TRUE(fImage.WritePartitionEntry(table, index, type, start, count));
		status_t status = Discover({fImage.Path()});
		EXPECT_LT(status, B_OK);
		EXPECT_NE(status, kErrorNoSpaceForMenu);
	}
}


TEST_F(DiscoveryTest, ExtendedChainThatLoopsEnds)
{
	// The second map sector points back at itself. The walk ends, and each
	// logical partition of the chain is listed once; the menu leaves the map
	// sectors alone, so the disk can carry it.
	ASSERT_TRUE(fImage.Create(8 * kMiB));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 0, 0x83, 2048, 2048));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 1, 0x05, 4096, 8192));
	ASSERT_TRUE(fImage.WritePartitionEntry(4096, 0, 0x83, 2048, 1024));
	ASSERT_TRUE(fImage.WritePartitionEntry(4096, 1, 0x05, 4096, 4096));
	ASSERT_TRUE(fImage.WritePartitionEntry(8192, 0, 0x83, 2048, 1024));
	ASSERT_TRUE(fImage.WritePartitionEntry(8192, 1, 0x05, 4096, 4096));

	EXPECT_EQ(Discover({fImage.Path()}), B_OK);
	EXPECT_EQ(Offsets(fSettings),
		(std::vector<int64>{2048 * kSector, 6144 * kSector, 10240 * kSector}));
}
