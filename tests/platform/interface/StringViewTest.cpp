// A string view shows its text where its alignment puts it.

#include <gtest/gtest.h>

#include <StringView.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "ControlFixture.h"


namespace {

// The leftmost and rightmost columns where the view shows anything but
// its background.
std::pair<int, int>
InkColumns(BView* view)
{
	QImage image = view->NativeWidget()->grab().toImage();
	QRgb background = image.pixel(0, 0);
	int left = image.width();
	int right = -1;
	for (int y = 0; y < image.height(); y++) {
		for (int x = 0; x < image.width(); x++) {
			if (image.pixel(x, y) != background) {
				left = std::min(left, x);
				right = std::max(right, x);
			}
		}
	}
	return {left, right};
}


struct AlignmentCase {
	const char* name;
	alignment flag;
	// Where the text's middle lies, as a share of the view's width.
	float lowest;
	float highest;
};


class StringViewTest : public ControlTest, public testing::WithParamInterface<AlignmentCase> {
};


TEST_P(StringViewTest, TextStandsWhereTheAlignmentSays)
{
	BStringView* view = Add(new BStringView(BRect(10, 10, 309, 30), "size", "1024.00K"));
	view->SetAlignment(GetParam().flag);
	EXPECT_EQ(view->Alignment(), GetParam().flag);
	auto [left, right] = InkColumns(view);
	ASSERT_LT(left, right);
	float middle = (left + right) / 2.0f / view->NativeWidget()->width();
	EXPECT_GE(middle, GetParam().lowest);
	EXPECT_LE(middle, GetParam().highest);
}


INSTANTIATE_TEST_SUITE_P(Flags, StringViewTest, testing::Values(
	AlignmentCase{"Left", B_ALIGN_LEFT, 0, 0.25},
	AlignmentCase{"Center", B_ALIGN_CENTER, 0.4, 0.6},
	AlignmentCase{"Right", B_ALIGN_RIGHT, 0.75, 1}),
	[](const testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });


TEST_F(ControlTest, StringViewShowsItsTextAsGivenAndAsChanged)
{
	// Text that looks like markup is still plain text.
	BStringView* view = Add(new BStringView(BRect(10, 10, 309, 30), "path", "<b>/dev/sda</b>"));
	EXPECT_STREQ(view->Text(), "<b>/dev/sda</b>");
	float wide = InkColumns(view).second - InkColumns(view).first;
	EXPECT_GT(wide + 2, view->StringWidth("<b>/dev/sda</b>") * 0.8);

	view->SetText("");
	EXPECT_STREQ(view->Text(), "");
	EXPECT_EQ(InkColumns(view).second, -1);
	view->SetText(NULL);
	EXPECT_STREQ(view->Text(), "");
}

}	// namespace
