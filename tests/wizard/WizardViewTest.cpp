// The wizard view's frame in a 400 by 300 window: where its controls sit,
// where pages go, and how its buttons keep their anchors.

#include <gtest/gtest.h>

#include <Box.h>
#include <Button.h>
#include <ControlTesting.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <string>
#include <vector>

#include "KitTestEnvironment.h"
#include "RecordingPage.h"
#include "WizardView.h"
#include "WizardWindow.h"


namespace {

// Checks the edges one at a time and does not stop at a mismatch, so a failure shows each edge
// that is off.
void
ExpectRect(BRect actual, float left, float top, float right, float bottom)
{
	EXPECT_FLOAT_EQ(actual.left, left);
	EXPECT_FLOAT_EQ(actual.top, top);
	EXPECT_FLOAT_EQ(actual.right, right);
	EXPECT_FLOAT_EQ(actual.bottom, bottom);
}


// Google Test builds a new fixture for each test, so each one starts with a fresh window, no page
// and the default labels.
class WizardViewTest : public testing::Test {
protected:
	// Outlives the window, whose pages write into it as they are freed.
	std::vector<std::string> fLog;
	WizardWindow fWindow;
};


TEST_F(WizardViewTest, PlacesControlsAndPageInA400By300Window)
{
	// The numbers below are worked out from a view of exactly this size, so the test stops here if
	// it differs.
	ASSERT_FLOAT_EQ(fWindow.View()->Bounds().Width(), 400);
	ASSERT_FLOAT_EQ(fWindow.View()->Bounds().Height(), 300);
	BButton* previous = fWindow.Previous();
	BButton* next = fWindow.Next();
	BBox* separator = fWindow.Separator();
	ASSERT_NE(previous, nullptr);
	ASSERT_NE(next, nullptr);
	ASSERT_NE(separator, nullptr);

	// The height of a button depends on its label's font, so vertical positions are stated
	// relative to it. The buttons start at 300 - 1 - h - 5 = 294 - h, and the rule lies 5 + 2
	// above them, at 287 - h.
	float h = previous->Bounds().Height();
	// A button sized to its label is taller than a bare line.
	EXPECT_GT(h, 10);
	EXPECT_FLOAT_EQ(previous->Frame().left, 10);
	EXPECT_FLOAT_EQ(previous->Frame().top, 294 - h);
	EXPECT_FLOAT_EQ(separator->Frame().left, 10);
	// 400 - 1 - 10 = 389, the same right edge as the Next button.
	EXPECT_FLOAT_EQ(separator->Frame().right, 389);
	EXPECT_FLOAT_EQ(separator->Frame().top, 287 - h);
	// A rule two lines high, drawn as a groove.
	EXPECT_FLOAT_EQ(separator->Frame().bottom, 288 - h);
	EXPECT_EQ(separator->Border(), B_FANCY_BORDER);
	EXPECT_FLOAT_EQ(next->Frame().right, 389);
	EXPECT_FLOAT_EQ(next->Frame().top, 294 - h);
	// As much room above a page as beside it.
	ExpectRect(fWindow.View()->PageFrame(), 10, 10, 390, 281 - h);

	RecordingPage* page = new RecordingPage(0, 1, NULL);
	fWindow.View()->SetPage(page);
	EXPECT_EQ(page->Parent(), fWindow.View());
	// PageFrame ends at 287 - h - 5 - 1 = 281 - h, but SetPage adds one to its width and height.
	// From left 10 a width of 380 + 1 ends at 391, and the bottom becomes 282 - h.
	ExpectRect(page->Frame(), 10, 10, 391, 282 - h);
}


TEST_F(WizardViewTest, StartsWithNextOnly)
{
	EXPECT_STREQ(fWindow.Next()->Label(), "Next");
	EXPECT_FALSE(fWindow.Next()->IsHidden());
	EXPECT_STREQ(fWindow.Previous()->Label(), "Previous");
	EXPECT_TRUE(fWindow.Previous()->IsHidden());
	// The rule and the two buttons; a page would be the fourth child.
	EXPECT_EQ(fWindow.View()->CountChildren(), 3);
	EXPECT_EQ(fWindow.View()->ViewColor(), ui_color(B_PANEL_BACKGROUND_COLOR));
	EXPECT_EQ(fWindow.Next()->Message()->what, kMessageNext);
	EXPECT_EQ(fWindow.Previous()->Message()->what, kMessagePrevious);
}


TEST_F(WizardViewTest, SettingTheShownPageAgainLeavesIt)
{
	RecordingPage* page = new RecordingPage(0, 1, NULL);
	fWindow.View()->SetPage(page);
	// SetPage places a page it takes in at 10, 10. A page still at 30, 40 afterwards shows that
	// the second call returned early, before it could free or move anything.
	page->MoveTo(30, 40);
	fWindow.View()->SetPage(page);
	EXPECT_EQ(RecordingPage::sAlive, 1);
	EXPECT_EQ(page->Parent(), fWindow.View());
	EXPECT_FLOAT_EQ(page->Frame().left, 30);
	EXPECT_FLOAT_EQ(page->Frame().top, 40);
}


TEST_F(WizardViewTest, NullPageFreesTheOldOneAndCompletesNothing)
{
	fWindow.View()->SetPage(new RecordingPage(0, 1, &fLog));
	fWindow.View()->PageCompleted();
	fWindow.View()->SetPage(NULL);
	// No page is left to receive this call, so the log must still hold a single completion.
	fWindow.View()->PageCompleted();

	EXPECT_EQ(fLog, (std::vector<std::string>{"completed#1", "free#1"}));
	EXPECT_EQ(RecordingPage::sAlive, 0);
	EXPECT_EQ(fWindow.View()->CountChildren(), 3);
}


TEST_F(WizardViewTest, ReplacingAPageFreesTheOldOne)
{
	fWindow.View()->SetPage(new RecordingPage(0, 1, &fLog));
	RecordingPage* second = new RecordingPage(1, 2, &fLog);
	fWindow.View()->SetPage(second);
	fWindow.View()->PageCompleted();

	// SetPage frees the old page before it adopts the new one, and from then on a completion
	// reaches the new page alone.
	EXPECT_EQ(fLog, (std::vector<std::string>{"free#1", "completed#2"}));
	EXPECT_EQ(RecordingPage::sAlive, 1);
	EXPECT_EQ(fWindow.View()->CountChildren(), 4);
}


// A label of a different length resizes a button around the corner that
// faces the window's edge: Next keeps its bottom right, Previous its top left.
struct LabelCase {
	// Becomes part of the test's name, so it must be unique and use only letters, digits and
	// underscores.
	const char* name;
	// True tests the Next button, false the Previous button.
	bool next;
	const char* label;
};


class ButtonLabelTest : public testing::TestWithParam<LabelCase> {
protected:
	WizardWindow fWindow;
};


TEST_P(ButtonLabelTest, KeepsTheAnchoredEdges)
{
	const LabelCase& testCase = GetParam();
	BButton* button = testCase.next ? fWindow.Next() : fWindow.Previous();
	BRect before = button->Frame();
	if (testCase.next)
		fWindow.View()->SetNextButtonLabel(testCase.label);
	else
		fWindow.View()->SetPreviousButtonLabel(testCase.label);
	BRect after = button->Frame();

	EXPECT_STREQ(button->Label(), testCase.label);
	EXPECT_GT(after.Width(), before.Width());
	// SetNextButtonLabel moves the button by its old size minus its new size. Growing from a width
	// of 75 to 175 moves it by -100, so the left edge takes up the whole change.
	if (testCase.next) {
		EXPECT_FLOAT_EQ(after.right, before.right);
		EXPECT_FLOAT_EQ(after.bottom, before.bottom);
		EXPECT_LT(after.left, before.left);
	} else {
		// Resizing a view leaves its top left corner in place, so Previous needs no move after its
		// label changes.
		EXPECT_FLOAT_EQ(after.left, before.left);
		EXPECT_FLOAT_EQ(after.top, before.top);
		EXPECT_GT(after.right, before.right);
	}

	// And back to the short label: the anchored edges still do not move.
	const char* original = testCase.next ? "Next" : "Previous";
	if (testCase.next)
		fWindow.View()->SetNextButtonLabel(original);
	else
		fWindow.View()->SetPreviousButtonLabel(original);
	// For Next the shrinking width makes the move positive, taking the button as far right as it
	// went left before.
	EXPECT_FLOAT_EQ(button->Frame().Width(), before.Width());
	if (testCase.next)
		EXPECT_FLOAT_EQ(button->Frame().right, before.right);
	else
		EXPECT_FLOAT_EQ(button->Frame().left, before.left);
}


// Each label must come out wider than the button's default one, because the test expects the
// button to grow first.
const LabelCase kLabelCases[] = {
	{"NextGrowsToTheLeft", true, "Write Boot Menu and Continue"},
	{"PreviousGrowsToTheRight", false, "Back to the Previous Page"},
};


INSTANTIATE_TEST_SUITE_P(Wizard, ButtonLabelTest, testing::ValuesIn(kLabelCases),
	[](const testing::TestParamInfo<LabelCase>& info) {
		return std::string(info.param.name);
	});


// Hide() and Show() nest, so unguarded repeats would need as many opposite calls to undo. The view
// already hid Previous once when it was built; the two calls with true must add nothing, so that
// one call with false shows it.
TEST_F(WizardViewTest, HidingDoesNotAddUp)
{
	WizardView* view = fWindow.View();
	view->SetPreviousButtonHidden(true);
	view->SetPreviousButtonHidden(true);
	view->SetPreviousButtonHidden(false);
	EXPECT_FALSE(fWindow.Previous()->IsHidden());

	// The same in the other direction: repeated showing must not outweigh one hiding.
	view->SetPreviousButtonHidden(false);
	view->SetPreviousButtonHidden(false);
	view->SetPreviousButtonHidden(true);
	EXPECT_TRUE(fWindow.Previous()->IsHidden());
}


TEST_F(WizardViewTest, EnablingReachesTheButtons)
{
	fWindow.View()->SetNextButtonEnabled(false);
	fWindow.View()->SetPreviousButtonEnabled(false);
	EXPECT_FALSE(fWindow.Next()->IsEnabled());
	EXPECT_FALSE(fWindow.Previous()->IsEnabled());
	// Only Next is enabled again, which shows that the two buttons do not share one state.
	fWindow.View()->SetNextButtonEnabled(true);
	EXPECT_TRUE(fWindow.Next()->IsEnabled());
	EXPECT_FALSE(fWindow.Previous()->IsEnabled());
}


TEST_F(WizardViewTest, ResizingKeepsButtonsInTheCornersAndStretchesTheRest)
{
	WizardView* view = fWindow.View();
	RecordingPage* page = new RecordingPage(0, 1, NULL);
	view->SetPage(page);
	float h = fWindow.Previous()->Bounds().Height();
	BRect nextBefore = fWindow.Next()->Frame();

	// Everything moves by the resizing modes alone, as nothing lays the view out again. Buttons
	// and rule follow the bottom, so 294 - h becomes 344 - h, and right edges go from 389 to 489.
	fWindow.Window()->ResizeBy(100, 50);

	ASSERT_FLOAT_EQ(view->Bounds().Width(), 500);
	ASSERT_FLOAT_EQ(view->Bounds().Height(), 350);
	EXPECT_FLOAT_EQ(fWindow.Previous()->Frame().left, 10);
	EXPECT_FLOAT_EQ(fWindow.Previous()->Frame().top, 344 - h);
	EXPECT_FLOAT_EQ(fWindow.Next()->Frame().right, 489);
	EXPECT_FLOAT_EQ(fWindow.Next()->Frame().top, 344 - h);
	EXPECT_FLOAT_EQ(fWindow.Next()->Frame().Width(), nextBefore.Width());
	EXPECT_FLOAT_EQ(fWindow.Separator()->Frame().left, 10);
	EXPECT_FLOAT_EQ(fWindow.Separator()->Frame().right, 489);
	EXPECT_FLOAT_EQ(fWindow.Separator()->Frame().top, 337 - h);
	// PageFrame is computed afresh from the bounds and the rule's present position, so it is right
	// after a resize too.
	ExpectRect(view->PageFrame(), 10, 10, 490, 331 - h);
	// The page follows all four sides.
	ExpectRect(page->Frame(), 10, 10, 491, 332 - h);
}



// A window that keeps the codes of the messages that reach its handler.
class RecordingWindow : public BWindow {
public:
	RecordingWindow()
		:
		BWindow(BRect(100, 100, 500, 400), "Wizard", B_TITLED_WINDOW,
			B_ASYNCHRONOUS_CONTROLS)
	{
	}

	virtual void MessageReceived(BMessage* message)
	{
		fReceived.push_back(message->what);
		BWindow::MessageReceived(message);
	}

	// In order of arrival; the test reads it directly.
	std::vector<uint32> fReceived;
};


class ButtonClickTest : public KitTest, public testing::WithParamInterface<const char*> {
};


// Nobody sets the buttons a target: a click must still reach the window.
TEST_P(ButtonClickTest, ReachesTheWindowWithTheButtonsCode)
{
	RecordingWindow* window = new RecordingWindow();
	WizardView* view = new WizardView(window->Bounds(), "wizard", B_FOLLOW_ALL);
	window->AddChild(view);
	// Previous starts hidden, and the second parameter needs it on screen to be clicked.
	view->SetPreviousButtonHidden(false);
	window->Show();
	ProcessEvents();

	// The parameter is the view's name. The cast gives NULL both when no such view exists and when
	// it is not a button.
	BButton* button = dynamic_cast<BButton*>(view->FindView(GetParam()));
	ASSERT_NE(button, nullptr);
	ASSERT_EQ(click_view(button), B_OK);
	uint32 expected = button->Message()->what;
	// The click's message goes through the window's queue, so it may arrive only after click_view
	// has returned.
	EXPECT_TRUE(RunUntil([&]() { return !window->fReceived.empty(); }));
	// Comparing the whole list also catches a message sent twice or a stray one from elsewhere.
	EXPECT_EQ(window->fReceived, std::vector<uint32>{expected});
	window->Quit();
}


INSTANTIATE_TEST_SUITE_P(Wizard, ButtonClickTest, testing::Values("next", "previous"),
	[](const testing::TestParamInfo<const char*>& info) {
		// The view names double as test names, so they have to be valid in both roles.
		return std::string(info.param);
	});

} // namespace
