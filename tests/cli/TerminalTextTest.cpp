#include <gtest/gtest.h>

#include "CliText.h"
#include "JsonText.h"

// A name is bytes from a disk: what a terminal would obey and what is not
// UTF-8 must never pass raw, wherever in the text it sits, alone or in a
// row, and every other character must pass whole.
TEST(TerminalTextTest, OnlyControlsAndBrokenBytesAreReplaced)
{
	struct Case {
		const char* what;
		const char* bytes;
		const char* printable;
		const char* json;
	} cases[] = {
		{"plain", "PART0001", "PART0001", "\"PART0001\""},
		{"empty", "", "", "\"\""},
		{"controls at both ends", "\033a\x7f", "?a?", "\"\\u001ba\x7f\""},
		// DEL: a terminal ignores it, a JSON parser takes it as it is.
		{"DEL alone", "\x7f", "?", "\"\x7f\""},
		{"controls in a row", "a\n\t\rb", "a???b", "\"a\\u000a\\u0009\\u000db\""},
		{"C1 escape as UTF-8", "x\xc2\x9b" "2J", "x?2J", "\"x\xc2\x9b" "2J\""},
		{"the first character past C1", "\xc2\xa0", "\xc2\xa0", "\"\xc2\xa0\""},
		{"broken bytes", "\xff\xc3(\xe2\x82", "?\?(??", "\"\\ufffd\\ufffd(\\ufffd\\ufffd\""},
		{"whole characters of every length", "é€😀", "é€😀", "\"é€😀\""},
		{"a sequence cut at the end", "ok\xf0\x9f\x98", "ok???", "\"ok\\ufffd\\ufffd\\ufffd\""},
		{"quotes and backslashes", "\"a\\b\"", "\"a\\b\"", "\"\\\"a\\\\b\\\"\""},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_STREQ(c.printable, CliText::Printable(c.bytes).String());
		EXPECT_STREQ(c.json, JsonText::Quote(c.bytes).String());
	}
	EXPECT_STREQ("", CliText::Printable(NULL).String());
	EXPECT_STREQ("\"\"", JsonText::Quote(NULL).String());
}
