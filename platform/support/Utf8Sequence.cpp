/*
 * Takes the length and the first bits of the character from the lead byte, then checks each
 * following byte before adding its six bits.
 */
#include "Utf8Sequence.h"


int32
utf8_sequence_length(const uint8* bytes, uint32* codePoint)
{
	uint8 first = bytes[0];
	uint32 character;
	int32 length;
	uint8 low = 0x80;
	uint8 high = 0xBF;
	if (first < 0x80) {
		character = first;
		length = 1;
	} else if (first >= 0xC2 && first <= 0xDF) {
		length = 2;
		character = first & 0x1F;
	} else if (first >= 0xE0 && first <= 0xEF) {
		length = 3;
		character = first & 0x0F;
		// A lower second byte would encode a value below U+0800, which fits in two bytes.
		if (first == 0xE0)
			low = 0xA0;
		if (first == 0xED)
			high = 0x9F;
	} else if (first >= 0xF0 && first <= 0xF4) {
		length = 4;
		character = first & 0x07;
		if (first == 0xF0)
			low = 0x90;
		if (first == 0xF4)
			high = 0x8F;
	} else
		return 0;
	// The second byte's range is what rules out the overlong forms, the
	// surrogates and the code points past U+10FFFF.
	if (length > 1 && (bytes[1] < low || bytes[1] > high))
		return 0;
	// For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
	for (int32 i = 1; i < length; i++) {
		if (i > 1 && (bytes[i] < 0x80 || bytes[i] > 0xBF))
			return 0;
		character = (character << 6) | (bytes[i] & 0x3F);
	}
	if (codePoint != NULL)
		*codePoint = character;
	return length;
}
