#ifndef _BOX_H
#define _BOX_H

#include <InterfaceDefs.h>
#include <View.h>

class QFrame;

// A frame around a group of views, or, when it is only a line or two
// high or wide, a separating rule.
class BBox : public BView {
public:
	BBox(BRect frame, const char* name = NULL,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP,
		border_style border = B_FANCY_BORDER);
	virtual ~BBox();

	virtual void SetBorder(border_style border);
	border_style Border() const { return fBorder; }
	// The label is kept for the owner; the box does not show it.
	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel; }

	virtual void FrameResized(float width, float height);

private:
	QFrame* _Frame() const;
	void _ApplyShape();

	char* fLabel;
	border_style fBorder;
};

#endif
