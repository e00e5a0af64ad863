/*
 * Tests the byte layout that Buffer produces and what it does when its memory may not grow. Each
 * case writes into a fresh Buffer through a small function, and the bytes up to the write position
 * are compared with a literal list. The later tests cover the cut length byte, padding to a
 * multiple, and refused growth, where the position tells how much was kept.
 */
#include <Buffer.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<uint8> Bytes(const Buffer& buffer)
{
	// Inside Buffer the name Buffer is the class itself, so the memory is
	// asked for through the base class.
	const uint8* data = static_cast<const uint8*>(buffer.BMallocIO::Buffer());
	// The tests only append, so the position is also the number of bytes written.
	return std::vector<uint8>(data, data + buffer.Position());
}

struct WriteCase {
	const char* what;
	std::function<bool(Buffer&)> write;
	std::vector<uint8> bytes;
};

}	// namespace


TEST(BufferTest, WritesLittleEndianValuesAndCountedStrings)
{
	// The count in front of a string includes its NUL: "abc" gives 4 and the empty string 1. A
	// fill of zero or fewer bytes succeeds and adds nothing.
	const WriteCase cases[] = {
		{"string", [](Buffer& b) { return b.WriteString("abc"); },
			{0x04, 0x61, 0x62, 0x63, 0x00}},
		{"empty string", [](Buffer& b) { return b.WriteString(""); }, {0x01, 0x00}},
		{"int8 0x80", [](Buffer& b) { return b.WriteInt8((int8)0x80); }, {0x80}},
		{"int16 -1", [](Buffer& b) { return b.WriteInt16(-1); }, {0xFF, 0xFF}},
		{"int16 0x1234", [](Buffer& b) { return b.WriteInt16(0x1234); }, {0x34, 0x12}},
		{"int32 -2", [](Buffer& b) { return b.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
		{"int64 63", [](Buffer& b) { return b.WriteInt64(63); },
			{0x3F, 0, 0, 0, 0, 0, 0, 0}},
		{"int64 high half", [](Buffer& b) { return b.WriteInt64(0x0102030405060708LL); },
			{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
		{"fill 3", [](Buffer& b) { return b.Fill(3, (int8)0xAB); }, {0xAB, 0xAB, 0xAB}},
		{"fill 0", [](Buffer& b) { return b.Fill(0, 7); }, {}},
		{"fill -5", [](Buffer& b) { return b.Fill(-5, 7); }, {}},
		{"align at 0", [](Buffer& b) { return b.Align(512); }, {}},
	};
	for (const WriteCase& c : cases) {
		SCOPED_TRACE(c.what);
		Buffer buffer;
		EXPECT_TRUE(c.write(buffer));
		EXPECT_EQ(Bytes(buffer), c.bytes);
	}
}


TEST(BufferTest, NameLengthByteKeepsItsLowEightBits)
{
	// 299 bytes and the NUL: the length byte is 300 cut to 8 bits.
	std::string name(299, 'n');
	Buffer buffer;
	ASSERT_TRUE(buffer.WriteString(name.c_str()));
	std::vector<uint8> bytes = Bytes(buffer);
	ASSERT_EQ(bytes.size(), 301u);
	// 300 & 0xFF is 44, but the name itself is not cut: 1 length byte, 299 characters and the NUL
	// make 301.
	EXPECT_EQ(bytes[0], 300 & 0xFF);
	EXPECT_EQ(bytes.back(), 0);
}


TEST(BufferTest, AlignPadsWithZerosToTheNextMultiple)
{
	Buffer buffer;
	ASSERT_TRUE(buffer.Fill(1051, 0x11));
	ASSERT_TRUE(buffer.Align(512));
	// 1051 lies past 2 * 512 = 1024, so the next multiple is 1536, which takes 485 zeros.
	EXPECT_EQ(buffer.Position(), 1536);
	std::vector<uint8> bytes = Bytes(buffer);
	EXPECT_EQ(std::vector<uint8>(bytes.begin() + 1051, bytes.end()),
		std::vector<uint8>(485, 0));

	// Already aligned: nothing more.
	EXPECT_TRUE(buffer.Align(512));
	EXPECT_EQ(buffer.Position(), 1536);

	// An alignment of zero must not divide by it.
	EXPECT_TRUE(buffer.Align(0));
	EXPECT_EQ(buffer.Position(), 1536);
}


TEST(BufferTest, RefusedGrowthAnswersFalseAndKeepsWhatFit)
{
	// A refused write is not undone: the low bytes of a value or the start of a string stay in the
	// buffer, so after false the position may still have moved. For "align", 1031 bytes should be
	// padded to 1536, but the limit of 1040 ends it after 9 zeros.
	struct Case {
		const char* what;
		size_t limit;
		std::function<bool(Buffer&)> write;
		off_t kept;
	} cases[] = {
		{"int8", 3, [](Buffer& b) { return b.Fill(3, 1) && b.WriteInt8(2); }, 3},
		{"int16 second byte", 1, [](Buffer& b) { return b.WriteInt16(-1); }, 1},
		{"int32 third byte", 2, [](Buffer& b) { return b.WriteInt32(-1); }, 2},
		{"int64 high half", 4, [](Buffer& b) { return b.WriteInt64(-1); }, 4},
		{"string body", 3, [](Buffer& b) { return b.WriteString("abcdef"); }, 3},
		{"fill", 10, [](Buffer& b) { return b.Fill(20, 5); }, 10},
		{"align", 1040, [](Buffer& b) { return b.Fill(1031, 1) && b.Align(512); }, 1040},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Buffer buffer;
		// Growth by single bytes puts the refusal exactly at the limit.
		buffer.SetBlockSize(1);
		buffer.SetAllocationLimit(c.limit);
		EXPECT_FALSE(c.write(buffer));
		// Where two writes are joined, this also shows that the first went through: had the fill
		// of 3 bytes failed, fewer would be kept.
		EXPECT_EQ(buffer.Position(), c.kept);
	}
}
