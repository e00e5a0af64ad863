/*
 * Edge arithmetic for rectangles whose right and bottom edges still belong to them. The methods
 * that move or inset change the object and return it, so calls can be chained, while their Copy
 * forms run the same method on a local copy. The operators combine edges without checking
 * validity; Contains and Intersects on rectangles do check it.
 */
#include "Rect.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>


int32
BRect::IntegerWidth() const
{
	// Rounds up: edges 0 and 9.5 give 10.
	return static_cast<int32>(ceilf(right - left));
}


int32
BRect::IntegerHeight() const
{
	return static_cast<int32>(ceilf(bottom - top));
}


BRect&
BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	right += dx;
	top += dy;
	bottom += dy;
	return *this;
}


BRect&
BRect::OffsetTo(float x, float y)
{
	// The far edges come first, since the size must be taken from the old left and top.
	right = x + Width();
	bottom = y + Height();
	left = x;
	top = y;
	return *this;
}


BRect
BRect::OffsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.OffsetBy(dx, dy);
}


BRect
BRect::OffsetToCopy(float x, float y) const
{
	BRect copy = *this;
	return copy.OffsetTo(x, y);
}


BRect&
BRect::InsetBy(float dx, float dy)
{
	left += dx;
	right -= dx;
	top += dy;
	bottom -= dy;
	return *this;
}


BRect
BRect::InsetByCopy(float dx, float dy) const
{
	BRect copy = *this;
	return copy.InsetBy(dx, dy);
}


bool
BRect::Contains(BPoint point) const
{
	return point.x >= left && point.x <= right && point.y >= top && point.y <= bottom;
}


bool
BRect::Contains(BRect rect) const
{
	return rect.IsValid() && IsValid() && rect.left >= left && rect.right <= right
		&& rect.top >= top && rect.bottom <= bottom;
}


bool
BRect::Intersects(BRect rect) const
{
	if (!IsValid() || !rect.IsValid())
		return false;
	// Edges count as inside, so 0 to 5 meets 5 to 9.
	return !(rect.left > right || rect.right < left || rect.top > bottom || rect.bottom < top);
}


BRect
BRect::operator&(BRect other) const
{
	// Rectangles that lie apart give crossed edges: 0 to 5 and 8 to 10 give left 8, right 5.
	return BRect(std::max(left, other.left), std::max(top, other.top),
		std::min(right, other.right), std::min(bottom, other.bottom));
}


BRect
BRect::operator|(BRect other) const
{
	return BRect(std::min(left, other.left), std::min(top, other.top),
		std::max(right, other.right), std::max(bottom, other.bottom));
}


void
BRect::PrintToStream() const
{
	printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
}
