#include "Utf8Positions.h"

#include <QString>

static bool
is_continuation_byte(char byte)
{
	return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}


int32
utf16_position_for_byte_offset(const char* utf8, int32 length, int32 offset)
{
	if (utf8 == NULL || offset <= 0 || length <= 0)
		return 0;
	if (offset > length)
		offset = length;
	// Step back to the first byte of the character that owns the offset, so
	// that the prefix decodes as whole characters.
	while (offset > 0 && offset < length && is_continuation_byte(utf8[offset]))
		offset--;
	return static_cast<int32>(QString::fromUtf8(utf8, offset).size());
}


int32
byte_offset_for_utf16_position(const QString& text, int32 position)
{
	if (position <= 0)
		return 0;
	if (position > text.size())
		position = static_cast<int32>(text.size());
	// Never split a surrogate pair: the low half belongs to the character
	// that starts one unit earlier.
	if (position < text.size() && text.at(position).isLowSurrogate())
		position--;
	return static_cast<int32>(text.left(position).toUtf8().size());
}
