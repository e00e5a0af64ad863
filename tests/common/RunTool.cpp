/*
 * Looks a command up in fixed system directories, then runs it in a child process with temporary
 * files as its standard streams. With files instead of pipes neither side can block on a full
 * pipe, however much the tool reads or prints. The parent waits, reads the output file back and
 * turns the exit status into an assertion result.
 */
#include "RunTool.h"

#include "TempDirectory.h"
#include "WholeFile.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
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

	std::string tool = argv[0];
	if (tool.find('/') == std::string::npos)
		tool = FindTool(argv[0].c_str());
	std::string commandLine;
	for (const std::string& argument : argv)
		commandLine += (commandLine.empty() ? "" : " ") + argument;
	if (tool.empty())
		return testing::AssertionFailure() << "tool not found: " << argv[0];

	std::string base = TempDirectory::Base();
	std::string inPath = base + "/tessivar-in-XXXXXX";
	std::string outPath = base + "/tessivar-out-XXXXXX";
	int inFd = mkstemp(inPath.data());
	if (inFd < 0)
		return testing::AssertionFailure() << "mkstemp: " << strerror(errno);
	int outFd = mkstemp(outPath.data());
	if (outFd < 0) {
		close(inFd);
		unlink(inPath.c_str());
		return testing::AssertionFailure() << "mkstemp: " << strerror(errno);
	}
	bool written = write(inFd, input.data(), input.size())
		== (ssize_t)input.size();
	// The child shares this descriptor's offset; without the rewind it would start at the end and
	// read no input.
	lseek(inFd, 0, SEEK_SET);

	std::vector<char*> args;
	for (const std::string& argument : argv)
		args.push_back(const_cast<char*>(argument.c_str()));
	args[0] = const_cast<char*>(tool.c_str());
	args.push_back(nullptr);

	// A short write skips the fork and is reported below as a command that cannot start.
	pid_t child = written ? fork() : -1;
	if (child == 0) {
		dup2(inFd, 0);
		dup2(outFd, 1);
		dup2(outFd, 2);
		execv(tool.c_str(), args.data());
		// Reached only when execv fails. _exit keeps the child from flushing the parent's buffered
		// output a second time.
		_exit(127);
	}
	int status = -1;
	if (child > 0) {
		while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
		}
	}
	close(inFd);
	close(outFd);
	std::vector<uint8_t> bytes = ReadWholeFile(outPath);
	std::string text(bytes.begin(), bytes.end());
	unlink(inPath.c_str());
	unlink(outPath.c_str());
	if (output != nullptr)
		*output = text;

	if (child < 0)
		return testing::AssertionFailure() << "cannot start " << commandLine;
	// A tool killed by a signal has no exit status and is shown as -1.
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		return testing::AssertionFailure() << commandLine << " failed ("
			<< (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "):\n" << text;
	}
	return testing::AssertionSuccess();
}
