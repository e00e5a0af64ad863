/*
 * The boot menu on a real BIOS: SeaBIOS in qemu-system-i386 boots a disk
 * image on which LegacyBootDrive::WriteBootMenu wrote the menu. Each
 * partition starts with a sector that reports "PART <id> DL=<hex>" on the
 * debug console, so a test sees which partition ran and with which drive.
 */
#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <BootScreen.h>
#include <CodePage437.h>
#include <LegacyBootDrive.h>
#include <Message.h>

#include "DiskImage.h"
#include "TempDirectory.h"
#include "QemuMachine.h"
#include "VgaScreen.h"


namespace {

typedef QemuMachine::Clock Clock;

// SeaBIOS under TCG shows the menu within a fraction of a second; these
// leave room for a machine loaded with other tests and builds.
const int kBootTimeout = 10000;
const int kKeyTimeout = 3000;

const uint8_t kAttributeBright = 0x0F;
const uint8_t kAttributeGrey = 0x07;
const uint8_t kEntryColors[] = {0x01, 0x04, 0x02, 0x03};
const uint8_t kMarkerLeft = 0x10;
const uint8_t kMarkerRight = 0x11;

const char* const kTitle = "Velqa Tessivar";
const char* const kPrompt = "Select an OS from the menu";

enum SectorKind {
	kTestSector,			// reports its id on the debug console
	kNoSignature,			// all zeros
	kSwappedSignature,		// a test sector ending 0xAA 0x55
};

struct Record {
	const char*	name;
	bool		show;
	uint64_t	offset;
	uint8_t		drive;
	SectorKind	kind;
	int			id;
};

const uint64_t kMiB = DiskImage::kMiB;

// Four partitions in the table and a fifth record that is not shown; the
// default, record 2, is entry 1 of the menu.
std::vector<Record>
standard_records(SectorKind lastKind = kNoSignature, uint8_t lastDrive = 0x80)
{
	return {
		{"Alpha", true, 1 * kMiB, 0x80, kTestSector, 1},
		{"Hidden", false, 5 * kMiB, 0x80, kTestSector, 9},
		{"Beta", true, 2 * kMiB, 0x80, kTestSector, 2},
		{"Gamma", true, 3 * kMiB, 0x80, kTestSector, 3},
		{"Broken", true, 4 * kMiB, lastDrive, lastKind, 4},
	};
}

const int32 kStandardDefault = 2;
const std::vector<std::string> kShownNames = {"Alpha", "Beta", "Gamma",
	"Broken"};
const int kDefaultEntry = 1;


std::vector<uint8_t>
partition_sector(SectorKind kind, int id)
{
	std::vector<uint8_t> sector(512, 0);
	if (kind == kNoSignature)
		return sector;

	std::ifstream file(QEMU_PARTITION_SECTOR, std::ios::binary);
	file.read((char*)sector.data(), sector.size());
	if (file.gcount() != 512)
		return {};

	// The sector is assembled with id 0; its text holds the digit.
	std::string text(sector.begin(), sector.end());
	size_t digit = text.find("PART 0");
	if (digit == std::string::npos)
		return {};
	sector[digit + 5] = (uint8_t)('0' + id);

	if (kind == kSwappedSignature)
		std::swap(sector[510], sector[511]);
	return sector;
}


// The column of an entry's left marker as the menu draws it: marker, blank,
// name, blank, marker, centred on 80 columns.
int
entry_column(const std::string& name)
{
	int length = (int)name.size() + 1;
	return 40 - (length + 3) / 2;
}


int
first_entry_row(int count)
{
	return 12 - count / 2;
}


// Compares the whole menu, every cell of it, and answers what differs.
testing::AssertionResult
menu_shown(const VgaScreen& screen, const std::vector<std::string>& names,
	int selected)
{
	std::ostringstream problems;
	if (screen.Text(1, 33, 14) != kTitle
		|| !screen.HasAttribute(1, 33, 14, kAttributeBright))
		problems << "title not at row 1, column 33 in 0x0F\n";
	if (screen.Text(23, 27, 26) != kPrompt
		|| !screen.HasAttribute(23, 27, 26, kAttributeGrey))
		problems << "prompt not at row 23, column 27 in 0x07\n";

	int firstRow = first_entry_row((int)names.size());
	for (int i = 0; i < (int)names.size(); i++) {
		const std::string& name = names[i];
		int row = firstRow + i;
		int column = entry_column(name);
		bool isSelected = i == selected;

		std::string expected(VgaScreen::kColumns, ' ');
		expected[column] = isSelected ? kMarkerLeft : ' ';
		expected.replace(column + 2, name.size(), name);
		expected[column + 3 + name.size()] = isSelected ? kMarkerRight : ' ';
		if (screen.Row(row) != expected)
			problems << "entry " << i << " not drawn as expected on row " << row
				<< "\n";

		uint8_t color = kEntryColors[i % 4] | (isSelected ? 0x08 : 0);
		if (!screen.HasAttribute(row, column + 2, (int)name.size(), color))
			problems << "entry " << i << " not in colour " << (int)color << "\n";
		if (screen.AttributeAt(row, column) != kAttributeBright
			|| screen.AttributeAt(row, column + 3 + name.size())
				!= kAttributeBright)
			problems << "markers of entry " << i << " not in 0x0F\n";
	}
	if (problems.str().empty())
		return testing::AssertionSuccess();
	return testing::AssertionFailure() << problems.str() << screen.Dump();
}


bool
menu_selects(const VgaScreen& screen, const std::vector<std::string>& names,
	int selected)
{
	return (bool)menu_shown(screen, names, selected);
}


class BootMenuQemuTest : public testing::Test {
protected:
	void SetUp() override
	{
		if (!QemuMachine::Available())
			GTEST_SKIP() << "qemu-system-i386 is not installed";
		ASSERT_TRUE(fDirectory.IsValid());
		fMachine = std::make_unique<QemuMachine>(fDirectory.Path());
	}

	// Partitions the image, lays the sectors and lets the installer's own
	// writer put the menu on it.
	void MakeDisk(const std::vector<Record>& records, int32 defaultPartition,
		int32 timeout)
	{
		ASSERT_TRUE(fImage.Create(8 * kMiB));
		ASSERT_TRUE(fImage.Partition("label: dos\n"
			"start=2048, size=2048, type=c\n"
			"start=4096, size=2048, type=83\n"
			"start=6144, size=2048, type=7\n"
			"start=8192, size=2048, type=83\n"));

		BMessage settings;
		settings.AddString(kDiskKey, fImage.CPath());
		settings.AddInt32(kDefaultPartitionKey, defaultPartition);
		settings.AddInt32(kTimeoutKey, timeout);
		for (const Record& record : records) {
			std::vector<uint8_t> sector = partition_sector(record.kind,
				record.id);
			ASSERT_EQ(sector.size(), 512u) << "test partition sector missing";
			ASSERT_TRUE(fImage.Write(record.offset, sector.data(), 512));

			BMessage partition;
			partition.AddBool(kShowKey, record.show);
			partition.AddString(kNameKey, record.name);
			partition.AddInt8(kDriveKey, (int8)record.drive);
			partition.AddInt64(kOffsetKey, (int64)record.offset);
			settings.AddMessage(kPartitionKey, &partition);
		}

		LegacyBootDrive drive;
		ASSERT_EQ(drive.WriteBootMenu(&settings), B_OK);
	}

	void Boot()
	{
		ASSERT_TRUE(fMachine->Start(fImage.Path())) << fMachine->LastError();
	}

	void WaitForMenu(int selected = kDefaultEntry)
	{
		bool shown = fMachine->WaitForScreen([&](const VgaScreen& screen) {
			return menu_selects(screen, kShownNames, selected);
		}, kBootTimeout, fScreen);
		ASSERT_TRUE(shown) << fMachine->LastError() << "\n"
			<< menu_shown(fScreen, kShownNames, selected).message();
	}

	void SendKeys(const std::vector<std::string>& keys)
	{
		for (const std::string& key : keys)
			ASSERT_TRUE(fMachine->SendKey(key)) << fMachine->LastError();
	}

	// The partition's sector ran, alone, with the menu entry's drive in DL,
	// after the menu had shown the "Loading" line and put the cursor on row 1.
	void ExpectStarted(int id, const std::string& name)
	{
		std::string line = "PART " + std::to_string(id) + " DL=80";
		ASSERT_TRUE(fMachine->WaitForLog(line + "\n", kKeyTimeout))
			<< fMachine->LastError() << "\nlog: " << fMachine->DebugLog();
		EXPECT_EQ(fMachine->DebugLog(), line + "\n");

		ASSERT_TRUE(fMachine->ReadScreen(fScreen)) << fMachine->LastError();
		std::string loading = "Loading " + name;
		EXPECT_EQ(fScreen.Text(0, 0, (int)loading.size() + 1), loading + " ")
			<< fScreen.Dump();
		// The cell between the two words is skipped, not written.
		EXPECT_TRUE(fScreen.HasAttribute(0, 0, 7, kAttributeGrey)
			&& fScreen.HasAttribute(0, 8, (int)name.size(), kAttributeGrey))
			<< fScreen.Dump();
		EXPECT_EQ(fScreen.Text(1, 0, (int)line.size()), line) << fScreen.Dump();
		EXPECT_FALSE(fScreen.Contains(kTitle)) << fScreen.Dump();
	}

	static double Seconds(Clock::duration duration)
	{
		return std::chrono::duration<double>(duration).count();
	}

	TempDirectory fDirectory{"tessivar-qemu"};
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::unique_ptr<QemuMachine> fMachine;
	VgaScreen fScreen;
};


TEST_F(BootMenuQemuTest, MenuWaitsWithoutTimeout)
{
	MakeDisk(standard_records(), kStandardDefault, -1);
	Boot();
	WaitForMenu();

	// The BIOS's own lines are gone and the hidden record is not listed.
	EXPECT_FALSE(fScreen.Contains("SeaBIOS")) << fScreen.Dump();
	EXPECT_FALSE(fScreen.Contains("Hidden")) << fScreen.Dump();
	for (int row : {0, 2, 9, 14, 21, 22, 24})
		EXPECT_EQ(fScreen.Row(row), std::string(80, ' ')) << fScreen.Dump();

	// Without a timeout nothing starts by itself.
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	ASSERT_TRUE(fMachine->ReadScreen(fScreen));
	EXPECT_TRUE(menu_shown(fScreen, kShownNames, kDefaultEntry));
	EXPECT_EQ(fMachine->DebugLog(), "");
}


struct KeyCase {
	const char*					label;
	std::vector<std::string>	keys;
	int							selected;
	int							id;
	const char*					name;
};


void
PrintTo(const KeyCase& test, std::ostream* stream)
{
	*stream << test.label;
}


class BootMenuKeyTest : public BootMenuQemuTest,
	public testing::WithParamInterface<KeyCase> {
};


TEST_P(BootMenuKeyTest, EnterStartsSelectedPartition)
{
	const KeyCase& test = GetParam();
	MakeDisk(standard_records(), kStandardDefault, -1);
	Boot();
	WaitForMenu();

	SendKeys(test.keys);
	// The redraw moves the markers and the bright colour, and leaves nothing
	// of the earlier selection behind.
	bool moved = fMachine->WaitForScreen([&](const VgaScreen& screen) {
		return menu_selects(screen, kShownNames, test.selected);
	}, kKeyTimeout, fScreen);
	ASSERT_TRUE(moved) << menu_shown(fScreen, kShownNames, test.selected)
		.message();
	EXPECT_EQ(fMachine->DebugLog(), "");

	SendKeys({"ret"});
	ExpectStarted(test.id, test.name);
}


INSTANTIATE_TEST_SUITE_P(Keys, BootMenuKeyTest, testing::Values(
	KeyCase{"Default", {}, 1, 2, "Beta"},
	KeyCase{"Down", {"down"}, 2, 3, "Gamma"},
	KeyCase{"Up", {"up"}, 0, 1, "Alpha"},
	KeyCase{"DownWrapsToFirst", {"down", "down", "down"}, 0, 1, "Alpha"},
	KeyCase{"UpWrapsToLast", {"up", "up", "up"}, 2, 3, "Gamma"},
	KeyCase{"OtherKeysIgnored", {"a", "esc", "down", "spc"}, 2, 3, "Gamma"}),
	[](const testing::TestParamInfo<KeyCase>& info) {
		return std::string(info.param.label);
	});


TEST_F(BootMenuQemuTest, CountdownStartsDefault)
{
	MakeDisk(standard_records(), kStandardDefault, 5);
	Boot();
	WaitForMenu();
	// The countdown began before this moment and ended after the last time
	// the log was seen empty, so the two bound its length from below.
	Clock::time_point shown = Clock::now();
	Clock::time_point lastEmpty = shown;
	Clock::time_point giveUp = shown + std::chrono::seconds(9);
	for (;;) {
		Clock::time_point now = Clock::now();
		if (!fMachine->DebugLog().empty())
			break;
		ASSERT_LT(now, giveUp) << "the default did not start";
		lastEmpty = now;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	// 5 s at 19 ticks a second: 96 ticks of the 18.2 Hz timer, 5.27 s.
	EXPECT_GT(Seconds(lastEmpty - shown), 4.9);
	EXPECT_LT(Seconds(Clock::now() - shown), 6.5);
	ExpectStarted(2, "Beta");
}


TEST_F(BootMenuQemuTest, ZeroTimeoutStartsDefaultAtOnce)
{
	MakeDisk(standard_records(), 3, 0);
	Boot();
	ASSERT_TRUE(fMachine->WaitForLog("PART", kBootTimeout))
		<< fMachine->LastError();
	ExpectStarted(3, "Gamma");
}


TEST_F(BootMenuQemuTest, KeyStopsCountdownForGood)
{
	MakeDisk(standard_records(), kStandardDefault, 2);
	Boot();
	WaitForMenu();
	SendKeys({"down"});

	// Well past the 2 s countdown, the menu still waits, on the new entry.
	std::this_thread::sleep_for(std::chrono::milliseconds(2600));
	ASSERT_TRUE(fMachine->ReadScreen(fScreen));
	EXPECT_TRUE(menu_shown(fScreen, kShownNames, 2));
	EXPECT_EQ(fMachine->DebugLog(), "");

	SendKeys({"ret"});
	ExpectStarted(3, "Gamma");
}


struct FailureCase {
	const char*	label;
	SectorKind	kind;
	uint8_t		drive;
	const char*	message;
};


void
PrintTo(const FailureCase& test, std::ostream* stream)
{
	*stream << test.label;
}


class BootMenuFailureTest : public BootMenuQemuTest,
	public testing::WithParamInterface<FailureCase> {
};


TEST_P(BootMenuFailureTest, ErrorShownThenBiosBootsAgain)
{
	const FailureCase& test = GetParam();
	MakeDisk(standard_records(test.kind, test.drive), kStandardDefault, -1);
	Boot();
	WaitForMenu();

	// Up twice wraps from Beta over Alpha to the last entry.
	SendKeys({"up", "up", "ret"});
	std::string message = test.message;
	bool shown = fMachine->WaitForScreen([&](const VgaScreen& screen) {
		return screen.Text(21, 26, (int)message.size()) == message;
	}, kKeyTimeout, fScreen);
	ASSERT_TRUE(shown) << fScreen.Dump();
	EXPECT_TRUE(fScreen.HasAttribute(21, 26, (int)message.size(),
		kAttributeBright));
	// The menu stays around the message; no partition sector ran.
	EXPECT_EQ(fScreen.Text(1, 33, 14), kTitle) << fScreen.Dump();
	EXPECT_EQ(fMachine->DebugLog(), "");

	// Any key hands back to the BIOS, which boots the disk again: the menu
	// comes back fresh, on the default entry, and the message is gone.
	SendKeys({"spc"});
	bool again = fMachine->WaitForScreen([&](const VgaScreen& screen) {
		return screen.Text(21, 26, (int)message.size()) != message
			&& menu_selects(screen, kShownNames, kDefaultEntry);
	}, kBootTimeout, fScreen);
	EXPECT_TRUE(again) << fMachine->LastError() << "\n" << fScreen.Dump();
	EXPECT_EQ(fMachine->DebugLog(), "");
}


// The installer's picture of the boot screen is what SeaBIOS shows, cell by
// cell: names typed in UTF-8 as the code page holds them, bytes above 0x7F
// and a name as long as a row allows included.
TEST_F(BootMenuQemuTest, InstallersPictureIsTheScreenTheBiosShows)
{
	const std::string longName(76, 'w');
	std::vector<Record> records = {
		{"Windows 11 Famille \xE2\x80\x93 \xC3\xA9""dition", true, 1 * kMiB, 0x80,
			kTestSector, 1},
		{"Hidden", false, 5 * kMiB, 0x80, kTestSector, 9},
		{longName.c_str(), true, 2 * kMiB, 0x80, kTestSector, 2},
		{"Donn\xC3\xA9""es \xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9", true, 3 * kMiB,
			0x80, kTestSector, 3},
		{"\x01\x7F\xDB", true, 4 * kMiB, 0x80, kTestSector, 4},
	};
	MakeDisk(records, 2, 10);
	BootScreen expected;
	expected.SetMenu({CodePage437::FromUtf8(records[0].name),
		CodePage437::FromUtf8(records[2].name), CodePage437::FromUtf8(records[3].name),
		CodePage437::FromUtf8(records[4].name)}, 1);

	auto matches = [&](const VgaScreen& screen) {
		for (int row = 0; row < VgaScreen::kRows; row++) {
			for (int column = 0; column < VgaScreen::kColumns; column++) {
				const BootScreen::Cell& cell = expected.At(row, column);
				if (screen.CharAt(row, column) != cell.character
					|| screen.AttributeAt(row, column) != cell.attribute)
					return false;
			}
		}
		return true;
	};
	Boot();
	EXPECT_TRUE(fMachine->WaitForScreen(matches, kBootTimeout, fScreen))
		<< fMachine->LastError() << "\n" << fScreen.Dump();
	// The letters the code page has are its own bytes (0x82 is é), the
	// others plain ones.
	EXPECT_TRUE(fScreen.Contains("Windows 11 Famille - \x82""dition")) << fScreen.Dump();
	EXPECT_TRUE(fScreen.Contains("Donn\x82""es Novy`j")) << fScreen.Dump();
}


// A logical partition past sector 2^32, on a sparse disk of more than
// 2 TiB: discovery finds it at its true start, the menu keeps that start in
// 64 bits, and the BIOS's extended read reaches it.
TEST_F(BootMenuQemuTest, StartsALogicalPartitionPastSector2To32)
{
	const uint64_t kPast = 1ull << 32;
	const uint32_t kSecondRecord = 0xFFFFF000u;		// from the extended start
	ASSERT_TRUE(fImage.Create((2048 + 0xFFFFFFFFull + 1) * 512));
	ASSERT_TRUE(fImage.WritePartitionEntry(0, 0, 0x0f, 2048, 0xFFFFFFFFu));
	ASSERT_TRUE(fImage.WritePartitionEntry(2048, 0, 0x83, 2048, 2048));
	ASSERT_TRUE(fImage.WritePartitionEntry(2048, 1, 0x05, kSecondRecord, 4096));
	ASSERT_TRUE(fImage.WritePartitionEntry(2048 + (uint64_t)kSecondRecord, 0, 0x83, 2048,
		2047));
	std::vector<uint8_t> sector = partition_sector(kTestSector, 6);
	ASSERT_EQ(sector.size(), 512u);
	ASSERT_TRUE(fImage.Write(kPast * 512, sector.data(), 512));

	BMessage settings;
	settings.AddString(kChosenDiskKey, fImage.CPath());
	settings.AddInt32(kDefaultPartitionKey, 1);
	settings.AddInt32(kTimeoutKey, 0);
	LegacyBootDrive drive;
	ASSERT_EQ(drive.ReadPartitions(&settings), B_OK);
	PartitionRecord far;
	ASSERT_EQ(SettingsMessage::GetPartition(&settings, 1, &far), B_OK);
	EXPECT_EQ(far.number, 6);
	EXPECT_EQ(far.offset, (int64)(kPast * 512));
	ASSERT_EQ(SettingsMessage::SetShown(&settings, 0, false), B_OK);
	ASSERT_EQ(drive.WriteBootMenu(&settings), B_OK);

	Boot();
	ExpectStarted(6, far.name.String());
}


INSTANTIATE_TEST_SUITE_P(Failures, BootMenuFailureTest, testing::Values(
	FailureCase{"NoSignature", kNoSignature, 0x80, "Not a bootable partition"},
	FailureCase{"SwappedSignature", kSwappedSignature, 0x80,
		"Not a bootable partition"},
	// Only one disk is attached, so drive 0x81 cannot be read; a menu that
	// ignored the entry's drive would start partition 4 instead.
	FailureCase{"MissingDrive", kTestSector, 0x81, "Error loading sectors"}),
	[](const testing::TestParamInfo<FailureCase>& info) {
		return std::string(info.param.label);
	});

}	// namespace
