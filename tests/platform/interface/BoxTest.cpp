// A box is a frame around views or, when thin, a rule between them.

#include <gtest/gtest.h>

#include <Box.h>

#include <QFrame>

#include "ControlFixture.h"


namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BoxCase {
	const char* name;
	BRect frame;
	border_style border;
	QFrame::Shape shape;
	QFrame::Shadow shadow;
};


class BoxTest : public ControlTest, public testing::WithParamInterface<BoxCase> {
};


TEST_P(BoxTest, ShapeFollowsSizeAndBorder)
{
	BBox* box = Add(new BBox(GetParam().frame, "box", B_FOLLOW_NONE,
		B_WILL_DRAW, GetParam().border));
	QFrame* frame = qobject_cast<QFrame*>(box->NativeWidget());
	ASSERT_NE(frame, nullptr);
	EXPECT_EQ(frame->frameShape(), GetParam().shape);
	// The shadow means nothing without a frame, so the value in the "Invisible" case is not
	// compared.
	if (GetParam().shape != QFrame::NoFrame) {
		EXPECT_EQ(frame->frameShadow(), GetParam().shadow);
	}
	EXPECT_EQ(box->Border(), GetParam().border);
}


// Edges are inclusive: the separator covers 370 by 2 pixels and the upright 2 by 101, thin enough
// for a line, while the group covers 191 by 91 and gets a box.
INSTANTIATE_TEST_SUITE_P(Shapes, BoxTest, testing::Values(
	BoxCase{"Separator", BRect(10, 0, 379, 1), B_FANCY_BORDER, QFrame::HLine, QFrame::Sunken},
	BoxCase{"Upright", BRect(10, 0, 11, 100), B_PLAIN_BORDER, QFrame::VLine, QFrame::Plain},
	BoxCase{"Group", BRect(10, 10, 200, 100), B_FANCY_BORDER, QFrame::Box, QFrame::Sunken},
	BoxCase{"Invisible", BRect(10, 10, 200, 100), B_NO_BORDER, QFrame::NoFrame,
		QFrame::Plain}),
	[](const testing::TestParamInfo<BoxCase>& info) { return info.param.name; });


TEST_F(ControlTest, BoxThatGrowsBecomesAFrame)
{
	BBox* box = Add(new BBox(BRect(10, 10, 200, 11), "box", B_FOLLOW_NONE,
		B_WILL_DRAW | B_FRAME_EVENTS, B_FANCY_BORDER));
	QFrame* frame = qobject_cast<QFrame*>(box->NativeWidget());
	// Only the height changes, from 1 to 80. The widget fetched before must follow, as the same
	// pointer is checked afterwards.
	box->ResizeTo(190, 80);
	EXPECT_EQ(frame->frameShape(), QFrame::Box);
	box->SetBorder(B_NO_BORDER);
	EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
}

}	// namespace
