#include "CliText.h"

#include <BootDrive.h>
#include <Errors.h>
#include <PageTexts.h>
#include <Translation.h>
#include <Utf8Sequence.h>

#include <string.h>


BString
CliText::Printable(const char* text)
{
	BString printable;
	AppendPrintable(printable, text);
	return printable;
}


void
CliText::AppendPrintable(BString& printable, const char* text)
{
	const unsigned char* byte = (const unsigned char*)(text != NULL ? text : "");
	// The bytes kept as they are go in by runs: a long list prints
	// thousands of texts, nearly all of them harmless as they stand.
	const unsigned char* kept = byte;
	while (*byte != '\0') {
		if (*byte >= 0x20 && *byte < 0x7F) {
			byte++;
			continue;
		}
		int32 length = *byte < 0x80 ? 0 : utf8_sequence_length(byte);
		// U+0080 to U+009F: the 8-bit escapes, which some terminals obey.
		bool control = length == 2 && byte[0] == 0xC2 && byte[1] < 0xA0;
		if (length > 0 && !control) {
			byte += length;
			continue;
		}
		printable.Append((const char*)kept, (int32)(byte - kept));
		printable << '?';
		byte += length == 0 ? 1 : length;
		kept = byte;
	}
	printable.Append((const char*)kept, (int32)(byte - kept));
}


BString
CliText::OneLine(const BString& text)
{
	const char* body = strstr(text.String(), "\n\n");
	BString line;
	for (const char* c = body != NULL ? body + 2 : text.String(); *c != '\0'; c++) {
		if (*c == '\n' || *c == '\t') {
			if (line.Length() > 0 && line.String()[line.Length() - 1] != ' ')
				line << ' ';
		} else
			line << *c;
	}
	while (line.Length() > 0 && line.String()[line.Length() - 1] == ' ')
		line.Truncate(line.Length() - 1);
	return line;
}


BString
CliText::TypeCode(uint8 type)
{
	static const char kDigits[] = "0123456789abcdef";
	const char code[] = {kDigits[type >> 4], kDigits[type & 0x0F], '\0'};
	return BString(code);
}


BString
CliText::Reason(status_t status)
{
	switch (status) {
		case B_ENTRY_NOT_FOUND:
			return _("no such file or directory");
		case B_BAD_VALUE:
			return _("refused: the data is not what it must be");
		// Refusals of the write: the text after them says which.
		case kErrorDiskChanged:
			return _("the disk changed");
		case kErrorNoSpaceForMenu:
			return _("the disk cannot carry a menu");
		default: {
			const char* reason = PageTexts::CommonReason(status);
			return reason != NULL ? reason : _("error");
		}
	}
}
