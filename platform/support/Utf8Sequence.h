#ifndef _UTF8_SEQUENCE_H
#define _UTF8_SEQUENCE_H

#include <SupportDefs.h>

// The length of the well-formed UTF-8 sequence that starts at `bytes`: 1 for
// ASCII, 0 for a byte that starts none. Overlong forms, surrogates and
// anything above U+10FFFF start none, so a name of raw bytes is never taken
// for text it is not. A NUL ends the sequence, so a text cut short inside a
// character is never read past its end. Where `codePoint` is given, it
// receives the character.
int32 utf8_sequence_length(const uint8* bytes, uint32* codePoint = NULL);

#endif
