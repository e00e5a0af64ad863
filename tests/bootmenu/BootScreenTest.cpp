// The installer's picture of the boot screen against the screen that the boot
// program draws in the emulator, cell by cell, for the menus the installer
// lets through; and the longest name that still fits one row.

#include "MenuScreen.h"

#include <SettingsMessage.h>
#include <BootMenuLimits.h>
#include <BootScreen.h>
#include <Message.h>

namespace {

const uint16 kTimeouts[] = {0xFFFF, 5, 10, 15};


std::vector<BString>
Names(const Menu& menu)
{
	std::vector<BString> names;
	for (const MenuEntry& entry : menu.entries)
		names.push_back(BString(entry.name.c_str()));
	return names;
}


// Boots the menu and stops at its first screen: before any key, and with a
// countdown, after its first look at the clock.
testing::AssertionResult
MatchesFirstScreen(const Menu& menu)
{
	auto bios = MenuMachine(menu);
	bios->SetClockScript({1000, 1000});
	BiosEmulator::StopReason stop = bios->Boot();
	BiosEmulator::StopReason expected = menu.timeout == 0xFFFF
		? BiosEmulator::kWaitingForKey : BiosEmulator::kClockExhausted;
	if (stop != expected)
		return testing::AssertionFailure() << "stopped for reason " << stop;
	if (!bios->Problems().empty())
		return RanCleanly(*bios);

	BootScreen screen;
	screen.SetMenu(Names(menu), menu.defaultEntry);
	if (screen.CellsOffScreen() != 0)
		return testing::AssertionFailure() << screen.CellsOffScreen() << " cells off screen";
	Screen drawn;
	for (int row = 0; row < BiosEmulator::kRows; row++) {
		for (int column = 0; column < BiosEmulator::kColumns; column++) {
			const BootScreen::Cell& cell = screen.At(row, column);
			drawn[row][column] = BiosEmulator::Cell{cell.character, cell.attribute};
		}
	}
	return ShowsScreen(*bios, drawn);
}


Menu
MenuOf(std::vector<std::string> names, uint16 defaultEntry, uint16 timeout = 0xFFFF)
{
	Menu menu;
	uint64 sector = 63;
	for (const std::string& name : names) {
		menu.entries.push_back(MenuEntry{name, 0x80, sector});
		sector += 4096;
	}
	menu.defaultEntry = defaultEntry;
	menu.timeout = timeout;
	return menu;
}


std::vector<std::string>
Numbered(int count)
{
	std::vector<std::string> names;
	for (int i = 0; i < count; i++)
		names.push_back("entry " + std::to_string(i));
	return names;
}

}	// namespace


TEST(BootScreenTest, EqualsTheProgramsScreenForEveryMenuShape)
{
	struct Case {
		std::string what;
		Menu menu;
	};
	std::vector<Case> cases = {
		{"one entry", MenuOf({"Linux"}, 0)},
		{"an empty name", MenuOf({"", "x"}, 1)},
		{"bytes of the upper half and control codes",
			MenuOf({"\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9", "\x01\x7F\xFF"}, 0)},
		{"a default that is no entry: nothing marked", MenuOf({"a", "b"}, 2)},
	};
	for (int count = 1; count <= 21; count++)
		cases.push_back({std::to_string(count) + " entries", MenuOf(Numbered(count), 0)});
	for (uint16 position = 0; position < 21; position++) {
		cases.push_back({"21 entries, default " + std::to_string(position),
			MenuOf(Numbered(21), position)});
	}
	for (size_t length = 0; length <= BootMenuLimits::kMaxNameLength; length++) {
		cases.push_back({"a name of " + std::to_string(length) + " bytes",
			MenuOf({std::string(length, 'a' + length % 26)}, 0)});
		cases.push_back({"two entries, the second " + std::to_string(length) + " bytes",
			MenuOf({"x", std::string(length, 'N')}, 1)});
	}
	for (uint16 timeout : kTimeouts) {
		cases.push_back({"timeout " + std::to_string(int16(timeout)),
			MenuOf({"Linux", "Windows", "BSD"}, 1, timeout)});
	}

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_TRUE(MatchesFirstScreen(c.menu));
	}
}


// Settings in, the menu the writer would write: hidden records take no row,
// the default is counted among the shown ones.
TEST(BootScreenTest, TakesTheMenuFromTheSettings)
{
	BMessage settings;
	settings.AddInt32(kDefaultPartitionKey, 2);
	const std::pair<const char*, bool> records[] = {
		{"Orvel", true}, {"hidden", false}, {"Marlowe", true}, {"Quill", true}};
	for (const auto& [name, show] : records) {
		BMessage partition;
		partition.AddBool(kShowKey, show);
		partition.AddString(kNameKey, name);
		settings.AddMessage(kPartitionKey, &partition);
	}
	BootScreen fromSettings;
	fromSettings.SetMenu(&settings);

	BootScreen expected;
	expected.SetMenu({"Orvel", "Marlowe", "Quill"}, 1);
	for (int row = 0; row < BootScreen::kRows; row++)
		EXPECT_EQ(fromSettings.RowText(row), expected.RowText(row)) << row;
	EXPECT_EQ(fromSettings.At(12, 35).character, kSelectedLeft);
	EXPECT_EQ(fromSettings.At(12, 37).attribute, 0x0C);
}


// The limit the pages enforce is the longest name whose line the program
// keeps on its row; one byte more and it sets the cursor past column 79.
TEST(BootScreenTest, TheNameLimitIsTheLongestLineOnARow)
{
	const size_t limit = BootMenuLimits::kMaxNameLength;
	EXPECT_EQ(limit, 76u);

	auto fits = MenuMachine(MenuOf({std::string(limit, 'w')}, 0));
	ASSERT_EQ(fits->Boot(), BiosEmulator::kWaitingForKey);
	EXPECT_TRUE(RanCleanly(*fits));
	EXPECT_EQ(fits->At(12, 0).character, kSelectedLeft);
	EXPECT_EQ(fits->At(12, 79).character, kSelectedRight);

	auto garbled = MenuMachine(MenuOf({std::string(limit + 1, 'w')}, 0));
	garbled->Boot();
	EXPECT_FALSE(RanCleanly(*garbled));
	BootScreen screen;
	screen.SetMenu({BString(std::string(limit + 1, 'w').c_str())}, 0);
	EXPECT_EQ(screen.CellsOffScreen(), 1);

	BootMenuLimits limits;
	limits.AddEntry(std::string(limit, 'w').c_str());
	EXPECT_EQ(limits.Result(), BootMenuLimits::kWithinLimits);
	limits.AddEntry(std::string(limit + 1, 'w').c_str());
	EXPECT_EQ(limits.Result(), BootMenuLimits::kNameTooLong);
}


// The standard text palette, in which the preview paints the attributes.
TEST(BootScreenTest, PaintsAttributesInTheBiosPalette)
{
	const struct {
		uint8 nibble;
		uint8 red, green, blue;
	} cases[] = {
		{0x0, 0x00, 0x00, 0x00}, {0x1, 0x00, 0x00, 0xAA}, {0x4, 0xAA, 0x00, 0x00},
		{0x6, 0xAA, 0x55, 0x00}, {0x7, 0xAA, 0xAA, 0xAA}, {0x9, 0x55, 0x55, 0xFF},
		{0xC, 0xFF, 0x55, 0x55}, {0xF, 0xFF, 0xFF, 0xFF},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.nibble);
		uint8 red, green, blue;
		BootScreen::PaletteColor(c.nibble, &red, &green, &blue);
		EXPECT_EQ(red, c.red);
		EXPECT_EQ(green, c.green);
		EXPECT_EQ(blue, c.blue);
	}
}
