#ifndef CODE_PAGE_437_H
#define CODE_PAGE_437_H

#include <String.h>
#include <SupportDefs.h>

// The character set of the PC's text-mode font, in which the BIOS draws every
// byte of the boot screen. Names go into the menu as their bytes, so this is
// what tells how a name will look at boot and how to draw that on a desktop
// that speaks Unicode.
class CodePage437 {
public:
	// The Unicode character that the font shows for the byte.
	static	uint32				CodePoint(uint8 byte);
	// Appends that character to the text in UTF-8.
	static	void				AppendUtf8(BString* text, uint8 byte);
	// The bytes drawn as the boot screen shows them, in UTF-8.
	static	BString				ToUtf8(const char* bytes);
	// Whether the boot screen shows these bytes as the characters they stand
	// for here: true only for printable ASCII, since every other byte,
	// UTF-8 sequences among them, comes out as some other glyph.
	static	bool				ShowsAsTyped(const char* bytes);
};

#endif
