#ifndef TESSIVAR_TESTS_MONOTONIC_CLOCK_H
#define TESSIVAR_TESTS_MONOTONIC_CLOCK_H

// Milliseconds on a clock that a change of the system's time does not move,
// for the deadlines of tests that wait on a child process or its output.
long MonotonicMs();

#endif
