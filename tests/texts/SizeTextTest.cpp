#include <SizeText.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <random>
#include <vector>

// What printf makes of a size, which is what the pages always showed.
static std::string
Printed(int64 size)
{
	static const char* const kUnits[] = {"", "K", "M", "G", "T"};
	double value = (double)size;
	int unit = 0;
	while (value > 1024 && unit < 4) {
		value /= 1024;
		unit++;
	}
	char buffer[128];
	snprintf(buffer, sizeof(buffer), "%.2f%s", value, kUnits[unit]);
	return buffer;
}


// Sizes read as they always did: two decimals rounded to the nearest, a tie
// to the even one, the unit changing only above 1024 of the one below.
TEST(SizeTextTest, SizesReadAsPrintfWroteThem)
{
	struct Case {
		int64 size;
		const char* expected;
	} cases[] = {
		{0, "0.00"},
		{1024, "1024.00"},
		{1025, "1.00K"},
		{1152, "1.12K"},			// 1.125: a tie, to the even 2
		{1408, "1.38K"},			// 1.375: a tie, to the even 8
		{1048575, "1024.00K"},		// rounds up into the next thousand
		{1048576, "1024.00K"},
		{1048577, "1.00M"},
		{134217728, "128.00M"},
		{(int64)1 << 50, "1024.00T"},
		{((int64)1 << 53) - 1, "8192.00T"},
		{-1536, "-1536.00"},
	};
	for (const Case& c : cases) {
		BString text;
		create_size_text(c.size, &text);
		EXPECT_STREQ(c.expected, text.String()) << c.size;
	}

	// Around every unit's edge, the ties of each and a spread of the rest.
	std::vector<int64> sizes;
	for (int shift = 0; shift <= 63; shift++) {
		int64 edge = shift == 63 ? INT64_MAX : (int64)1 << shift;
		for (int64 step = -70; step <= 70; step++) {
			if ((step < 0 && edge + step >= 0) || (step >= 0 && edge <= INT64_MAX - step))
				sizes.push_back(edge + step);
		}
	}
	// Eighths of each unit: every odd one is a tie at two decimals.
	for (int unit = 1; unit <= 4; unit++) {
		for (int64 whole : {1, 2, 5, 1023, 1024}) {
			for (int64 eighth = 0; eighth < 8; eighth++)
				sizes.push_back((whole * 8 + eighth) << (10 * unit - 3));
		}
	}
	std::mt19937_64 random(19);
	for (int i = 0; i < 20000; i++)
		sizes.push_back((int64)(random() >> (random() % 64)));
	for (int64 size : sizes) {
		BString text;
		create_size_text(size, &text);
		ASSERT_EQ(Printed(size), text.String()) << size;
	}
}
