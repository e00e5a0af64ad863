// The backup as both front ends save it: beside the chosen file first, then
// renamed over it. Copies that a killed backup left behind are taken away,
// and one that another backup is writing at that moment is left alone.

#include "DriveTestSupport.h"

#include "DiskImage.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <BackupFile.h>
#include <SettingsMessage.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class BackupFileTest : public ImageDriveTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(MakePatternDisk(fImage, 64 * 1024, 0x47));
		Remember();
		ASSERT_EQ(mkdir(fBackups.c_str(), 0755), 0);
	}

	std::string Leftover(int number) const
	{
		return fBackups + "/.MBR.new" + std::to_string(number);
	}

	std::string fBackups = fDirectory.Join("backups");
	std::string fBackup = fBackups + "/MBR";
};

}	// namespace


TEST_F(BackupFileTest, LeftoversOfKilledBackupsAreTakenAwayButOneBeingWrittenStays)
{
	// More leftovers than a backup would try names for.
	for (int i = 0; i < 120; i++)
		ASSERT_TRUE(WriteWholeFile(Leftover(i), Pattern(2048, (uint8)i)));
	// Not leftovers: another name, a name that only looks alike, and a copy
	// that another backup holds locked while it writes it.
	ASSERT_TRUE(WriteWholeFile(fBackups + "/.other.new0", Pattern(16, 1)));
	ASSERT_TRUE(WriteWholeFile(fBackups + "/.MBR.newer", Pattern(16, 2)));
	int busy = open(Leftover(7).c_str(), O_RDWR | O_CLOEXEC);
	ASSERT_GE(busy, 0);
	ASSERT_EQ(flock(busy, LOCK_EX | LOCK_NB), 0);

	DriveReport report;
	EXPECT_EQ(BackupFile(fBackup.c_str()).Save(&fDrive, &fSettings, &report), B_OK);
	close(busy);

	EXPECT_EQ(ReadWholeFile(fBackup), std::vector<uint8>(fBefore.begin(), fBefore.begin() + 2048));
	EXPECT_EQ(DirectoryEntries(fBackups), (std::vector<std::string>{".MBR.new7", ".MBR.newer",
		".other.new0", "MBR"}));
	EXPECT_EQ(ReadWholeFile(Leftover(7)), Pattern(2048, 7));
	// What was saved is what the install will compare the disk with.
	const void* saved;
	ssize_t size;
	ASSERT_EQ(fSettings.FindData(kSavedBootAreaKey, B_RAW_TYPE, &saved, &size), B_OK);
	EXPECT_EQ(std::vector<uint8>((const uint8*)saved, (const uint8*)saved + size),
		ReadWholeFile(fBackup));
}


// A boot area that is not the one discovery read was written by someone
// else in between: a backup of it would hold their sectors, not the ones
// this run replaces. The earlier backup stays, and no copy is left.
TEST_F(BackupFileTest, ABootAreaChangedSinceDiscoveryIsNotSaved)
{
	std::vector<uint8> earlier = Pattern(2048, 0x3e);
	ASSERT_TRUE(WriteWholeFile(fBackup, earlier));
	fSettings.AddData(kDiscoveredBootAreaKey, B_RAW_TYPE, fBefore.data(), 2048);
	std::vector<uint8> other = Pattern(440, 0x71);
	ASSERT_TRUE(fImage.Write(0, other.data(), other.size()));

	DriveReport report;
	EXPECT_EQ(BackupFile(fBackup.c_str()).Save(&fDrive, &fSettings, &report),
		kErrorDiskChanged);
	EXPECT_EQ(report.refusal, kRefusedChangedSinceDiscovery);
	EXPECT_EQ(ReadWholeFile(fBackup), earlier);
	EXPECT_EQ(DirectoryEntries(fBackups), std::vector<std::string>{"MBR"});
	EXPECT_FALSE(fSettings.HasName(kSavedBootAreaKey));
}
