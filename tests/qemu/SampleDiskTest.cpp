/*
 * The demo's sample disk (scripts/make-sample-disk): three labelled
 * partitions of three file systems whose first sectors were replaced by
 * small boot sectors. The file systems must still check clean, and each
 * partition must start and say which one it is, from the disk's own MBR and
 * from the boot menu that the installer's writer puts on the disk.
 */
#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <LegacyBootDrive.h>
#include <Message.h>

#include "DiskImage.h"
#include "RunTool.h"
#include "TempDirectory.h"
#include "QemuMachine.h"
#include "VgaScreen.h"


namespace {

const int kBootTimeout = 10000;

struct SamplePartition {
	uint8_t		type;
	const char*	fileSystem;		// as blkid names it
	const char*	label;
	const char*	message;		// what its boot sector reports
};

const SamplePartition kPartitions[] = {
	{0x0c, "vfat", "WINDOWS", "PART 1 DL=80 WINDOWS (FAT32)"},
	{0x83, "ext4", "LINUX", "PART 2 DL=80 LINUX (ext4)"},
	{0x07, "ntfs", "DATA", "PART 3 DL=80 DATA (NTFS)"},
};

struct TableEntry {
	uint8_t		status;
	uint8_t		type;
	uint64_t	start;			// in sectors
	uint64_t	size;
};


uint32_t
le32(const uint8_t* bytes)
{
	return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | (uint32_t)bytes[3] << 24;
}


class SampleDiskTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(RunTool({TESSIVAR_SOURCE_DIR "/scripts/make-sample-disk",
			fImage.Path()}));
		std::vector<uint8_t> mbr = fImage.ReadBytes(0, 512);
		ASSERT_EQ(mbr.size(), 512u);
		for (int i = 0; i < 4; i++) {
			const uint8_t* entry = mbr.data() + 446 + 16 * i;
			fTable.push_back({entry[0], entry[4], le32(entry + 8),
				le32(entry + 12)});
		}
	}

	uint64_t Offset(int index) const
	{
		return fTable[index].start * DiskImage::kSector;
	}

	// Copies a partition into a file of its own, for the checkers that
	// cannot work at an offset.
	std::string Extract(int index)
	{
		std::string path = fDirectory.Join("part" + std::to_string(index));
		std::vector<uint8_t> data = fImage.ReadBytes(Offset(index),
			fTable[index].size * DiskImage::kSector);
		EXPECT_FALSE(data.empty());
		int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
			0644);
		EXPECT_GE(fd, 0);
		if (fd >= 0) {
			EXPECT_EQ(write(fd, data.data(), data.size()),
				(ssize_t)data.size());
			close(fd);
		}
		return path;
	}

	TempDirectory fDirectory{"tessivar-sample"};
	DiskImage fImage{fDirectory.Join("sample.img")};
	std::vector<TableEntry> fTable;
};


TEST_F(SampleDiskTest, PartitionTableFromOneMebibyte)
{
	// Only the first partition is active, so the disk's own MBR starts it.
	EXPECT_EQ(fTable[0].start, 2048u);
	for (int i = 0; i < 3; i++) {
		SCOPED_TRACE(kPartitions[i].label);
		EXPECT_EQ(fTable[i].type, kPartitions[i].type);
		EXPECT_EQ(fTable[i].status, i == 0 ? 0x80 : 0x00);
		EXPECT_GT(fTable[i].size, 0u);
		if (i > 0) {
			EXPECT_GE(fTable[i].start, fTable[i - 1].start
				+ fTable[i - 1].size);
		}
	}
	EXPECT_EQ(fTable[3].type, 0);
	EXPECT_GE(fImage.Size(), (fTable[2].start + fTable[2].size)
		* DiskImage::kSector);
}


TEST_F(SampleDiskTest, FileSystemsKeepLabelsAndCheckClean)
{
	for (int i = 0; i < 3; i++) {
		const SamplePartition& partition = kPartitions[i];
		SCOPED_TRACE(partition.label);

		std::string probe;
		ASSERT_TRUE(RunTool({"blkid", "-p", "-o", "export", "-O",
			std::to_string(Offset(i)), fImage.Path()}, "", &probe));
		EXPECT_NE(probe.find(std::string("\nTYPE=") + partition.fileSystem
			+ "\n"), std::string::npos) << probe;
		EXPECT_NE(probe.find(std::string("\nLABEL=") + partition.label
			+ "\n"), std::string::npos) << probe;

		std::string copy = Extract(i);
		std::string report;
		if (std::string(partition.fileSystem) == "vfat") {
			EXPECT_TRUE(RunTool({"fsck.fat", "-n", copy}, "", &report));
			// fsck.fat only mentions a boot sector copy that differs.
			EXPECT_EQ(report.find("differences"), std::string::npos)
				<< report;
		} else if (std::string(partition.fileSystem) == "ext4") {
			EXPECT_TRUE(RunTool({"e2fsck", "-f", "-n", copy}));
		} else {
			EXPECT_TRUE(RunTool({"ntfsfix", "-n", copy}));
		}

		// The sector that replaced the file system's own is the one that
		// reports this partition.
		std::vector<uint8_t> sector = fImage.ReadBytes(Offset(i), 512);
		ASSERT_EQ(sector.size(), 512u);
		std::string text(sector.begin(), sector.end());
		EXPECT_NE(text.find(std::string(partition.label) + " ("),
			std::string::npos);
		EXPECT_EQ(sector[510], 0x55);
		EXPECT_EQ(sector[511], 0xAA);
	}
}


class SampleDiskBootTest : public SampleDiskTest {
protected:
	void SetUp() override
	{
		if (!QemuMachine::Available())
			GTEST_SKIP() << "qemu-system-i386 is not installed";
		SampleDiskTest::SetUp();
	}

	void ExpectStarted(const char* message)
	{
		std::string line = std::string(message) + "\n";
		ASSERT_TRUE(fMachine.WaitForLog(line, kBootTimeout))
			<< fMachine.LastError() << "\nlog: " << fMachine.DebugLog();
		EXPECT_EQ(fMachine.DebugLog(), line);
	}

	QemuMachine fMachine{fDirectory.Path()};
};


TEST_F(SampleDiskBootTest, OwnMbrStartsActivePartition)
{
	ASSERT_TRUE(fMachine.Start(fImage.Path())) << fMachine.LastError();
	ExpectStarted(kPartitions[0].message);
}


struct MenuCase {
	const char*					label;
	std::vector<std::string>	keys;
	int							partition;
};


void
PrintTo(const MenuCase& test, std::ostream* stream)
{
	*stream << test.label;
}


class SampleDiskMenuTest : public SampleDiskBootTest,
	public testing::WithParamInterface<MenuCase> {
};


TEST_P(SampleDiskMenuTest, EntryStartsItsPartition)
{
	const MenuCase& test = GetParam();
	BMessage settings;
	settings.AddString(kDiskKey, fImage.CPath());
	settings.AddInt32(kDefaultPartitionKey, 0);
	settings.AddInt32(kTimeoutKey, -1);
	for (int i = 0; i < 3; i++) {
		BMessage partition;
		partition.AddBool(kShowKey, true);
		partition.AddString(kNameKey, kPartitions[i].label);
		partition.AddInt8(kDriveKey, (int8)0x80);
		partition.AddInt64(kOffsetKey, (int64)Offset(i));
		settings.AddMessage(kPartitionKey, &partition);
	}
	LegacyBootDrive drive;
	ASSERT_EQ(drive.WriteBootMenu(&settings), B_OK);

	ASSERT_TRUE(fMachine.Start(fImage.Path())) << fMachine.LastError();
	VgaScreen screen;
	ASSERT_TRUE(fMachine.WaitForScreen([](const VgaScreen& current) {
		return current.Contains(kPartitions[2].label);
	}, kBootTimeout, screen)) << fMachine.LastError() << "\n" << screen.Dump();
	for (const std::string& key : test.keys)
		ASSERT_TRUE(fMachine.SendKey(key)) << fMachine.LastError();
	ASSERT_TRUE(fMachine.SendKey("ret")) << fMachine.LastError();
	ExpectStarted(kPartitions[test.partition].message);
}


INSTANTIATE_TEST_SUITE_P(Entries, SampleDiskMenuTest, testing::Values(
	MenuCase{"Fat", {}, 0},
	MenuCase{"Ext4", {"down"}, 1},
	MenuCase{"Ntfs", {"down", "down"}, 2}),
	[](const testing::TestParamInfo<MenuCase>& info) {
		return std::string(info.param.label);
	});

}	// namespace
