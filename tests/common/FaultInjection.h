#ifndef TESSIVAR_TESTS_FAULT_INJECTION_H
#define TESSIVAR_TESTS_FAULT_INJECTION_H

// Runs a program in a child process with the fault library of
// tests/faultinject preloaded, one chosen call failing, and hands back what
// it printed and the list of watched calls it made. A test first runs the
// program with no fault to learn its calls, then fails each in turn:
//
//   FaultRun clean;
//   ASSERT_TRUE(RunWithFault({DriveActionPath(), "install", disk, "1048576"},
//       directory, nullptr, &clean));
//   for (const FaultCall& call : clean.calls) ...

#include "DiskImage.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#ifndef TESSIVAR_BINARY_DIR
#error "the fault helpers find their programs in the build tree"
#endif

inline std::string
FaultLibraryPath()
{
	return std::string(TESSIVAR_BINARY_DIR) + "/tests/faultinject/libtessivar_faults.so";
}


inline std::string
DriveActionPath()
{
	return std::string(TESSIVAR_BINARY_DIR) + "/tests/faultinject/drive-action";
}


// Which use of which call fails, and how (an errno name or "short").
struct FaultPlan {
	std::string call;
	long nth = 1;
	std::string error = "EIO";
	bool repeat = false;
};


// One watched use, as the library logged it.
struct FaultCall {
	std::string call;
	long nth;
	std::string detail;
	bool failed;

	// Whether the call was made on the descriptor that an open's detail
	// named ("fd=3").
	bool IsOn(const std::string& fd) const
	{
		return !fd.empty() && call != "open"
			&& (detail == fd || detail.compare(0, fd.size() + 1, fd + " ") == 0);
	}

	// The descriptor that an open gave; empty for any other call.
	std::string Descriptor() const
	{
		size_t at = detail.rfind("-> fd=");
		return call == "open" && at != std::string::npos ? detail.substr(at + 3) : "";
	}
};


struct FaultRun {
	std::string output;
	std::vector<FaultCall> calls;

	// The value after "key=" on the last line that has it; `fallback` when
	// no line does.
	long Value(const std::string& key, long fallback = -1) const
	{
		long value = fallback;
		std::istringstream lines(output);
		std::string line;
		while (std::getline(lines, line)) {
			if (line.compare(0, key.size() + 1, key + "=") == 0)
				value = strtol(line.c_str() + key.size() + 1, nullptr, 0);
		}
		return value;
	}

	// The status that drive-action printed.
	int32_t Status() const { return (int32_t)Value("status", 1); }
};


namespace fault_detail {

inline std::vector<FaultCall>
ParseLog(const std::string& text)
{
	std::vector<FaultCall> calls;
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		FaultCall call;
		if (!(words >> call.call >> call.nth))
			continue;
		std::getline(words, call.detail);
		call.detail.erase(0, call.detail.find_first_not_of(' '));
		const std::string kFailed = " FAILED";
		call.failed = call.detail.size() >= kFailed.size()
			&& call.detail.compare(call.detail.size() - kFailed.size(), kFailed.size(),
				kFailed) == 0;
		calls.push_back(call);
	}
	return calls;
}

}	// namespace fault_detail


// Runs `argv` with the library watching every path below `prefix`; `plan`
// null only counts. Fails when the program cannot be run or does not exit
// with 0; `run` then still holds what it printed.
inline testing::AssertionResult
RunWithFault(const std::vector<std::string>& argv, const std::string& prefix,
	const FaultPlan* plan, FaultRun* run,
	const std::vector<std::pair<std::string, std::string>>& environment = {})
{
	TempDirectory scratch("tessivar-fault");
	if (!scratch.IsValid())
		return testing::AssertionFailure() << "no scratch directory";
	std::string logPath = scratch.Join("calls");
	std::string outputPath = scratch.Join("output");

	pid_t child = fork();
	if (child == 0) {
		const char* preload = getenv("LD_PRELOAD");
		std::string libraries = FaultLibraryPath()
			+ (preload != nullptr && preload[0] != '\0' ? std::string(":") + preload : "");
		setenv("LD_PRELOAD", libraries.c_str(), 1);
		// The library comes ahead of the sanitizer's runtime, which would
		// refuse to start otherwise.
		const char* asan = getenv("ASAN_OPTIONS");
		std::string asanOptions = std::string(asan != nullptr ? asan : "")
			+ (asan != nullptr && asan[0] != '\0' ? ":" : "") + "verify_asan_link_order=0";
		setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
		setenv("TESSIVAR_FAULT_PATH", prefix.c_str(), 1);
		setenv("TESSIVAR_FAULT_LOG", logPath.c_str(), 1);
		if (plan != nullptr) {
			setenv("TESSIVAR_FAULT_CALL", plan->call.c_str(), 1);
			setenv("TESSIVAR_FAULT_NTH", std::to_string(plan->nth).c_str(), 1);
			setenv("TESSIVAR_FAULT_ERROR", plan->error.c_str(), 1);
			setenv("TESSIVAR_FAULT_REPEAT", plan->repeat ? "1" : "0", 1);
		}
		for (const auto& variable : environment)
			setenv(variable.first.c_str(), variable.second.c_str(), 1);

		int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		if (output < 0)
			_exit(126);
		dup2(output, 1);
		dup2(output, 2);
		std::vector<char*> arguments;
		for (const std::string& argument : argv)
			arguments.push_back(const_cast<char*>(argument.c_str()));
		arguments.push_back(nullptr);
		execv(arguments[0], arguments.data());
		_exit(127);
	}
	if (child < 0)
		return testing::AssertionFailure() << "fork: " << strerror(errno);

	int status = -1;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	run->output = disk_image_detail::ReadWholeFile(outputPath);
	run->calls = fault_detail::ParseLog(disk_image_detail::ReadWholeFile(logPath));
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		return testing::AssertionFailure() << argv[0] << " ended with "
			<< (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status))
			<< ":\n" << run->output;
	}
	return testing::AssertionSuccess();
}

#endif
