#ifndef CLI_TEXT_H
#define CLI_TEXT_H

#include <String.h>
#include <SupportDefs.h>

// How tessivar-cli puts texts on a terminal: the wizard's page texts as one
// line, the system's reasons in a few words, and anything that came from a
// disk or a command line made harmless to print.
class CliText {
public:
	// Control codes (C0, DEL, C1) and bytes that are not UTF-8 become '?',
	// so that a label holding a line break or an escape sequence stays one
	// line and the terminal does as it was; every other character is kept.
	static	BString				Printable(const char* text);
	// The same, appended to `to`.
	static	void				AppendPrintable(BString& to, const char* text);

	// The wizard's texts in one line: the heading and blank lines go, line
	// breaks and tabs become spaces.
	static	BString				OneLine(const BString& text);

	// A partition map's type byte as fdisk prints it: two lower-case hex
	// digits.
	static	BString				TypeCode(uint8 type);

	// What a failing status means, in a few lower-case words.
	static	BString				Reason(status_t status);
};

#endif
