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


// A name typed in UTF-8 is written in the PC's own character set: what the
// code page has as its byte, the rest as plain letters, "?" where there are
// none. Plain ASCII and bytes that are no UTF-8 (a FAT label) stay as they are.
TEST(CodePage437Test, NamesAreWrittenInTheCodePage)
{
	const struct {
		const char* typed;
		const char* written;
		bool showsAsTyped;
	} cases[] = {
		{"Windows XP (C:) ~ [x]", "Windows XP (C:) ~ [x]", true},
		{"", "", true},
		{"Windows 11 Famille \xE2\x80\x93 \xC3\xA9""dition",
			"Windows 11 Famille - \x82""dition", false},
		{"Donn\xC3\xA9""es", "Donn\x82""es", true},
		{"\xC3\x85ngstr\xC3\xB6m \xC2\xBD \xE2\x96\x88", "\x8Fngstr\x94m \xAB \xDB", true},
		{"Gr\xC5\x91""dl \xC5\x81\xC3\xB3""d\xC5\xBA", "Grodl L\xA2""dz", false},
		{"\xE2\x82\xAC 5", "EUR 5", false},
		{"\xE6\x97\xA5\xE6\x9C\xAC", "??", false},
		// Bytes already in the code page, and control codes, as they are.
		{"Caf\x82", "Caf\x82", false},
		{"tab\there\x7F", "tab\there\x7F", false},
		{"\xE2\x99\xA5", "\x03", true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.typed);
		EXPECT_EQ(std::string(CodePage437::FromUtf8(c.typed).String()), c.written);
		EXPECT_EQ(CodePage437::ShowsAsTyped(c.typed), c.showsAsTyped);
	}
}
