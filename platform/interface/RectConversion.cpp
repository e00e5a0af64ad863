/*
 * Converts points and rectangles between the kit's float coordinates and Qt's, rounding on the way
 * to integer types.
 */
#include "RectConversion.h"

#include <math.h>

#include <algorithm>


static int
to_pixel(float coordinate)
{
	// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
	return static_cast<int>(lroundf(coordinate));
}


QRect
to_qrect(const BRect& rect)
{
	int left = to_pixel(rect.left);
	int top = to_pixel(rect.top);
	// An invalid rectangle covers nothing; Qt must not see a negative size.
	int right = std::max(to_pixel(rect.right), left - 1);
	// For edges 10 and 5 this gives max(5, 9) = 9, a QRect of height 0.
	int bottom = std::max(to_pixel(rect.bottom), top - 1);
	return QRect(QPoint(left, top), QPoint(right, bottom));
}


BRect
to_brect(const QRect& rect)
{
	return BRect(rect.left(), rect.top(), rect.right(), rect.bottom());
}


QPoint
to_qpoint(const BPoint& point)
{
	return QPoint(to_pixel(point.x), to_pixel(point.y));
}


BPoint
to_bpoint(const QPoint& point)
{
	return BPoint(point.x(), point.y());
}


BPoint
to_bpoint(const QPointF& point)
{
	return BPoint(static_cast<float>(point.x()), static_cast<float>(point.y()));
}
