#include <String.h>

#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

// Texts are built from pieces of other texts, often of the very string being
// set, and lengths come from arithmetic that can run past either end.
TEST(StringTest, LengthsPastEitherEndAndPartsOfItselfAreSafe)
{
	struct Case {
		const char* what;
		void (*edit)(BString& string);
		const char* expected;
	} cases[] = {
		{"set to its own start", [](BString& s) { s.SetTo(s.String(), 3); }, "abc"},
		{"set to its own middle", [](BString& s) { s.SetTo(s.String() + 2, 3); }, "cde"},
		{"set to itself, longer", [](BString& s) { s.SetTo(s.String() + 4, 100); }, "ef"},
		{"set with no length", [](BString& s) { s.SetTo(s.String(), 0); }, ""},
		{"append itself", [](BString& s) { s.Append(s.String() + 4, 9); }, "abcdefef"},
		{"append past the end", [](BString& s) { s.Append("xy", 50); }, "abcdefxy"},
		{"append negative", [](BString& s) { s.Append("xy", -1); }, "abcdef"},
		{"truncate past the end", [](BString& s) { s.Truncate(50); }, "abcdef"},
		{"truncate negative", [](BString& s) { s.Truncate(-3); }, "abcdef"},
	};
	for (const Case& c : cases) {
		BString string("abcdef");
		c.edit(string);
		EXPECT_STREQ(c.expected, string.String()) << c.what;
		EXPECT_EQ((int32)strlen(c.expected), string.Length()) << c.what;
	}
}

TEST(StringTest, LargeNumbersAreAppendedWhole)
{
	BString string;
	string << 1e100;
	// "%.2f" gives 101 digits, the point and two decimals.
	EXPECT_EQ(104, string.Length());
	EXPECT_EQ(101, string.FindFirst(".00")) << string.String();
	BString largest;
	largest << 1.7976931348623157e308;
	EXPECT_EQ(312, largest.Length());
}

// A translated text takes its values by position, in the order its language
// puts them; a value may be the very string being set.
TEST(StringTest, FormatsTakeValuesByPositionAndFromItself)
{
	BString string("disk.img");
	string.SetToFormat("%2$s from %1$s", string.String(), "backup");
	EXPECT_STREQ("backup from disk.img", string.String());

	BString longer;
	longer.SetToFormat("%s:%d", std::string(1000, 'x').c_str(), 7);
	EXPECT_EQ(1002, longer.Length());
	EXPECT_STREQ(":7", longer.String() + 1000);
}

// Integers are appended as printf writes them, to the widest of each type.
TEST(StringTest, IntegersAreAppendedAsPrintfWritesThem)
{
	BString string;
	string << 0 << " " << -7 << " " << INT32_MIN << " " << UINT32_MAX << " " << INT64_MIN << " "
		<< INT64_MAX << " " << UINT64_MAX << " " << (long)-42 << " " << (unsigned long)42;
	char expected[256];
	snprintf(expected, sizeof(expected), "%d %d %d %u %lld %lld %llu %ld %lu", 0, -7, INT32_MIN,
		UINT32_MAX, (long long)INT64_MIN, (long long)INT64_MAX, (unsigned long long)UINT64_MAX,
		(long)-42, (unsigned long)42);
	EXPECT_STREQ(expected, string.String());
}

// Formats are put together as printf puts them, by order or by position,
// with values of every width and with flags and precisions.
TEST(StringTest, FormatsComeOutAsPrintfPutsThem)
{
	BString itself("self");
	struct Case {
		const char* what;
		BString formatted;
		const char* expected;
	} cases[] = {
		{"no value", BString().SetToFormat("plain words"), "plain words"},
		{"empty", BString().SetToFormat("%s", ""), ""},
		{"percent signs", BString().SetToFormat("100%% of %s%%", "it"), "100% of it%"},
		{"values in order", BString().SetToFormat("%s has %d, %ld and %lld", "disk", -7,
			(long)-2147483649L, (long long)INT64_MIN),
			"disk has -7, -2147483649 and -9223372036854775808"},
		{"values by position", BString().SetToFormat("%3$s %1$d %2$s", 5, "b", "c"), "c 5 b"},
		{"a position twice", BString().SetToFormat("%1$s-%2$lld-%1$s", "x", 9LL), "x-9-x"},
		{"a width", BString().SetToFormat("[%5s|%-3d]", "ab", 7), "[   ab|7  ]"},
		{"a precision", BString().SetToFormat("%.2s %.2f", "abc", 1.125), "ab 1.12"},
		{"hexadecimal", BString().SetToFormat("%02x%c", 10, 'z'), "0az"},
		{"unsigned", BString().SetToFormat("%u", 4000000000U), "4000000000"},
		{"a value of itself", itself.SetToFormat("%1$s and %1$s", itself.String()),
			"self and self"},
	};
	for (const Case& c : cases) {
		EXPECT_STREQ(c.expected, c.formatted.String()) << c.what;
		EXPECT_EQ((int32)strlen(c.expected), c.formatted.Length()) << c.what;
	}
}
