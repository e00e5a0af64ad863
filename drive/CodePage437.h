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

	// A name as the boot menu writes it: each character that the code page
	// has becomes its byte there, any other its closest plain letters, or
	// "?" when there are none. Bytes that are no UTF-8 are taken to be in
	// the code page already, as a FAT volume's label is; plain ASCII stays
	// byte for byte.
	static	BString				FromUtf8(const char* text);
	// How the PC will show the name: FromUtf8, drawn back in UTF-8.
	static	BString				ShownAtBoot(const char* text);
	// Whether the PC shows the name just as it is typed.
	static	bool				ShowsAsTyped(const char* text);
};

#endif
