/*
 * Folds the monotonic clock's seconds and nanoseconds into whole milliseconds, dropping the rest.
 */
#include "MonotonicClock.h"

#include <time.h>


long
MonotonicMs()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}
