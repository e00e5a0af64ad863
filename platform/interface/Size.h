#ifndef _SIZE_H
#define _SIZE_H

#include <SupportDefs.h>

// A width and height in the same sense as BRect's: one less than the pixels covered.
class BSize {
public:
	float width;
	float height;

	BSize() : width(-1), height(-1) {}
	BSize(float w, float h) : width(w), height(h) {}

	float Width() const { return width; }
	float Height() const { return height; }
	void Set(float w, float h) { width = w; height = h; }
	bool operator==(const BSize& other) const
		{ return width == other.width && height == other.height; }
	bool operator!=(const BSize& other) const { return !(*this == other); }
};

#endif
