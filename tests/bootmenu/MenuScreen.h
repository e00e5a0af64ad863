#ifndef MENU_SCREEN_H
#define MENU_SCREEN_H

// What the boot menu's screen must look like, cell by cell, and a runner that
// boots a menu in the emulator, so that each test states only its case.

#include "BiosEmulator.h"
#include "BootDisk.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

typedef std::array<std::array<BiosEmulator::Cell, BiosEmulator::kColumns>,
	BiosEmulator::kRows> Screen;

const uint8 kAttrBright = 0x0F;
const uint8 kAttrNormal = 0x07;
const uint8 kEntryColors[] = {0x01, 0x04, 0x02, 0x03};
const uint8 kSelectedLeft = 0x10;
const uint8 kSelectedRight = 0x11;
const uint16 kHiddenCursor = 0x2000;


// The screen after the boot menu cleared it.
inline Screen
ClearedScreen()
{
	Screen screen;
	for (auto& row : screen)
		row.fill(BiosEmulator::Cell{' ', kAttrBright});
	return screen;
}


inline void
PutText(Screen& screen, int row, int column, const std::string& text,
	uint8 attribute)
{
	for (size_t i = 0; i < text.size(); i++)
		screen[row][column + i] = BiosEmulator::Cell{uint8(text[i]), attribute};
}


// Cleared screen, title, prompt.
inline Screen
FrameScreen()
{
	Screen screen = ClearedScreen();
	PutText(screen, 1, 33, "Velqa Tessivar", kAttrBright);
	PutText(screen, 23, 27, "Select an OS from the menu", kAttrNormal);
	return screen;
}


// Row of the first entry, column of an entry's left marker.
inline int
FirstMenuRow(size_t entryCount)
{
	return 12 - uint8(entryCount) / 2;
}


inline int
MarkerColumn(const std::string& name)
{
	return 40 - (name.size() + 4) / 2;
}


// The menu as it must stand with `selected` highlighted.
inline Screen
MenuScreen(const Menu& menu, size_t selected)
{
	Screen screen = FrameScreen();
	int row = FirstMenuRow(menu.entries.size());
	for (size_t i = 0; i < menu.entries.size(); i++, row++) {
		const std::string& name = menu.entries[i].name;
		bool isSelected = i == selected;
		int column = MarkerColumn(name);
		PutText(screen, row, column,
			std::string(1, char(isSelected ? kSelectedLeft : ' ')),
			kAttrBright);
		PutText(screen, row, column + 2, name,
			kEntryColors[i % 4] | (isSelected ? 0x08 : 0));
		PutText(screen, row, column + 3 + name.size(),
			std::string(1, char(isSelected ? kSelectedRight : ' ')),
			kAttrBright);
	}
	return screen;
}


// Names every cell that differs, so a failure shows where the drawing went
// wrong.
inline testing::AssertionResult
ShowsScreen(const BiosEmulator& bios, const Screen& expected)
{
	std::string differences;
	int count = 0;
	for (int row = 0; row < BiosEmulator::kRows; row++) {
		for (int column = 0; column < BiosEmulator::kColumns; column++) {
			const BiosEmulator::Cell& got = bios.At(row, column);
			const BiosEmulator::Cell& want = expected[row][column];
			if (got.character == want.character
				&& got.attribute == want.attribute)
				continue;
			if (count++ < 12) {
				char line[96];
				snprintf(line, sizeof(line),
					"\n  (%d,%d): got 0x%02X/0x%02X, want 0x%02X/0x%02X", row,
					column, got.character, got.attribute, want.character,
					want.attribute);
				differences += line;
			}
		}
	}
	if (count == 0)
		return testing::AssertionSuccess();
	return testing::AssertionFailure() << count << " cells differ:"
		<< differences;
}


inline testing::AssertionResult
RanCleanly(const BiosEmulator& bios)
{
	if (bios.Problems().empty())
		return testing::AssertionSuccess();
	testing::AssertionResult result = testing::AssertionFailure();
	for (const std::string& problem : bios.Problems())
		result << "\n  " << problem;
	return result;
}


// A machine whose first disk carries `menu`, each entry's start sector
// holding a bootable sector that names it.
inline std::unique_ptr<BiosEmulator>
MenuMachine(const Menu& menu)
{
	auto bios = std::make_unique<BiosEmulator>();
	bios->AttachDisk(0x80, BootDisk::WithMenu(menu));
	bios->SetClock(1000);
	return bios;
}


inline Menu
NamedMenu(std::initializer_list<const char*> names, uint16 defaultEntry = 0,
	uint16 timeout = 0xFFFF)
{
	Menu menu;
	uint64 sector = 63;
	for (const char* name : names) {
		menu.entries.push_back(MenuEntry{name, 0x80, sector});
		sector += 4096;
	}
	menu.defaultEntry = defaultEntry;
	menu.timeout = timeout;
	return menu;
}

#endif	// MENU_SCREEN_H
