/*
 * Checks that rectangles with inclusive edges land on the right Qt pixels, first in the bare
 * conversions and then in windows and nested views. The window and view tests compare the model's
 * frames and bounds with the geometry of the native widgets, also after moving and resizing. The
 * last test carries points between a view, its parent and the screen, and holds Qt's own mapping
 * against the result. The windows are never shown, and each test that creates one ends it with
 * Quit().
 */
#include <Rect.h>
#include <View.h>
#include <Window.h>

#include <QWidget>

#include "KitTestEnvironment.h"
#include "RectConversion.h"


namespace {

struct RectCase {
	BRect rect;
	QRect pixels;
};

// A rectangle's edges are pixel centres: it covers Width() + 1 columns.
const RectCase kRectCases[] = {
	{BRect(0, 0, 9, 9), QRect(0, 0, 10, 10)},
	{BRect(10, 20, 19, 29), QRect(10, 20, 10, 10)},
	{BRect(5, 5, 5, 5), QRect(5, 5, 1, 1)},
	{BRect(-3, -4, 6, 5), QRect(-3, -4, 10, 10)},
	{BRect(0, 0, 400, 300), QRect(0, 0, 401, 301)},
	// Half pixels round to the nearest column.
	{BRect(0.4f, 0.6f, 9.4f, 9.6f), QRect(0, 1, 10, 10)},
};


class CoordinateModelTest : public KitTest {
};


TEST_F(CoordinateModelTest, RectanglesCoverOneMorePixelThanTheirWidth)
{
	for (const RectCase& entry : kRectCases) {
		SCOPED_TRACE(testing::Message() << "rect " << entry.rect.left << ","
			<< entry.rect.top << "," << entry.rect.right << "," << entry.rect.bottom);
		EXPECT_EQ(entry.pixels, to_qrect(entry.rect));
		// Adding 1.5 and cutting off rounds Width() + 1 to the nearest whole number, so a small
		// float error in the half-pixel case can't lose a column.
		EXPECT_EQ(entry.pixels.width(), static_cast<int>(entry.rect.Width() + 1.5f));
	}
	// On the way back the extra pixel goes again: 10 + 10 - 1 gives the right edge 19.
	EXPECT_EQ(BRect(10, 20, 19, 29), to_brect(QRect(10, 20, 10, 10)));
}


TEST_F(CoordinateModelTest, InvalidRectangleCoversNothing)
{
	EXPECT_FALSE(BRect().IsValid());
	QRect pixels = to_qrect(BRect());
	EXPECT_EQ(0, pixels.width());
	EXPECT_EQ(0, pixels.height());
	// The right edge lies 8 left of the left one, which by the plain rule would be -7 columns; the
	// result must be 0 instead.
	EXPECT_EQ(0, to_qrect(BRect(10, 10, 2, 2)).width());
}


TEST_F(CoordinateModelTest, WindowFrameIsItsContentAreaAndBoundsStartAtOrigin)
{
	BWindow* window = new BWindow(BRect(100, 100, 500, 400), "frame", B_TITLED_WINDOW, 0);
	EXPECT_EQ(BRect(100, 100, 500, 400), window->Frame());
	EXPECT_EQ(BRect(0, 0, 400, 300), window->Bounds());
	EXPECT_EQ(QRect(100, 100, 401, 301), window->NativeWidget()->geometry());

	window->MoveTo(20, 30);
	// Takes the distance between edges, not a pixel count: 199 puts the right edge at 20 + 199 =
	// 219 and makes the widget 200 wide.
	window->ResizeTo(199, 99);
	EXPECT_EQ(BRect(20, 30, 219, 129), window->Frame());
	EXPECT_EQ(QSize(200, 100), window->NativeWidget()->size());
	window->Quit();
}


TEST_F(CoordinateModelTest, ViewWidgetsSitWhereTheirFramesSay)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 199), "views", B_TITLED_WINDOW, 0);
	BView* outer = new BView(BRect(10, 20, 109, 119), "outer", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(5, 6, 14, 15), "inner", B_FOLLOW_NONE, 0);
	window->AddChild(outer);
	outer->AddChild(inner);

	EXPECT_EQ(BRect(0, 0, 99, 99), outer->Bounds());
	EXPECT_EQ(QRect(10, 20, 100, 100), outer->NativeWidget()->geometry());
	EXPECT_EQ(QRect(5, 6, 10, 10), inner->NativeWidget()->geometry());
	EXPECT_EQ(outer->NativeWidget(), inner->NativeWidget()->parentWidget());

	inner->MoveBy(1, 1);
	// After the move the frame is (6, 7, 15, 16). Only the right and bottom edges shift now, to 10
	// and 26, which leaves 5 columns and 20 rows.
	inner->ResizeBy(-5, 10);
	EXPECT_EQ(BRect(6, 7, 10, 26), inner->Frame());
	EXPECT_EQ(QRect(6, 7, 5, 20), inner->NativeWidget()->geometry());
	window->Quit();
}


TEST_F(CoordinateModelTest, PointsConvertThroughParentsAndWindow)
{
	BWindow* window = new BWindow(BRect(100, 50, 399, 349), "convert", B_TITLED_WINDOW, 0);
	BView* outer = new BView(BRect(10, 20, 109, 119), "outer", B_FOLLOW_NONE, 0);
	BView* inner = new BView(BRect(5, 6, 14, 15), "inner", B_FOLLOW_NONE, 0);
	window->AddChild(outer);
	outer->AddChild(inner);

	EXPECT_EQ(BPoint(6, 7), inner->ConvertToParent(BPoint(1, 1)));
	EXPECT_EQ(BPoint(1, 1), inner->ConvertFromParent(BPoint(6, 7)));
	// Adds up the origins on the way out: 1 + 5 + 10 + 100 = 116 across and 1 + 6 + 20 + 50 = 77
	// down.
	EXPECT_EQ(BPoint(116, 77), inner->ConvertToScreen(BPoint(1, 1)));
	EXPECT_EQ(BPoint(1, 1), inner->ConvertFromScreen(BPoint(116, 77)));
	EXPECT_EQ(BRect(115, 76, 124, 85), inner->ConvertToScreen(inner->Bounds()));
	// What Qt maps must agree with the model.
	QPoint global = inner->NativeWidget()->mapTo(window->NativeWidget(), QPoint(1, 1));
	// Mapped to the window only, so its screen position of (100, 50) is missing from the sum.
	EXPECT_EQ(QPoint(16, 27), global);
	window->Quit();
}

}	// namespace
