/*
 * Runs a program through Subprocess and hands out its standard output by lines; fConsumed marks
 * where the next unread line begins in the growing output.
 */
#include "ChildProcess.h"

#include <algorithm>

#include "MonotonicClock.h"


ChildProcess::ChildProcess()
	:
	fConsumed(0)
{
}


ChildProcess::~ChildProcess()
{
	Terminate();
}


bool
ChildProcess::Start(const std::vector<std::string>& arguments, const Environment& environment)
{
	Subprocess::Options options;
	options.argv = arguments;
	options.environment.assign(environment.begin(), environment.end());
	options.clearEnvironment = true;
	fConsumed = 0;
	return fProcess.Start(options);
}


bool
ChildProcess::ReadLine(std::string* line, int timeoutMs)
{
	long deadline = MonotonicMs() + timeoutMs;
	for (;;) {
		const std::string& output = fProcess.Output();
		// Searched before the time is checked, so a line that has already arrived is returned even
		// with a timeout of 0.
		size_t end = output.find('\n', fConsumed);
		if (end != std::string::npos) {
			*line = output.substr(fConsumed, end - fConsumed);
			fConsumed = end + 1;
			return true;
		}
		long left = deadline - MonotonicMs();
		if (left <= 0 || fProcess.OutputEnded())
			return false;
		fProcess.Poll(static_cast<int>(left));
	}
}


bool
ChildProcess::WaitForLine(const std::string& expected, int timeoutMs)
{
	long deadline = MonotonicMs() + timeoutMs;
	std::string line;
	// All the reads share one deadline, and skipped lines do not extend it; max keeps the time
	// left from going negative.
	while (ReadLine(&line, static_cast<int>(std::max(0L, deadline - MonotonicMs())))) {
		if (line == expected)
			return true;
	}
	return false;
}


int
ChildProcess::Wait(int timeoutMs)
{
	return fProcess.Wait(timeoutMs) ? fProcess.Result().exitStatus : -1;
}
