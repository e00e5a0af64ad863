// The text kit of the page base: headings, text rectangles, and the
// description page's text fitting its width as the page is resized.

#include <gtest/gtest.h>

#include <Font.h>
#include <InterfaceDefs.h>
#include <TextView.h>
#include <Window.h>

#include <string>

#include "DescriptionPage.h"
#include "KitTestEnvironment.h"
#include "WizardPageView.h"


namespace {

const char* kHeadedText = "Title\n\nThe body of the page explains what happens next.";


// A page only to reach the text operations; it keeps no settings.
class PlainPage : public WizardPageView {
public:
	PlainPage()
		:
		WizardPageView(NULL, BRect(0, 0, 299, 199), "plain")
	{
	}
};


// A text view of the page kit whose text is set in the given font size.
BTextView*
DescriptionInSize(PlainPage& page, const char* text, float size)
{
	BTextView* view = page.CreateDescription(BRect(0, 0, 299, 99), "text", text);
	BFont font;
	view->GetFont(&font);
	font.SetSize(size);
	view->SetFont(&font);
	view->SetFontAndColor(&font, B_FONT_ALL);
	page.AddChild(view);
	return view;
}


BFont
FontAt(BTextView* view, int32 offset)
{
	BFont font;
	view->GetFontAndColor(offset, &font, NULL);
	return font;
}


bool
IsBold(const BFont& font)
{
	return (font.Face() & B_BOLD_FACE) != 0;
}


struct HeadingCase {
	float size;
	float headingSize;
};


class HeadingTest : public testing::TestWithParam<HeadingCase> {
};


TEST_P(HeadingTest, FirstLineBecomesBoldAFifthLargerRoundedUp)
{
	PlainPage page;
	BTextView* view = DescriptionInSize(page, kHeadedText, GetParam().size);
	page.MakeHeading(view);

	for (int32 offset = 0; offset < 5; offset++) {
		BFont heading = FontAt(view, offset);
		EXPECT_FLOAT_EQ(heading.Size(), GetParam().headingSize) << "byte " << offset;
		EXPECT_TRUE(IsBold(heading)) << "byte " << offset;
	}
	// The newline ends the heading; the empty line and the body stay plain.
	for (int32 offset : {5, 6, 7, 20}) {
		BFont body = FontAt(view, offset);
		EXPECT_FLOAT_EQ(body.Size(), GetParam().size) << "byte " << offset;
		EXPECT_FALSE(IsBold(body)) << "byte " << offset;
	}
}


INSTANTIATE_TEST_SUITE_P(Wizard, HeadingTest, testing::Values(
	HeadingCase{10, 12}, HeadingCase{12, 15}, HeadingCase{15, 18},
	HeadingCase{16, 20}),
	[](const testing::TestParamInfo<HeadingCase>& info) {
		return "Size" + std::to_string((int)info.param.size);
	});


TEST(WizardPage, HeadingNeedsANewline)
{
	PlainPage page;
	BTextView* view = DescriptionInSize(page, "Only one line", 12);
	page.MakeHeading(view);
	for (int32 offset : {0, 5, 12}) {
		EXPECT_FLOAT_EQ(FontAt(view, offset).Size(), 12);
		EXPECT_FALSE(IsBold(FontAt(view, offset)));
	}
}


TEST(WizardPage, DescriptionIsAReadOnlyTextOnThePageColour)
{
	PlainPage page;
	BTextView* view = page.CreateDescription(BRect(20, 30, 219, 79), "info", "Some text");
	page.AddChild(view);

	EXPECT_STREQ(view->Name(), "info");
	EXPECT_STREQ(view->Text(), "Some text");
	EXPECT_FALSE(view->IsEditable());
	EXPECT_TRUE(view->IsStylable());
	EXPECT_EQ(view->ResizingMode(), (uint32)(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP));
	// The text rectangle has the frame's size with its corner at the origin.
	BRect textRect = view->TextRect();
	EXPECT_FLOAT_EQ(textRect.left, 0);
	EXPECT_FLOAT_EQ(textRect.top, 0);
	EXPECT_FLOAT_EQ(textRect.Width(), 199);
	EXPECT_FLOAT_EQ(textRect.Height(), 49);
	// Pages sit on the same panel colour as the wizard around them.
	EXPECT_EQ(page.ViewColor(), ui_color(B_PANEL_BACKGROUND_COLOR));
	rgb_color textColor = view->ViewColor();
	rgb_color pageColor = page.ViewColor();
	EXPECT_EQ(textColor.red, pageColor.red);
	EXPECT_EQ(textColor.green, pageColor.green);
	EXPECT_EQ(textColor.blue, pageColor.blue);
}


// A text of many words, so that a change of width changes the line count.
std::string
LongText(bool heading)
{
	std::string text = heading ? "A Heading Line\n\n" : "";
	for (int i = 0; i < 40; i++)
		text += "Words wrap onto further lines when the page gets narrower. ";
	return text;
}


BTextView*
DescriptionOf(DescriptionPage* page)
{
	return dynamic_cast<BTextView*>(page->FindView("description"));
}


struct DescriptionCase {
	const char* name;
	bool hasHeading;
};


class DescriptionPageTest : public testing::TestWithParam<DescriptionCase> {
};


TEST_P(DescriptionPageTest, TextSpansThePageAndFitsItsHeight)
{
	// Only a view in a window hears of its frame changes.
	BWindow* window = new BWindow(BRect(100, 100, 699, 599), "page", B_TITLED_WINDOW, 0);
	std::string text = LongText(GetParam().hasHeading);
	DescriptionPage* page = new DescriptionPage(BRect(0, 0, 399, 299), "page",
		text.c_str(), GetParam().hasHeading);
	window->AddChild(page);
	BTextView* view = DescriptionOf(page);
	ASSERT_NE(view, nullptr);

	EXPECT_FLOAT_EQ(view->TabWidth(), 85);
	EXPECT_FLOAT_EQ(view->Frame().left, 0);
	EXPECT_FLOAT_EQ(view->Frame().top, 0);
	EXPECT_FLOAT_EQ(view->Frame().Width(), 399);
	float height = view->Frame().Height();
	EXPECT_FLOAT_EQ(height, view->TextHeight(0, 32000));
	EXPECT_EQ(IsBold(FontAt(view, 0)), GetParam().hasHeading);
	EXPECT_FALSE(IsBold(FontAt(view, text.size() - 2)));

	// Narrower: the text takes more lines, the view grows with it.
	page->ResizeTo(199, 299);
	EXPECT_FLOAT_EQ(view->Frame().Width(), 199);
	float narrowHeight = view->Frame().Height();
	EXPECT_GT(narrowHeight, height);
	EXPECT_FLOAT_EQ(narrowHeight, view->TextHeight(0, 32000));
	// Nothing scrolls: the text reaches below the page rather than clip.
	EXPECT_GT(view->Frame().bottom, page->Bounds().bottom);

	// Wider: fewer lines, a shorter view.
	page->ResizeTo(549, 299);
	EXPECT_FLOAT_EQ(view->Frame().Width(), 549);
	EXPECT_LT(view->Frame().Height(), height);
	EXPECT_FLOAT_EQ(view->Frame().left, 0);
	EXPECT_FLOAT_EQ(view->Frame().top, 0);
	EXPECT_FLOAT_EQ(view->TabWidth(), 85);
	window->Quit();
}


INSTANTIATE_TEST_SUITE_P(Wizard, DescriptionPageTest, testing::Values(
	DescriptionCase{"Plain", false}, DescriptionCase{"WithHeading", true}),
	[](const testing::TestParamInfo<DescriptionCase>& info) {
		return std::string(info.param.name);
	});


TEST(DescriptionPage, HeadingWithoutNewlineStaysPlain)
{
	DescriptionPage page(BRect(0, 0, 399, 299), "page", "No line break here", true);
	BTextView* view = DescriptionOf(&page);
	ASSERT_NE(view, nullptr);
	EXPECT_FALSE(IsBold(FontAt(view, 0)));
	EXPECT_FLOAT_EQ(FontAt(view, 0).Size(), FontAt(view, 10).Size());
}

} // namespace
