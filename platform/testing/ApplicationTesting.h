#ifndef _APPLICATION_TESTING_H
#define _APPLICATION_TESTING_H

// Support for tests that drive the event loop without running the
// application: every looper's messages and the desktop's events are
// delivered from these as they would be from Run().

#include <SupportDefs.h>

#include <functional>

// Delivers everything waiting, messages and events posted while doing so
// included, and returns once nothing is left (or after a bounded number of
// rounds, for handlers that keep posting).
void process_pending_events();

// Runs the event loop until `done` answers true or `timeout` microseconds
// have passed; answers the last value of `done`.
bool run_events_until(const std::function<bool()>& done, bigtime_t timeout = 5000000);

#endif
