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
	const unsigned char* byte = (const unsigned char*)(text != NULL ? text : "");
	while (*byte != '\0') {
		if (*byte < 0x20 || *byte == 0x7F) {
			printable << '?';
			byte++;
			continue;
		}
		if (*byte < 0x80) {
			printable << (char)*byte++;
			continue;
		}
		int32 length = utf8_sequence_length(byte);
		// U+0080 to U+009F: the 8-bit escapes, which some terminals obey.
		bool control = length == 2 && byte[0] == 0xC2 && byte[1] < 0xA0;
		if (length == 0 || control) {
			printable << '?';
			byte += length == 0 ? 1 : length;
			continue;
		}
		printable.Append((const char*)byte, length);
		byte += length;
	}
	return printable;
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
