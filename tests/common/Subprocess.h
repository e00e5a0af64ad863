#ifndef TESSIVAR_TESTS_SUBPROCESS_H
#define TESSIVAR_TESTS_SUBPROCESS_H

// A program, or a piece of the test itself, run in a process of its own:
// the one way the tests fork, redirect and wait. Run() does it all at once;
// Start() leaves the process running for a test that talks to it, reads its
// output as it comes, or ends it.
//
//   Subprocess::Options options;
//   options.argv = {"/usr/bin/tool", "-x"};
//   SubprocessResult result = Subprocess::Run(options);
//   EXPECT_TRUE(result.Succeeded()) << result.Describe();

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// How a process ended, and what it wrote where the test kept it.
struct SubprocessResult {
	// False when not even the fork succeeded; a program that could not be
	// executed shows as exit status 127.
	bool		started = false;
	// The status it passed to exit; -1 when a signal ended it or it has not
	// ended.
	int			exitStatus = -1;
	// The signal that ended it; 0 when it exited.
	int			signal = 0;
	std::string	output;
	std::string	error;

	bool		Succeeded() const { return exitStatus == 0; }
	// "exit status 3", "signal 9 (Killed)", "not started", "still running":
	// for a test's failure message.
	std::string	Describe() const;
};


class Subprocess {
public:
	// Where one standard stream of the child goes.
	enum Stream {
		kNull,			// /dev/null
		kInherit,		// the test's own
		kCapture,		// input: the text given; output and error: kept
		kFile,			// output and error: the file at the given path
		kWithOutput,	// error: wherever output goes
		kOpenPipe		// input: a pipe the test writes and closes later
	};

	typedef std::vector<std::pair<std::string, std::string>> Environment;

	struct Options {
		// argv[0] is the program's path; no search is made.
		std::vector<std::string> argv;
		// Runs in the child in place of a program; what it returns is the
		// exit status.
		std::function<int()> function;

		// Set on top of the test's own environment, or, with
		// clearEnvironment, the whole of it.
		Environment	environment;
		bool		clearEnvironment = false;

		Stream		input = kNull;
		std::string	inputText;
		Stream		output = kCapture;
		std::string	outputPath;
		Stream		error = kCapture;
		std::string	errorPath;
		// The three streams on a new pseudo-terminal instead, as a program
		// started from a shell has them: inputText is typed into it and
		// everything the terminal shows is kept as output.
		bool		terminal = false;

		// Runs in the child after the streams are in place, just before
		// the program or the function; false ends the child with 126.
		std::function<bool()> beforeExec;
	};

							Subprocess();
							~Subprocess();
							Subprocess(const Subprocess&) = delete;
			Subprocess&		operator=(const Subprocess&) = delete;

	// Starts, feeds the input, keeps the output and waits for the end.
	static	SubprocessResult Run(const Options& options);

			bool			Start(const Options& options);

	// Takes in what the kept streams have for up to `timeoutMs` (0: only
	// what is there already, -1: no limit). False when nothing came in the
	// time or every kept stream has ended.
			bool			Poll(int timeoutMs);
	// The output so far, and whether all of it has come.
			const std::string& Output() const { return fResult.output; }
			const std::string& ErrorOutput() const { return fResult.error; }
			bool			OutputEnded() const { return fOutput < 0; }

	// With kOpenPipe input: writes to the child's standard input, or closes
	// it, which is the end of its input.
			bool			WriteInput(const std::string& text);
			void			CloseInput();

			bool			IsRunning();
			pid_t			Pid() const { return fPid; }
	// Waits for the end for up to `timeoutMs` (-1: no limit), keeping the
	// output meanwhile so that a talkative child never blocks on a full
	// pipe. False when the time ran out first.
			bool			Wait(int timeoutMs = -1);
	// SIGTERM, and SIGKILL when it has not ended after `graceMs`.
			void			Terminate(int graceMs = 5000);
			void			Kill();

			const SubprocessResult& Result() const { return fResult; }

private:
			bool			_Reap(bool block);
			void			_CloseAll();

			pid_t			fPid;
			int				fInput;
			int				fOutput;
			int				fError;
			SubprocessResult fResult;
};

#endif
