#include "JsonText.h"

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
			int32 length = Utf8Length(byte);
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


// The length of the well-formed UTF-8 sequence that starts here, 0 when
// there is none: no overlong forms, no surrogates, nothing above U+10FFFF.
int32
JsonText::Utf8Length(const unsigned char* bytes)
{
	unsigned char first = bytes[0];
	int32 length;
	unsigned char low = 0x80;
	unsigned char high = 0xBF;
	if (first >= 0xC2 && first <= 0xDF)
		length = 2;
	else if (first >= 0xE0 && first <= 0xEF) {
		length = 3;
		if (first == 0xE0)
			low = 0xA0;
		if (first == 0xED)
			high = 0x9F;
	} else if (first >= 0xF0 && first <= 0xF4) {
		length = 4;
		if (first == 0xF0)
			low = 0x90;
		if (first == 0xF4)
			high = 0x8F;
	} else
		return 0;
	if (bytes[1] < low || bytes[1] > high)
		return 0;
	for (int32 i = 2; i < length; i++) {
		if (bytes[i] < 0x80 || bytes[i] > 0xBF)
			return 0;
	}
	return length;
}
