#include "JsonText.h"

#include <Utf8Sequence.h>

#include <stdio.h>


BString
JsonText::Quote(const char* bytes)
{
	BString text("\"");
	const unsigned char* byte = (const unsigned char*)(bytes != NULL ? bytes : "");
	while (*byte != '\0') {
		if (*byte == '"' || *byte == '\\') {
			text << '\\' << (char)*byte++;
		} else if (*byte < 0x20) {
			char escape[8];
			snprintf(escape, sizeof(escape), "\\u%04x", *byte++);
			text << escape;
		} else if (*byte < 0x80) {
			text << (char)*byte++;
		} else {
			int32 length = utf8_sequence_length(byte);
			if (length == 0) {
				text << "\\ufffd";
				byte++;
			} else {
				text.Append((const char*)byte, length);
				byte += length;
			}
		}
	}
	text << "\"";
	return text;
}

