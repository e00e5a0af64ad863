/*
 * Runs a program with a fault library preloaded and turns what it leaves behind into a FaultRun.
 * RunWithFault forks; the child sets its environment, sends its output to a scratch file and
 * executes the program, while the parent waits and then reads that output and the library's call
 * log. ParseLog makes one FaultCall of each usable log line. The query methods work on those
 * stored results alone: a descriptor found with DescriptorOf can be handed to IsOn to pick out the
 * calls made on it.
 */
#include "FaultRun.h"

#include "TempDirectory.h"
#include "WholeFile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>


bool
FaultCall::IsOn(const std::string& fd) const
{
	// The space after the descriptor keeps "fd=3" from matching "fd=30", while "fd=3 FAILED" still
	// matches.
	return !fd.empty() && call != "open"
		&& (detail == fd || detail.compare(0, fd.size() + 1, fd + " ") == 0);
}


std::string
FaultCall::Descriptor() const
{
	size_t at = detail.rfind("-> fd=");
	// Skipping the three characters of "-> " leaves "fd=3", the form IsOn expects.
	return call == "open" && at != std::string::npos ? detail.substr(at + 3) : "";
}


long
FaultRun::Value(const std::string& key, long fallback) const
{
	long value = fallback;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		// Comparing the "=" too keeps a longer key with the same beginning out. Base 0 lets strtol
		// take "0x10" as 16.
		if (line.compare(0, key.size() + 1, key + "=") == 0)
			value = strtol(line.c_str() + key.size() + 1, nullptr, 0);
	}
	return value;
}


std::vector<std::string>
FaultRun::Values(const std::string& key) const
{
	std::vector<std::string> values;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		if (line.compare(0, key.size() + 1, key + "=") == 0)
			values.push_back(line.substr(key.size() + 1));
	}
	return values;
}


std::string
FaultRun::DescriptorOf(const std::string& path) const
{
	for (const FaultCall& call : calls) {
		// The " -> " after the path, four characters, stops a path from matching a longer one that
		// begins with it.
		if (call.call == "open" && call.detail.compare(0, path.size() + 4, path + " -> ") == 0)
			return call.Descriptor();
	}
	return std::string();
}


namespace {

std::string
WholeText(const std::string& path)
{
	std::vector<uint8_t> bytes = ReadWholeFile(path);
	return std::string(bytes.begin(), bytes.end());
}


std::vector<FaultCall>
ParseLog(const std::string& text)
{
	std::vector<FaultCall> calls;
	std::istringstream lines(text);
	std::string line;
	const std::string kFailed = " FAILED";
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		FaultCall call;
		// A line that does not begin with a word and a number is skipped.
		if (!(words >> call.call >> call.nth))
			continue;
		std::getline(words, call.detail);
		// For "pwrite 3 fd=5 FAILED" the rest of the line is " fd=5 FAILED"; this drops the
		// leading space. The suffix stays in `detail` and also sets `failed`. With nothing but
		// spaces, the search gives npos and `detail` becomes empty.
		call.detail.erase(0, call.detail.find_first_not_of(' '));
		call.failed = call.detail.size() >= kFailed.size()
			&& call.detail.compare(call.detail.size() - kFailed.size(), kFailed.size(),
				kFailed) == 0;
		calls.push_back(call);
	}
	return calls;
}


// In the child, between fork and exec.
void
SetUpChild(const std::string& library, const std::string& prefix, const std::string& log,
	const FaultPlan* plan, const std::vector<std::pair<std::string, std::string>>& environment)
{
	const char* preload = getenv("LD_PRELOAD");
	// Our library goes first so that its functions are found before those of libraries already
	// preloaded, which are kept behind it.
	std::string libraries = library
		+ (preload != nullptr && preload[0] != '\0' ? std::string(":") + preload : "");
	setenv("LD_PRELOAD", libraries.c_str(), 1);
	// The library comes ahead of the sanitizer's runtime, which would refuse
	// to start otherwise.
	const char* asan = getenv("ASAN_OPTIONS");
	std::string asanOptions = std::string(asan != nullptr ? asan : "")
		+ (asan != nullptr && asan[0] != '\0' ? ":" : "") + "verify_asan_link_order=0";
	setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
	setenv("TESSIVAR_FAULT_PATH", prefix.c_str(), 1);
	setenv("TESSIVAR_FAULT_LOG", log.c_str(), 1);
	if (plan != nullptr) {
		setenv("TESSIVAR_FAULT_CALL", plan->call.c_str(), 1);
		setenv("TESSIVAR_FAULT_NTH", std::to_string(plan->nth).c_str(), 1);
		setenv("TESSIVAR_FAULT_ERROR", plan->error.c_str(), 1);
		setenv("TESSIVAR_FAULT_REPEAT", plan->repeat ? "1" : "0", 1);
	}
	// These come last and overwrite, so a caller can replace even the variables set above.
	for (const auto& variable : environment)
		setenv(variable.first.c_str(), variable.second.c_str(), 1);
}

}	// namespace


testing::AssertionResult
RunWithFault(const std::string& library, const std::vector<std::string>& argv,
	const std::string& prefix, const FaultPlan* plan, FaultRun* run,
	const std::vector<std::pair<std::string, std::string>>& environment)
{
	// argv[0] is needed below, both for execv and for the failure message.
	if (argv.empty())
		return testing::AssertionFailure() << "RunWithFault: no command";
	TempDirectory scratch("tessivar-fault");
	if (!scratch.IsValid())
		return testing::AssertionFailure() << "no scratch directory";
	std::string logPath = scratch.Join("calls");
	std::string outputPath = scratch.Join("output");

	pid_t child = fork();
	if (child == 0) {
		SetUpChild(library, prefix, logPath, plan, environment);
		int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		// The child leaves through _exit, which runs no destructors, so its copy of `scratch` is
		// never destroyed there.
		if (output < 0)
			_exit(126);
		dup2(output, 1);
		dup2(output, 2);
		std::vector<char*> arguments;
		for (const std::string& argument : argv)
			arguments.push_back(const_cast<char*>(argument.c_str()));
		arguments.push_back(nullptr);
		// execv does not search PATH, so argv[0] must be a path. It returns only on failure, which
		// the parent then sees as exit status 127.
		execv(arguments[0], arguments.data());
		_exit(127);
	}
	if (child < 0)
		return testing::AssertionFailure() << "fork: " << strerror(errno);

	int status = -1;
	// A signal can interrupt the wait before the child has ended, so it is repeated on EINTR.
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	// Filled in before the exit status is judged, so a test can still examine the calls of a
	// failed run.
	run->output = WholeText(outputPath);
	run->calls = ParseLog(WholeText(logPath));
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		// Death by a signal is shown as 128 plus its number, as shells do: SIGKILL (9) gives 137.
		return testing::AssertionFailure() << argv[0] << " ended with "
			<< (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status))
			<< ":\n" << run->output;
	}
	return testing::AssertionSuccess();
}
