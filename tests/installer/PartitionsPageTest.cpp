// The partitions page on its own, in a window of the wizard's page size:
// how it lists the records it is given, and what it stores back.

#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <Font.h>
#include <Message.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BootSector.h"

#include <AccessibilityTesting.h>
#include "KitTestEnvironment.h"
#include "PartitionsPage.h"

namespace {

struct Record {
	std::string	name;
	int64		size;
	bool		show;
	int32		bootSector = 0;
	int64		bootSectorHidden = -1;
};


class PartitionsPageTest : public KitTest {
protected:
	void TearDown() override
	{
		if (fWindow != NULL)
			fWindow->Quit();
		KitTest::TearDown();
	}

	void Build(const std::vector<Record>& records, float height = 250)
	{
		for (const Record& record : records) {
			BMessage partition;
			partition.AddBool(kShowKey, record.show);
			partition.AddString(kNameKey, record.name.c_str());
			partition.AddString(kTypeKey, "FAT");
			partition.AddString(kPathKey, "/dev/sdz1");
			partition.AddInt8(kDriveKey, (int8)0x80);
			partition.AddInt64(kSizeKey, record.size);
			partition.AddInt64(kOffsetKey, 1048576);
			if (record.bootSector != 0)
				partition.AddInt32(kBootSectorKey, record.bootSector);
			if (record.bootSectorHidden >= 0)
				partition.AddInt64(kBootSectorHiddenKey, record.bootSectorHidden);
			fSettings.AddMessage(kPartitionKey, &partition);
		}
		fWindow = new BWindow(BRect(100, 100, 479, 100 + height), "partitions",
			B_TITLED_WINDOW, 0);
		fPage = new PartitionsPage(&fSettings, fWindow->Bounds(), "partitions");
		fWindow->AddChild(fPage);
		ProcessEvents();
	}

	BView* Rows() const
	{
		BView* scrollView = fPage->FindView("scrollView");
		return scrollView != NULL ? scrollView->FindView("partitions") : NULL;
	}

	BView* Cell(int32 row, const char* name) const
	{
		return Rows()->ChildAt(row)->FindView(name);
	}

	BMessage fSettings;
	BWindow* fWindow = NULL;
	PartitionsPage* fPage = NULL;
};


bool
SameColor(rgb_color a, rgb_color b)
{
	return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

}	// namespace


TEST_F(PartitionsPageTest, ShowsSizesInBinaryUnitsFromThe1024thOn)
{
	struct Case {
		int64		size;
		const char*	text;
	} cases[] = {
		{0, "0.00"},
		{1000, "1000.00"},
		{1024, "1024.00"},
		{1025, "1.00K"},
		{1536, "1.50K"},
		{1048576, "1024.00K"},
		{10737418240LL, "10.00G"},
		{2LL * 1024 * 1024 * 1024 * 1024 * 1024, "2048.00T"},
	};
	std::vector<Record> records;
	for (const Case& size : cases)
		records.push_back({"disk", size.size, true});
	Build(records);

	ASSERT_EQ(Rows()->CountChildren(), (int32)records.size());
	for (size_t i = 0; i < records.size(); i++) {
		SCOPED_TRACE(cases[i].size);
		BStringView* text = dynamic_cast<BStringView*>(Cell(i, "size"));
		ASSERT_NE(text, nullptr);
		EXPECT_STREQ(text->Text(), cases[i].text);
	}
}


TEST_F(PartitionsPageTest, RowsAlternateTheirColoursAndShareTheNameColumn)
{
	std::string longName(40, 'W');
	Build({{"a", 1, true}, {longName, 1, false}, {"c", 1, true}});

	int32 shortest = (int32)ceil(be_plain_font->StringWidth("oooooooooooooooo"));
	int32 longest = (int32)ceil(be_plain_font->StringWidth(longName.c_str())) + 6;
	ASSERT_GT(longest, shortest);
	for (int32 row = 0; row < 3; row++) {
		SCOPED_TRACE(row);
		EXPECT_TRUE(SameColor(Rows()->ChildAt(row)->ViewColor(),
			row % 2 == 0 ? kEvenRowColor : kOddRowColor));
		BTextControl* name = dynamic_cast<BTextControl*>(Cell(row, "name"));
		ASSERT_NE(name, nullptr);
		EXPECT_FLOAT_EQ(name->Frame().Width(), longest);
		EXPECT_FLOAT_EQ(name->Divider(), 0);
	}
	EXPECT_EQ(dynamic_cast<BControl*>(Cell(1, "show"))->Value(), B_CONTROL_OFF);
	EXPECT_EQ(dynamic_cast<BControl*>(Cell(2, "show"))->Value(), B_CONTROL_ON);
}


TEST_F(PartitionsPageTest, ScrollsExactlyToTheLastRow)
{
	struct Case {
		int			rows;
		bool		scrolls;
	} cases[] = {
		{2, false},
		{30, true},
	};
	for (const Case& size : cases) {
		SCOPED_TRACE(size.rows);
		fSettings.MakeEmpty();
		std::vector<Record> records(size.rows, Record{"entry", 1, true});
		Build(records, 200);

		// At least the font's height and 8, and room for a whole name field.
		font_height height;
		be_plain_font->GetHeight(&height);
		float rowHeight = Rows()->ChildAt(0)->Bounds().Height();
		EXPECT_GE(rowHeight, (int32)(height.ascent + height.descent + 8));
		BView* field = Rows()->ChildAt(0)->FindView("name");
		ASSERT_NE(field, nullptr);
		EXPECT_LE(field->Frame().bottom, rowHeight);
		BScrollView* scrollView = dynamic_cast<BScrollView*>(fPage->FindView("scrollView"));
		ASSERT_NE(scrollView, nullptr);
		float min;
		float max;
		scrollView->ScrollBar(B_VERTICAL)->GetRange(&min, &max);
		float visible = ceil(Rows()->Bounds().Height());
		EXPECT_FLOAT_EQ(max, size.scrolls ? size.rows * rowHeight - visible : 0);
		if (size.scrolls) {
			EXPECT_GT(max, 0);
		}

		fWindow->Quit();
		fWindow = NULL;
	}
}


TEST_F(PartitionsPageTest, ScrollsSidewaysByWhatTheWindowLacks)
{
	Build({{std::string(60, 'N'), 1, true}, {"short", 1, true}});
	BStringView* path = dynamic_cast<BStringView*>(Cell(0, "path"));
	ASSERT_NE(path, nullptr);
	float contentWidth = path->Frame().right + 1;
	BScrollView* scrollView = dynamic_cast<BScrollView*>(fPage->FindView("scrollView"));
	ASSERT_NE(scrollView, nullptr);
	BScrollBar* horizontal = scrollView->ScrollBar(B_HORIZONTAL);

	float min;
	float max;
	horizontal->GetRange(&min, &max);
	float lacking = contentWidth - ceil(Rows()->Bounds().Width());
	ASSERT_GT(lacking, 0);
	EXPECT_FLOAT_EQ(max, lacking);

	// A wider window lacks less, and one wide enough nothing.
	fWindow->ResizeBy(100, 0);
	ProcessEvents();
	horizontal->GetRange(&min, &max);
	EXPECT_FLOAT_EQ(max, std::max(0.0f, lacking - 100));
	fWindow->ResizeBy(lacking, 0);
	ProcessEvents();
	horizontal->GetRange(&min, &max);
	EXPECT_FLOAT_EQ(max, 0);
}


TEST_F(PartitionsPageTest, CompletingStoresTicksAndNamesInPlace)
{
	Build({{"one", 1, true}, {"two", 2, true}, {"three", 3, false}});
	dynamic_cast<BControl*>(Cell(1, "show"))->SetValue(B_CONTROL_OFF);
	dynamic_cast<BControl*>(Cell(2, "show"))->SetValue(B_CONTROL_ON);
	dynamic_cast<BTextControl*>(Cell(0, "name"))->SetText("first");
	fPage->PageCompleted();
	// Twice is the same as once: the fields are replaced, not added.
	fPage->PageCompleted();

	const char* names[] = {"first", "two", "three"};
	bool shown[] = {true, false, true};
	for (int32 i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		BMessage partition;
		ASSERT_EQ(fSettings.FindMessage(kPartitionKey, i, &partition), B_OK);
		EXPECT_STREQ(partition.GetString(kNameKey, ""), names[i]);
		EXPECT_EQ(partition.GetBool(kShowKey, !shown[i]), shown[i]);
		int64 size = 0;
		EXPECT_EQ(partition.FindInt64(kSizeKey, &size), B_OK);
		EXPECT_EQ(size, i + 1);
		type_code type;
		int32 count = 0;
		partition.GetInfo(kNameKey, &type, &count);
		EXPECT_EQ(count, 1);
	}
}


// The boot menu writes a name in the PC's code page: letters it lacks become
// plain ones, and the row says what the PC will show, as the user types;
// a name the code page holds whole shows no warning.
TEST_F(PartitionsPageTest, WarnsBesideANameTheBootScreenCannotShow)
{
	Build({{"Linux", 1048576, true},
		{"\xD0\x9D\xD0\xBE\xD0\xB2\xD1\x8B\xD0\xB9 \xD1\x82\xD0\xBE\xD0\xBC", 1048576, true}});
	auto warning = [this](int32 row) {
		return std::string(dynamic_cast<BStringView*>(Cell(row, "nameWarning"))->Text());
	};
	EXPECT_EQ(warning(0), "");
	EXPECT_EQ(warning(1), "Shows at boot as: Novy`j tom");
	// Beside the name, in a column of its own wide enough for the text.
	BView* name = Cell(1, "name");
	BView* mark = Cell(1, "nameWarning");
	EXPECT_GT(mark->Frame().left, name->Frame().right);
	EXPECT_LT(mark->Frame().left, name->Frame().right + 20);
	EXPECT_GE(mark->Frame().Width(), be_plain_font->StringWidth(warning(1).c_str()));

	BTextControl* field = dynamic_cast<BTextControl*>(Cell(1, "name"));
	fWindow->Lock();
	field->SetText("Windows");
	field->Invoke();
	fWindow->Unlock();
	ProcessEvents();
	EXPECT_EQ(warning(1), "");

	// Every edit of the field sends its modification message.
	fWindow->Lock();
	field->SetText("Caf\xC3\xA9");
	field->Invoke(field->ModificationMessage());
	fWindow->Unlock();
	ProcessEvents();
	EXPECT_EQ(warning(1), "");
	fWindow->Lock();
	field->SetText("Windows 11 Famille \xE2\x80\x93 \xC3\xA9""dition");
	field->Invoke(field->ModificationMessage());
	fWindow->Unlock();
	ProcessEvents();
	EXPECT_EQ(warning(1), "Shows at boot as: Windows 11 Famille - édition");
}


// A partition that would not start is marked beside its name, with the
// reason as its tooltip; the others keep their rows as they are.
TEST_F(PartitionsPageTest, MarksPartitionsThatWouldNotStart)
{
	// A boot sector that knows where its partition starts, one that is
	// empty, one whose boot code looks elsewhere.
	Build({{"a", 1, true, BootSector::kWindowsBootCode}, {"b\xC3\xA9", 1, true,
		BootSector::kEmpty}, {"c", 1, false}, {"d", 1, true, BootSector::kDOSBootCode, 63}});

	EXPECT_EQ(Cell(0, "bootSector"), nullptr);
	EXPECT_EQ(Cell(2, "bootSector"), nullptr);
	BStringView* mark = dynamic_cast<BStringView*>(Cell(1, "bootSector"));
	ASSERT_NE(mark, nullptr);
	EXPECT_STREQ(mark->ToolTipText(), "Its first sector is empty: the boot menu would say "
		"\"Not a bootable partition\".");
	EXPECT_GT(strlen(mark->Text()), 0u);
	BStringView* elsewhere = dynamic_cast<BStringView*>(Cell(3, "bootSector"));
	ASSERT_NE(elsewhere, nullptr);
	EXPECT_STREQ(elsewhere->ToolTipText(), "Its boot sector looks for it at sector 63, but it "
		"starts at sector 2048: it will not start.");
	// A screen reader hears it when the keyboard enters the row, with the
	// row's other texts, which the page's arrival leaves alone.
	auto text = [this](int32 row, const char* name) {
		return std::string(dynamic_cast<BStringView*>(Cell(row, name))->Text());
	};
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(Cell(1, "show"), &info), B_OK);
	EXPECT_EQ(std::string(info.description.String()), "Will not start: "
		+ std::string(mark->ToolTipText()) + "\n" + text(1, "type") + "\n" + text(1, "size"));
	ASSERT_EQ(get_accessible_info(Cell(0, "show"), &info), B_OK);
	EXPECT_EQ(std::string(info.description.String()), text(0, "type") + "\n" + text(0, "size"));
	// Between the name and the type, in every row alike.
	EXPECT_GT(mark->Frame().left, Cell(1, "name")->Frame().right);
	EXPECT_LT(mark->Frame().right, Cell(1, "type")->Frame().left);
	// Before a warning about the name's characters, however wide that is.
	EXPECT_LT(mark->Frame().right, Cell(1, "nameWarning")->Frame().left);
	EXPECT_EQ(Cell(0, "type")->Frame().left, Cell(1, "type")->Frame().left);

	// The mark stops nobody: the ticks are stored as they are.
	fPage->PageCompleted();
	BMessage partition;
	ASSERT_EQ(fSettings.FindMessage(kPartitionKey, 1, &partition), B_OK);
	EXPECT_TRUE(partition.GetBool(kShowKey));
	EXPECT_EQ(partition.GetInt32(kBootSectorKey, 0), BootSector::kEmpty);
}
