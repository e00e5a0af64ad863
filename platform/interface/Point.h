/*
 * A plain pair of floats with arithmetic done on x and y separately; it owns nothing, so it is
 * copied freely.
 */
#ifndef _POINT_H
#define _POINT_H

#include <SupportDefs.h>

// A point in view or screen coordinates; one unit is one pixel.
class BPoint {
public:
	float x;
	float y;

	BPoint() : x(0), y(0) {}
	BPoint(float px, float py) : x(px), y(py) {}

	void Set(float px, float py) { x = px; y = py; }

	BPoint operator+(const BPoint& other) const { return BPoint(x + other.x, y + other.y); }
	BPoint operator-(const BPoint& other) const { return BPoint(x - other.x, y - other.y); }
	BPoint operator-() const { return BPoint(-x, -y); }
	BPoint& operator+=(const BPoint& other) { x += other.x; y += other.y; return *this; }
	BPoint& operator-=(const BPoint& other) { x -= other.x; y -= other.y; return *this; }
	// Compares exactly, without tolerance: coordinates that differ only by rounding make points
	// unequal, and a NaN makes a point unequal to itself.
	bool operator==(const BPoint& other) const { return x == other.x && y == other.y; }
	bool operator!=(const BPoint& other) const { return !(*this == other); }

	void PrintToStream() const;
};

extern const BPoint B_ORIGIN;

#endif
