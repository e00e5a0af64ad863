/*
 * Shows a box as a native QFrame. The constructor, SetBorder() and FrameResized() all end in
 * _ApplyShape(), which works out shape and accessible role afresh from the current bounds and
 * border.
 */
#include "Box.h"

#include <QFrame>

#include "RoleAccessible.h"

#include <stdlib.h>
#include <string.h>

// Up to this many pixels high (or wide) a box is a rule, not a frame.
static const float kRuleThickness = 3;


BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	border_style border)
	:
	BView(frame, name, resizingMode, flags, new QFrame),
	fLabel(NULL),
	fBorder(border)
{
	_ApplyShape();
}


BBox::~BBox()
{
	free(fLabel);
}


QFrame*
BBox::_Frame() const
{
	return static_cast<QFrame*>(NativeWidget());
}


void
BBox::SetBorder(border_style border)
{
	fBorder = border;
	_ApplyShape();
}


void
BBox::SetLabel(const char* label)
{
	free(fLabel);
	fLabel = label != NULL ? strdup(label) : NULL;
}


void
BBox::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_ApplyShape();
}


void
BBox::_ApplyShape()
{
	QFrame* frame = _Frame();
	BRect bounds = Bounds();
	// Height() is one less than the pixels covered: 2 means three pixels, a rule; 3 means four, a
	// frame.
	bool rule = bounds.Height() < kRuleThickness || bounds.Width() < kRuleThickness;
	RoleAccessible::SetRole(frame, rule ? QAccessible::Separator : QAccessible::Grouping);
	// The role is set by now, so a borderless box still gets one.
	if (fBorder == B_NO_BORDER) {
		frame->setFrameShape(QFrame::NoFrame);
		return;
	}
	// Height is tested first, so a box thin both ways becomes a horizontal line.
	if (bounds.Height() < kRuleThickness)
		frame->setFrameShape(QFrame::HLine);
	else if (bounds.Width() < kRuleThickness)
		frame->setFrameShape(QFrame::VLine);
	else
		frame->setFrameShape(QFrame::Box);
	frame->setFrameShadow(fBorder == B_FANCY_BORDER ? QFrame::Sunken : QFrame::Plain);
	frame->setLineWidth(1);
}
