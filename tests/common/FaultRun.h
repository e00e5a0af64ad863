#ifndef TESSIVAR_TESTS_FAULT_RUN_H
#define TESSIVAR_TESTS_FAULT_RUN_H

// Runs a program in a child process with the fault library of
// tests/faultinject preloaded, one chosen call failing, and hands back what
// it printed and the list of watched calls it made. A test first runs the
// program with no fault to learn its calls, then fails each in turn:
//
//   FaultRun clean;
//   ASSERT_TRUE(RunWithFault({DriveActionPath(), "install", disk, "1048576"},
//       directory.Path(), nullptr, &clean));
//   for (const FaultCall& call : clean.calls) ...

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

// Which use of which call fails, and how (an errno name, "short", "kill" or
// "pause", which needs TESSIVAR_FAULT_PAUSE in the environment); the names
// are those of the library's comment.
struct FaultPlan {
	std::string call;
	long nth = 1;
	std::string error = "EIO";
	bool repeat = false;
};


// One watched use, as the library logged it.
struct FaultCall {
	std::string call;
	long nth = 0;
	std::string detail;
	bool failed = false;

	// Whether the call was made on the descriptor that an open's detail
	// named ("fd=3").
	bool IsOn(const std::string& fd) const;

	// The descriptor that an open gave ("fd=3"); empty for any other call.
	std::string Descriptor() const;
};


struct FaultRun {
	std::string output;
	std::vector<FaultCall> calls;

	// The number after "key=" on the last line that has one; `fallback`
	// when no line does.
	long Value(const std::string& key, long fallback = -1) const;

	// Every line that starts with "key=", in order, without the key.
	std::vector<std::string> Values(const std::string& key) const;

	// The status that drive-action printed.
	int32_t Status() const { return (int32_t)Value("status", 1); }

	// The descriptor that the first open of `path` gave; empty when the
	// path was never opened.
	std::string DescriptorOf(const std::string& path) const;
};


// Runs `argv` with the library watching every path below `prefix`; `plan`
// null only counts. Fails when the program cannot be run or does not exit
// with 0; `run` then still holds what it printed. `library` is the fault
// library's path (FaultLibraryPath).
testing::AssertionResult RunWithFault(const std::string& library,
	const std::vector<std::string>& argv, const std::string& prefix, const FaultPlan* plan,
	FaultRun* run, const std::vector<std::pair<std::string, std::string>>& environment = {});


// What a child sees besides `environment` so that the library watches every
// path below `prefix` and logs to `log`: for a child that the test starts
// itself, to run beside another one.
std::vector<std::pair<std::string, std::string>> FaultEnvironment(const std::string& library,
	const std::string& prefix, const std::string& log, const FaultPlan* plan,
	const std::vector<std::pair<std::string, std::string>>& environment = {});


#ifdef TESSIVAR_BINARY_DIR
inline std::string
FaultLibraryPath()
{
	return std::string(TESSIVAR_BINARY_DIR) + "/tests/faultinject/libtessivar_faults.so";
}


// The program that runs one boot drive operation (tests/faultinject).
inline std::string
DriveActionPath()
{
	return std::string(TESSIVAR_BINARY_DIR) + "/tests/faultinject/drive-action";
}


inline testing::AssertionResult
RunWithFault(const std::vector<std::string>& argv, const std::string& prefix,
	const FaultPlan* plan, FaultRun* run,
	const std::vector<std::pair<std::string, std::string>>& environment = {})
{
	return RunWithFault(FaultLibraryPath(), argv, prefix, plan, run, environment);
}
#endif

#endif
