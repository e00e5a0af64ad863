#include "SizeText.h"

#include <charconv>

#include <stdio.h>

static const char* const kUnits[] = {"", "K", "M", "G", "T"};
static const int32 kUnitCount = sizeof(kUnits) / sizeof(kUnits[0]);

// Below 2^53 bytes a size is a double exactly, and so is each division by
// 1024, so "%.2f" prints the exact quotient size / 1024^unit rounded to two
// decimals, to the nearest and a tie to even. Whole numbers give the same
// without printf's floating-point conversion, which a long partition list
// ran for every row.
static const int64 kExactLimit = (int64)1 << 53;


void
create_size_text(int64 size, BString* text)
{
	if (size >= 0 && size < kExactLimit) {
		int32 unit = 0;
		// The quotient stays above 1024 while the size is above 1024^(unit + 1).
		while (unit + 1 < kUnitCount && size > ((int64)1024 << (10 * unit)))
			unit++;
		int shift = 10 * unit;
		uint64 divisor = (uint64)1 << shift;
		uint64 whole = (uint64)size >> shift;
		// Below 2^40 (a T's divisor), so a hundred times it fits.
		uint64 scaled = ((uint64)size & (divisor - 1)) * 100;
		uint64 hundredths = scaled >> shift;
		uint64 remainder = scaled & (divisor - 1);
		if (remainder * 2 > divisor || (remainder * 2 == divisor && hundredths % 2 == 1))
			hundredths++;
		if (hundredths == 100) {
			whole++;
			hundredths = 0;
		}
		char buffer[32];
		char* end = std::to_chars(buffer, buffer + 24, whole).ptr;
		*end++ = '.';
		*end++ = (char)('0' + hundredths / 10);
		*end++ = (char)('0' + hundredths % 10);
		for (const char* letter = kUnits[unit]; *letter != '\0'; letter++)
			*end++ = *letter;
		*end = '\0';
		text->SetTo(buffer);
		return;
	}

	double value = (double)size;
	int32 unit = 0;
	while (value > 1024 && unit + 1 < kUnitCount) {
		value /= 1024;
		unit++;
	}

	char buffer[128];
	snprintf(buffer, sizeof(buffer), "%.2f%s", value, kUnits[unit]);
	text->SetTo(buffer);
}
