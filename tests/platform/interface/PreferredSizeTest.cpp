// Controls answer the size their widgets need, so that ResizeToPreferred
// makes them fit their labels, and they keep their frame's corner.

#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <StringView.h>
#include <TextControl.h>

#include <QWidget>

#include <functional>

#include "ControlFixture.h"


namespace {

// 400 by 200, far more than the controls need, so a size that fits can't simply be the frame
// handed back.
const BRect kFrame(20, 30, 420, 230);


// One row of the table: the name becomes the test's suffix, and create makes a fresh view that is
// not yet in a window.
struct LabelledKind {
	const char* name;
	std::function<BView*(const char* label)> create;
};


const LabelledKind kLabelledKinds[] = {
	{"Button", [](const char* label) {
		return new BButton(kFrame, "b", label, NULL); }},
	{"CheckBox", [](const char* label) {
		return new BCheckBox(kFrame, "c", label, NULL); }},
	{"RadioButton", [](const char* label) {
		return new BRadioButton(kFrame, "r", label, NULL); }},
	{"StringView", [](const char* label) {
		return new BStringView(kFrame, "s", label); }},
};


// Runs each TEST_P once for every row of kLabelledKinds, so a new kind of control needs only a new
// row.
class PreferredSizeTest : public ControlTest,
	public testing::WithParamInterface<LabelledKind> {
};


TEST_P(PreferredSizeTest, LongerLabelIsWiderAtTheSameHeight)
{
	BView* shortOne = Add(GetParam().create("OK"));
	BView* longOne = Add(GetParam().create("A much longer label than the other"));
	float shortWidth, shortHeight, longWidth, longHeight;
	shortOne->GetPreferredSize(&shortWidth, &shortHeight);
	longOne->GetPreferredSize(&longWidth, &longHeight);

	// Asks for growth of at least half the width of most of the label, so that a few extra pixels
	// of padding can't pass for a fitted width.
	EXPECT_GT(longWidth, shortWidth + longOne->StringWidth("A much longer label") / 2);
	EXPECT_EQ(longHeight, shortHeight);
	EXPECT_GT(shortHeight, 8);
	EXPECT_LT(shortHeight, 60);
	// The label fits.
	EXPECT_GE(longWidth + 1, longOne->StringWidth("A much longer label than the other"));

	longOne->ResizeToPreferred();
	EXPECT_EQ(longOne->Frame().LeftTop(), kFrame.LeftTop());
	EXPECT_EQ(longOne->Bounds().Width(), longWidth);
	EXPECT_EQ(longOne->Bounds().Height(), longHeight);
	// Bounds measure from first to last pixel, so a width of 99 covers 100 pixels; hence the + 1
	// here and in the label check above.
	EXPECT_EQ(longOne->NativeWidget()->width(), static_cast<int>(longWidth) + 1);
}


INSTANTIATE_TEST_SUITE_P(Kinds, PreferredSizeTest, testing::ValuesIn(kLabelledKinds),
	[](const testing::TestParamInfo<LabelledKind>& info) { return info.param.name; });


TEST_F(ControlTest, MarksWithoutLabelShrinkToTheMark)
{
	BCheckBox* check = Add(new BCheckBox(kFrame, "c", "", NULL));
	BRadioButton* radio = Add(new BRadioButton(kFrame, "r", "", NULL));
	// The casts give both entries the same type, which the braced list needs to be usable in the
	// loop.
	for (BView* view : {static_cast<BView*>(check), static_cast<BView*>(radio)}) {
		view->ResizeToPreferred();
		// With no label the frame's 400 must shrink to about the mark itself; the lower bound
		// rules out an empty control.
		EXPECT_GT(view->Bounds().Width(), 5);
		EXPECT_LT(view->Bounds().Width(), 40);
		EXPECT_LT(view->Bounds().Height(), 40);
	}
}


TEST_F(ControlTest, TextControlKeepsItsWidthAndFitsItsHeight)
{
	BTextControl* field = Add(new BTextControl(kFrame, "t", "File:", "", NULL));
	float width, height;
	field->GetPreferredSize(&width, &height);
	// Unlike the labelled kinds, a text control prefers the width it already has, here 400.
	EXPECT_EQ(width, kFrame.Width());
	// Checked before ResizeToPreferred(): the control has already given up the frame's height of
	// 200 for the one it needs.
	EXPECT_EQ(field->Bounds().Height(), height);
	field->ResizeToPreferred();
	EXPECT_EQ(field->Frame(), BRect(kFrame.left, kFrame.top, kFrame.right,
		kFrame.top + height));
}


TEST_F(ControlTest, MenuFieldIsWideEnoughForItsLongestItem)
{
	BPopUpMenu* menu = new BPopUpMenu("Partitions");
	menu->AddItem(new BMenuItem("a", NULL));
	BMenuField* field = Add(new BMenuField(kFrame, "m", "Default Partition:", menu));
	// Puts the button just behind the label, with 3 units between them, so the width left of the
	// divider is known.
	field->SetDivider(be_plain_font->StringWidth("Default Partition:") + 3);
	menu->ItemAt(0)->SetMarked(true);
	float narrow;
	field->GetPreferredSize(&narrow, NULL);

	// The long item is added but not marked, so the preferred width has to come from all the items
	// and not from the one shown.
	menu->AddItem(new BMenuItem("A partition with a long name", NULL));
	float wide, height;
	field->GetPreferredSize(&wide, &height);
	EXPECT_GT(wide, narrow);
	// Subtracting the divider leaves the button's share in pixels, and the longest item must fit
	// within it.
	EXPECT_GE(wide + 1 - field->Divider(),
		be_plain_font->StringWidth("A partition with a long name"));
	// The button still reads the marked item.
	EXPECT_STREQ(field->ButtonLabel(), "a");

	field->ResizeToPreferred();
	EXPECT_EQ(field->Frame().LeftTop(), kFrame.LeftTop());
	EXPECT_EQ(field->Bounds().Width(), wide);
	EXPECT_EQ(field->Bounds().Height(), height);
	EXPECT_GT(wide, field->Divider());
}

}	// namespace
