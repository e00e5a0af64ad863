/*
 * Checks that writing to a BMallocIO grows its block, and that a write past the allocation limit
 * is cut short rather than refused whole.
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
	// Bytes 3 to 9 are the gap, so the length becomes 10 + 2 = 12.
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
	io.SetBlockSize(1);
	io.SetAllocationLimit(5);
	EXPECT_EQ(4, io.Write("abcd", 4));
	// Four of the five bytes are used, so one is left.
	EXPECT_EQ(1, io.Write("efgh", 4)) << "only what still fits is taken";
	EXPECT_EQ(0, io.Write("i", 1));
	EXPECT_EQ(5, io.Position());
	EXPECT_EQ(0, memcmp(io.Buffer(), "abcde", 5));
}
