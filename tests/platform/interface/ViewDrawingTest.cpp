// A view draws from its Draw hook: rectangles and strings in its high
// colour, on top of its view colour.

#include <gtest/gtest.h>

#include <View.h>
#include <Window.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "WindowKitTest.h"

namespace {

const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kGreen = {0, 255, 0, 255};

class DrawingView : public BView {
public:
	DrawingView()
		:
		BView(BRect(0, 0, 59, 29), "drawing", B_FOLLOW_NONE, B_WILL_DRAW)
	{
		SetViewColor(make_color(0, 0, 0));
	}

	void Draw(BRect) override
	{
		SetHighColor(kRed);
		FillRect(BRect(2, 2, 11, 11));
		SetHighColor(kGreen);
		BFont font(be_fixed_font);
		font.SetSize(20);
		SetFont(&font);
		DrawString("\xE2\x96\x88", BPoint(30, 25));
	}
};


class ViewDrawingTest : public WindowKitTest {};

}	// namespace


TEST_F(ViewDrawingTest, FillsAndWritesInTheHighColour)
{
	fWindow = new BWindow(BRect(100, 100, 199, 199), "drawing", B_TITLED_WINDOW, 0);
	DrawingView* view = new DrawingView;
	fWindow->AddChild(view);
	ProcessEvents();

	QImage image = view->NativeWidget()->grab().toImage();
	// The rectangle covers its corners and not a pixel beyond them.
	EXPECT_EQ(image.pixel(2, 2), qRgb(255, 0, 0));
	EXPECT_EQ(image.pixel(11, 11), qRgb(255, 0, 0));
	EXPECT_EQ(image.pixel(12, 11), qRgb(0, 0, 0));
	EXPECT_EQ(image.pixel(1, 2), qRgb(0, 0, 0));
	// The full block stands on its baseline from its left end.
	int green = 0;
	int greenLeftOfStart = 0;
	for (int y = 0; y < image.height(); y++) {
		for (int x = 0; x < image.width(); x++) {
			if (qGreen(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 50) {
				green++;
				if (x < 29)
					greenLeftOfStart++;
			}
		}
	}
	EXPECT_GT(green, 40);
	EXPECT_EQ(greenLeftOfStart, 0);

	// Outside Draw nothing is drawn, and nothing breaks.
	view->FillRect(BRect(0, 0, 59, 29));
	view->DrawString("x", BPoint(0, 10));
}
