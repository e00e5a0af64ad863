#include <Utf8Sequence.h>

#include <gtest/gtest.h>

// Names on disk are bytes: only well-formed UTF-8 may be taken for text, and
// a sequence cut short by the end of the name must not be read past it.
TEST(Utf8SequenceTest, TakesOnlyWellFormedSequences)
{
	const struct {
		const char* bytes;
		int32 length;
		uint32 codePoint;
	} cases[] = {
		{"A", 1, 'A'},
		{"", 1, 0},
		{"\xC3\xA9", 2, 0xE9},
		{"\xE2\x82\xAC", 3, 0x20AC},
		{"\xF0\x9F\x92\xBE", 4, 0x1F4BE},
		{"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
		// Overlong forms of "/" and of U+07FF, U+FFFF.
		{"\xC0\xAF", 0, 0},
		{"\xE0\x9F\xBF", 0, 0},
		{"\xF0\x8F\xBF\xBF", 0, 0},
		// A surrogate, and past U+10FFFF.
		{"\xED\xA0\x80", 0, 0},
		{"\xF4\x90\x80\x80", 0, 0},
		{"\xF5\x80\x80\x80", 0, 0},
		// A continuation byte alone, and sequences the end of the text cuts.
		{"\x80", 0, 0},
		{"\xC3", 0, 0},
		{"\xE2\x82", 0, 0},
		{"\xF0\x9F\x92", 0, 0},
		{"\xE2\x28\xA1", 0, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::PrintToString(c.bytes));
		uint32 codePoint = 0xFFFFFFFF;
		int32 length = utf8_sequence_length((const uint8*)c.bytes, &codePoint);
		EXPECT_EQ(length, c.length);
		if (length > 0) {
			EXPECT_EQ(codePoint, c.codePoint);
		}
		EXPECT_EQ(utf8_sequence_length((const uint8*)c.bytes), length);
	}
}
