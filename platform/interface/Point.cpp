/*
 * Defines the shared origin point and prints points to standard output.
 */
#include "Point.h"

#include <stdio.h>


const BPoint B_ORIGIN(0, 0);


void
BPoint::PrintToStream() const
{
	printf("BPoint(x:%.1f, y:%.1f)\n", x, y);
}
