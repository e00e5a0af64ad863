// The helper every test starts its children with: how a child ended and what
// it wrote, told the same way for a program and for a piece of the test.

#include "Subprocess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

namespace {

Subprocess::Options
Shell(const char* script)
{
	Subprocess::Options options;
	options.argv = {"/bin/sh", "-c", script};
	return options;
}

}	// namespace


TEST(SubprocessTest, TellsHowAChildEndedAndWhatItWrote)
{
	Subprocess::Options merged = Shell("echo out; echo err >&2");
	merged.error = Subprocess::kWithOutput;
	Subprocess::Options fed = Shell("cat; exit 4");
	fed.input = Subprocess::kCapture;
	fed.inputText = "typed\n";
	Subprocess::Options cleared = Shell("echo \"$HOME:$ONLY\"");
	cleared.clearEnvironment = true;
	cleared.environment = {{"ONLY", "this"}};
	Subprocess::Options function;
	function.function = [] {
		printf("from the test's own code\n");
		return 7;
	};
	Subprocess::Options missing;
	missing.argv = {"/nonexistent/program"};
	Subprocess::Options refused = Shell("echo never");
	refused.beforeExec = [] { return false; };

	const struct {
		const char* what;
		Subprocess::Options options;
		int exitStatus;
		int signal;
		std::string output;
		std::string error;
		std::string described;
	} kCases[] = {
		{"apart", Shell("echo out; echo err >&2; exit 3"), 3, 0, "out\n", "err\n",
			"exit status 3"},
		{"merged", merged, 0, 0, "out\nerr\n", "", "exit status 0"},
		{"input", fed, 4, 0, "typed\n", "", "exit status 4"},
		{"environment", cleared, 0, 0, ":this\n", "", "exit status 0"},
		{"killed", Shell("echo before; kill -TERM $$"), -1, SIGTERM, "before\n", "",
			"signal 15 (Terminated)"},
		{"no program", missing, 127, 0, "", "", "exit status 127"},
		{"function", function, 7, 0, "from the test's own code\n", "", "exit status 7"},
		{"hook says no", refused, 126, 0, "", "", "exit status 126"},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		SubprocessResult result = Subprocess::Run(c.options);
		EXPECT_TRUE(result.started);
		EXPECT_EQ(result.exitStatus, c.exitStatus);
		EXPECT_EQ(result.signal, c.signal);
		EXPECT_EQ(result.output, c.output);
		EXPECT_EQ(result.error, c.error);
		EXPECT_EQ(result.Describe(), c.described);
	}
}


// A child that runs the test's code never execs, so it inherits the test's
// end of every other child's input: unless it closes them, closing one
// child's input would not end that child while the other lives.
TEST(SubprocessTest, AChildsInputEndsWhileAnotherChildLives)
{
	Subprocess::Options options;
	options.input = Subprocess::kOpenPipe;
	options.function = [] {
		char byte;
		while (read(STDIN_FILENO, &byte, 1) > 0) {
		}
		return 0;
	};
	Subprocess first;
	Subprocess second;
	ASSERT_TRUE(first.Start(options));
	ASSERT_TRUE(second.Start(options));

	first.CloseInput();
	EXPECT_TRUE(first.Wait(5000));
	EXPECT_EQ(first.Result().exitStatus, 0);
	EXPECT_TRUE(second.IsRunning());
	second.CloseInput();
	EXPECT_TRUE(second.Wait(5000));
}


TEST(SubprocessTest, AWaitRunsOutAndTheChildIsEndedOnRequest)
{
	Subprocess process;
	ASSERT_TRUE(process.Start(Shell("exec sleep 30")));
	EXPECT_FALSE(process.Wait(50));
	EXPECT_EQ(process.Result().Describe(), "still running");
	process.Terminate(1000);
	EXPECT_EQ(process.Result().signal, SIGTERM);
	EXPECT_FALSE(process.IsRunning());
}
