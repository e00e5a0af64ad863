/*
 * Describes a rectangle by its four edges as floats, passed and returned by value. Edges are
 * stored as given, without being put in order, so a rectangle can be invalid and IsValid() is the
 * test for that.
 */
#ifndef _RECT_H
#define _RECT_H

#include <Point.h>
#include <Size.h>
#include <SupportDefs.h>

// A rectangle whose edges lie on pixel centres: it covers Width() + 1 by
// Height() + 1 pixels, so BRect(0, 0, 9, 9) is ten pixels wide.
class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// The default is empty and invalid: its Width() is -1, which makes -1 + 1 = 0 pixels.
	BRect() : left(0), top(0), right(-1), bottom(-1) {}
	BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	BRect(BPoint leftTop, BPoint rightBottom)
		: left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y) {}
	// The size is the distance between edges, not a pixel count: BSize(9, 9) at (0, 0) sets right
	// and bottom to 9, covering ten pixels each way.
	BRect(BPoint leftTop, BSize size)
		: left(leftTop.x), top(leftTop.y), right(leftTop.x + size.width),
		  bottom(leftTop.y + size.height) {}

	void Set(float l, float t, float r, float b) { left = l; top = t; right = r; bottom = b; }

	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	int32 IntegerWidth() const;
	int32 IntegerHeight() const;
	BSize Size() const { return BSize(Width(), Height()); }
	// Equal edges are valid: BRect(3, 3, 3, 3) has a Width() of 0 and covers one pixel.
	bool IsValid() const { return left <= right && top <= bottom; }

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	// Moves only these two edges, so the size changes and the rectangle can become invalid.
	void SetLeftTop(BPoint point) { left = point.x; top = point.y; }
	void SetRightBottom(BPoint point) { right = point.x; bottom = point.y; }

	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
	BRect& OffsetTo(float x, float y);
	BRect& OffsetTo(BPoint point) { return OffsetTo(point.x, point.y); }
	BRect OffsetByCopy(float dx, float dy) const;
	BRect OffsetByCopy(BPoint delta) const { return OffsetByCopy(delta.x, delta.y); }
	BRect OffsetToCopy(float x, float y) const;
	BRect OffsetToCopy(BPoint point) const { return OffsetToCopy(point.x, point.y); }
	BRect& InsetBy(float dx, float dy);
	BRect& InsetBy(BPoint delta) { return InsetBy(delta.x, delta.y); }
	BRect InsetByCopy(float dx, float dy) const;

	bool Contains(BPoint point) const;
	bool Contains(BRect rect) const;
	bool Intersects(BRect rect) const;
	BRect operator&(BRect other) const;
	BRect operator|(BRect other) const;

	// Compares the floats exactly, with no tolerance for rounding.
	bool operator==(BRect other) const
		{ return left == other.left && top == other.top && right == other.right
			&& bottom == other.bottom; }
	bool operator!=(BRect other) const { return !(*this == other); }

	void PrintToStream() const;
};

#endif
