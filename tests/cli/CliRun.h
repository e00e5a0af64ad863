#ifndef CLI_RUN_H
#define CLI_RUN_H

// Runs tessivar-cli as a shell would, with its own standard streams, and
// keeps what it printed and how it ended.

#include <TempDirectory.h>
#include <ScopedUnprivileged.h>
#include <WholeFile.h>

#include <errno.h>
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct CliResult {
	int			status = -1;
	std::string	out;
	std::string	err;

	std::string FirstErrorLine() const { return err.substr(0, err.find('\n')); }
};


inline std::string
CliPath()
{
	return TESSIVAR_BINARY_DIR "/cli/tessivar-cli";
}


inline void
CliChildEnvironment(const std::string& home, const char* disks)
{
	setenv("HOME", home.c_str(), 1);
	// Set but empty, the variable names no disk: a command that reaches for
	// a disk it was not given finds none rather than the machine's own.
	setenv("TESSIVAR_DISKS", disks != nullptr ? disks : "", 1);
}


inline std::vector<char*>
CliArgv(const std::vector<std::string>& args)
{
	static std::string program;
	program = CliPath();
	std::vector<char*> argv = {program.data()};
	for (const std::string& arg : args)
		argv.push_back(const_cast<char*>(arg.c_str()));
	argv.push_back(nullptr);
	return argv;
}


inline int
WaitFor(pid_t child)
{
	int status = -1;
	while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
	}
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}


// Standard input is empty and no terminal; `disks` becomes TESSIVAR_DISKS
// (empty when null). Unprivileged, a program started by root runs as nobody.
inline CliResult
RunCli(const TempDirectory& temp, const std::vector<std::string>& args,
	const char* disks = nullptr, bool unprivileged = false)
{
	std::string outPath = temp.Join("cli.out");
	std::string errPath = temp.Join("cli.err");
	std::vector<char*> argv = CliArgv(args);
	CliResult result;
	pid_t child = fork();
	if (child == 0) {
		CliChildEnvironment(temp.Path(), disks);
		int in = open("/dev/null", O_RDONLY);
		int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
		dup2(in, 0);
		dup2(out, 1);
		dup2(err, 2);
		if (unprivileged && geteuid() == 0 && !ScopedUnprivileged::BecomeNobody())
			_exit(126);
		execv(argv[0], argv.data());
		_exit(127);
	}
	if (child < 0)
		return result;
	result.status = WaitFor(child);
	std::vector<uint8_t> out = ReadWholeFile(outPath);
	std::vector<uint8_t> err = ReadWholeFile(errPath);
	result.out.assign(out.begin(), out.end());
	result.err.assign(err.begin(), err.end());
	return result;
}


// On a terminal, answering the questions with `answer`; the terminal's
// output, question and all, lands in `out`.
inline CliResult
RunCliOnTerminal(const TempDirectory& temp, const std::vector<std::string>& args,
	const std::string& answer)
{
	std::vector<char*> argv = CliArgv(args);
	CliResult result;
	int terminal = -1;
	pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
	if (child == 0) {
		CliChildEnvironment(temp.Path(), nullptr);
		execv(argv[0], argv.data());
		_exit(127);
	}
	if (child < 0)
		return result;
	// The line waits in the terminal until the program reads its answer.
	ssize_t sent = write(terminal, answer.data(), answer.size());
	(void)sent;
	char buffer[4096];
	ssize_t got;
	while ((got = read(terminal, buffer, sizeof(buffer))) > 0)
		result.out.append(buffer, got);
	close(terminal);
	result.status = WaitFor(child);
	return result;
}

#endif
