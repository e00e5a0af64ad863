/*
 * Checks the memory block behind BMallocIO: how writes extend it, what happens at its allocation
 * limit, and that sizes and positions too large to add up are refused.
 */
#include <MallocIO.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

TEST(MallocIOTest, WritesGrowTheBlockAndMoveThePosition)
{
	BMallocIO io;
	EXPECT_EQ(3, io.Write("abc", 3));
	EXPECT_EQ(3, io.Position());
	// WriteAt() extends the block to 10 + 2 = 12 bytes, and bytes 3 to 9 become the gap.
	EXPECT_EQ(2, io.WriteAt(10, "xy", 2));
	EXPECT_EQ(12u, io.BufferLength());
	const char* data = static_cast<const char*>(io.Buffer());
	EXPECT_EQ(0, memcmp(data, "abc\0\0\0\0\0\0\0xy", 12)) << "a gap reads as zeros";
	io.Seek(1, SEEK_SET);
	char back[2];
	EXPECT_EQ(2, io.Read(back, 2));
	EXPECT_EQ(0, memcmp(back, "bc", 2));
}

TEST(MallocIOTest, RefusedGrowthIsAShortWrite)
{
	BMallocIO io;
	// One-byte blocks let the length reach the limit of 5 exactly: four bytes fit, then one of the
	// next four, then none.
	io.SetBlockSize(1);
	io.SetAllocationLimit(5);
	EXPECT_EQ(4, io.Write("abcd", 4));
	EXPECT_EQ(1, io.Write("efgh", 4)) << "only what still fits is taken";
	EXPECT_EQ(0, io.Write("i", 1));
	EXPECT_EQ(5, io.Position());
	EXPECT_EQ(0, memcmp(io.Buffer(), "abcde", 5));
}

// Sizes near the top of the address space must fail as a status, not wrap
// around into a tiny block that the write then runs over.
TEST(MallocIOTest, SizesThatWouldWrapAreRefused)
{
	char data[600] = {'d'};
	struct Case {
		const char* what;
		size_t blockSize;
		off_t position;
		size_t size;
		ssize_t expected;
	} cases[] = {
		{"position and size wrap", 256, INT64_MAX, (size_t)INT64_MAX + 3, B_BAD_VALUE},
		{"size wraps", 256, 1, SIZE_MAX, B_BAD_VALUE},
		{"a huge block size", SIZE_MAX, 3, sizeof(data), (ssize_t)sizeof(data)},
	};
	// In 64 bits the first row's end wraps to 1 and the second's to 0; the third ends at 603 and
	// must succeed.
	for (const Case& c : cases) {
		BMallocIO io;
		ASSERT_EQ(3, io.Write("abc", 3));
		io.SetBlockSize(c.blockSize);
		EXPECT_EQ(c.expected, io.WriteAt(c.position, data, c.size)) << c.what;
		EXPECT_EQ(0, memcmp(io.Buffer(), "abc", 3)) << c.what;
	}

	BMallocIO io;
	ASSERT_EQ(INT64_MAX, io.Seek(INT64_MAX, SEEK_SET));
	EXPECT_EQ(B_BAD_VALUE, io.Seek(1, SEEK_CUR));
	EXPECT_EQ(INT64_MAX, io.Position()) << "a refused seek leaves the position";
	EXPECT_EQ(B_BAD_VALUE, io.Seek(-1, SEEK_SET));
}
