// A page that the screen has no room for scrolls in the wizard's page area:
// with a bar on each side where it lacks room and on no other, above the
// rule and the buttons, each control scrolled into sight as it takes the
// focus. The page after, which fits, is the wizard view's own again.

#include <gtest/gtest.h>

#include <Box.h>
#include <Button.h>
#include <ControlTesting.h>
#include <Message.h>
#include <Screen.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>
#include <WindowTesting.h>

#include <string>

#include "KitTestEnvironment.h"
#include "WizardPageView.h"
#include "WizardView.h"


namespace {

// A button in the page's top left corner and one whose far corner is at
// (width, height) of the page.
class ShapedPage : public WizardPageView {
public:
	ShapedPage(BRect frame, float width, float height)
		:
		WizardPageView(NULL, frame, "shaped")
	{
		AddChild(new BButton(BRect(0, 0, 79, 19), "near", "Near", new BMessage('near'),
			B_FOLLOW_LEFT | B_FOLLOW_TOP));
		AddChild(new BButton(BRect(width - 79, height - 19, width, height), "far", "Far",
			new BMessage('far '), B_FOLLOW_LEFT | B_FOLLOW_TOP));
	}
};


struct ShapeCase {
	const char* name;
	float width;
	float height;
	bool vertical;
	bool horizontal;
};


bool
Inside(BRect inner, BRect outer)
{
	return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
		&& inner.bottom <= outer.bottom;
}


class ScrolledPageTest : public KitTest, public testing::WithParamInterface<ShapeCase> {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		fWindow = new BWindow(BRect(100, 100, 499, 399), "Wizard", B_TITLED_WINDOW,
			B_ASYNCHRONOUS_CONTROLS);
		fWindow->SetSizeLimits(250, 30000, 250, 30000);
		fView = new WizardView(fWindow->Bounds(), "wizard", B_FOLLOW_ALL);
		fWindow->AddChild(fView);
		fWindow->Show();
		ProcessEvents();
		fWindow->Lock();
	}

	void TearDown() override
	{
		fWindow->Quit();
		KitTest::TearDown();
	}

	BScrollView* PageScrollView() const
	{
		return dynamic_cast<BScrollView*>(fView->FindView("pageScrollView"));
	}

	BWindow* fWindow = NULL;
	WizardView* fView = NULL;
};


TEST_P(ScrolledPageTest, ScrollsWhereTheScreenHasNoRoom)
{
	const ShapeCase& shape = GetParam();
	ShapedPage* page = new ShapedPage(fView->PageFrame(), shape.width, shape.height);
	fView->SetPage(page);
	ProcessEvents();

	// The window grew as far as the screen allows, and no further.
	BRect screen = BScreen(fWindow).Frame();
	EXPECT_TRUE(Inside(fWindow->Frame(), screen));
	BScrollView* scrollView = PageScrollView();
	ASSERT_EQ(scrollView != NULL, shape.vertical || shape.horizontal);
	if (scrollView == NULL) {
		EXPECT_EQ(page->Parent(), fView);
		return;
	}
	EXPECT_EQ(scrollView->Parent(), fView);
	EXPECT_EQ(scrollView->Frame(), fView->PageFrame());
	EXPECT_EQ(scrollView->ScrollBar(B_VERTICAL) != NULL, shape.vertical);
	EXPECT_EQ(scrollView->ScrollBar(B_HORIZONTAL) != NULL, shape.horizontal);
	BButton* next = dynamic_cast<BButton*>(fView->FindView("next"));
	BBox* separator = dynamic_cast<BBox*>(fView->FindView("separator"));
	EXPECT_LT(shown_frame_of(scrollView).bottom, shown_frame_of(separator).top);
	EXPECT_TRUE(Inside(shown_frame_of(next), fWindow->Bounds()));

	// The page at its whole size, the bars reaching just its far corner.
	BView* shown = scrollView->Target();
	BView* far = page->FindView("far");
	EXPECT_EQ(page->Parent(), shown);
	EXPECT_GE(page->Bounds().right, shape.width);
	EXPECT_GE(page->Bounds().bottom, shape.height);
	for (orientation direction : {B_VERTICAL, B_HORIZONTAL}) {
		BScrollBar* bar = scrollView->ScrollBar(direction);
		if (bar == NULL)
			continue;
		float max;
		bar->GetRange(NULL, &max);
		EXPECT_FLOAT_EQ(max, direction == B_VERTICAL
			? page->Bounds().Height() - shown->Bounds().Height()
			: page->Bounds().Width() - shown->Bounds().Width());
	}
	// The target keeps its frame as the part that is shown; the scroll
	// bars move what is in it.
	BRect visible = shown->Frame().OffsetByCopy(shown_frame_of(scrollView).LeftTop());
	// The page arrives with the focus, at its top left corner.
	EXPECT_TRUE(Inside(shown_frame_of(page->FindView("near")), visible));
	EXPECT_FALSE(Inside(shown_frame_of(far), visible));
	far->MakeFocus(true);
	ProcessEvents();
	EXPECT_TRUE(Inside(shown_frame_of(far), visible));
	page->FindView("near")->MakeFocus(true);
	ProcessEvents();
	EXPECT_TRUE(Inside(shown_frame_of(page->FindView("near")), visible));

	// Page Down and Page Up on the page itself, as on a page of text that
	// has the keyboard, turn it by its height less a line; on a control
	// they leave it where the control is seen.
	BScrollBar* bar = scrollView->ScrollBar(shape.vertical ? B_VERTICAL : B_HORIZONTAL);
	float largeStep;
	bar->GetSteps(NULL, &largeStep);
	EXPECT_GT(largeStep, 0);
	ASSERT_EQ(press_window_key(fWindow, B_PAGE_DOWN), B_OK);
	EXPECT_EQ(bar->Value(), 0);
	page->MakeFocus(true);
	ProcessEvents();
	ASSERT_EQ(press_window_key(fWindow, B_PAGE_DOWN), B_OK);
	EXPECT_EQ(bar->Value(), largeStep);
	ASSERT_EQ(press_window_key(fWindow, B_PAGE_UP), B_OK);
	EXPECT_EQ(bar->Value(), 0);

	// The next page fits: as on a screen with room for every page.
	ShapedPage* small = new ShapedPage(fView->PageFrame(), 100, 100);
	fView->SetPage(small);
	EXPECT_EQ(PageScrollView(), nullptr);
	EXPECT_EQ(small->Parent(), fView);
	BRect area = fView->PageFrame();
	EXPECT_EQ(small->Frame(), BRect(area.left, area.top, area.right + 1, area.bottom + 1));
	EXPECT_EQ(fView->CountChildren(), 4);
}


const ShapeCase kShapeCases[] = {
	{"Fits", 300, 150, false, false},
	{"Taller", 300, 2000, true, false},
	{"Wider", 2000, 150, false, true},
	{"TallerAndWider", 2000, 2000, true, true},
};


INSTANTIATE_TEST_SUITE_P(Wizard, ScrolledPageTest, testing::ValuesIn(kShapeCases),
	[](const testing::TestParamInfo<ShapeCase>& info) {
		return std::string(info.param.name);
	});

}	// namespace
