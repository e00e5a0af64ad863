/*
 * Compares the kit's fonts and interface colours with those Qt reports for the desktop, so
 * expected values follow the machine's settings instead of fixed numbers. Widths and heights are
 * checked against QFontMetricsF built through to_qfont(), which ties the kit's measuring to that
 * conversion. Tests that change a font work on a copy of be_plain_font, then follow the change
 * through to_qfont(), to_bfont() and a view's native widget.
 */
#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QWidget>

#include <math.h>
#include <string.h>

#include "FontConversion.h"
#include "KitTestEnvironment.h"


namespace {

class FontTest : public KitTest {
};


TEST_F(FontTest, PlainFontIsTheDesktopFont)
{
	QFont desktop = QApplication::font();
	EXPECT_FLOAT_EQ(static_cast<float>(desktop.pointSizeF()), be_plain_font->Size());
	font_family family;
	be_plain_font->GetFamilyAndStyle(&family, NULL);
	EXPECT_EQ(desktop.family(), QString::fromUtf8(family));
	EXPECT_EQ(B_REGULAR_FACE, be_plain_font->Face());
	EXPECT_EQ(B_BOLD_FACE, be_bold_font->Face());
	EXPECT_EQ(*be_plain_font, BFont());
}


TEST_F(FontTest, WidthsAreTheDesktopsMeasure)
{
	BFont font(be_plain_font);
	QFontMetricsF metrics(to_qfont(font));
	EXPECT_FLOAT_EQ(static_cast<float>(metrics.horizontalAdvance("File:")),
		font.StringWidth("File:"));
	EXPECT_EQ(0, font.StringWidth(""));
	EXPECT_EQ(0, font.StringWidth(NULL));
	EXPECT_LT(font.StringWidth("x"), font.StringWidth("xx"));
	// The second argument stops the measure after two characters, so the "c" must add nothing.
	EXPECT_FLOAT_EQ(font.StringWidth("ab"), font.StringWidth("abc", 2));
	// UTF-8 text is measured as text, not as bytes.
	EXPECT_LT(font.StringWidth("\xc3\xa9"), font.StringWidth("ee"));

	font_height height;
	font.GetHeight(&height);
	EXPECT_FLOAT_EQ(static_cast<float>(metrics.ascent()), height.ascent);
	EXPECT_FLOAT_EQ(static_cast<float>(metrics.descent()), height.descent);
	EXPECT_GT(height.ascent, height.descent);
}


TEST_F(FontTest, SizeAndFaceChangeWhatIsMeasured)
{
	BFont plain(be_plain_font);
	BFont heading(be_plain_font);
	// Rounding up gives a whole point size, for example 11 becomes 13.2 and then 14, which float
	// and double both hold exactly for the comparison with pointSizeF() below.
	heading.SetSize(ceilf(plain.Size() * 1.2f));
	heading.SetFace(B_BOLD_FACE);
	EXPECT_EQ(B_BOLD_FACE, heading.Face());
	EXPECT_NE(plain, heading);
	EXPECT_GT(heading.StringWidth("Partitions"), plain.StringWidth("Partitions"));

	QFont qtFont = to_qfont(heading);
	EXPECT_TRUE(qtFont.bold());
	EXPECT_DOUBLE_EQ(heading.Size(), qtFont.pointSizeF());
	EXPECT_EQ(heading, to_bfont(qtFont));

	heading.SetFace(B_REGULAR_FACE);
	EXPECT_FALSE(to_qfont(heading).bold());
	font_style style;
	heading.GetFamilyAndStyle(NULL, &style);
	EXPECT_STREQ("Regular", style);
	// A negative size is refused.
	heading.SetSize(-3);
	// Only the sign is checked, not which earlier size remains.
	EXPECT_GT(heading.Size(), 0);
}


TEST_F(FontTest, ViewMeasuresWithItsOwnFont)
{
	BView view(BRect(0, 0, 9, 9), "view", B_FOLLOW_NONE, 0);
	EXPECT_FLOAT_EQ(be_plain_font->StringWidth("Next"), view.StringWidth("Next"));
	BFont big(be_plain_font);
	big.SetSize(be_plain_font->Size() * 2);
	// The mask limits what is taken from big to its size; the view's other font attributes stay as
	// they were.
	view.SetFont(&big, B_FONT_SIZE);
	BFont result;
	view.GetFont(&result);
	EXPECT_EQ(big.Size(), result.Size());
	EXPECT_GT(view.StringWidth("Next"), be_plain_font->StringWidth("Next"));
	EXPECT_DOUBLE_EQ(big.Size(), view.NativeWidget()->font().pointSizeF());
}


TEST_F(FontTest, InterfaceColoursComeFromThePalette)
{
	QColor window = QApplication::palette().color(QPalette::Active, QPalette::Window);
	rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	EXPECT_EQ(window.red(), panel.red);
	EXPECT_EQ(window.green(), panel.green);
	EXPECT_EQ(window.blue(), panel.blue);
	EXPECT_EQ(255, panel.alpha);
	EXPECT_NE(ui_color(B_PANEL_BACKGROUND_COLOR), ui_color(B_PANEL_TEXT_COLOR));
}

}	// namespace
