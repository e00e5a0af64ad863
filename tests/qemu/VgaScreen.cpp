/*
 * Turns a copy of the text screen's bytes into strings that a test can search, compare or print.
 * Text reads through CharAt, and Row, Contains and Dump build on those two, so the range check
 * there covers them all: a cell outside the screen reads as zero.
 */
#include "VgaScreen.h"

#include <cstring>


VgaScreen::VgaScreen()
{
	memset(fCells, 0, sizeof(fCells));
}


uint8_t
VgaScreen::CharAt(int row, int column) const
{
	if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
		return 0;
	// Cells lie row by row, two bytes each: row 1, column 2 is cell 82, so its character is byte
	// 164 and its attribute byte 165.
	return fCells[(row * kColumns + column) * 2];
}


uint8_t
VgaScreen::AttributeAt(int row, int column) const
{
	if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
		return 0;
	return fCells[(row * kColumns + column) * 2 + 1];
}


std::string
VgaScreen::Row(int row) const
{
	return Text(row, 0, kColumns);
}


std::string
VgaScreen::Text(int row, int column, int length) const
{
	std::string text;
	for (int i = 0; i < length; i++)
		text += (char)CharAt(row, column + i);
	return text;
}


bool
VgaScreen::HasAttribute(int row, int column, int length,
	uint8_t attribute) const
{
	for (int i = 0; i < length; i++) {
		if (AttributeAt(row, column + i) != attribute)
			return false;
	}
	return true;
}


bool
VgaScreen::Contains(const std::string& text) const
{
	for (int row = 0; row < kRows; row++) {
		if (Row(row).find(text) != std::string::npos)
			return true;
	}
	return false;
}


std::string
VgaScreen::Dump() const
{
	std::string dump;
	for (int row = 0; row < kRows; row++) {
		std::string line;
		for (int column = 0; column < kColumns; column++) {
			uint8_t c = CharAt(row, column);
			line += (c >= 0x20 && c < 0x7f) ? (char)c
				: (c == 0x10 ? '>' : (c == 0x11 ? '<' : ' '));
		}
		// For a blank row the search gives npos, and adding 1 wraps to 0, so the whole line goes.
		line.erase(line.find_last_not_of(' ') + 1);
		dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + line
			+ "\n";
	}
	return dump;
}
