// Every text of the wizard can be read in a light and in a dark palette:
// each page is taken as a screenshot, and the contrast between each text's
// glyphs and the background behind them is measured from its pixels.

#include "InstallerTest.h"

#include <StringView.h>
#include <TextView.h>
#include <Window.h>
#include <WindowSnapshot.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QStyle>

#include <map>
#include <math.h>

#include "TessivarWindow.h"

namespace {

// The lowest contrast that the guidelines for the web (WCAG 2, level AA)
// accept for text of the usual size.
const double kLeastContrast = 4.5;


double
Luminance(QColor color)
{
	auto channel = [](double value) {
		value /= 255;
		return value <= 0.03928 ? value / 12.92 : pow((value + 0.055) / 1.055, 2.4);
	};
	return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green())
		+ 0.0722 * channel(color.blue());
}


double
Contrast(QColor first, QColor second)
{
	double a = Luminance(first);
	double b = Luminance(second);
	return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}


// The colour that fills most of the rectangle is the background; the pixel
// furthest from it is the core of a glyph.
double
TextContrast(const QImage& image, BRect rect)
{
	std::map<QRgb, int> counts;
	int left = std::max(0, (int)rect.left);
	int top = std::max(0, (int)rect.top);
	int right = std::min(image.width() - 1, (int)rect.right);
	int bottom = std::min(image.height() - 1, (int)rect.bottom);
	for (int y = top; y <= bottom; y++) {
		for (int x = left; x <= right; x++)
			counts[image.pixel(x, y)]++;
	}
	QRgb background = 0;
	int most = 0;
	for (const auto& [color, count] : counts) {
		if (count > most) {
			most = count;
			background = color;
		}
	}
	double best = 1;
	for (const auto& entry : counts)
		best = std::max(best, Contrast(QColor(entry.first), QColor(background)));
	return best;
}


QPalette
DarkPalette()
{
	// As qt6ct's "darker" has it.
	QPalette palette;
	palette.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
	palette.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
	palette.setColor(QPalette::Base, QColor(0x2c, 0x2a, 0x2a));
	palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x30, 0x30));
	palette.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
	palette.setColor(QPalette::Button, QColor(0x30, 0x2e, 0x2e));
	palette.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
	palette.setColor(QPalette::Highlight, QColor(0x4a, 0x90, 0xd9));
	palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
	palette.setColor(QPalette::ToolTipBase, QColor(0x30, 0x2e, 0x2e));
	palette.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
	return palette;
}


struct PaletteCase {
	const char* name;
	bool dark;
};


class ContrastTest : public InstallerTest, public testing::WithParamInterface<PaletteCase> {
protected:
	void SetUp() override
	{
		fOldPalette = QApplication::palette();
		QApplication::setPalette(GetParam().dark ? DarkPalette()
			: QApplication::style()->standardPalette());
		InstallerTest::SetUp();
	}

	void TearDown() override
	{
		InstallerTest::TearDown();
		QApplication::setPalette(fOldPalette);
	}

	// Every text of the page on screen stands out from what is behind it.
	void ExpectReadable(WizardSession& session)
	{
		SCOPED_TRACE(session.PageName());
		std::string path = fTemp.Join("page-" + session.PageName() + ".png");
		ASSERT_EQ(save_window_snapshot(session.Window(), path.c_str()), B_OK);
		QImage image(QString::fromStdString(path));
		ASSERT_FALSE(image.isNull());
		BRect window = session.Window()->Frame();
		std::vector<BView*> views;
		Collect(session.Window()->FindView("wizard"), views);
		int texts = 0;
		for (BView* view : views) {
			BTextView* text = dynamic_cast<BTextView*>(view);
			BStringView* label = dynamic_cast<BStringView*>(view);
			const char* shown = text != NULL ? text->Text() : label != NULL ? label->Text() : NULL;
			if (shown == NULL || shown[0] == '\0' || !IsShown(view))
				continue;
			BRect rect = view->ConvertToScreen(view->Bounds()).OffsetByCopy(-window.left,
				-window.top);
			EXPECT_GE(TextContrast(image, rect), kLeastContrast) << view->Name() << ": " << shown;
			texts++;
		}
		EXPECT_GT(texts, 0);
	}

	static void Collect(BView* view, std::vector<BView*>& views)
	{
		views.push_back(view);
		for (int32 i = 0; i < view->CountChildren(); i++)
			Collect(view->ChildAt(i), views);
	}

	static bool IsShown(BView* view)
	{
		for (; view != NULL; view = view->Parent()) {
			if (view->IsHidden())
				return false;
		}
		return true;
	}

	QPalette fOldPalette;
};


TEST_P(ContrastTest, EveryTextOfTheInstallCanBeRead)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
	session->Next();
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
	session->Next();
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
	session->Next();
	ASSERT_EQ(session->PageName(), "partitions");
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
	session->Next();
	ASSERT_EQ(session->PageName(), "default");
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
	session->Next();
	ASSERT_EQ(session->Heading(), "Summary");
	ASSERT_NO_FATAL_FAILURE(ExpectReadable(*session));
}

INSTANTIATE_TEST_SUITE_P(Palettes, ContrastTest,
	testing::Values(PaletteCase{"Light", false}, PaletteCase{"Dark", true}),
	[](const testing::TestParamInfo<PaletteCase>& info) { return info.param.name; });

}	// namespace
