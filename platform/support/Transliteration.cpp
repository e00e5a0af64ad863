#include "Transliteration.h"

#include <iconv.h>
#include <locale.h>
#include <string.h>

#include <mutex>

namespace {

// glibc takes transliterations from the locale in force: "C.UTF-8" knows
// the accented Latin letters, the plain "C" locale some others (Cyrillic
// among them). Both are asked, in that order, whatever the user's own
// locale is, so that a name comes out alike for everyone.
const char* const kLocales[] = {"C.UTF-8", "C"};


BString
Convert(locale_t locale, const char* character, int32 length)
{
	locale_t previous = uselocale(locale);
	BString result;
	iconv_t converter = iconv_open("ASCII//TRANSLIT", "UTF-8");
	if (converter != (iconv_t)-1) {
		char input[16];
		char output[32];
		if (length > 0 && length < (int32)sizeof(input)) {
			memcpy(input, character, length);
			char* in = input;
			size_t inLeft = length;
			char* out = output;
			size_t outLeft = sizeof(output);
			if (iconv(converter, &in, &inLeft, &out, &outLeft) != (size_t)-1 && inLeft == 0)
				result.SetTo(output, (int32)(out - output));
		}
		iconv_close(converter);
	}
	uselocale(previous);
	return result;
}

}	// namespace


BString
transliterate_to_ascii(const char* character, int32 length)
{
	static std::once_flag once;
	static locale_t locales[2] = {(locale_t)0, (locale_t)0};
	std::call_once(once, [] {
		for (int i = 0; i < 2; i++)
			locales[i] = newlocale(LC_CTYPE_MASK, kLocales[i], (locale_t)0);
	});
	for (locale_t locale : locales) {
		if (locale == (locale_t)0)
			continue;
		BString ascii = Convert(locale, character, length);
		if (ascii.Length() > 0 && ascii != "?")
			return ascii;
	}
	return BString("?");
}
