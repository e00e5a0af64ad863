/*
 * Looks a tool up in a fixed list of directories, runs it to its end through Subprocess and turns
 * the outcome into a gtest result. Only the argv[0] that is executed gets the full path; messages
 * keep the caller's spelling. Standard error is joined to the output, so a failure message shows
 * both.
 */
#include "RunTool.h"

#include "Subprocess.h"

#include <unistd.h>


std::string
FindTool(const char* name)
{
	static const char* const kDirectories[]
		= {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/", "/usr/local/sbin/",
			"/usr/local/bin/"};
	// The first match wins, so a tool in /usr/sbin hides one of the same name in /usr/local/bin.
	for (const char* directory : kDirectories) {
		std::string path = std::string(directory) + name;
		if (access(path.c_str(), X_OK) == 0)
			return path;
	}
	return std::string();
}


testing::AssertionResult
RunTool(const std::vector<std::string>& argv, const std::string& input,
	std::string* output)
{
	if (argv.empty())
		return testing::AssertionFailure() << "RunTool: no command";

	Subprocess::Options options;
	options.argv = argv;
	if (options.argv[0].find('/') == std::string::npos)
		options.argv[0] = FindTool(argv[0].c_str());
	std::string commandLine;
	for (const std::string& argument : argv)
		commandLine += (commandLine.empty() ? "" : " ") + argument;
	if (options.argv[0].empty())
		return testing::AssertionFailure() << "tool not found: " << argv[0];

	options.input = Subprocess::kCapture;
	options.inputText = input;
	options.error = Subprocess::kWithOutput;
	SubprocessResult result = Subprocess::Run(options);
	// Filled before the checks below, so the caller also gets what a failing tool wrote.
	if (output != nullptr)
		*output = result.output;

	if (!result.started)
		return testing::AssertionFailure() << "cannot start " << commandLine;
	if (!result.Succeeded()) {
		return testing::AssertionFailure() << commandLine << " failed ("
			<< result.Describe() << "):\n" << result.output;
	}
	return testing::AssertionSuccess();
}
