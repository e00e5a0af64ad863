#ifndef JSON_TEXT_H
#define JSON_TEXT_H

#include <String.h>

// A JSON string literal for a text of bytes: quotes, backslashes and control
// codes escaped, and bytes that are not valid UTF-8 (a name is bytes, not
// text) replaced by U+FFFD, so the document stays valid JSON.
class JsonText {
public:
	static	BString				Quote(const char* bytes);
	// The same, appended to `text`.
	static	void				AppendQuoted(BString& text, const char* bytes);
};

#endif
