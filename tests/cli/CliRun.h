#ifndef CLI_RUN_H
#define CLI_RUN_H

// Runs tessivar-cli as a shell would, with its own standard streams, and
// keeps what it printed and how it ended.

#include <ScopedUnprivileged.h>
#include <Subprocess.h>
#include <TempDirectory.h>

#include <unistd.h>

#include <string>
#include <vector>

struct CliResult {
	// The exit status; -1 when a signal ended it.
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


// Set but empty, TESSIVAR_DISKS names no disk: a command that reaches for a
// disk it was not given finds none rather than the machine's own.
inline Subprocess::Options
CliRunOptions(const TempDirectory& temp, const std::vector<std::string>& args, const char* disks)
{
	Subprocess::Options options;
	options.argv = {CliPath()};
	options.argv.insert(options.argv.end(), args.begin(), args.end());
	options.environment = {{"HOME", temp.Path()}, {"TESSIVAR_DISKS", disks != nullptr ? disks : ""}};
	return options;
}


inline CliResult
CliResultOf(const SubprocessResult& run)
{
	CliResult result;
	result.status = run.exitStatus;
	result.out = run.output;
	result.err = run.error;
	return result;
}


// Standard input is empty and no terminal; `disks` becomes TESSIVAR_DISKS
// (empty when null). Unprivileged, a program started by root runs as nobody.
inline CliResult
RunCli(const TempDirectory& temp, const std::vector<std::string>& args,
	const char* disks = nullptr, bool unprivileged = false)
{
	Subprocess::Options options = CliRunOptions(temp, args, disks);
	if (unprivileged) {
		options.beforeExec = [] {
			return geteuid() != 0 || ScopedUnprivileged::BecomeNobody();
		};
	}
	return CliResultOf(Subprocess::Run(options));
}


// On a terminal, answering the questions with `answer`; the terminal's
// output, question and all, lands in `out`.
inline CliResult
RunCliOnTerminal(const TempDirectory& temp, const std::vector<std::string>& args,
	const std::string& answer)
{
	Subprocess::Options options = CliRunOptions(temp, args, nullptr);
	options.terminal = true;
	options.inputText = answer;
	return CliResultOf(Subprocess::Run(options));
}

#endif
