/*
 * Checks what BFile does with each open mode, with its position and with names it cannot open. The
 * fixture supplies a path in a fresh directory. Content is prepared and inspected through
 * DiskImage, so that BFile's results are compared with the bytes on disk and not with its own
 * reading. Where a test writes and then inspects, it calls Unset() on the file first.
 */
#include <File.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "DiskImage.h"
#include "TempDirectory.h"

namespace {

// The backup is made with this mode, the restore reads with B_READ_ONLY.
const uint32 kBackupMode = B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE;

// The path is only a name after SetUp(); a test that needs the file to exist calls WriteContent()
// first.
class FileTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		fPath = fTemp.Join("file");
	}

	// An ASSERT that fails in here returns from this helper only; the calling test is marked as
	// failed but runs on.
	void WriteContent(const std::string& content)
	{
		DiskImage file(fPath);
		ASSERT_TRUE(file.Create(0));
		if (!content.empty()) {
			ASSERT_TRUE(file.Write(0, content.data(), content.size()));
		}
	}

	// The length comes from the file's size, so zero bytes are part of the result.
	std::string Content() const
	{
		DiskImage file(fPath);
		std::vector<uint8_t> bytes = file.ReadBytes(0, file.Size());
		return std::string(bytes.begin(), bytes.end());
	}

	TempDirectory fTemp;
	std::string fPath;
};

}	// namespace


TEST_F(FileTest, ModeValuesAreThePlatformsOwn)
{
	EXPECT_EQ(B_READ_ONLY, 0);
	EXPECT_EQ(kBackupMode, 0x602u);
}


TEST_F(FileTest, BackupModeCreatesAMissingFile)
{
	BFile file(fPath.c_str(), kBackupMode);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_TRUE(file.IsWritable());
	EXPECT_EQ(file.Write("abc", 3), 3);
	file.Unset();
	EXPECT_EQ(Content(), "abc");
}


TEST_F(FileTest, BackupModeEmptiesAnExistingFile)
{
	// With 4096 bytes there beforehand, a size of 0 can only come from opening.
	WriteContent(std::string(4096, 'x'));
	BFile file(fPath.c_str(), kBackupMode);
	ASSERT_EQ(file.InitCheck(), B_OK);
	off_t size = -1;
	EXPECT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 0);
	EXPECT_EQ(file.Position(), 0);
}


TEST_F(FileTest, ReadOnlyModeReadsButNeverWrites)
{
	WriteContent("0123456789");
	BFile file(fPath.c_str(), B_READ_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_TRUE(file.IsReadable());
	EXPECT_FALSE(file.IsWritable());
	EXPECT_LT(file.Write("zz", 2), 0);
	char buffer[4] = {};
	EXPECT_EQ(file.Read(buffer, 4), 4);
	EXPECT_EQ(std::string(buffer, 4), "0123");
	EXPECT_EQ(Content(), "0123456789");
}


TEST_F(FileTest, TransfersGoOnFromTheCurrentPosition)
{
	WriteContent("0123456789");
	BFile file(fPath.c_str(), B_READ_WRITE);
	ASSERT_EQ(file.InitCheck(), B_OK);

	char buffer[16] = {};
	// Reading 3 bytes leads to position 3, writing "ab" replaces "34" and leads to 5, and the next
	// read returns "567" and stops at 8. That leaves "89" for the read after it.
	EXPECT_EQ(file.Read(buffer, 3), 3);
	EXPECT_EQ(file.Position(), 3);
	EXPECT_EQ(file.Write("ab", 2), 2);
	EXPECT_EQ(file.Position(), 5);
	EXPECT_EQ(file.Read(buffer, 3), 3);
	EXPECT_EQ(std::string(buffer, 3), "567");

	// A read that meets the end gives what there was, then nothing.
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 2);
	EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0);

	// Positioned transfers leave the position alone.
	EXPECT_EQ(file.ReadAt(0, buffer, 2), 2);
	// The file ends at 10, so writing at 12 leaves a gap of two zero bytes and makes the size 13.
	// One before the end is therefore 12 in the seek below.
	EXPECT_EQ(file.WriteAt(12, "!", 1), 1);
	EXPECT_EQ(file.Position(), 10);
	EXPECT_EQ(file.Seek(-1, SEEK_END), 12);
	EXPECT_EQ(file.Seek(0, 99), B_BAD_VALUE);
	file.Unset();
	// The explicit length of 13 is needed, as the string would otherwise end at the first zero
	// byte.
	EXPECT_EQ(Content(), std::string("012ab56789\0\0!", 13));
}


TEST_F(FileTest, AFileThatFailedToOpenAnswersEveryTransferWithItsStatus)
{
	// Nobody writes to it: opened like a file, it would wait for ever.
	std::string fifo = fTemp.Join("fifo");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	const struct {
		const char* what;
		std::string path;
		uint32 mode;
		status_t status;
	} kCases[] = {
		{"missing file", fTemp.Join("missing"), B_READ_ONLY, B_ENTRY_NOT_FOUND},
		{"missing directory", fTemp.Join("no/such/MBR"), kBackupMode,
			B_ENTRY_NOT_FOUND},
		{"directory", fTemp.Path(), B_READ_ONLY, B_IS_A_DIRECTORY},
		{"FIFO", fifo, B_READ_ONLY, B_BAD_TYPE},
		{"FIFO for the backup", fifo, kBackupMode, B_BAD_TYPE},
		{"device", "/dev/null", B_READ_ONLY, B_BAD_TYPE},
		{"unknown mode bits", fPath, 0x8000 | B_READ_ONLY, B_BAD_VALUE},
		{"empty name", "", B_READ_ONLY, B_BAD_VALUE},
	};
	// The file has to exist before the loop, so that the row with unknown mode bits fails for its
	// mode and not for a missing file.
	WriteContent("data");
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		BFile file(c.path.c_str(), c.mode);
		EXPECT_EQ(file.InitCheck(), c.status);
		char buffer[2048];
		EXPECT_EQ(file.Read(buffer, sizeof(buffer)), c.status);
		EXPECT_EQ(file.Write(buffer, sizeof(buffer)), c.status);
		EXPECT_FALSE(file.IsReadable());
		EXPECT_EQ(file.Sync(), c.status);
	}
	// The row that named this file with a bad mode must not have touched it.
	EXPECT_EQ(Content(), "data");
}


TEST_F(FileTest, FailIfExistsRefusesAnExistingFile)
{
	WriteContent("keep");
	BFile file(fPath.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
	EXPECT_EQ(file.InitCheck(), B_FILE_EXISTS);
	EXPECT_EQ(Content(), "keep");
}


TEST_F(FileTest, OpenAtEndAppends)
{
	WriteContent("head");
	BFile file(fPath.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
	ASSERT_EQ(file.InitCheck(), B_OK);
	// The write starts at 4, behind "head", without any seek.
	EXPECT_EQ(file.Write("+tail", 5), 5);
	file.Unset();
	EXPECT_EQ(Content(), "head+tail");
}


TEST_F(FileTest, SyncAndSize)
{
	BFile file(fPath.c_str(), kBackupMode);
	ASSERT_EQ(file.InitCheck(), B_OK);
	EXPECT_EQ(file.Write("12345", 5), 5);
	EXPECT_EQ(file.Sync(), B_OK);
	EXPECT_EQ(file.SetSize(2), B_OK);
	// A refused size leaves the earlier one in force, so 2 is still the answer below.
	EXPECT_EQ(file.SetSize(-1), B_BAD_VALUE);
	off_t size = 0;
	EXPECT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 2);
}
