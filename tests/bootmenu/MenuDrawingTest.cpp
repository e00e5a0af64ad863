// The menu as the boot menu first draws it: frame, rows, centring, colours
// and markers, checked over the whole screen.

#include "MenuScreen.h"


TEST(MenuDrawingTest, DrawsEveryMenuCellByCell)
{
	struct Case {
		const char* what;
		Menu menu;
	} cases[] = {
		{"one entry", NamedMenu({"abc"})},
		{"two entries", NamedMenu({"Linux", "Windows"}, 1)},
		{"three entries, second default", NamedMenu({"a", "bb", "ccc"}, 1)},
		{"four entries, last default", NamedMenu({"one", "two", "six", "ten"}, 3)},
		{"five entries: the colours start over",
			NamedMenu({"blue", "red", "green", "cyan", "blue again"}, 4)},
		{"an empty name", NamedMenu({"", "x"})},
		// Names are bytes of the PC character set, shown as they are.
		{"bytes above 0x7F", NamedMenu({"Caf\x82 \xDB\xB0", "\x01\x7F"})},
		{"21 entries, rows 2 to 22",
			NamedMenu({"e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8",
				"e9", "e10", "e11", "e12", "e13", "e14", "e15", "e16", "e17",
				"e18", "e19", "e20"}, 20)},
		{"a name of 70 bytes", NamedMenu({std::string(70, 'w').c_str()})},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		auto bios = MenuMachine(c.menu);
		ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
		EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(c.menu, c.menu.defaultEntry)));
		EXPECT_EQ(bios->CursorShape(), kHiddenCursor);
		EXPECT_TRUE(RanCleanly(*bios));
	}
}


// The geometry in figures, so that the screen model above cannot share a
// mistake with the program.
TEST(MenuDrawingTest, RowsAndColumnsFollowCountAndNameLength)
{
	struct Case {
		Menu menu;
		int firstRow;
		int lastRow;
		int markerColumn;	// of the first entry
	} cases[] = {
		{NamedMenu({"abcd"}), 12, 12, 36},
		{NamedMenu({"abcde", "x"}), 11, 12, 36},
		{NamedMenu({"abcdef", "x", "y"}), 11, 13, 35},
		{NamedMenu({"", "x", "y", "z"}), 10, 13, 38},
		{NamedMenu({"Velqa Tessivar", "x", "y", "z", "w", "v", "u", "t", "s",
			"r", "q", "p", "o", "n", "m", "l", "k", "j", "i", "h", "g"}), 2, 22,
			31},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.menu.entries[0].name);
		auto bios = MenuMachine(c.menu);
		ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
		EXPECT_EQ(bios->At(c.firstRow, c.markerColumn).character, kSelectedLeft);
		const std::string& name = c.menu.entries[0].name;
		EXPECT_EQ(bios->Text(c.firstRow, c.markerColumn + 2, name.size()), name);
		EXPECT_EQ(bios->At(c.firstRow, c.markerColumn + 3 + name.size()).character,
			kSelectedRight);
		// One entry per row down to the last, nothing beyond.
		for (int row = c.firstRow; row <= c.lastRow; row++)
			EXPECT_NE(bios->Text(row, 0, 80), std::string(80, ' ')) << row;
		if (c.firstRow - 1 != 1) {
			EXPECT_EQ(bios->Text(c.firstRow - 1, 0, 80), std::string(80, ' '));
		}
		if (c.lastRow + 1 != 23) {
			EXPECT_EQ(bios->Text(c.lastRow + 1, 0, 80), std::string(80, ' '));
		}
	}
}


TEST(MenuDrawingTest, TitleAndPromptStandWhereTheyBelong)
{
	auto bios = MenuMachine(NamedMenu({"abc"}));
	ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);

	EXPECT_EQ(bios->Text(1, 33, 14), "Velqa Tessivar");
	EXPECT_EQ(bios->At(1, 33).attribute, kAttrBright);
	EXPECT_EQ(bios->At(1, 46).attribute, kAttrBright);
	EXPECT_EQ(bios->Text(23, 27, 26), "Select an OS from the menu");
	EXPECT_EQ(bios->At(23, 27).attribute, kAttrNormal);
	EXPECT_EQ(bios->At(23, 52).attribute, kAttrNormal);
	// Sectors 1 to 3 of the first disk behind sector 0, and no other read.
	ASSERT_EQ(bios->Reads().size(), 1u);
	const BiosEmulator::DiskRead& load = bios->Reads()[0];
	EXPECT_EQ(load.drive, 0x80);
	EXPECT_EQ(load.sector, 1u);
	EXPECT_EQ(load.count, 3);
	EXPECT_EQ(load.segment, 0x07C0);
	EXPECT_EQ(load.offset, 0x0200);
}
