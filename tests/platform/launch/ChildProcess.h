#ifndef CHILD_PROCESS_H
#define CHILD_PROCESS_H

#include <Subprocess.h>

#include <map>
#include <string>
#include <vector>

// A program started by a test as a process of its own, with an
// environment of the test's making. Its standard output is read line by
// line as it comes; its standard error is kept whole.
class ChildProcess {
public:
	typedef std::map<std::string, std::string> Environment;

	ChildProcess();
	~ChildProcess();

	// Only the variables given, so the program sees none of the caller's
	// display, home or disks.
	bool Start(const std::vector<std::string>& arguments, const Environment& environment);

	// The next line of output without its newline; false at the end of the
	// output or when `timeoutMs` pass first.
	bool ReadLine(std::string* line, int timeoutMs);
	// Waits for the line that is `expected`, skipping others.
	bool WaitForLine(const std::string& expected, int timeoutMs);

	// The exit status, or -1 when the process did not end within the time
	// or ended by a signal.
	int Wait(int timeoutMs);
	bool IsRunning() { return fProcess.IsRunning(); }
	void Terminate() { fProcess.Terminate(); }
	// Ends it at once, with no chance to tidy up.
	void Kill() { fProcess.Kill(); }

	const std::string& Output() const { return fProcess.Output(); }
	const std::string& ErrorOutput() const { return fProcess.ErrorOutput(); }

private:
	Subprocess fProcess;
	size_t fConsumed;
};

#endif
