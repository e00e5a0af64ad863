// How the boot screen shows the bytes of a name: the PC font's glyph for
// each byte, and which names come out as the user typed them.

#include <CodePage437.h>

#include <gtest/gtest.h>

#include <string>


TEST(CodePage437Test, DrawsEachByteWithItsGlyph)
{
	const struct {
		const char* bytes;
		const char* shown;
	} cases[] = {
		{"Linux 6.1", "Linux 6.1"},
		{"Caf\x82", "Café"},
		{"\x10\x11\x7F", "►◄⌂"},
		{"\xDB\xB0\xC9\xCD\xBB", "█░╔═╗"},
		{"\xE0\xE1\xE3\xFB", "αßπ√"},
		// "Новый том" as UTF-8: each multibyte sequence is two glyphs.
		{"\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xD1\x82\xD0\xBE\xD0\xBC",
			"╨¥╨╛╨▓╤ï╨╣ ╤é╨╛╨╝"},
		{"", ""},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.shown);
		EXPECT_EQ(std::string(CodePage437::ToUtf8(c.bytes).String()), c.shown);
	}
	EXPECT_EQ(CodePage437::CodePoint(0x20), 0x20u);
	EXPECT_EQ(CodePage437::CodePoint(0xFF), 0xA0u);
}


TEST(CodePage437Test, OnlyPrintableAsciiShowsAsTyped)
{
	EXPECT_TRUE(CodePage437::ShowsAsTyped("Windows XP (C:) ~ [x]"));
	EXPECT_TRUE(CodePage437::ShowsAsTyped(""));
	EXPECT_FALSE(CodePage437::ShowsAsTyped("Caf\xC3\xA9"));
	EXPECT_FALSE(CodePage437::ShowsAsTyped("\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9"));
	EXPECT_FALSE(CodePage437::ShowsAsTyped("tab\there"));
	EXPECT_FALSE(CodePage437::ShowsAsTyped("del\x7F"));
}
