/*
 * Forks a child with its standard streams on pipes, files, a memory file or a pseudo-terminal, and
 * gathers in fResult what it writes and how it ends. Start opens the child's ends before the fork
 * and gives up if one is missing; the child then calls options.function or goes on to execve.
 * Afterwards Poll moves output into fResult, while _Reap collects the exit status and clears fPid,
 * so a positive fPid means a child not yet collected. Wait alternates between the two. The
 * descriptors the test keeps are listed in sParentEnds, which all objects share under sEndsLock.
 */
#include "Subprocess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "MonotonicClock.h"

extern char** environ;


namespace {

// The test's ends of every child's pipes. A child that runs a function
// instead of a program never execs, so close-on-exec does not take them
// away: it closes them itself, or a sibling's input would never end while
// this child lives.
std::mutex sEndsLock;
std::vector<int> sParentEnds;


int
KeepParentEnd(int fd)
{
	if (fd >= 0) {
		std::lock_guard<std::mutex> lock(sEndsLock);
		sParentEnds.push_back(fd);
	}
	return fd;
}


void
CloseParentEnd(int& fd)
{
	if (fd < 0)
		return;
	{
		// Struck off the list before the close: once closed, the number can be reused at once, and
		// another thread's new entry could be erased instead.
		std::lock_guard<std::mutex> lock(sEndsLock);
		sParentEnds.erase(std::remove(sParentEnds.begin(), sParentEnds.end(), fd),
			sParentEnds.end());
	}
	close(fd);
	fd = -1;
}


// The child's view of one stream, opened in the test before the fork.
int
OpenChildEnd(Subprocess::Stream stream, const std::string& path, bool forInput)
{
	switch (stream) {
		case Subprocess::kNull:
			return open("/dev/null", (forInput ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
		case Subprocess::kFile:
			// A file serves only for output and error; asked for as input it gives -1, which makes
			// Start fail.
			return forInput ? -1
				: open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		default:
			return -1;
	}
}


// The text for standard input, in a file of memory: the child reads it at
// its own pace, and the test neither blocks on a full pipe nor dies of
// SIGPIPE when the child leaves without reading.
int
InputText(const std::string& text)
{
	int fd = memfd_create("subprocess-input", MFD_CLOEXEC);
	if (fd < 0)
		return -1;
	// The child shares this descriptor's offset, so without the rewind it would start reading at
	// the end and find nothing.
	if (write(fd, text.data(), text.size()) != (ssize_t)text.size()
		|| lseek(fd, 0, SEEK_SET) != 0) {
		close(fd);
		return -1;
	}
	return fd;
}


std::vector<std::string>
EnvironmentFor(const Subprocess::Options& options)
{
	std::vector<std::string> variables;
	if (!options.clearEnvironment) {
		for (char** entry = environ; *entry != nullptr; entry++)
			variables.push_back(*entry);
	}
	for (const auto& [name, value] : options.environment) {
		// The "=" keeps a variable HOME from also removing HOMEPAGE. When a name is given twice,
		// the later value stays.
		std::string prefix = name + "=";
		variables.erase(std::remove_if(variables.begin(), variables.end(),
			[&](const std::string& v) { return v.compare(0, prefix.size(), prefix) == 0; }),
			variables.end());
		variables.push_back(prefix + value);
	}
	return variables;
}


// The pointers borrow from `strings`, which must outlive them unchanged. The closing null is the
// end mark that execve needs.
std::vector<char*>
Pointers(std::vector<std::string>& strings)
{
	std::vector<char*> pointers;
	for (std::string& s : strings)
		pointers.push_back(s.data());
	pointers.push_back(nullptr);
	return pointers;
}


void
CloseChildEnd(int fd)
{
	if (fd >= 0)
		close(fd);
}

}	// namespace


std::string
SubprocessResult::Describe() const
{
	if (!started)
		return "not started";
	if (exitStatus >= 0)
		return "exit status " + std::to_string(exitStatus);
	if (signal != 0)
		return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
	return "still running";
}


Subprocess::Subprocess()
	:
	fPid(-1),
	fInput(-1),
	fOutput(-1),
	fError(-1)
{
}


Subprocess::~Subprocess()
{
	Kill();
	_CloseAll();
}


SubprocessResult
Subprocess::Run(const Options& options)
{
	Subprocess process;
	if (process.Start(options)) {
		// Nothing more will be written, so a child on an open pipe must see the end of its input,
		// or Wait could last forever.
		process.CloseInput();
		process.Wait();
	}
	return process.fResult;
}


bool
Subprocess::Start(const Options& options)
{
	// A child that has not been collected yet blocks a second start; once it has been, the object
	// can be used again.
	if (fPid > 0 || (options.argv.empty() && !options.function))
		return false;
	_CloseAll();
	fResult = SubprocessResult();

	std::vector<std::string> arguments = options.argv;
	std::vector<char*> argv = Pointers(arguments);
	std::vector<std::string> variables = EnvironmentFor(options);
	std::vector<char*> envp = Pointers(variables);

	int childIn = -1, childOut = -1, childErr = -1;
	int pipeEnds[2];
	bool ready = true;
	if (!options.terminal) {
		if (options.input == kCapture)
			childIn = InputText(options.inputText);
		else if (options.input == kOpenPipe && pipe2(pipeEnds, O_CLOEXEC) == 0) {
			childIn = pipeEnds[0];
			fInput = KeepParentEnd(pipeEnds[1]);
		} else
			childIn = OpenChildEnd(options.input, "", true);
		// A missing descriptor is right only for an inherited stream; for the others it means that
		// opening failed.
		ready = childIn >= 0 || options.input == kInherit;

		if (options.output == kCapture && pipe2(pipeEnds, O_CLOEXEC) == 0) {
			fOutput = KeepParentEnd(pipeEnds[0]);
			childOut = pipeEnds[1];
		} else
			childOut = OpenChildEnd(options.output, options.outputPath, false);
		ready = ready && (childOut >= 0 || options.output == kInherit);

		if (options.error == kCapture && pipe2(pipeEnds, O_CLOEXEC) == 0) {
			fError = KeepParentEnd(pipeEnds[0]);
			childErr = pipeEnds[1];
		} else
			childErr = OpenChildEnd(options.error, options.errorPath, false);
		ready = ready && (childErr >= 0 || options.error == kInherit
			|| options.error == kWithOutput);
	}

	// Copied before the fork, because in the child the mutex could stay locked forever by a thread
	// that exists only in the test.
	std::vector<int> parentEnds;
	{
		std::lock_guard<std::mutex> lock(sEndsLock);
		parentEnds = sParentEnds;
	}
	// What the test has buffered would otherwise be written a second time
	// by the child.
	fflush(stdout);
	fflush(stderr);

	pid_t pid = -1;
	int terminal = -1;
	if (ready)
		pid = options.terminal ? forkpty(&terminal, nullptr, nullptr, nullptr) : fork();
	if (pid == 0) {
		for (int fd : parentEnds)
			close(fd);
		if (childIn >= 0)
			dup2(childIn, STDIN_FILENO);
		if (childOut >= 0)
			dup2(childOut, STDOUT_FILENO);
		// Comes after standard output is in place, so that errors follow it to its new target.
		if (options.error == kWithOutput)
			dup2(STDOUT_FILENO, STDERR_FILENO);
		else if (childErr >= 0)
			dup2(childErr, STDERR_FILENO);
		for (int fd : {childIn, childOut, childErr}) {
			if (fd > STDERR_FILENO)
				close(fd);
		}
		if (options.beforeExec && !options.beforeExec())
			_exit(126);
		if (options.function) {
			environ = envp.data();
			int status = options.function();
			// _exit skips the exit handlers inherited from the test, and with them the flushing of
			// stdio, so that is done by hand.
			fflush(stdout);
			fflush(stderr);
			_exit(status);
		}
		execve(argv[0], argv.data(), envp.data());
		_exit(127);
	}

	// While the test held a write end itself, reading the pipe would never reach its end.
	CloseChildEnd(childIn);
	CloseChildEnd(childOut);
	CloseChildEnd(childErr);
	if (pid < 0) {
		_CloseAll();
		return false;
	}
	fPid = pid;
	fResult.started = true;
	if (options.terminal) {
		// forkpty does not set close-on-exec, and without it programs started later would inherit
		// this terminal.
		fcntl(terminal, F_SETFD, FD_CLOEXEC);
		fOutput = KeepParentEnd(terminal);
		// The text waits in the terminal until the program reads it.
		ssize_t typed = write(terminal, options.inputText.data(), options.inputText.size());
		(void)typed;
	}
	return true;
}


bool
Subprocess::Poll(int timeoutMs)
{
	struct pollfd streams[2];
	int* fds[2];
	std::string* into[2];
	int count = 0;
	if (fOutput >= 0) {
		streams[count] = {fOutput, POLLIN, 0};
		fds[count] = &fOutput;
		into[count++] = &fResult.output;
	}
	if (fError >= 0) {
		streams[count] = {fError, POLLIN, 0};
		fds[count] = &fError;
		into[count++] = &fResult.error;
	}
	if (count == 0 || poll(streams, count, timeoutMs) <= 0)
		return false;

	bool got = false;
	for (int i = 0; i < count; i++) {
		// A hangup may come without POLLIN, so whatever event is set leads to a read, which
		// returns the remaining bytes or reports the end.
		if (streams[i].revents == 0)
			continue;
		char chunk[4096];
		ssize_t length = read(*fds[i], chunk, sizeof(chunk));
		if (length > 0) {
			into[i]->append(chunk, length);
			got = true;
		} else if (length == 0 || errno != EINTR) {
			// A terminal says EIO once the program has closed its side.
			CloseParentEnd(*fds[i]);
		}
	}
	return got;
}


bool
Subprocess::WriteInput(const std::string& text)
{
	return fInput >= 0 && write(fInput, text.data(), text.size()) == (ssize_t)text.size();
}


void
Subprocess::CloseInput()
{
	CloseParentEnd(fInput);
}


bool
Subprocess::IsRunning()
{
	// Asking also collects a child that has ended, so its status is in fResult from then on.
	return fPid > 0 && !_Reap(false);
}


bool
Subprocess::Wait(int timeoutMs)
{
	long deadline = MonotonicMs() + timeoutMs;
	while (fPid > 0 && !_Reap(false)) {
		// Slices of at most 5 ms, since poll wakes for output but not for the child's end, which
		// _Reap has to look for. A timeout of 0 checks once.
		long left = timeoutMs < 0 ? 5 : std::min(5L, deadline - MonotonicMs());
		if (left <= 0)
			return false;
		// With no stream left Poll would return at once and the loop would spin.
		if (fOutput < 0 && fError < 0)
			usleep(1000);
		else
			Poll((int)left);
	}
	// What it wrote before it ended is still in the pipes.
	while (Poll(0)) {
	}
	return true;
}


void
Subprocess::Terminate(int graceMs)
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	if (!Wait(graceMs))
		Kill();
}


void
Subprocess::Kill()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGKILL);
	_Reap(true);
}


bool
Subprocess::_Reap(bool block)
{
	int status = 0;
	pid_t done;
	while ((done = waitpid(fPid, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
	}
	// With WNOHANG, 0 means that the child is still running.
	if (done == 0)
		return false;
	if (done == fPid) {
		if (WIFEXITED(status))
			fResult.exitStatus = WEXITSTATUS(status);
		else if (WIFSIGNALED(status))
			fResult.signal = WTERMSIG(status);
	}
	// Cleared even if waitpid failed, so that no later kill can hit a process that was given the
	// same number.
	fPid = -1;
	return true;
}


void
Subprocess::_CloseAll()
{
	CloseParentEnd(fInput);
	CloseParentEnd(fOutput);
	CloseParentEnd(fError);
}
