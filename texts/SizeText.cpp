#include "SizeText.h"

#include <stdio.h>

void
create_size_text(int64 size, BString* text)
{
	static const char* const kUnits[] = {"", "K", "M", "G", "T"};
	static const int32 kUnitCount = sizeof(kUnits) / sizeof(kUnits[0]);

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
