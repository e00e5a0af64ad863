/*
 * Writes a text as a quoted JSON string in one pass, copying unchanged stretches whole and
 * breaking off only at a byte that has to be escaped or replaced.
 */
#include "JsonText.h"

#include <Utf8Sequence.h>

#include <stdio.h>


BString
JsonText::Quote(const char* bytes)
{
	BString text;
	AppendQuoted(text, bytes);
	return text;
}


void
JsonText::AppendQuoted(BString& text, const char* bytes)
{
	text << '"';
	const unsigned char* byte = (const unsigned char*)(bytes != NULL ? bytes : "");
	// The bytes that need no escape go in by runs.
	const unsigned char* kept = byte;
	while (*byte != '\0') {
		if (*byte >= 0x20 && *byte < 0x80 && *byte != '"' && *byte != '\\') {
			byte++;
			continue;
		}
		int32 length = *byte < 0x80 ? 0 : utf8_sequence_length(byte);
		if (length > 0) {
			byte += length;
			continue;
		}
		// The pending run has to go in before the escape, or the order of the text would change.
		text.Append((const char*)kept, (int32)(byte - kept));
		if (*byte == '"' || *byte == '\\') {
			text << '\\' << (char)*byte;
		} else if (*byte < 0x20) {
			char escape[8];
			snprintf(escape, sizeof(escape), "\\u%04x", *byte);
			text << escape;
		} else
			text << "\\ufffd";
		// The next run starts after the byte just replaced.
		kept = ++byte;
	}
	text.Append((const char*)kept, (int32)(byte - kept));
	text << '"';
}
