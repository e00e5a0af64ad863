#ifndef _TRANSLITERATION_H
#define _TRANSLITERATION_H

#include <String.h>

// The closest plain ASCII letters for one character given in UTF-8 ("e" for
// "ő", "-" for "–", "EUR" for "€"), as the C library's converter
// transliterates it; "?" when it knows none. The answer does not depend on
// the user's locale.
BString transliterate_to_ascii(const char* character, int32 length);

#endif
