/*
 * Saves the first 2048 bytes of a disk image to a file, writes them back and compares the image
 * byte by byte. SetUp() fills fImage with a pattern that fBefore remembers. Save() and Restore()
 * take the disk from fSettings, so a test turns to another disk by replacing the settings. A
 * restore takes its bytes from the backup except 440 to 509, the disk signature and partition
 * table, which stay as the disk has them; many expected values are put together by that rule.
 */
#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <File.h>
#include <StorageDefs.h>

#include <sys/stat.h>

#include <functional>

namespace {

const uint32 kSaveMode = B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE;

class BackupRestoreTest : public ImageDriveTest {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(MakePatternDisk(fImage, 64 * 1024, 0x31));
		Remember();
	}

	status_t Save(const std::string& path)
	{
		// Opening creates or empties the file before the drive looks at the disk, so a save that
		// fails early still leaves an empty file.
		BFile file(path.c_str(), kSaveMode);
		return fDrive.SaveMasterBootRecord(&fSettings, &file);
	}

	status_t Restore(const std::string& path)
	{
		// Whether the file opened is not checked here: a missing one reaches the drive, whose
		// answer is what the tests want to see.
		BFile file(path.c_str(), B_READ_ONLY);
		return fDrive.RestoreMasterBootRecord(&fSettings, &file);
	}
};

}	// namespace


TEST_F(BackupRestoreTest, BackupThenRestoreGivesBackTheSameBytes)
{
	std::string backup = fDirectory.Join("MBR");
	ASSERT_EQ(Save(backup), B_OK);
	EXPECT_EQ(ReadWholeFile(backup), std::vector<uint8>(fBefore.begin(), fBefore.begin() + 2048));

	// Something else overwrites the boot area, then the backup comes back.
	std::vector<uint8> other = Pattern(2048, 0x99);
	// Without 55 AA at its end, sector 0 of the disk would make the restore refuse.
	other[510] = 0x55;
	other[511] = 0xAA;
	ASSERT_TRUE(fImage.Write(0, other.data(), other.size()));
	ASSERT_EQ(Restore(backup), B_OK);

	std::vector<uint8> after = fImage.ReadBytes(0, 4096);
	std::vector<uint8> expected = fBefore;
	// The table on the disk at the time of the restore stays.
	std::copy(other.begin() + 440, other.begin() + 510, expected.begin() + 440);
	EXPECT_EQ(after, expected);

	// Right after a backup, a restore changes nothing at all.
	ASSERT_TRUE(fImage.Write(0, fBefore.data(), fBefore.size()));
	ASSERT_EQ(Restore(backup), B_OK);
	EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
	// A fourth name left in the settings by a save or a restore would show here.
	EXPECT_EQ(fSettings.CountNames(), 3);
}


TEST_F(BackupRestoreTest, RestoreKeepsATableChangedSinceTheBackup)
{
	DiskImage disk(fDirectory.Join("partitioned.img"));
	ASSERT_TRUE(disk.Create(8 * DiskImage::kMiB));
	ASSERT_TRUE(disk.Partition("label: dos\nlabel-id: 0x11223344\nstart=2048, size=4096, type=c\n"));
	std::vector<uint8> boot = Pattern(440, 0x42);
	ASSERT_TRUE(disk.Write(0, boot.data(), boot.size()));
	// 1536 bytes are three sectors, so they fill bytes 512 to 2047 and end where the backup ends,
	// well before the partition at 1 MiB.
	std::vector<uint8> sectors = Pattern(1536, 0x43);
	ASSERT_TRUE(disk.Write(512, sectors.data(), sectors.size()));
	std::vector<uint8> original = disk.ReadBytes(0, 2048);

	fSettings = SettingsForDisk(disk.Path());
	std::string backup = fDirectory.Join("MBR");
	ASSERT_EQ(Save(backup), B_OK);

	// A partition is added, the disk gets a new signature and sectors 1 to 3
	// are overwritten.
	ASSERT_TRUE(disk.Partition("label: dos\nlabel-id: 0x55667788\n"
		"start=2048, size=4096, type=c\nstart=8192, size=2048, type=83\n"));
	// Read once the new table is in place; the loop below takes only bytes 440 to 509 from it.
	std::vector<uint8> changed = disk.ReadBytes(0, 2048);
	std::vector<uint8> junk = Pattern(1536, 0x77);
	ASSERT_TRUE(disk.Write(512, junk.data(), junk.size()));
	// Were both tables alike, the loop could not tell a kept table from a restored one.
	ASSERT_NE(std::vector<uint8>(changed.begin() + 440, changed.begin() + 510),
		std::vector<uint8>(original.begin() + 440, original.begin() + 510));

	ASSERT_EQ(Restore(backup), B_OK);
	std::vector<uint8> after = disk.ReadBytes(0, 2048);
	for (size_t i = 0; i < 2048; i++) {
		SCOPED_TRACE(i);
		// Byte 439 must come from the backup, 440 and 509 from the changed disk, and 510 from the
		// backup again.
		ASSERT_EQ(after[i], i >= 440 && i < 510 ? changed[i] : original[i]);
	}
}


TEST_F(BackupRestoreTest, RestoreRefusesBadBackupsAndLeavesTheDisk)
{
	std::vector<uint8> good = Pattern(2048, 0x55);
	good[510] = 0x55;
	good[511] = 0xAA;
	std::vector<uint8> swapped = good;
	swapped[510] = 0xAA;
	swapped[511] = 0x55;

	// Length and signature are judged apart: 2047 bytes fail as an I/O error although their
	// signature is right, while 2048 bytes with a wrong signature are a bad value.
	struct Case {
		const char* what;
		std::vector<uint8> contents;
		status_t status;
	} cases[] = {
		{"empty file", {}, B_IO_ERROR},
		{"1024 bytes", std::vector<uint8>(good.begin(), good.begin() + 1024), B_IO_ERROR},
		{"2047 bytes", std::vector<uint8>(good.begin(), good.begin() + 2047), B_IO_ERROR},
		{"2048 zeros", std::vector<uint8>(2048, 0), B_BAD_VALUE},
		{"signature in the wrong order", swapped, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::string backup = fDirectory.Join("backup");
		// For the empty case, zero bytes written out of zero is success, so this holds there too.
		ASSERT_TRUE(WriteWholeFile(backup, c.contents));
		EXPECT_EQ(Restore(backup), c.status);
		EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
	}

	EXPECT_EQ(Restore(fDirectory.Join("missing")), B_IO_ERROR);
	EXPECT_EQ(Restore(fDirectory.Path()), B_IO_ERROR);
	EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
}


TEST_F(BackupRestoreTest, RestoreUsesTheFirst2048BytesOfALongerFile)
{
	std::vector<uint8> contents = Pattern(4096, 0x66);
	contents[510] = 0x55;
	contents[511] = 0xAA;
	std::string backup = fDirectory.Join("long");
	ASSERT_TRUE(WriteWholeFile(backup, contents));

	ASSERT_EQ(Restore(backup), B_OK);
	std::vector<uint8> expected(contents.begin(), contents.begin() + 2048);
	std::copy(fBefore.begin() + 440, fBefore.begin() + 510, expected.begin() + 440);
	// The file's own bytes from 2048 on differ from the disk's, so a restore that wrote more than
	// 2048 would show.
	expected.insert(expected.end(), fBefore.begin() + 2048, fBefore.end());
	EXPECT_EQ(fImage.ReadBytes(0, 4096), expected);
}


TEST_F(BackupRestoreTest, RestoreRefusesADiskItCannotTrust)
{
	std::string backup = fDirectory.Join("MBR");
	// Saved while the disk still has its signature, so the refusals below are due to the disk and
	// not to the backup.
	ASSERT_EQ(Save(backup), B_OK);

	// Sector 0 without its signature is never written.
	ASSERT_TRUE(MakePatternDisk(fImage, 64 * 1024, 0x31, false));
	std::vector<uint8> before = fImage.ReadBytes(0, 4096);
	EXPECT_EQ(Restore(backup), B_BAD_VALUE);
	EXPECT_EQ(fImage.ReadBytes(0, 4096), before);

	// A disk shorter than one sector cannot be read.
	DiskImage tiny(fDirectory.Join("tiny.img"));
	ASSERT_TRUE(MakePatternDisk(tiny, 300, 1));
	fSettings = SettingsForDisk(tiny.Path());
	EXPECT_EQ(Restore(backup), B_IO_ERROR);
	// Writing a whole sector would have made the image longer than 300 bytes.
	EXPECT_EQ(tiny.Size(), 300u);

	// Disks that cannot be opened for writing at all.
	for (const std::string& disk : {fDirectory.Join("missing.img"), fDirectory.Path(),
			std::string()}) {
		SCOPED_TRACE(disk);
		fSettings = SettingsForDisk(disk);
		EXPECT_EQ(Restore(backup), B_IO_ERROR);
	}
}


// A saved program whose sectors 1 to 3 are zeros cannot need them: its
// sector 0 goes first, so that a write cut short behind it still leaves a
// disk that starts it.
TEST_F(BackupRestoreTest, RestoreRefusedAtTheThirdBlockIsAnIoError)
{
	// Sector 0 holds code and signature, and bytes 512 to 2047 stay zero, which is the case that
	// lets sector 0 go first.
	std::vector<uint8> contents(2048, 0);
	std::vector<uint8> code = Pattern(510, 0x12);
	std::copy(code.begin(), code.end(), contents.begin());
	contents[510] = 0x55;
	contents[511] = 0xAA;
	std::string backup = fDirectory.Join("MBR");
	ASSERT_TRUE(WriteWholeFile(backup, contents));

	status_t status;
	{
		// Sectors 0 and 1 end at byte 1024 and fit under the limit; sector 2 would start there and
		// is refused. The backup, 2048 bytes long, is therefore written before the limit is set.
		FileSizeLimit limit(1024);
		ASSERT_TRUE(limit.IsActive());
		status = Restore(backup);
	}
	EXPECT_EQ(status, B_IO_ERROR);
	std::vector<uint8> after = fImage.ReadBytes(0, 4096);
	std::copy(fBefore.begin() + 440, fBefore.begin() + 510, contents.begin() + 440);
	// Sector 1 must now hold the backup's zeros, which shows that the writing stopped after it and
	// not before.
	EXPECT_EQ(std::vector<uint8>(after.begin(), after.begin() + 1024),
		std::vector<uint8>(contents.begin(), contents.begin() + 1024));
	EXPECT_EQ(std::vector<uint8>(after.begin() + 1024, after.end()),
		std::vector<uint8>(fBefore.begin() + 1024, fBefore.end()));
}


TEST_F(BackupRestoreTest, SaveFailuresTable)
{
	DiskImage unsigned_(fDirectory.Join("unsigned.img"));
	// Long enough for a backup, so only the missing signature can fail; the next image has the
	// length wrong instead.
	ASSERT_TRUE(MakePatternDisk(unsigned_, 4096, 2, false));
	DiskImage short_(fDirectory.Join("short.img"));
	ASSERT_TRUE(MakePatternDisk(short_, 1024, 3));

	struct Case {
		const char* what;
		std::string disk;
		std::string file;
		status_t status;
		// True where the file can be created, and so must exist with nothing in it; false where
		// its directory is missing and there is nothing to look at.
		bool fileEmpty;
	} cases[] = {
		{"sector 0 ends in 00 00", unsigned_.Path(), fDirectory.Join("a"), B_BAD_VALUE, true},
		{"disk of 1024 bytes", short_.Path(), fDirectory.Join("b"), B_IO_ERROR, true},
		{"missing disk", fDirectory.Join("none.img"), fDirectory.Join("c"), B_IO_ERROR, true},
		{"empty disk path", "", fDirectory.Join("d"), B_IO_ERROR, true},
		{"directory as disk", fDirectory.Path(), fDirectory.Join("e"), B_IO_ERROR, true},
		{"backup directory missing", fImage.Path(), fDirectory.Join("no/such/MBR"),
			B_IO_ERROR, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		fSettings = SettingsForDisk(c.disk);
		EXPECT_EQ(Save(c.file), c.status);
		if (c.fileEmpty) {
			struct stat st;
			ASSERT_EQ(stat(c.file.c_str(), &st), 0);
			EXPECT_EQ(st.st_size, 0);
		}
	}
}


TEST_F(BackupRestoreTest, BufferThatCannotBeHadIsNoMemoryAndNothingIsWritten)
{
	// A backup that differs from the disk, so that a restore would show.
	std::vector<uint8> saved = Pattern(2048, 0x44);
	saved[510] = 0x55;
	saved[511] = 0xAA;
	std::string backup = fDirectory.Join("MBR");
	ASSERT_TRUE(WriteWholeFile(backup, saved));
	std::string refused = fDirectory.Join("refused");

	struct Case {
		const char* what;
		// Held as a function, so that the call happens while the allocation failure is in force
		// and not when the table is built.
		std::function<status_t()> run;
	} cases[] = {
		{"save", [&]() { return Save(refused); }},
		{"restore", [&]() { return Restore(backup); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		int descriptors = OpenDescriptors();
		ASSERT_GT(descriptors, 0);
		status_t status;
		{
			// Only non-throwing array allocations of exactly 2048 bytes are refused. One refusal
			// shows that the drive did ask for its buffer this way; otherwise the test would prove
			// nothing.
			ArrayAllocationFailure failure(2048);
			status = c.run();
			EXPECT_EQ(failure.Refused(), 1);
		}
		EXPECT_EQ(status, B_NO_MEMORY);
		// The disk was opened before the buffer was asked for; it is closed.
		EXPECT_EQ(OpenDescriptors(), descriptors);
		EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
	}
	EXPECT_TRUE(ReadWholeFile(refused).empty());
}


TEST_F(BackupRestoreTest, NoDiskInTheSettingsIsABadValue)
{
	BMessage settings;
	std::string backup = fDirectory.Join("MBR");
	// Creates the empty file that the restore opens next. Since an empty backup is an I/O error on
	// a good disk, the bad value below shows that the missing disk is noticed first.
	BFile saveFile(backup.c_str(), kSaveMode);
	EXPECT_EQ(fDrive.SaveMasterBootRecord(&settings, &saveFile), B_BAD_VALUE);
	BFile restoreFile(backup.c_str(), B_READ_ONLY);
	EXPECT_EQ(fDrive.RestoreMasterBootRecord(&settings, &restoreFile), B_BAD_VALUE);
	EXPECT_TRUE(settings.IsEmpty());
}
