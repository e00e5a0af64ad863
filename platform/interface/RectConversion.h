#ifndef _RECT_CONVERSION_H
#define _RECT_CONVERSION_H

// Private to the kits. A BRect's right and bottom are the last pixel
// column and row it covers, as are QRect's right() and bottom(), so the two
// describe a rectangle the same way once the edges are rounded to pixels.

#include <Point.h>
#include <Rect.h>

#include <QPoint>
#include <QRect>

QRect to_qrect(const BRect& rect);
BRect to_brect(const QRect& rect);
QPoint to_qpoint(const BPoint& point);
BPoint to_bpoint(const QPoint& point);
BPoint to_bpoint(const QPointF& point);

#endif
