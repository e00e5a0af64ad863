/*
 * Tests the arithmetic that decides whether a boot menu fits: the number of entries, the length of
 * a name and the size of the whole area. SettingsWith() turns each table row into a settings
 * message, and Check() must then give the expected limit, status, count and size. Count and size
 * are exact even for a menu that breaks a limit. Entries can also be added one by one with
 * AddEntry() and judged with Result().
 */
#include "DriveTestSupport.h"

#include <SettingsMessage.h>
#include <BootMenuLimits.h>

#include <string>

namespace {

struct Menu {
	const char* what;
	std::vector<std::string> shownNames;
	int hiddenCount;
	BootMenuLimits::Limit limit;
	int32 areaSize;
};

BMessage
SettingsWith(const Menu& menu)
{
	BMessage settings = SettingsForDisk("/nonexistent");
	// Hidden partitions come first, so a count that stopped at one of them would miss the shown
	// entries.
	for (int i = 0; i < menu.hiddenCount; i++)
		AddPartition(&settings, "hidden partition with a long name", 1048576, false);
	for (const std::string& name : menu.shownNames)
		AddPartition(&settings, name.c_str(), 1048576);
	return settings;
}

std::vector<std::string>
Names(int count, size_t length)
{
	return std::vector<std::string>(count, std::string(length, 'x'));
}


// Brings the area to an exact size: 11 names of 76 bytes take 11 * 87 = 957 bytes, a last one of
// 43 takes 54, and 1037 + 957 + 54 = 2048.
std::vector<std::string>
WithLast(std::vector<std::string> names, size_t length)
{
	names.push_back(std::string(length, 'z'));
	return names;
}

}	// namespace


// The area is 1031 bytes of image, 6 of header and name + 11 per entry.
TEST(BootMenuLimitsTest, TellsWhichLimitAMenuBreaks)
{
	// Each limit is tried at its last allowed value and one past it. The 22 entries have names of
	// one byte, so at 1301 bytes only their number is too large.
	const Menu cases[] = {
		{"one entry", {"abc"}, 0, BootMenuLimits::kWithinLimits, 1051},
		{"empty name", {""}, 0, BootMenuLimits::kWithinLimits, 1048},
		{"nothing shown", {}, 3, BootMenuLimits::kNoEntry, 1037},
		{"no partition at all", {}, 0, BootMenuLimits::kNoEntry, 1037},
		{"21 entries", Names(21, 3), 0, BootMenuLimits::kWithinLimits, 1037 + 21 * 14},
		{"22 entries", Names(22, 1), 0, BootMenuLimits::kTooManyEntries, 1037 + 22 * 12},
		{"name of 76 bytes", Names(1, 76), 0, BootMenuLimits::kWithinLimits, 1037 + 87},
		{"name of 77 bytes", Names(1, 77), 0, BootMenuLimits::kNameTooLong, 1037 + 88},
		{"name of 255 bytes", Names(1, 255), 0, BootMenuLimits::kNameTooLong, 1037 + 266},
		// 1011 bytes of entries fill the area to its last byte.
		{"exactly 2048 bytes", WithLast(Names(11, 76), 43), 0,
			BootMenuLimits::kWithinLimits, 2048},
		{"2049 bytes", WithLast(Names(11, 76), 44), 0, BootMenuLimits::kAreaTooLarge, 2049},
		{"hidden entries take no room", Names(1, 3), 40, BootMenuLimits::kWithinLimits, 1051},
	};
	for (const Menu& c : cases) {
		SCOPED_TRACE(c.what);
		BMessage settings = SettingsWith(c);
		BootMenuLimits limits;
		EXPECT_EQ(limits.Check(&settings), c.limit);
		EXPECT_EQ(limits.Status(), c.limit == BootMenuLimits::kWithinLimits ? B_OK : B_BAD_VALUE);
		EXPECT_EQ(limits.EntryCount(), (int32)c.shownNames.size());
		EXPECT_EQ(limits.AreaSize(), c.areaSize);
	}
}


TEST(BootMenuLimitsTest, NamesTheFirstEntryWhoseNameIsTooLong)
{
	BootMenuLimits limits;
	limits.AddEntry("short");
	limits.AddEntry(std::string(300, 'y').c_str());
	limits.AddEntry(std::string(400, 'z').c_str());
	EXPECT_EQ(limits.Result(), BootMenuLimits::kNameTooLong);
	// The index counts from 0 and stays with the first offender; the longer third name does not
	// replace it.
	EXPECT_EQ(limits.LongNameEntry(), 1);
	EXPECT_EQ(limits.LongNameLength(), 300);

	// A fresh check forgets what was added before.
	BMessage settings = SettingsForDisk("/nonexistent");
	AddPartition(&settings, "fine", 1048576);
	EXPECT_EQ(limits.Check(&settings), BootMenuLimits::kWithinLimits);
	EXPECT_EQ(limits.LongNameEntry(), -1);
}


TEST(BootMenuLimitsTest, EntryWithoutShowOrNameCounts)
{
	BMessage settings = SettingsForDisk("/nonexistent");
	BMessage withoutShow;
	withoutShow.AddString("name", "never shown");
	settings.AddMessage(kPartitionKey, &withoutShow);
	AddPartition(&settings, nullptr, 1048576);

	BootMenuLimits limits;
	EXPECT_EQ(limits.Check(&settings), BootMenuLimits::kWithinLimits);
	// Only the second partition counts. Its null name is measured as an empty one: 1037 + 11 =
	// 1048.
	EXPECT_EQ(limits.EntryCount(), 1);
	EXPECT_EQ(limits.AreaSize(), 1048);
	EXPECT_EQ(BootMenuLimits::EntrySize("abc"), 14);
}
