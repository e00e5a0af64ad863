/*
 * Starts a program with the fault library preloaded and turns what it leaves behind into a
 * FaultRun. RunWithFault gets the child's variables from FaultEnvironment, waits for the result,
 * then keeps the output and parses the call log from a scratch directory. The lookups work on
 * those stored results alone: some scan the output for "key=" lines, others match an open in the
 * log with later calls on its descriptor.
 */
#include "FaultRun.h"

#include "Subprocess.h"
#include "TempDirectory.h"
#include "WholeFile.h"

#include <stdlib.h>

#include <sstream>


bool
FaultCall::IsOn(const std::string& fd) const
{
	// The space after `fd` keeps "fd=3" from matching "fd=31". An empty `fd`, which Descriptor
	// gives when there is none, matches nothing.
	return !fd.empty() && call != "open"
		&& (detail == fd || detail.compare(0, fd.size() + 1, fd + " ") == 0);
}


std::string
FaultCall::Descriptor() const
{
	// The search runs from the end because the path comes first and could hold an arrow itself.
	// Skipping three characters leaves "fd=3" from "disk -> fd=3".
	size_t at = detail.rfind("-> fd=");
	return call == "open" && at != std::string::npos ? detail.substr(at + 3) : "";
}


long
FaultRun::Value(const std::string& key, long fallback) const
{
	long value = fallback;
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line)) {
		// Comparing the "=" as well keeps "status" from matching "status2=5". Base 0 also accepts
		// hexadecimal, so "0x10" reads as 16.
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
		// The arrow is part of the comparison, so "/d/disk" does not match an open of "/d/disk2".
		// The first match settles the answer, even if that open gave no descriptor.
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
		// A line without a name and a number is skipped rather than ending the parse.
		if (!(words >> call.call >> call.nth))
			continue;
		std::getline(words, call.detail);
		call.detail.erase(0, call.detail.find_first_not_of(' '));
		// The marker stays in the detail: "write 2 fd=3 FAILED" gives the detail "fd=3 FAILED",
		// which IsOn("fd=3") still matches. The size check comes first because the subtraction
		// would wrap around on a shorter detail.
		call.failed = call.detail.size() >= kFailed.size()
			&& call.detail.compare(call.detail.size() - kFailed.size(), kFailed.size(),
				kFailed) == 0;
		calls.push_back(call);
	}
	return calls;
}


}	// namespace


// Only builds a list; the test's own environment is read but not changed.
Subprocess::Environment
FaultEnvironment(const std::string& library, const std::string& prefix, const std::string& log,
	const FaultPlan* plan, const Subprocess::Environment& environment)
{
	const char* preload = getenv("LD_PRELOAD");
	// A preload that the test itself runs under is kept behind the library; an empty one adds no
	// colon.
	std::string libraries = library
		+ (preload != nullptr && preload[0] != '\0' ? std::string(":") + preload : "");
	// The library comes ahead of the sanitizer's runtime, which would refuse
	// to start otherwise.
	const char* asan = getenv("ASAN_OPTIONS");
	std::string asanOptions = std::string(asan != nullptr ? asan : "")
		+ (asan != nullptr && asan[0] != '\0' ? ":" : "") + "verify_asan_link_order=0";
	Subprocess::Environment variables = {
		{"LD_PRELOAD", libraries},
		{"ASAN_OPTIONS", asanOptions},
		{"TESSIVAR_FAULT_PATH", prefix},
		{"TESSIVAR_FAULT_LOG", log},
	};
	// Without a plan none of these names is in the list, and the library only logs.
	if (plan != nullptr) {
		variables.insert(variables.end(), {
			{"TESSIVAR_FAULT_CALL", plan->call},
			{"TESSIVAR_FAULT_NTH", std::to_string(plan->nth)},
			{"TESSIVAR_FAULT_ERROR", plan->error},
			{"TESSIVAR_FAULT_REPEAT", plan->repeat ? "1" : "0"},
		});
	}
	// The caller's variables go last, and a name already in the list is not replaced but appears
	// twice.
	variables.insert(variables.end(), environment.begin(), environment.end());
	return variables;
}


testing::AssertionResult
RunWithFault(const std::string& library, const std::vector<std::string>& argv,
	const std::string& prefix, const FaultPlan* plan, FaultRun* run,
	const std::vector<std::pair<std::string, std::string>>& environment)
{
	// The failure messages below use argv[0], so an empty command has to be refused first.
	if (argv.empty())
		return testing::AssertionFailure() << "RunWithFault: no command";
	TempDirectory scratch("tessivar-fault");
	if (!scratch.IsValid())
		return testing::AssertionFailure() << "no scratch directory";
	std::string logPath = scratch.Join("calls");

	Subprocess::Options options;
	options.argv = argv;
	options.environment = FaultEnvironment(library, prefix, logPath, plan, environment);
	// Error text joins the output, so it shows up in the failure message and the "key=" lookups
	// see it too.
	options.error = Subprocess::kWithOutput;
	SubprocessResult result = Subprocess::Run(options);
	if (!result.started)
		return testing::AssertionFailure() << "cannot start " << argv[0];
	// Filled in before the exit status is checked, because a program stopped by its fault is often
	// the case under test. When the program does not start, `run` is left as it was.
	run->output = result.output;
	run->calls = ParseLog(WholeText(logPath));
	if (!result.Succeeded())
		return testing::AssertionFailure() << argv[0] << " ended with " << result.Describe()
			<< ":\n" << run->output;
	return testing::AssertionSuccess();
}
