/*
 * Saves a window as a PNG file, reads it back and checks single pixels. The fixture paints a blue
 * background, a red square and a hidden green one, and makes a temporary directory for the file;
 * Snapshot() does the saving and loading, and ExpectPixel() compares colours. The tests cover a
 * window before and after it is shown, and calls that must fail.
 */
#include <GraphicsDefs.h>
#include <View.h>
#include <Window.h>
#include <WindowSnapshot.h>

#include <QImage>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "KitTestEnvironment.h"


namespace {

class SnapshotTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		char pattern[] = "/tmp/tessivar-snapshot-XXXXXX";
		// mkdtemp() writes the final name into the array, so the pattern cannot be a pointer to a
		// literal.
		ASSERT_NE(nullptr, mkdtemp(pattern));
		fDirectory = pattern;
		fPath = fDirectory + "/window.png";

		fWindow = new BWindow(BRect(50, 50, 249, 149), "snapshot", B_TITLED_WINDOW, 0);
		BView* background = new BView(fWindow->Bounds(), "background", B_FOLLOW_ALL, 0);
		background->SetViewColor(make_color(0, 0, 255));
		fWindow->AddChild(background);
		// Ten by ten pixels at (20, 30): the coordinate model decides
		// which pixels are red.
		BView* square = new BView(BRect(20, 30, 29, 39), "square", B_FOLLOW_NONE, 0);
		square->SetViewColor(make_color(255, 0, 0));
		background->AddChild(square);
		fHidden = new BView(BRect(100, 30, 109, 39), "hidden", B_FOLLOW_NONE, 0);
		fHidden->SetViewColor(make_color(0, 255, 0));
		fHidden->Hide();
		background->AddChild(fHidden);
	}

	void TearDown() override
	{
		fWindow->Quit();
		// rmdir() needs an empty directory, so the file goes first; after a test that saved none,
		// unlink() merely fails.
		unlink(fPath.c_str());
		rmdir(fDirectory.c_str());
		KitTest::TearDown();
	}

	// Uses EXPECT_EQ because ASSERT_EQ does not compile in a function that returns a value. A file
	// that does not load gives a null image.
	QImage Snapshot()
	{
		EXPECT_EQ(B_OK, save_window_snapshot(fWindow, fPath.c_str()));
		QImage image(QString::fromStdString(fPath), "PNG");
		return image.convertToFormat(QImage::Format_RGB32);
	}

	std::string fDirectory;
	std::string fPath;
	BWindow* fWindow;
	BView* fHidden;
};


void
ExpectPixel(const QImage& image, int x, int y, QRgb expected)
{
	SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
	EXPECT_EQ(qRed(expected), qRed(image.pixel(x, y)));
	EXPECT_EQ(qGreen(expected), qGreen(image.pixel(x, y)));
	EXPECT_EQ(qBlue(expected), qBlue(image.pixel(x, y)));
}


TEST_F(SnapshotTest, WindowThatWasNeverShownIsDrawnPixelExact)
{
	QImage image = Snapshot();
	ASSERT_FALSE(image.isNull());
	// The content area: Bounds() of 199 by 99 covers 200 by 100 pixels.
	EXPECT_EQ(QSize(200, 100), image.size());
	// The square's first and last pixels are red, the neighbours just outside it blue.
	ExpectPixel(image, 20, 30, qRgb(255, 0, 0));
	ExpectPixel(image, 29, 39, qRgb(255, 0, 0));
	ExpectPixel(image, 30, 39, qRgb(0, 0, 255));
	ExpectPixel(image, 29, 40, qRgb(0, 0, 255));
	ExpectPixel(image, 19, 30, qRgb(0, 0, 255));
	// Lies inside the hidden square, 100 to 109 by 30 to 39, so the background must show here.
	ExpectPixel(image, 105, 35, qRgb(0, 0, 255));
}


TEST_F(SnapshotTest, ShownWindowShowsWhatChangedSince)
{
	fWindow->Show();
	fHidden->Show();
	fWindow->ResizeTo(299, 149);
	ProcessEvents();
	QImage image = Snapshot();
	EXPECT_EQ(QSize(300, 150), image.size());
	ExpectPixel(image, 105, 35, qRgb(0, 255, 0));
	// The background follows the window on all sides.
	ExpectPixel(image, 299, 149, qRgb(0, 0, 255));
}


TEST_F(SnapshotTest, UnwritablePathFails)
{
	EXPECT_EQ(B_BAD_VALUE, save_window_snapshot(NULL, fPath.c_str()));
	EXPECT_EQ(B_BAD_VALUE, save_window_snapshot(fWindow, NULL));
	std::string missing = fDirectory + "/no/such/dir/window.png";
	EXPECT_NE(B_OK, save_window_snapshot(fWindow, missing.c_str()));
}

}	// namespace
