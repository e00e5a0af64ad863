// A restore writes back only what may stand in front of this disk's first
// partition: judged under the lock by the bytes it would write, with the
// disk read by discovery as the wizard and tessivar-cli read it.

#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "ScopedDisks.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <BootLoader.h>
#include <BootMenuLayout.h>
#include <File.h>
#include <SettingsMessage.h>
#include <StorageDefs.h>

#include <string.h>

#include <functional>

namespace {

const uint64 kDiskSize = 4 * DiskImage::kMiB;
const char* const kTable = "label: dos\nlabel-id: 0x0ace0ace\n"
	"start=2048, size=2048, type=83\nstart=4096, size=2048, type=c\n";

// A plain MBR's boot code, and sectors 1 to 3 that it does not use.
std::vector<uint8>
PlainBootArea()
{
	std::vector<uint8> area(kBootAreaSize, 0);
	std::vector<uint8> code = Pattern(440, 0x21);
	std::copy(code.begin(), code.end(), area.begin());
	area[510] = 0x55;
	area[511] = 0xAA;
	return area;
}


class RestoreChecksTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(fImage.Create(kDiskSize));
		ASSERT_TRUE(fImage.Partition(kTable));
		std::vector<uint8> plain = PlainBootArea();
		ASSERT_TRUE(fImage.Write(0, plain.data(), 440));
		fOriginal = fImage.ReadBytes(0, kBootAreaSize);
	}

	status_t Discover(BMessage* settings)
	{
		settings->AddInt32(kDefaultPartitionKey, 0);
		settings->AddInt32(kTimeoutKey, -1);
		ScopedDisks disks({fImage.Path()});
		return fDrive.ReadPartitions(settings);
	}

	// The boot area that an install of a menu of `starts` (in bytes) would
	// write to this disk, built without writing.
	std::vector<uint8> MenuArea(const std::vector<int64>& starts)
	{
		BMessage settings;
		EXPECT_EQ(Discover(&settings), B_OK);
		settings.RemoveName(kPartitionKey);
		for (int64 start : starts)
			AddPartition(&settings, "entry", start);
		std::vector<uint8> area(kBootAreaSize, 0);
		uint32 size = 0;
		EXPECT_EQ(fDrive.PrepareBootMenu(&settings, area.data(), &size), B_OK);
		// A dry run has written nothing.
		EXPECT_EQ(fImage.ReadBytes(0, kBootAreaSize), fOriginal);
		return area;
	}

	status_t Restore(BMessage* settings, const std::vector<uint8>& backup)
	{
		std::string path = fDirectory.Join("backup");
		EXPECT_TRUE(WriteWholeFile(path, backup));
		BFile file(path.c_str(), B_READ_ONLY);
		return fDrive.RestoreMasterBootRecord(settings, &file);
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::vector<uint8> fOriginal;
	LegacyBootDrive fDrive;
};


std::vector<uint8>
WithSignature(std::vector<uint8> area, uint32 signature)
{
	for (int i = 0; i < 4; i++)
		area[440 + i] = (uint8)(signature >> (8 * i));
	return area;
}

}	// namespace


TEST_F(RestoreChecksTest, EachBackupIsJudgedByWhatItWouldPutOnTheDisk)
{
	DiskImage gpt(fDirectory.Join("gpt.img"));
	ASSERT_TRUE(gpt.Create(kDiskSize));
	ASSERT_TRUE(gpt.Partition("label: gpt\nstart=2048, size=2048\n"));
	// An md RAID superblock's magic at the start of sector 2.
	std::vector<uint8> raid = WithSignature(PlainBootArea(), 0x0ace0ace);
	memcpy(raid.data() + 1024, "\xfc\x4e\x2b\xa9", 4);
	std::vector<uint8> random = Pattern(kBootAreaSize, 0x5d);
	random[510] = 0x55;
	random[511] = 0xAA;

	std::vector<uint8> menu = MenuArea({1024 * 1024, 2 * 1024 * 1024});
	// The same menu, its first entry moved by one sector: behind the name
	// "entry" and the drive, the little-endian start sector.
	std::vector<uint8> stale = menu;
	stale[kFirstEntryOffset + 1 + 6 + 1] += 1;

	struct Case {
		const char* what;
		std::vector<uint8> backup;
		// The user agreed to a backup of another disk (the confirmation,
		// --force).
		bool agreed;
		status_t status;
		Refusal refusal;
		const char* found;
	} cases[] = {
		{"the disk's own backup", WithSignature(PlainBootArea(), 0x0ace0ace), false, B_OK,
			kNotRefused, ""},
		{"another disk's backup", WithSignature(PlainBootArea(), 0x11223344), false,
			B_BAD_VALUE, kRefusedBackupOfOtherDisk, "0x11223344"},
		{"another disk's backup, agreed to", WithSignature(PlainBootArea(), 0x11223344), true,
			B_OK, kNotRefused, ""},
		{"random bytes ending in 0x55 0xAA", random, false, B_BAD_VALUE,
			kRefusedBackupOfOtherDisk, "0x7b746d66"},
		// Data that may never be written comes before the signature, which the
		// user may agree to.
		{"a GPT disk's first 2048 bytes", gpt.ReadBytes(0, kBootAreaSize), false, B_BAD_VALUE,
			kRefusedBackupHoldsVolumeData, "a GUID partition table"},
		{"an md RAID superblock in sector 2", raid, true, B_BAD_VALUE,
			kRefusedBackupHoldsVolumeData, "an md RAID superblock"},
		{"a menu whose entry starts no partition", stale, false, B_BAD_VALUE,
			kRefusedStaleMenuBackup, ""},
		{"a menu of this disk's partitions", menu, false, B_OK, kNotRefused, ""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fImage.Write(0, fOriginal.data(), fOriginal.size()));
		BMessage settings;
		ASSERT_EQ(Discover(&settings), B_OK);
		if (c.agreed)
			settings.AddBool(kRestoreFromOtherDiskKey, true);

		EXPECT_EQ(Restore(&settings, c.backup), c.status);
		const DriveReport& report = fDrive.LastReport();
		EXPECT_EQ(report.refusal, c.refusal);
		EXPECT_EQ(report.found, c.found);
		std::vector<uint8> after = fImage.ReadBytes(0, kBootAreaSize);
		if (c.status != B_OK) {
			EXPECT_FALSE(report.touchedDisk);
			EXPECT_EQ(after, fOriginal);
			continue;
		}
		// The file's bytes under the disk's own signature and table.
		std::vector<uint8> expected = c.backup;
		std::copy(fOriginal.begin() + 440, fOriginal.begin() + 510, expected.begin() + 440);
		EXPECT_EQ(after, expected);
		EXPECT_EQ(report.wroteSavedMenu, c.backup == menu);
	}
}
