// At the window's first size the partitions page shows every column of
// every row, however long the disk's partition paths are: the path gives
// way, cut in its middle, and its tooltip holds it whole.

#include "InstallerTest.h"

#include <ControlTesting.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <StringView.h>

#include <sys/stat.h>

#include <string>

#include "TessivarWindow.h"


TEST_F(InstallerTest, PartitionsPageShowsEveryColumnAtTheFirstSize)
{
	std::string directory = fTemp.Join(std::string(100, 'd'));
	ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
	SampleDisk disk(directory + "/a-disk-image-with-a-rather-long-name.img");
	ASSERT_TRUE(disk.Make());
	std::unique_ptr<WizardSession> session = Start(disk.Path());
	ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));

	BScrollView* scrollView = session->Find<BScrollView>("scrollView");
	ASSERT_NE(scrollView, nullptr);
	BView* rows = scrollView->FindView("partitions");
	ASSERT_NE(rows, nullptr);
	ASSERT_EQ(rows->CountChildren(), 3);
	// What the rows show ends where the vertical scroll bar begins.
	BRect area = shown_frame_of(scrollView);
	float right = shown_frame_of(scrollView->ScrollBar(B_VERTICAL)).left;
	for (int32 i = 0; i < rows->CountChildren(); i++) {
		SCOPED_TRACE(i);
		BView* row = rows->ChildAt(i);
		for (const char* column : {"show", "name", "type", "size", "path"}) {
			BView* cell = row->FindView(column);
			ASSERT_NE(cell, nullptr) << column;
			BRect shown = shown_frame_of(cell);
			EXPECT_GT(shown.Width(), 10) << column;
			EXPECT_GE(shown.left, area.left) << column;
			EXPECT_LE(shown.right, right) << column;
		}
		BStringView* path = dynamic_cast<BStringView*>(row->FindView("path"));
		ASSERT_NE(path, nullptr);
		EXPECT_GT(strlen(path->Text()), 100u);
		EXPECT_STREQ(path->ToolTipText(), path->Text());
	}
	// Nothing is left to scroll to.
	float min;
	float max;
	scrollView->ScrollBar(B_HORIZONTAL)->GetRange(&min, &max);
	EXPECT_EQ(max, 0);
}


// The summary's picture of the boot screen leaves room for the entries
// below it, all of them on the page at the first size.
TEST_F(InstallerTest, SummaryPageShowsTheScreenAndEveryEntryAtTheFirstSize)
{
	SampleDisk disk(fTemp.Join("disk.img"));
	ASSERT_TRUE(disk.Make());
	std::unique_ptr<WizardSession> session = Start(disk.Path());
	ASSERT_NO_FATAL_FAILURE(ToSummary(*session));

	BView* page = session->Find<BView>("summary");
	ASSERT_NE(page, nullptr);
	BRect area = shown_frame_of(page);
	for (const char* part : {"bootScreen", "entries"}) {
		BView* view = page->FindView(part);
		ASSERT_NE(view, nullptr) << part;
		EXPECT_LE(shown_frame_of(view).bottom, area.bottom) << part;
	}
	// Big enough to tell its rows apart: four pixels a row of cells.
	EXPECT_GE(page->FindView("bootScreen")->Frame().Height(), 100);
}


// In the smallest window the pages' controls do not fit below their texts:
// the window grows until they do, so that every one can be seen and reached.
TEST_F(InstallerTest, AtTheSmallestSizeEveryControlOfAPageIsInSight)
{
	std::unique_ptr<WizardSession> session = Start();
	session->Window()->ResizeTo(250, 250);
	session->Settle();
	for (int32 step = 0; step < 5; step++) {
		session->Next();
		SCOPED_TRACE(session->PageName());
		BView* page = session->Page();
		BRect area = shown_frame_of(page);
		for (const char* name : {"file", "select", "wait0", "wait5", "wait10", "wait15",
				"entries"}) {
			BView* view = page->FindView(name);
			if (view != NULL) {
				EXPECT_LE(shown_frame_of(view).bottom, area.bottom) << name;
			}
		}
	}
	ASSERT_EQ(session->Heading(), "Summary");
}
