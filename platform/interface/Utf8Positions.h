#ifndef _UTF8_POSITIONS_H
#define _UTF8_POSITIONS_H

// Private to the interface kit. The kit's texts are UTF-8 and addressed by
// byte offsets; Qt documents count UTF-16 code units. These turn one into the
// other for a given text.

#include <SupportDefs.h>

class QString;

// The document position of the character that holds byte `offset` of `utf8`
// (`length` bytes). An offset inside a multi-byte character counts as that
// character's start; offsets beyond the text are clamped to its end.
int32 utf16_position_for_byte_offset(const char* utf8, int32 length, int32 offset);

// The byte offset in the UTF-8 form of `text` at which document position
// `position` begins; clamped to the text.
int32 byte_offset_for_utf16_position(const QString& text, int32 position);

#endif
