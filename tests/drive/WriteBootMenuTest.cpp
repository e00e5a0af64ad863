/*
 * Checks byte by byte what WriteBootMenu leaves at the start of a disk image, and which settings,
 * disks or write failures make it give up. Each test starts from a patterned image whose first
 * 4096 bytes are remembered, fills a settings message, and passes it through Write, which keeps
 * the printed trace apart from the status. The expected menu is built independently with Header,
 * Entry and Join, and Expected lays it over the remembered bytes. A comparison of all 4096 bytes
 * thus also catches a stray write behind the menu.
 */
#include "DriveTestSupport.h"
#include "DiskImage.h"
#include "TempDirectory.h"

#include <SettingsMessage.h>
#include <BootLoader.h>

#include <string.h>

namespace {

class WriteBootMenuTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_TRUE(fDirectory.IsValid());
		ASSERT_TRUE(MakePatternDisk(fImage, 1024 * 1024, 0x21));
		// Eight sectors, twice the four that the largest menu fills, so that a write running past
		// its last block shows up.
		fBefore = fImage.ReadBytes(0, 4096);
	}

	status_t Write(BMessage* settings)
	{
		testing::internal::CaptureStdout();
		status_t status = fDrive.WriteBootMenu(settings);
		// Ends the capture on failure too, since googletest allows only one capture of stdout at a
		// time.
		fTrace = testing::internal::GetCapturedStdout();
		return status;
	}

	// The area that the disk must hold afterwards: image, the old disk's
	// bytes 440 to 509, the menu data, zeros to the block's end; and behind
	// it the old bytes.
	std::vector<uint8> Expected(const std::vector<uint8>& menuData, size_t blocks)
	{
		std::vector<uint8> area(kBootLoader, kBootLoader + kBootLoaderSize);
		// These 70 bytes are the disk signature, two further bytes and the 64-byte partition
		// table, which the boot code must not replace.
		memcpy(area.data() + 440, fBefore.data() + 440, 70);
		area.insert(area.end(), menuData.begin(), menuData.end());
		area.resize(blocks * 512, 0);
		// The old bytes resume at area.size(), taken before the insert grows the area: with 3
		// blocks, from 1536 up to 4096.
		area.insert(area.end(), fBefore.begin() + area.size(), fBefore.end());
		return area;
	}

	// Must stay declared before fImage, whose initializer calls Join on it; members are built in
	// this order and destroyed in reverse.
	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::vector<uint8> fBefore;
	LegacyBootDrive fDrive;
	std::string fTrace;
};

std::vector<uint8>
Entry(const std::string& name, uint8 drive, uint64 sector)
{
	// Sized up front: gcc 12 sees a false bounds fault in push_back then insert.
	std::vector<uint8> bytes(name.size() + 11);
	// The length byte counts the terminating zero: "abc" gives 4. With that byte, the zero, the
	// drive and eight sector bytes, an entry is 11 bytes longer than its name.
	bytes[0] = (uint8)(name.size() + 1);
	std::copy(name.begin(), name.end(), bytes.begin() + 1);
	bytes[name.size() + 1] = 0;
	bytes[name.size() + 2] = drive;
	for (int i = 0; i < 8; i++)
		bytes[name.size() + 3 + i] = (uint8)(sector >> (8 * i));
	return bytes;
}

std::vector<uint8>
Header(uint16 count, uint16 defaultEntry, int16 timeout)
{
	// Made unsigned before it is split, so that a timeout of -1 becomes 0xFFFF and is stored as
	// two 0xFF bytes.
	uint16 t = (uint16)timeout;
	return {(uint8)count, (uint8)(count >> 8), (uint8)defaultEntry,
		(uint8)(defaultEntry >> 8), (uint8)t, (uint8)(t >> 8)};
}

std::vector<uint8>
Join(std::initializer_list<std::vector<uint8>> parts)
{
	std::vector<uint8> all;
	for (const std::vector<uint8>& part : parts)
		all.insert(all.end(), part.begin(), part.end());
	return all;
}

}	// namespace


TEST_F(WriteBootMenuTest, OneEntryGivesThreeBlocksAndKeepsTheTable)
{
	BMessage settings = SettingsForDisk(fImage.Path(), 0, 5);
	// Byte offset 32256 is sector 63, the 0x3F in the literal bytes below.
	AddPartition(&settings, "abc", 32256);

	ASSERT_EQ(Write(&settings), B_OK);
	EXPECT_EQ(fTrace, "WriteBootMenu:\n");

	std::vector<uint8> disk = fImage.ReadBytes(0, 4096);
	// Spelled out by hand rather than with Header and Entry, so that a mistake in those helpers
	// cannot hide one in the writer.
	const std::vector<uint8> menuData = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x04, 0x61,
		0x62, 0x63, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
	// The menu data start right behind the 1031-byte boot loader; 6 header bytes and a 14-byte
	// entry end at 1051.
	EXPECT_EQ(std::vector<uint8>(disk.begin() + 1031, disk.begin() + 1051), menuData);
	EXPECT_EQ(std::vector<uint8>(disk.begin() + 1051, disk.begin() + 1536),
		std::vector<uint8>(485, 0));
	EXPECT_EQ(std::vector<uint8>(disk.begin() + 440, disk.begin() + 510),
		std::vector<uint8>(fBefore.begin() + 440, fBefore.begin() + 510));
	EXPECT_EQ(disk[510], 0x55);
	EXPECT_EQ(disk[511], 0xAA);
	// Exactly three blocks: sector 3 is as it was.
	EXPECT_EQ(disk, Expected(menuData, 3));

	EXPECT_FALSE(fDrive.IsBootMenuInstalled(&settings));
}


TEST_F(WriteBootMenuTest, MenuDataFollowTheShownRecords)
{
	struct Case {
		const char* what;
		std::vector<bool> shown;
		// Counts all records, hidden ones included, whereas the header's default counts the shown
		// ones: with record 1 hidden, default 2 is written as 1. A default that is hidden or past
		// the list becomes 0.
		int32 defaultPartition;
		int32 timeout;
		std::vector<uint8> header;
	} cases[] = {
		{"record 1 hidden, default 2", {true, false, true}, 2, -1, Header(2, 1, -1)},
		{"all shown, default 0", {true, true, true}, 0, 15, Header(3, 0, 15)},
		{"all shown, default 2", {true, true, true}, 2, 10, Header(3, 2, 10)},
		// The pages never leave the default on a hidden record; the menu
		// must still start inside its entries.
		{"default on the hidden last record", {true, true, false}, 2, 5, Header(2, 0, 5)},
		{"default past the list", {true, true}, 9, 5, Header(2, 0, 5)},
	};
	const char* names[] = {"first", "second", "third"};
	// 1049000 is no multiple of 512 and must round down to sector 2048; 1LL << 40 needs more than
	// 32 bits as an offset and gives sector 2^31.
	const int64 offsets[] = {32256, 1049000, 1LL << 40};
	const uint64 sectors[] = {63, 2048, 1ULL << 31};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		// Undoes the previous case's menu, because Expected builds on fBefore.
		ASSERT_TRUE(fImage.Write(0, fBefore.data(), fBefore.size()));
		BMessage settings = SettingsForDisk(fImage.Path(), c.defaultPartition, c.timeout);
		std::vector<uint8> menuData = c.header;
		for (size_t i = 0; i < c.shown.size(); i++) {
			AddPartition(&settings, names[i], offsets[i], c.shown[i]);
			if (c.shown[i])
				menuData = Join({menuData, Entry(names[i], 0x80, sectors[i])});
		}
		ASSERT_EQ(Write(&settings), B_OK);
		EXPECT_EQ(fImage.ReadBytes(0, 4096), Expected(menuData, 3));
	}
}


TEST_F(WriteBootMenuTest, MissingValuesOfARecordAreWrittenAsEmpty)
{
	BMessage settings = SettingsForDisk(fImage.Path());
	BMessage bare;
	bare.AddBool("show", true);
	settings.AddMessage(kPartitionKey, &bare);
	// Without a show field a record counts as hidden, so the header below counts two entries, not
	// three.
	BMessage notShown;
	notShown.AddString("name", "no show field");
	settings.AddMessage(kPartitionKey, &notShown);
	AddPartition(&settings, "neg", -1000, true, 0x81);

	ASSERT_EQ(Write(&settings), B_OK);
	// Rounded toward zero: -1000 / 512 is -1.
	std::vector<uint8> menuData
		= Join({Header(2, 0, -1), Entry("", 0, 0), Entry("neg", 0x81, (uint64)-1)});
	EXPECT_EQ(fImage.ReadBytes(0, 4096), Expected(menuData, 3));
}


TEST_F(WriteBootMenuTest, LargestMenuFillsFourBlocks)
{
	BMessage settings = SettingsForDisk(fImage.Path());
	// Eleven names as long as a row allows and one that takes the rest.
	std::vector<uint8> menuData = Header(12, 0, -1);
	for (int i = 0; i < 12; i++) {
		// Each entry takes its name plus 11 bytes: 11 * 87 + 54 + 6 for the header is 1017, which
		// with the loader's 1031 bytes makes exactly 2048.
		std::string name(i < 11 ? 76 : 43, (char)('a' + i));
		AddPartition(&settings, name.c_str(), 1048576 * (i + 1));
		menuData = Join({menuData, Entry(name, 0x80, 2048 * (i + 1))});
	}
	ASSERT_EQ(menuData.size() + kBootLoaderSize, 2048u);

	ASSERT_EQ(Write(&settings), B_OK);
	EXPECT_EQ(fImage.ReadBytes(0, 4096), Expected(menuData, 4));
}


TEST_F(WriteBootMenuTest, MenusBeyondTheLimitsAreRefusedBeforeTheDiskIsOpened)
{
	// Each case breaks one rule alone. The 22 one-letter names need only 270 bytes of menu data,
	// so it is their number that is refused; twelve names of 76 bytes need 1050, which with the
	// loader makes 2081.
	struct Case {
		const char* what;
		int shown;
		size_t nameLength;
		bool withTimeout;
		bool withDefault;
		bool withDisk;
	} cases[] = {
		{"no shown entry", 0, 3, true, true, true},
		{"22 entries", 22, 1, true, true, true},
		{"name of 77 bytes", 1, 77, true, true, true},
		{"more than 2048 bytes", 12, 76, true, true, true},
		{"no timeout", 1, 3, false, true, true},
		{"no default partition", 1, 3, true, false, true},
		{"no disk", 1, 3, true, true, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage settings;
		if (c.withDefault)
			settings.AddInt32(kDefaultPartitionKey, 0);
		if (c.withTimeout)
			settings.AddInt32(kTimeoutKey, -1);
		if (c.withDisk)
			settings.AddString(kDiskKey, fImage.CPath());
		// Present in every case, so that "no shown entry" still has a record in its list and
		// hidden records are seen not to count.
		AddPartition(&settings, "hidden", 1048576, false);
		for (int i = 0; i < c.shown; i++)
			AddPartition(&settings, std::string(c.nameLength, 'n').c_str(), 1048576);

		OpenWatch watch(fImage.Path());
		ASSERT_TRUE(watch.IsValid());
		EXPECT_EQ(Write(&settings), B_BAD_VALUE);
		EXPECT_EQ(fTrace, "WriteBootMenu:\n");
		// Asked before ReadBytes, so that the test's own reading of the image cannot enter the
		// count.
		EXPECT_EQ(watch.Opens(), 0);
		EXPECT_EQ(fImage.ReadBytes(0, 4096), fBefore);
	}
}


TEST_F(WriteBootMenuTest, OnlyADiskWhoseRecordEndsIn55AAIsWritten)
{
	const struct {
		uint8 byte510;
		uint8 byte511;
		status_t status;
	} kCases[] = {
		{0x55, 0xAA, B_OK},
		{0xAA, 0x55, B_BAD_VALUE},
		{0x00, 0x00, B_BAD_VALUE},
		{0x55, 0x00, B_BAD_VALUE},
		{0x00, 0xAA, B_BAD_VALUE},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(testing::Message() << std::hex << (int)c.byte510 << " " << (int)c.byte511);
		ASSERT_TRUE(MakePatternDisk(fImage, 1024 * 1024, 0x21));
		ASSERT_TRUE(fImage.Write(510, {c.byte510, c.byte511}));
		// Taken afresh, since the changed bytes 510 and 511 make fBefore the wrong reference here.
		std::vector<uint8> before = fImage.ReadBytes(0, 4096);
		BMessage settings = SettingsForDisk(fImage.Path());
		AddPartition(&settings, "abc", 32256);

		EXPECT_EQ(Write(&settings), c.status);
		if (c.status != B_OK) {
			EXPECT_EQ(fImage.ReadBytes(0, 4096), before);
		}
	}
}


TEST_F(WriteBootMenuTest, UnopenableOrShortDisksAreIoErrors)
{
	DiskImage tiny(fDirectory.Join("tiny.img"));
	// 300 bytes are less than one sector, so sector 0 cannot be read whole.
	ASSERT_TRUE(MakePatternDisk(tiny, 300, 1));
	for (std::string disk : {std::string(""), fDirectory.Join("missing.img"), fDirectory.Path(),
			tiny.Path()}) {
		SCOPED_TRACE(disk);
		BMessage settings = SettingsForDisk(disk);
		AddPartition(&settings, "abc", 32256);
		EXPECT_EQ(Write(&settings), B_IO_ERROR);
	}
	// The failed write must not have lengthened the file either.
	EXPECT_EQ(tiny.Size(), 300u);
}


// Sectors 1 to 3 go first: a write cut short there leaves the old sector 0,
// which starts the program it always started.
TEST_F(WriteBootMenuTest, DeviceRefusingTheThirdBlockLeavesSectorZeroAsItWas)
{
	BMessage settings = SettingsForDisk(fImage.Path());
	AddPartition(&settings, "abc", 32256);

	status_t status;
	{
		// Lets the file be written up to byte 1024 only: sector 1 still fits and sector 2 is
		// refused. The block ends the limit before the checks.
		FileSizeLimit limit(1024);
		ASSERT_TRUE(limit.IsActive());
		status = Write(&settings);
	}
	EXPECT_EQ(status, B_IO_ERROR);

	std::vector<uint8> menuData = Join({Header(1, 0, -1), Entry("abc", 0x80, 63)});
	// What a complete write would have left; only its sector 1 is expected on the disk.
	std::vector<uint8> written = Expected(menuData, 3);
	std::vector<uint8> disk = fImage.ReadBytes(0, 4096);
	EXPECT_EQ(std::vector<uint8>(disk.begin(), disk.begin() + 512),
		std::vector<uint8>(fBefore.begin(), fBefore.begin() + 512));
	EXPECT_EQ(std::vector<uint8>(disk.begin() + 512, disk.begin() + 1024),
		std::vector<uint8>(written.begin() + 512, written.begin() + 1024));
	EXPECT_EQ(std::vector<uint8>(disk.begin() + 1024, disk.end()),
		std::vector<uint8>(fBefore.begin() + 1024, fBefore.end()));
}
