#ifndef TESSIVAR_TESTS_RUN_TOOL_H
#define TESSIVAR_TESTS_RUN_TOOL_H

// Runs the system's own tools (sfdisk, mkfs, losetup...) for tests. A
// failure carries the tool's command line and output, so a test writes
// ASSERT_TRUE(RunTool({...})).

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Finds a system tool in the places where Debian keeps them; the sbin
// directories are often missing from a test's PATH. Empty when not found.
std::string FindTool(const char* name);

// Runs a tool with the given arguments (argv[0] is looked up with FindTool
// unless it is a path), feeding it `input` on standard input. Succeeds when
// the tool exits with 0. `output`, when given, receives standard output and
// error.
testing::AssertionResult RunTool(const std::vector<std::string>& argv,
	const std::string& input = "", std::string* output = nullptr);

#endif
