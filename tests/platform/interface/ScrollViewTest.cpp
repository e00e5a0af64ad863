// A scroll view takes its target's place, frames it with scroll bars, and
// moves the target's content by the bars' values.

#include <gtest/gtest.h>

#include <Button.h>
#include <ControlTesting.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <WindowTesting.h>

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include "ControlFixture.h"


namespace {

const BRect kTargetFrame(20, 30, 219, 129);
const float kRowHeight = 20;
const int32 kRows = 12;


struct FrameCase {
	const char* name;
	bool horizontal;
	bool vertical;
	border_style border;
	BRect frame;
};


class ScrollViewFrameTest : public ControlTest, public testing::WithParamInterface<FrameCase> {
};


TEST_P(ScrollViewFrameTest, FrameIsTheTargetsGrownByBarsAndBorder)
{
	const FrameCase& testCase = GetParam();
	BView* target = new BView(kTargetFrame, "target", B_FOLLOW_ALL, B_WILL_DRAW);
	BScrollView* scrollView = Add(new BScrollView("scroll", target, B_FOLLOW_NONE, 0,
		testCase.horizontal, testCase.vertical, testCase.border));

	EXPECT_EQ(scrollView->Frame(), testCase.frame);
	EXPECT_EQ(target->Parent(), scrollView);
	EXPECT_EQ(scrollView->Target(), target);
	// The target keeps its size as the visible area, inside the border.
	EXPECT_EQ(target->Bounds(), kTargetFrame.OffsetToCopy(0, 0));
	float border = testCase.border == B_FANCY_BORDER ? 2
		: testCase.border == B_PLAIN_BORDER ? 1 : 0;
	EXPECT_EQ(target->Frame().LeftTop(), BPoint(border, border));

	EXPECT_EQ(scrollView->ScrollBar(B_HORIZONTAL) != NULL, testCase.horizontal);
	EXPECT_EQ(scrollView->ScrollBar(B_VERTICAL) != NULL, testCase.vertical);
	if (testCase.vertical) {
		BRect bar = scrollView->ScrollBar(B_VERTICAL)->Frame();
		EXPECT_EQ(bar.left, target->Frame().right + 1);
		EXPECT_EQ(bar.Width(), B_V_SCROLL_BAR_WIDTH - 1);
		EXPECT_EQ(bar.top, target->Frame().top);
		EXPECT_EQ(bar.bottom, target->Frame().bottom);
	}
	if (testCase.horizontal) {
		BRect bar = scrollView->ScrollBar(B_HORIZONTAL)->Frame();
		EXPECT_EQ(bar.top, target->Frame().bottom + 1);
		EXPECT_EQ(bar.left, target->Frame().left);
		EXPECT_EQ(bar.right, target->Frame().right);
	}
}


INSTANTIATE_TEST_SUITE_P(Shapes, ScrollViewFrameTest, testing::Values(
	FrameCase{"BothFancy", true, true, B_FANCY_BORDER, BRect(18, 28, 235, 145)},
	FrameCase{"VerticalPlain", false, true, B_PLAIN_BORDER, BRect(19, 29, 234, 130)},
	FrameCase{"HorizontalNoBorder", true, false, B_NO_BORDER, BRect(20, 30, 219, 143)},
	FrameCase{"NoBars", false, false, B_FANCY_BORDER, BRect(18, 28, 221, 131)}),
	[](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });


// A list of rows taller and wider than the visible area, as a settings
// page would have.
class ScrollViewTest : public ControlTest {
protected:
	void SetUp() override
	{
		ControlTest::SetUp();
		fTarget = new BView(kTargetFrame, "rows", B_FOLLOW_ALL, B_WILL_DRAW);
		for (int32 i = 0; i < kRows; i++) {
			fTarget->AddChild(new BView(BRect(0, i * kRowHeight, 399,
				(i + 1) * kRowHeight - 1), "row", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0));
		}
		fScrollView = Add(new BScrollView("scroll", fTarget, B_FOLLOW_ALL, 0, true, true));
		fVertical = fScrollView->ScrollBar(B_VERTICAL);
		fHorizontal = fScrollView->ScrollBar(B_HORIZONTAL);
		fVertical->SetRange(0, kRows * kRowHeight - (fTarget->Bounds().Height() + 1));
		fHorizontal->SetRange(0, 400 - (fTarget->Bounds().Width() + 1));
		ProcessEvents();
	}

	BView* Row(int32 index) const { return fTarget->ChildAt(index); }

	// Where the visible area begins in the window: the target's frame
	// inside the scroll view, which scrolling does not move.
	float VisibleTop() const
	{
		return shown_frame_of(fScrollView).top + fTarget->Frame().top;
	}

	float VisibleLeft() const
	{
		return shown_frame_of(fScrollView).left + fTarget->Frame().left;
	}

	BView* fTarget = NULL;
	BScrollView* fScrollView = NULL;
	BScrollBar* fVertical = NULL;
	BScrollBar* fHorizontal = NULL;
};


TEST_F(ScrollViewTest, ScrollingToTheEndShowsTheLastRowAtTheBottom)
{
	EXPECT_EQ(shown_frame_of(Row(0)).top, VisibleTop());

	float max;
	fVertical->GetRange(NULL, &max);
	fVertical->SetValue(max);
	EXPECT_EQ(fVertical->Value(), max);
	BRect last = shown_frame_of(Row(kRows - 1));
	EXPECT_EQ(last.bottom, VisibleTop() + fTarget->Bounds().Height());

	fHorizontal->SetValue(50);
	EXPECT_EQ(shown_frame_of(Row(0)).left, VisibleLeft() - 50);
	// The views themselves keep their frames: only what is shown moves.
	EXPECT_EQ(Row(0)->Frame().LeftTop(), BPoint(0, 0));
}


// A control that takes the focus out of sight, as Tab gives it, is
// scrolled into sight: a keyboard user sees what the keys work on.
TEST_F(ScrollViewTest, FocusScrollsItsViewIntoSight)
{
	BButton* last = new BButton(BRect(10, 0, 100, 18), "last", "Last", new BMessage('last'));
	Row(kRows - 1)->AddChild(last);
	BButton* first = new BButton(BRect(10, 0, 100, 18), "first", "First",
		new BMessage('frst'));
	Row(0)->AddChild(first);
	ProcessEvents();
	ASSERT_EQ(press_window_key(fWindow, B_TAB), B_OK);

	last->MakeFocus(true);
	ProcessEvents();
	BRect shown = shown_frame_of(last);
	EXPECT_GT(fVertical->Value(), 0);
	EXPECT_GE(shown.top, VisibleTop());
	EXPECT_LE(shown.bottom, VisibleTop() + fTarget->Bounds().Height());

	first->MakeFocus(true);
	ProcessEvents();
	EXPECT_EQ(fVertical->Value(), 0);
}


TEST_F(ScrollViewTest, ValueStaysWithinTheRange)
{
	fVertical->SetValue(-30);
	EXPECT_EQ(fVertical->Value(), 0);
	fVertical->SetValue(10000);
	float max;
	fVertical->GetRange(NULL, &max);
	EXPECT_EQ(fVertical->Value(), max);

	// A smaller range pulls the value, and the content, back.
	fVertical->SetRange(0, 20);
	EXPECT_EQ(fVertical->Value(), 20);
	EXPECT_EQ(shown_frame_of(Row(1)).top, VisibleTop());

	// Everything fits: no scrolling.
	fVertical->SetRange(0, 0);
	EXPECT_EQ(fVertical->Value(), 0);
}


TEST_F(ScrollViewTest, StepsAndProportionAreKept)
{
	fVertical->SetSteps(kRowHeight, 4 * kRowHeight);
	float small, large;
	fVertical->GetSteps(&small, &large);
	EXPECT_EQ(small, kRowHeight);
	EXPECT_EQ(large, 4 * kRowHeight);
	fVertical->SetProportion(0.25);
	EXPECT_FLOAT_EQ(fVertical->Proportion(), 0.25);
	fVertical->SetProportion(3);
	EXPECT_FLOAT_EQ(fVertical->Proportion(), 1);
}


TEST_F(ScrollViewTest, ResizingKeepsTheBarsAtTheEdges)
{
	fScrollView->ResizeBy(-50, 40);
	BRect frame = fScrollView->Bounds();
	EXPECT_EQ(fVertical->Frame().right, frame.right - 2);
	EXPECT_EQ(fHorizontal->Frame().bottom, frame.bottom - 2);
	EXPECT_EQ(fTarget->Frame().right + 1, fVertical->Frame().left);
	EXPECT_EQ(fTarget->Frame().bottom + 1, fHorizontal->Frame().top);
	// What shows of the target is its frame, clipped there.
	QWidget* viewport = fScrollView->NativeWidget()->findChild<QWidget*>("viewport");
	ASSERT_NE(viewport, nullptr);
	EXPECT_EQ(viewport->geometry(), QRect(2, 2, fTarget->Bounds().Width() + 1,
		fTarget->Bounds().Height() + 1));
}


TEST_F(ScrollViewTest, UserDraggingTheBarScrollsTheContent)
{
	// The bar's widget moves as the user drags it; the view follows.
	QScrollBar* bar = qobject_cast<QScrollBar*>(fVertical->NativeWidget());
	ASSERT_NE(bar, nullptr);
	bar->setValue(40);
	EXPECT_EQ(fVertical->Value(), 40);
	EXPECT_EQ(shown_frame_of(Row(2)).top, VisibleTop());
}



// The wheel over the content, which its views leave alone, scrolls it as
// over the bar: down a few rows a notch, and no further than the end.
TEST_F(ScrollViewTest, TheWheelOverTheContentScrollsIt)
{
	QWidget* viewport = fScrollView->NativeWidget()->findChild<QWidget*>("viewport");
	ASSERT_NE(viewport, nullptr);
	fVertical->SetSteps(kRowHeight, 100);
	auto turn = [&](int notches) {
		QPointF at(10, 10);
		QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
			Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
		QApplication::sendEvent(viewport, &wheel);
		ProcessEvents();
	};
	turn(1);
	EXPECT_EQ(fVertical->Value(), QApplication::wheelScrollLines() * kRowHeight);
	EXPECT_EQ(shown_frame_of(Row(QApplication::wheelScrollLines())).top, VisibleTop());
	EXPECT_EQ(fHorizontal->Value(), 0);

	float max;
	fVertical->GetRange(NULL, &max);
	for (int i = 0; i < 5; i++)
		turn(2);
	EXPECT_EQ(fVertical->Value(), max);
	for (int i = 0; i < 5; i++)
		turn(-2);
	EXPECT_EQ(fVertical->Value(), 0);
}

}	// namespace
