#include <AppFileInfo.h>

#include <gtest/gtest.h>

#include <stdio.h>

#include <string>

#include "ChildProcess.h"

static const char* kProgram = TESSIVAR_BINARY_DIR "/app/tessivar";


// The answers come without a display: no DISPLAY and no Qt platform in the
// environment, so a program that tried to open its window would fail. And
// should it get as far as looking for disks, it finds none of the machine's.
static int
run_program(const std::vector<std::string>& options, std::string* output, std::string* error)
{
	std::vector<std::string> arguments = {kProgram};
	arguments.insert(arguments.end(), options.begin(), options.end());
	ChildProcess program;
	if (!program.Start(arguments, {{"PATH", "/usr/bin:/bin"}, {"HOME", "/nonexistent"},
			{"TESSIVAR_DISKS", ""}}))
		return -1;
	int status = program.Wait(10000);
	*output = program.Output();
	*error = program.ErrorOutput();
	return status;
}


static std::string
resource_version()
{
	BAppFileInfo info(kProgram);
	version_info version;
	if (info.GetVersionInfo(&version, B_APP_VERSION_KIND) != B_OK)
		return "";
	char text[64];
	snprintf(text, sizeof(text), "%u.%u.%u", (unsigned)version.major, (unsigned)version.middle,
		(unsigned)version.minor);
	return text;
}


TEST(CommandLineTest, HelpAndVersionAnswerOnStandardOutput)
{
	std::string output, error;
	for (const char* option : {"--help", "-h"}) {
		SCOPED_TRACE(option);
		ASSERT_EQ(0, run_program({option}, &output, &error)) << error;
		EXPECT_EQ(0u, output.rfind("Usage: tessivar", 0)) << output;
		EXPECT_NE(std::string::npos, output.find("--version"));
		EXPECT_NE(std::string::npos, output.find("TESSIVAR_DISKS"));
		EXPECT_EQ("", error);
	}

	ASSERT_EQ(0, run_program({"--version"}, &output, &error)) << error;
	// The version shown is the one the program carries in its resources.
	std::string version = resource_version();
	ASSERT_FALSE(version.empty());
	EXPECT_EQ("tessivar " + version + "\n", output);
	EXPECT_EQ("", error);
}


TEST(CommandLineTest, WhatIsNotUnderstoodIsOneLineOnStandardErrorAndStatusTwo)
{
	struct Case {
		std::vector<std::string> arguments;
		const char* named;
	} cases[] = {
		{{"--bogus"}, "--bogus"},
		{{"-x"}, "-x"},
		{{"--help=yes"}, "--help=yes"},
		{{"/dev/sda"}, "/dev/sda"},
		{{"-"}, "-"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.named);
		std::string output, error;
		EXPECT_EQ(2, run_program(c.arguments, &output, &error));
		EXPECT_EQ("", output);
		ASSERT_FALSE(error.empty());
		EXPECT_EQ(error.size() - 1, error.find('\n')) << "not one line: " << error;
		EXPECT_NE(std::string::npos, error.find(std::string("'") + c.named + "'")) << error;
	}
}
