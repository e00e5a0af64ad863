/*
 * Checks where find_directory() places the user's settings and when it creates that place. The
 * answer depends on HOME and XDG_CONFIG_HOME, so each case sets these through scoped variables
 * that are put back at the end of the scope. Lookup and creation are tested apart: without the
 * third argument nothing is made on disk.
 */
#include <FindDirectory.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "DiskImage.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"

namespace {

// A missing path and a plain file both give false; a link to a directory gives true, as stat()
// follows it.
bool
IsDirectory(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// HOME and XDG_CONFIG_HOME point into a fresh directory, never at the
// user's own configuration.
class FindDirectoryTest : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(fTemp.IsValid()); }

	TempDirectory fTemp;
	// Both variables start out unset, so a test names just the ones it needs.
	ScopedEnvironment fHome{"HOME", nullptr};
	ScopedEnvironment fConfig{"XDG_CONFIG_HOME", nullptr};
};

}	// namespace


TEST_F(FindDirectoryTest, SettingsFollowTheXdgRules)
{
	const std::string home = fTemp.Join("home");
	const std::string config = fTemp.Join("config");
	const struct {
		const char* what;
		const char* home;
		const char* config;
		std::string expected;
	} kCases[] = {
		{"XDG_CONFIG_HOME wins", home.c_str(), config.c_str(), config},
		{"HOME when XDG_CONFIG_HOME is unset", home.c_str(), NULL,
			home + "/.config"},
		{"HOME when XDG_CONFIG_HOME is empty", home.c_str(), "",
			home + "/.config"},
		{"a relative XDG_CONFIG_HOME is ignored", home.c_str(), "relative",
			home + "/.config"},
		{"no HOME needed with XDG_CONFIG_HOME", NULL, config.c_str(), config},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.what);
		ScopedEnvironment homeVariable("HOME", c.home);
		ScopedEnvironment configVariable("XDG_CONFIG_HOME", c.config);
		BPath path;
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
		EXPECT_EQ(std::string(path.Path()), c.expected);
		EXPECT_FALSE(IsDirectory(c.expected))
			<< "nothing is made without being asked";
	}
}


TEST_F(FindDirectoryTest, NoHomeMeansNoSettingsDirectory)
{
	// The cast gives the list one element type; a bare NULL would not match the strings beside it.
	for (const char* home : {(const char*)NULL, "", "relative/home"}) {
		SCOPED_TRACE(home ? home : "(unset)");
		ScopedEnvironment homeVariable("HOME", home);
		BPath path("/untouched");
		EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true),
			B_ENTRY_NOT_FOUND);
		// A failure must not write to the caller's path.
		EXPECT_STREQ(path.Path(), "/untouched");
	}
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, NULL), B_BAD_VALUE);
}


TEST_F(FindDirectoryTest, CreatingMakesEveryMissingLevel)
{
	// "a", "a/b" and "a/b/config" are all missing, so one call has to make three levels.
	std::string config = fTemp.Join("a/b/config");
	ScopedEnvironment configVariable("XDG_CONFIG_HOME", config);
	BPath path;
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
	EXPECT_EQ(std::string(path.Path()), config);
	EXPECT_TRUE(IsDirectory(config));

	// Asking again finds it there.
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
}


TEST_F(FindDirectoryTest, CreatingFailsWhereAFileIsInTheWay)
{
	DiskImage blocker(fTemp.Join("home"));
	ASSERT_TRUE(blocker.Create(0));
	// The settings would be ".config" below HOME, but HOME is a plain file here, so no directory
	// can be made in it.
	ScopedEnvironment homeVariable("HOME", blocker.Path());
	BPath path;
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true),
		B_NOT_A_DIRECTORY);
	EXPECT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, false), B_OK)
		<< "only making it needs the path to be free";
}
