// Starting the chosen partition: which sector is read from which drive, what
// the partition's boot sector finds in the registers and on the screen, and
// the BIOS entry points the boot menu copes with.

#include "MenuScreen.h"

#include <functional>

namespace {

struct HandOffCase {
	const char* what;
	Menu menu;
	std::vector<BiosEmulator::Key> keys;
	size_t started;
};


// Loading line on a cleared screen; the cell between the two words is
// skipped, not written.
Screen
LoadingScreen(const std::string& name)
{
	Screen screen = ClearedScreen();
	PutText(screen, 0, 0, "Loading", kAttrNormal);
	PutText(screen, 0, 8, name, kAttrNormal);
	return screen;
}


void
ExpectHandOff(const BiosEmulator& bios, const MenuEntry& entry)
{
	const BiosEmulator::Registers& registers = bios.HandOff();
	EXPECT_EQ(registers.cs * 16 + registers.ip, 0x7C00);
	EXPECT_EQ(registers.dx & 0xFF, entry.drive);
	EXPECT_EQ(registers.ds, 0x07C0);
	EXPECT_EQ(registers.es, 0x07C0);
	EXPECT_EQ(registers.ss, 0x07C0);

	const Sector marker = BootDisk::MarkerSector(entry.startSector);
	EXPECT_EQ(bios.Memory(0x7C00, 512),
		std::vector<uint8>(marker.begin(), marker.end()));
	ASSERT_FALSE(bios.Reads().empty());
	const BiosEmulator::DiskRead& read = bios.Reads().back();
	EXPECT_EQ(read.drive, entry.drive);
	EXPECT_EQ(read.sector, entry.startSector);
	EXPECT_EQ(read.count, 1);
	EXPECT_EQ(read.segment, 0x07C0);
	EXPECT_EQ(read.offset, 0x0000);

	EXPECT_TRUE(ShowsScreen(bios, LoadingScreen(entry.name)));
	EXPECT_EQ(bios.CursorRow(), 1);
	EXPECT_EQ(bios.CursorColumn(), 0);
	EXPECT_EQ(bios.CursorShape(), BiosEmulator::kInitialCursorShape);
	EXPECT_TRUE(RanCleanly(bios));
}

}	// namespace


TEST(HandOffTest, StartsTheChosenEntrysBootSector)
{
	const BiosEmulator::Key kDown = BiosEmulator::kDown;
	const BiosEmulator::Key kUp = BiosEmulator::kUp;
	const BiosEmulator::Key kEnter = BiosEmulator::kEnter;

	Menu wide = NamedMenu({"", "a name of twenty-two.", "x", std::string(60,
		'n').c_str(), "last"});
	Menu farOut = NamedMenu({"near", "beyond 2 TiB"});
	farOut.entries[1].startSector = 0x123456789AULL;
	Menu highBytes = NamedMenu({"\xC9\xCD\xBB", "b"});
	highBytes.entries[0].startSector = 0x80FF00FFULL;

	const HandOffCase cases[] = {
		{"the only entry", NamedMenu({"abc"}), {kEnter}, 0},
		{"the default entry", NamedMenu({"a", "b", "c"}, 2), {kEnter}, 2},
		// Finding an entry walks over names of every length.
		{"after entries of different lengths", wide,
			{kDown, kDown, kDown, kEnter}, 3},
		{"the last entry through wrap-around", wide, {kUp, kEnter}, 4},
		{"an empty name", wide, {kEnter}, 0},
		{"a start sector beyond 32 bits", farOut, {kDown, kEnter}, 1},
		{"a start sector with its top bits set", highBytes, {kEnter}, 0},
	};

	for (const HandOffCase& c : cases) {
		SCOPED_TRACE(c.what);
		auto bios = MenuMachine(c.menu);
		ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
		for (const BiosEmulator::Key& key : c.keys)
			bios->PressKey(key);
		ASSERT_EQ(bios->Resume(), BiosEmulator::kHandOff);
		ExpectHandOff(*bios, c.menu.entries[c.started]);
	}
}


TEST(HandOffTest, PassesTheEntrysOwnDrive)
{
	Menu menu = NamedMenu({"here", "on the second disk"});
	menu.entries[1].drive = 0x81;
	menu.entries[1].startSector = 2048;
	auto bios = MenuMachine(menu);
	BootDisk second;
	second.Put(2048, BootDisk::MarkerSector(2048));
	bios->AttachDisk(0x81, second);

	ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
	bios->PressKey(BiosEmulator::kDown);
	bios->PressKey(BiosEmulator::kEnter);
	ASSERT_EQ(bios->Resume(), BiosEmulator::kHandOff);
	ExpectHandOff(*bios, menu.entries[1]);
}


// BIOSes differ in the CS:IP they enter with and in the DL they pass; the
// menu loads itself from the first hard disk and runs the same either way.
TEST(HandOffTest, RunsAlikeFromEveryBiosEntry)
{
	struct Case {
		const char* what;
		uint16 segment;
		uint16 offset;
		uint8 drive;
	} cases[] = {
		{"0000:7C00", 0x0000, 0x7C00, 0x80},
		{"07C0:0000", 0x07C0, 0x0000, 0x80},
		{"0000:7C00 with a floppy's DL", 0x0000, 0x7C00, 0x00},
		{"07C0:0000 with another disk's DL", 0x07C0, 0x0000, 0x9F},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Menu menu = NamedMenu({"zero", "one", "two"}, 1, 5);
		auto bios = MenuMachine(menu);
		bios->SetClock(100, 1);
		bios->PressKeyAtClockRead(10, BiosEmulator::kDown);
		ASSERT_EQ(bios->Boot(c.segment, c.offset, c.drive),
			BiosEmulator::kWaitingForKey);
		EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(menu, 2)));
		ASSERT_EQ(bios->Reads().size(), 1u);
		EXPECT_EQ(bios->Reads()[0].drive, 0x80);

		bios->PressKey(BiosEmulator::kEnter);
		ASSERT_EQ(bios->Resume(), BiosEmulator::kHandOff);
		ExpectHandOff(*bios, menu.entries[2]);
		// Whatever CS the BIOS used, the partition gets 0000:7C00, as from a BIOS.
		EXPECT_EQ(bios->HandOff().cs, 0x0000);
		EXPECT_EQ(bios->HandOff().ip, 0x7C00);
	}
}


// Every error shows its text, waits for a key and only then gives the
// machine back to the BIOS with int 19h on the first hard disk.
TEST(HandOffTest, ErrorsWaitForAKeyAndRestartTheBootSequence)
{
	Menu menu = NamedMenu({"good", "bad"});
	menu.entries[1].drive = 0x81;
	menu.entries[1].startSector = 500;

	struct Case {
		const char* what;
		std::function<void(BootDisk& first, BootDisk& second)> damage;
		bool second;	// start entry 1 instead of failing in stage 1
		const char* text;
		int row;
		int column;
		uint8 attribute;
	} cases[] = {
		{"stage 2 cannot be loaded",
			[](BootDisk& first, BootDisk&) { first.MakeUnreadable(3); },
			false, "Error loading sectors!", 23, 53, 0x04},
		{"the partition's sector cannot be read",
			[](BootDisk&, BootDisk& second) { second.MakeUnreadable(500); },
			true, "Error loading sectors", 21, 26, 0x0F},
		{"the signature is swapped",
			[](BootDisk&, BootDisk& second) {
				second.At(500)[510] = 0xAA;
				second.At(500)[511] = 0x55;
			},
			true, "Not a bootable partition", 21, 26, 0x0F},
		{"the sector is all zeros",
			[](BootDisk&, BootDisk& second) { second.At(500).fill(0); },
			true, "Not a bootable partition", 21, 26, 0x0F},
		{"only the first signature byte is right",
			[](BootDisk&, BootDisk& second) { second.At(500)[511] = 0x00; },
			true, "Not a bootable partition", 21, 26, 0x0F},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BootDisk first = BootDisk::WithMenu(menu);
		BootDisk second;
		second.Put(500, BootDisk::MarkerSector(500));
		c.damage(first, second);
		BiosEmulator bios;
		bios.AttachDisk(0x80, first);
		bios.AttachDisk(0x81, second);
		bios.SetClock(0, 1);

		// A DL other than 0x80 from the BIOS shows that int 19h gets 0x80
		// on purpose.
		ASSERT_EQ(bios.Boot(0x0000, 0x7C00, 0x00),
			BiosEmulator::kWaitingForKey);
		if (c.second) {
			bios.PressKey(BiosEmulator::kDown);
			bios.PressKey(BiosEmulator::kEnter);
			ASSERT_EQ(bios.Resume(), BiosEmulator::kWaitingForKey);
		}

		Screen expected = c.second ? MenuScreen(menu, 1) : FrameScreen();
		PutText(expected, c.row, c.column, c.text, c.attribute);
		EXPECT_TRUE(ShowsScreen(bios, expected));
		EXPECT_EQ(bios.CursorShape(), BiosEmulator::kInitialCursorShape);

		bios.PressKey(BiosEmulator::kOther);
		ASSERT_EQ(bios.Resume(), BiosEmulator::kBootstrap);
		EXPECT_EQ(bios.BootstrapDrive(), 0x80);
		EXPECT_TRUE(RanCleanly(bios));
	}
}
