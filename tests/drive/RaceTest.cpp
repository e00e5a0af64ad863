#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "ScopedDisks.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <SettingsMessage.h>
#include <BootDrive.h>
#include <File.h>
#include <StorageDefs.h>

#include <sys/file.h>

#include <functional>

// The disk changes between discovery and the write: each change is made
// after ReadPartitions and before WriteBootMenu or RestoreMasterBootRecord,
// which must then write nothing and say why.

namespace {

const uint64 kDiskSize = 4 * DiskImage::kMiB;
const char* const kTable = "label: dos\nlabel-id: 0x0ace0ace\nstart=2048, size=4096, type=83\n";

struct Race {
	const char* what;
	std::function<testing::AssertionResult(DiskImage& disk, DiskImage& other,
		const std::string& path)> change;
	status_t status;
};


class RaceTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(fImage.Create(kDiskSize));
		ASSERT_TRUE(fImage.Partition(kTable));
		ASSERT_TRUE(fOther.Create(kDiskSize));
		ASSERT_TRUE(fOther.Partition(kTable));
		// The wizard is pointed at a link, as at /dev/disk/by-id/….
		unlink(fLink.c_str());
		ASSERT_EQ(symlink(fImage.CPath(), fLink.c_str()), 0);
		std::vector<uint8> backup = Pattern(2048, 0x3c);
		backup[510] = 0x55;
		backup[511] = 0xAA;
		ASSERT_TRUE(WriteWholeFile(fBackup, backup));
	}

	// As the installer holds them: its defaults, then what discovery found.
	status_t Discover(BMessage* settings)
	{
		settings->AddInt32(kDefaultPartitionKey, 0);
		settings->AddInt32(kTimeoutKey, -1);
		ScopedDisks disks({fLink});
		return fDrive.ReadPartitions(settings);
	}

	status_t Install(BMessage* settings)
	{
		testing::internal::CaptureStdout();
		status_t status = fDrive.WriteBootMenu(settings);
		testing::internal::GetCapturedStdout();
		return status;
	}

	status_t Restore(BMessage* settings)
	{
		BFile file(fBackup.c_str(), B_READ_ONLY);
		return fDrive.RestoreMasterBootRecord(settings, &file);
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	DiskImage fOther{fDirectory.Join("other.img")};
	std::string fLink = fDirectory.Join("disk");
	std::string fBackup = fDirectory.Join("MBR");
	LegacyBootDrive fDrive;
};


testing::AssertionResult
MoveToSectorOne(DiskImage& disk, DiskImage&, const std::string&)
{
	// The partition now starts at sector 1 and has data there.
	testing::AssertionResult result = disk.WritePartitionEntry(0, 0, 0x83, 1, 6143);
	std::vector<uint8> data = Pattern(1536, 0x7e);
	if (result)
		result = disk.Write(512, data.data(), data.size());
	return result;
}


testing::AssertionResult
MakeGuidTable(DiskImage& disk, DiskImage&, const std::string&)
{
	return disk.Partition("label: gpt\nstart=2048, size=4096\n");
}


testing::AssertionResult
SwapLink(DiskImage&, DiskImage& other, const std::string& path)
{
	std::string swapped = path + ".new";
	if (symlink(other.CPath(), swapped.c_str()) != 0 || rename(swapped.c_str(), path.c_str()) != 0)
		return testing::AssertionFailure() << "cannot swap the link: " << strerror(errno);
	return testing::AssertionSuccess();
}

}	// namespace


TEST_F(RaceTest, AChangedDiskIsNotWritten)
{
	const Race races[] = {
		{"partition moved to sector 1 with data there", MoveToSectorOne, kErrorNoSpaceForMenu},
		{"disk made GPT", MakeGuidTable, kErrorNoSpaceForMenu},
		{"link swapped for one to another image", SwapLink, kErrorDiskChanged},
	};
	for (const Race& race : races) {
		for (bool install : {true, false}) {
			SCOPED_TRACE(std::string(race.what) + (install ? ", install" : ", restore"));
			SetUp();
			if (HasFatalFailure())
				return;
			BMessage settings;
			ASSERT_EQ(Discover(&settings), B_OK);
			ASSERT_TRUE(race.change(fImage, fOther, fLink));
			std::vector<uint8> disk = fImage.ReadBytes(0, kDiskSize);
			std::vector<uint8> other = fOther.ReadBytes(0, kDiskSize);

			EXPECT_EQ(install ? Install(&settings) : Restore(&settings), race.status);
			EXPECT_EQ(fImage.ReadBytes(0, kDiskSize), disk);
			EXPECT_EQ(fOther.ReadBytes(0, kDiskSize), other);
		}
	}
}


TEST_F(RaceTest, ARewrittenTableIsNotGivenAnOldMenu)
{
	// All partitions still start at 2048 and later, but not where the menu
	// would start them: the install writes nothing. A restore keeps the
	// table as it is now.
	BMessage settings;
	ASSERT_EQ(Discover(&settings), B_OK);
	ASSERT_TRUE(fImage.Partition("label: dos\nlabel-id: 0x0ace0ace\n"
		"start=4096, size=1024, type=83\nstart=6144, size=2048, type=c\n"));
	std::vector<uint8> disk = fImage.ReadBytes(0, kDiskSize);
	EXPECT_EQ(Install(&settings), kErrorDiskChanged);
	EXPECT_EQ(fImage.ReadBytes(0, kDiskSize), disk);

	// The backup was saved from another disk, which the user agreed to.
	settings.AddBool(kRestoreFromOtherDiskKey, true);
	EXPECT_EQ(Restore(&settings), B_OK);
	EXPECT_EQ(fImage.ReadBytes(440, 70), std::vector<uint8>(disk.begin() + 440,
		disk.begin() + 510));

	// A new disk signature is another disk behind the same path, for the
	// writers of both kinds.
	ASSERT_TRUE(fImage.Partition("label: dos\nlabel-id: 0x12345678\n"
		"start=2048, size=4096, type=83\n"));
	disk = fImage.ReadBytes(0, kDiskSize);
	EXPECT_EQ(Install(&settings), kErrorDiskChanged);
	EXPECT_EQ(Restore(&settings), kErrorDiskChanged);
	EXPECT_EQ(fImage.ReadBytes(0, kDiskSize), disk);

	// Read again, the new table is written with its own starts.
	BMessage again;
	ASSERT_EQ(Discover(&again), B_OK);
	EXPECT_EQ(Install(&again), B_OK);
}


TEST_F(RaceTest, LogicalPartitionsAreTakenOnTrustInsideTheirContainer)
{
	ASSERT_TRUE(fImage.Partition("label: dos\nstart=2048, size=1024, type=83\n"
		"start=3072, size=4096, type=5\nstart=3200, size=1024, type=83\n"));
	BMessage settings;
	ASSERT_EQ(Discover(&settings), B_OK);
	EXPECT_EQ(Install(&settings), B_OK);
}
