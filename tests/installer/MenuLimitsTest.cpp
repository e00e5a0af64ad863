// The partitions page refuses a menu that would not fit the boot area: the
// user hears which limit it breaks and stays where the names and ticks can
// still be changed. Nothing reaches the disk.

#include "InstallerTest.h"
#include "DiskImage.h"

#include <string>

namespace {

// A disk of 22 unformatted partitions: three primary ones and 19 logical
// ones in an extended partition, 1 MiB each.
const int kManyPartitions = 22;

testing::AssertionResult
MakeManyPartitionsDisk(DiskImage& image)
{
	testing::AssertionResult result = image.Create(64 * DiskImage::kMiB);
	if (!result)
		return result;
	std::string script = "label: dos\n";
	for (int i = 0; i < 3; i++)
		script += "start=" + std::to_string(2048 * (i + 1)) + ", size=2048, type=83\n";
	script += "start=8192, type=5\n";
	for (int i = 3; i < kManyPartitions; i++)
		script += "size=2048, type=83\n";
	return image.Partition(script);
}


struct LimitCase {
	const char*	what;
	bool		manyPartitions;
	// Rows shown, each under a name of this many bytes (0: its own name).
	int			shownRows;
	size_t		nameLength;
	// What the alert must name when the menu is refused.
	const char*	limit;
	// The first row's name instead, when not NULL.
	const char*	firstName = NULL;
};

const LimitCase kLimitCases[] = {
	{"a name of 76 bytes fits", false, 3, 76, NULL},
	{"a name of 77 bytes does not", false, 1, 77, "at most 76 bytes"},
	{"21 entries fit", true, 21, 0, NULL},
	{"22 entries do not", true, 22, 0, "at most 21 partitions, but 22"},
	// 1037 + 12 * (76 + 11) bytes: beyond the four sectors.
	{"a menu beyond 2048 bytes does not fit", true, 12, 76,
		"would take 2081 bytes, but it must fit into the first 2048"},
	// 1037 + 21 * (37 + 11) = 2045 bytes.
	{"a menu of 2045 bytes fits", true, 21, 37, NULL},
	// Written in the PC's code page, é takes one byte of the 76.
	{"76 characters in 77 bytes of UTF-8 fit", false, 1, 0, NULL,
		"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xC3\xA9"},
	{"an empty name does not", false, 2, 0, "has no name for the boot menu", ""},
	// Spaces and a no-break space show as a blank line at boot.
	{"a name of blanks alone does not", false, 2, 0, "has no name for the boot menu",
		"  \xC2\xA0 "},
};

}	// namespace


TEST_F(InstallerTest, PartitionsPageRefusesAMenuBeyondTheLimits)
{
	DiskImage many(fTemp.Join("many.img"));
	ASSERT_TRUE(MakeManyPartitionsDisk(many));
	std::vector<uint8_t> manyBefore = many.ReadBytes(0, 2048);

	for (const LimitCase& limit : kLimitCases) {
		SCOPED_TRACE(limit.what);
		std::unique_ptr<WizardSession> session
			= Start(limit.manyPartitions ? many.Path() : fDisk.Path());
		ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));
		ASSERT_EQ(session->CountRows(), limit.manyPartitions ? kManyPartitions : 3);

		for (int32 row = 0; row < session->CountRows(); row++) {
			bool shown = row < limit.shownRows;
			session->SetShown(row, shown);
			if (shown && limit.nameLength > 0) {
				std::string name(limit.nameLength, (char)('a' + row % 26));
				session->SetName(row, name.c_str());
			}
			if (row == 0 && limit.firstName != NULL)
				session->SetName(row, limit.firstName);
		}

		bool refused = limit.limit != NULL;
		session->Next(refused ? "OK" : NULL);
		EXPECT_EQ(session->PageName(), refused ? "partitions" : "default");
		if (refused) {
			EXPECT_NE(session->AlertText().find(limit.limit), std::string::npos)
				<< session->AlertText();
			// Changing the names or ticks is still possible: untick all but
			// the first and shorten its name.
			for (int32 row = 1; row < session->CountRows(); row++)
				session->SetShown(row, false);
			session->SetName(0, "Short");
			session->Next();
			EXPECT_EQ(session->PageName(), "default");
		}
	}

	EXPECT_EQ(fDisk.Contents(), fOriginal);
	EXPECT_EQ(many.ReadBytes(0, 2048), manyBefore);
}
