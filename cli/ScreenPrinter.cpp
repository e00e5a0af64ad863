/*
 * Writes a BootScreen to a stream row by row, converting its code page 437 bytes to UTF-8 and
 * building each row in a BString before one fputs.
 */
#include "ScreenPrinter.h"

#include <BootScreen.h>
#include <CodePage437.h>
#include <String.h>


void
ScreenPrinter::Print(const BootScreen& screen, FILE* file, bool inColor)
{
	if (inColor)
		_PrintColored(screen, file);
	else
		_PrintPlain(screen, file);
}


void
ScreenPrinter::_PrintColored(const BootScreen& screen, FILE* file)
{
	for (int32 row = 0; row < BootScreen::kRows; row++) {
		BString line;
		// -1 means no colour is set yet, so each row sends its own escape first, as the row before
		// ended in a reset.
		int32 current = -1;
		for (int32 column = 0; column < BootScreen::kColumns; column++) {
			const BootScreen::Cell& cell = screen.At(row, column);
			if (cell.attribute != current) {
				current = cell.attribute;
				// Attribute 0x1E gives foreground 11 and background 4, so the escape holds 93;44.
				int foreground = _AnsiColor(cell.attribute & 0x0F);
				int background = _AnsiColor(cell.attribute >> 4);
				line << "\033[" << (foreground < 8 ? 30 + foreground : 90 + foreground - 8)
					<< ";" << (background < 8 ? 40 + background : 100 + background - 8) << "m";
			}
			CodePage437::AppendUtf8(&line, cell.character);
		}
		line << "\033[0m\n";
		fputs(line.String(), file);
	}
}


void
ScreenPrinter::_PrintPlain(const BootScreen& screen, FILE* file)
{
	for (int32 row = 0; row < BootScreen::kRows; row++) {
		BString bytes = screen.RowText(row);
		int32 end = bytes.Length();
		// A row of nothing but spaces ends at 0 and prints as an empty line.
		while (end > 0 && bytes.String()[end - 1] == ' ')
			end--;
		bytes.Truncate(end);
		BString line = CodePage437::ToUtf8(bytes.String());
		line << "\n";
		fputs(line.String(), file);
	}
}


// The BIOS nibble has blue in bit 0 and red in bit 2; ANSI the other way.
int
ScreenPrinter::_AnsiColor(uint8 nibble)
{
	int color = ((nibble & 0x01) << 2) | (nibble & 0x02) | ((nibble & 0x04) >> 2);
	return color + ((nibble & 0x08) != 0 ? 8 : 0);
}
