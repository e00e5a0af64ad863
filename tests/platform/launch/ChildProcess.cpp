#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>


static long
now_ms()
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}


ChildProcess::ChildProcess()
	:
	fPid(-1),
	fOutputPipe(-1),
	fConsumed(0),
	fStatus(-1)
{
}


ChildProcess::~ChildProcess()
{
	Terminate();
	if (fOutputPipe >= 0)
		close(fOutputPipe);
	if (!fErrorPath.empty())
		unlink(fErrorPath.c_str());
}


bool
ChildProcess::Start(const std::vector<std::string>& arguments, const Environment& environment)
{
	char errorPath[] = "/tmp/tessivar-child-stderr-XXXXXX";
	int errorFile = mkstemp(errorPath);
	if (errorFile < 0)
		return false;
	fErrorPath = errorPath;
	int pipeEnds[2];
	if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
		close(errorFile);
		return false;
	}

	std::vector<std::string> variables;
	for (const auto& [name, value] : environment)
		variables.push_back(name + "=" + value);
	std::vector<char*> argv, envp;
	for (const std::string& argument : arguments)
		argv.push_back(const_cast<char*>(argument.c_str()));
	argv.push_back(NULL);
	for (const std::string& variable : variables)
		envp.push_back(const_cast<char*>(variable.c_str()));
	envp.push_back(NULL);

	fPid = fork();
	if (fPid == 0) {
		dup2(pipeEnds[1], STDOUT_FILENO);
		dup2(errorFile, STDERR_FILENO);
		execve(argv[0], argv.data(), envp.data());
		_exit(127);
	}
	close(pipeEnds[1]);
	close(errorFile);
	fOutputPipe = pipeEnds[0];
	return fPid > 0;
}


bool
ChildProcess::_Fill(int timeoutMs)
{
	if (fOutputPipe < 0)
		return false;
	struct pollfd ready = {fOutputPipe, POLLIN, 0};
	if (poll(&ready, 1, timeoutMs) <= 0)
		return false;
	char chunk[4096];
	ssize_t got = read(fOutputPipe, chunk, sizeof(chunk));
	if (got <= 0) {
		close(fOutputPipe);
		fOutputPipe = -1;
		return false;
	}
	fOutput.append(chunk, got);
	return true;
}


bool
ChildProcess::ReadLine(std::string* line, int timeoutMs)
{
	long deadline = now_ms() + timeoutMs;
	for (;;) {
		size_t end = fOutput.find('\n', fConsumed);
		if (end != std::string::npos) {
			*line = fOutput.substr(fConsumed, end - fConsumed);
			fConsumed = end + 1;
			return true;
		}
		long left = deadline - now_ms();
		if (left <= 0 || !_Fill(static_cast<int>(left)))
			return false;
	}
}


bool
ChildProcess::WaitForLine(const std::string& expected, int timeoutMs)
{
	long deadline = now_ms() + timeoutMs;
	std::string line;
	while (ReadLine(&line, static_cast<int>(std::max(0L, deadline - now_ms())))) {
		if (line == expected)
			return true;
	}
	return false;
}


int
ChildProcess::Wait(int timeoutMs)
{
	long deadline = now_ms() + timeoutMs;
	while (fPid > 0) {
		int status;
		pid_t done = waitpid(fPid, &status, WNOHANG);
		if (done == fPid) {
			fPid = -1;
			fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
			break;
		}
		if (now_ms() >= deadline)
			return -1;
		// Keep the pipe drained, so a talkative program never blocks on it.
		if (!_Fill(20))
			usleep(20000);
	}
	while (_Fill(0)) {
	}
	return fStatus;
}


bool
ChildProcess::IsRunning()
{
	if (fPid <= 0)
		return false;
	int status;
	if (waitpid(fPid, &status, WNOHANG) == 0)
		return true;
	fPid = -1;
	fStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	return false;
}


void
ChildProcess::Terminate()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGTERM);
	if (Wait(5000) < 0 && fPid > 0) {
		kill(fPid, SIGKILL);
		waitpid(fPid, NULL, 0);
		fPid = -1;
	}
}


void
ChildProcess::Kill()
{
	if (fPid <= 0)
		return;
	kill(fPid, SIGKILL);
	waitpid(fPid, NULL, 0);
	fPid = -1;
}


std::string
ChildProcess::ErrorOutput() const
{
	std::ifstream file(fErrorPath);
	std::stringstream text;
	text << file.rdbuf();
	return text.str();
}
