// The bash completion of tessivar-cli, run by bash itself as bash-completion
// would run it: it offers the commands and options that the help names, and
// the partition numbers of the disk on the line.

#include "CliRun.h"

#include <DiskImage.h>
#include <RunTool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const kCompletion = TESSIVAR_SOURCE_DIR "/cli/tessivar-cli.bash-completion";

// What the completion offers for a command line whose last word is being
// typed, sorted.
std::set<std::string>
Complete(const TempDirectory& temp, const std::vector<std::string>& words)
{
	std::string script = "source '" + std::string(kCompletion) + "'\nCOMP_WORDS=(";
	for (const std::string& word : words)
		script += "'" + word + "' ";
	script += ")\nCOMP_CWORD=" + std::to_string(words.size() - 1)
		+ "\n_tessivar_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
	Subprocess::Options options;
	options.argv = {"/bin/bash", "--noprofile", "--norc", "-c", script};
	options.environment = {{"HOME", temp.Path()}, {"TESSIVAR_DISKS", ""},
		{"PATH", std::string(TESSIVAR_BINARY_DIR "/cli:") + getenv("PATH")}};
	SubprocessResult run = Subprocess::Run(options);
	EXPECT_TRUE(run.Succeeded()) << run.Describe() << "\n" << run.error;
	const std::string& bytes = run.output;
	std::istringstream lines(std::string(bytes.begin(), bytes.end()));
	std::set<std::string> offered;
	for (std::string line; std::getline(lines, line);) {
		if (!line.empty())
			offered.insert(line);
	}
	return offered;
}


// The words of the help: the commands of its "Commands:" block, and the
// options it names in the lines of a command, or everywhere for `all`.
std::set<std::string>
HelpWords(const std::string& help, const std::string& block)
{
	std::set<std::string> words;
	std::istringstream lines(help);
	bool inCommands = false;
	for (std::string line; std::getline(lines, line);) {
		if (block == "commands") {
			if (line == "Commands:")
				inCommands = true;
			else if (line.empty())
				inCommands = false;
			else if (inCommands && line.rfind("  ", 0) == 0 && line[2] != ' ')
				words.insert(line.substr(2, line.find(' ', 2) - 2));
			continue;
		}
		static const std::regex kOption("--[a-z][a-z-]*");
		for (std::sregex_iterator it(line.begin(), line.end(), kOption), end; it != end; ++it)
			words.insert(it->str());
	}
	return words;
}

}	// namespace


TEST(CompletionTest, OffersWhatTheHelpNames)
{
	TempDirectory temp;
	ASSERT_TRUE(temp.IsValid());
	std::string help = RunCli(temp, {"--help"}).out;
	ASSERT_FALSE(help.empty());

	std::set<std::string> commands = HelpWords(help, "commands");
	EXPECT_EQ(commands, (std::set<std::string>{"list", "preview", "install", "backup",
		"uninstall", "try"}));
	EXPECT_EQ(Complete(temp, {"tessivar-cli", ""}), commands);
	EXPECT_EQ(Complete(temp, {"tessivar-cli", "--disk", "x.img", "un"}),
		(std::set<std::string>{"uninstall"}));

	// Every option of every command is one that the help names, and all
	// that it names are offered somewhere.
	std::set<std::string> offered;
	for (const std::string& command : commands) {
		SCOPED_TRACE(command);
		std::set<std::string> options = Complete(temp, {"tessivar-cli", command, "--"});
		EXPECT_TRUE(options.count("--disk") == 1 && options.count("--help") == 1);
		offered.insert(options.begin(), options.end());
		// Each offered option is taken by the command: none is refused as
		// belonging elsewhere.
		for (const std::string& option : options) {
			CliResult result = RunCli(temp, {command, option});
			EXPECT_EQ(result.err.find("belongs to"), std::string::npos) << option << ": "
				<< result.err;
		}
	}
	EXPECT_EQ(offered, HelpWords(help, "options"));

	EXPECT_EQ(Complete(temp, {"tessivar-cli", "preview", "--timeout", ""}),
		(std::set<std::string>{"-1", "5", "10", "15"}));
	EXPECT_EQ(Complete(temp, {"tessivar-cli", "preview", "--color=a"}),
		(std::set<std::string>{"--color=auto", "--color=always"}));
}


// Partition numbers come from `list` on the disk of the line, as Linux
// numbers them.
TEST(CompletionTest, OffersThePartitionsOfTheDisk)
{
	TempDirectory temp;
	ASSERT_TRUE(temp.IsValid());
	DiskImage disk(temp.Join("disk.img"));
	ASSERT_TRUE(disk.Create(16 * DiskImage::kMiB));
	ASSERT_TRUE(disk.Partition("label: dos\nstart=2048, size=4096, type=83\n"
		"start=8192, size=16384, type=5\nstart=10240, size=2048, type=83\n"
		"start=14336, size=2048, type=83\n"));
	EXPECT_EQ(Complete(temp, {"tessivar-cli", "--disk", disk.Path(), "install", "--entry", ""}),
		(std::set<std::string>{"1", "5", "6"}));
	EXPECT_EQ(Complete(temp, {"tessivar-cli", "preview", "--disk=" + disk.Path(), "--default",
		"6"}), (std::set<std::string>{"6"}));
}
