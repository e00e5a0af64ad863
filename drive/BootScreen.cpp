/*
 * Computes the menu's first screen in memory. Both SetMenu forms end in _Draw, which blanks the
 * grid, puts the title and prompt out of the kBootLoader bytes and then draws one row per name.
 * The settings form converts names to code page 437; the vector form takes its bytes as they are.
 */
#include "BootScreen.h"

#include <CodePage437.h>

#include <BootLoader.h>
#include <Message.h>
#include <SettingsMessage.h>

#include <string.h>


BootScreen::BootScreen()
	:
	fDefaultEntry(0),
	fCellsOffScreen(0)
{
	_Draw();
}


void
BootScreen::SetMenu(const BMessage* settings)
{
	int32 defaultPartition = 0;
	SettingsMessage::GetDefaultPartition(settings, &defaultPartition);

	std::vector<BString> names;
	int32 defaultEntry = 0;
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(settings, i, &partition) == B_OK; i++) {
		if (!partition.show)
			continue;
		// Counts the shown partitions before the default: with partition 1 hidden and partition 2
		// the default, the entry is 1.
		if (i < defaultPartition)
			defaultEntry++;
		names.push_back(CodePage437::FromUtf8(partition.name.String()));
	}
	SetMenu(names, defaultEntry);
}


void
BootScreen::SetMenu(const std::vector<BString>& names, int32 defaultEntry)
{
	fNames = names;
	fDefaultEntry = defaultEntry;
	_Draw();
}


const BootScreen::Cell&
BootScreen::At(int32 row, int32 column) const
{
	return fCells[row][column];
}


BString
BootScreen::RowText(int32 row) const
{
	BString text;
	for (int32 column = 0; column < kColumns; column++)
		text << (char)fCells[row][column].character;
	return text;
}


void
BootScreen::PaletteColor(uint8 nibble, uint8* red, uint8* green, uint8* blue)
{
	// The CGA colours: bit 0 blue, 1 green, 2 red, 3 bright; dark yellow is
	// brown.
	uint8 level = (nibble & 0x08) != 0 ? 0xFF : 0xAA;
	uint8 base = (nibble & 0x08) != 0 ? 0x55 : 0x00;
	*red = (nibble & 0x04) != 0 ? level : base;
	*green = (nibble & 0x02) != 0 ? level : base;
	*blue = (nibble & 0x01) != 0 ? level : base;
	// Only the dark nibble is changed; bright yellow, 0x0E, keeps its full green.
	if (nibble == 0x06)
		*green = 0x55;
}


void
BootScreen::_Draw()
{
	for (int32 row = 0; row < kRows; row++) {
		for (int32 column = 0; column < kColumns; column++)
			fCells[row][column] = Cell{' ', kBrightAttribute};
	}
	fCellsOffScreen = 0;

	const char* title = (const char*)kBootLoader + kTitleOffset;
	uint8 column = (uint8)((kColumns - strlen(title)) / 2);
	_PutText(kTitleRow, &column, title, kBrightAttribute);
	column = kPromptColumn;
	_PutText(kPromptRow, &column, (const char*)kBootLoader + kPromptOffset,
		kNormalAttribute);

	// The program halves only the count's low byte, and subtracts in 8 bits.
	uint8 firstRow = (uint8)(kMenuCentreRow - (uint8)fNames.size() / 2);
	// Three names start one row above the centre row, four names two rows above it.
	for (size_t i = 0; i < fNames.size(); i++)
		_DrawEntry((uint8)(firstRow + i), (int32)i, fNames[i]);
}


void
BootScreen::_DrawEntry(int32 row, int32 position, const BString& name)
{
	// The length byte counts the NUL and is cut to 8 bits, like every sum
	// after it.
	uint8 length = (uint8)(name.Length() + 1);
	// Centres marker, gap, name, gap and marker: 7 bytes give length 8 and (8 + 3) / 2 = 5, so the
	// 11 cells run from 5 left of the centre column to 5 right of it.
	uint8 column = (uint8)(kMenuCentreColumn - (uint8)(length + 3) / 2);
	bool selected = position == fDefaultEntry;

	_Put(row, column++, selected ? kSelectedLeftMarker : kBlankMarker, kBrightAttribute);
	column++;
	uint8 color = kBootLoader[kEntryColorsOffset + position % kEntryColorsSize];
	if (selected)
		color += kSelectedAttributeBit;
	_PutText(row, &column, name.String(), color);
	column++;
	// _PutText has moved the column past the name's last byte, so one more step leaves the gap
	// before this marker.
	_Put(row, column, selected ? kSelectedRightMarker : kBlankMarker, kBrightAttribute);
}


void
BootScreen::_PutText(int32 row, uint8* column, const char* text, uint8 attribute)
{
	for (const char* byte = text; *byte != '\0'; byte++)
		_Put(row, (*column)++, (uint8)*byte, attribute);
}


void
BootScreen::_Put(int32 row, int32 column, uint8 character, uint8 attribute)
{
	// Entry rows and columns arrive as 8-bit sums, where -1 has become 255, so testing the upper
	// edges is enough.
	if (row >= kRows || column >= kColumns) {
		fCellsOffScreen++;
		return;
	}
	fCells[row][column] = Cell{character, attribute};
}
