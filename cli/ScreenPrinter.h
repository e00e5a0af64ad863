#ifndef SCREEN_PRINTER_H
#define SCREEN_PRINTER_H

#include <SupportDefs.h>

#include <stdio.h>

class BootScreen;

// Prints the boot screen on a terminal: each byte as the PC font draws it,
// in the BIOS colours through ANSI escapes, or as plain text for a file or a
// pipe.
class ScreenPrinter {
public:
	static	void				Print(const BootScreen& screen, FILE* file, bool inColor);

private:
	static	void				_PrintColored(const BootScreen& screen, FILE* file);
	static	void				_PrintPlain(const BootScreen& screen, FILE* file);
	static	int					_AnsiColor(uint8 nibble);
};

#endif
