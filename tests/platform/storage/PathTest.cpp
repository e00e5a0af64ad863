/*
 * Checks BPath as a holder of absolute names: joining and tidying them, finding the leaf and the
 * parent, and reporting bad input. Most of this is work on text, and the names need not exist.
 * Normalising is the exception, since it resolves the directory on disk and so needs it to be
 * there. A failed SetTo() and a failed Append() differ: the first leaves the path unset, the
 * second keeps the old one.
 */
#include <Path.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <unistd.h>

#include <string>

#include "TempDirectory.h"

namespace {

// One row holds the two inputs, then the path and leaf expected of them. A NULL leaf means that
// there is no second part; an empty one adds nothing either.
struct PathCase {
	const char* dir;
	const char* leaf;
	const char* path;
	const char* leafName;
};

// Names only: none of these has to exist, as nothing is normalised.
const PathCase kPathCases[] = {
	{"/home/user/.config", NULL, "/home/user/.config", ".config"},
	{"/home/user/.config/", NULL, "/home/user/.config", ".config"},
	{"/home//user///x", NULL, "/home/user/x", "x"},
	{"/a/./b/../c", NULL, "/a/c", "c"},
	{"/..", NULL, "/", ""},
	{"/", NULL, "/", ""},
	{"/no/such/dir", "file", "/no/such/dir/file", "file"},
	{"/no/such/dir", "tesvar/MBR", "/no/such/dir/tesvar/MBR", "MBR"},
	{"/no/such/dir", "", "/no/such/dir", "dir"},
	{"/x", "a:1", "/x/a:1", "a:1"},
	// Names made of dots that are no "." or "..", beside ones that are.
	{"/a/..b/...c/d..", NULL, "/a/..b/...c/d..", "d.."},
	{"/a/...", NULL, "/a/...", "..."},
	{"/a/b/..", NULL, "/a", "a"},
	{"/a/b/.", NULL, "/a/b", "b"},
	{"/.x/./y", NULL, "/.x/y", "y"},
};

}	// namespace


TEST(PathTest, NamesAreJoinedAndTidiedWithoutTheFileSystem)
{
	for (const PathCase& c : kPathCases) {
		SCOPED_TRACE(std::string(c.dir) + " + " + (c.leaf ? c.leaf : "(none)"));
		BPath path(c.dir, c.leaf);
		ASSERT_EQ(path.InitCheck(), B_OK);
		EXPECT_STREQ(path.Path(), c.path);
		EXPECT_STREQ(path.Leaf(), c.leafName);
	}
}


TEST(PathTest, RelativeNamesStartAtTheWorkingDirectory)
{
	char cwd[PATH_MAX];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	BPath path("some/file");
	ASSERT_EQ(path.InitCheck(), B_OK);
	// A working directory of "/" already ends in the slash that is added here, so it is left out
	// to avoid "//some/file".
	EXPECT_EQ(std::string(path.Path()),
		(std::string(cwd) == "/" ? "" : std::string(cwd)) + "/some/file");
}


TEST(PathTest, BadNamesLeaveThePathUnset)
{
	// The name alone is as long as the limit, and the "/" before it takes the whole path beyond
	// that.
	const std::string tooLong(B_PATH_NAME_LENGTH, 'x');
	const struct {
		const char* dir;
		const char* leaf;
		status_t status;
	} kCases[] = {
		{NULL, NULL, B_BAD_VALUE},
		{"", NULL, B_BAD_VALUE},
		{"/tmp", "/absolute", B_BAD_VALUE},
		{"/", tooLong.c_str(), B_NAME_TOO_LONG},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.dir ? c.dir : "(null)");
		// Starting from a valid path shows that a failed SetTo() drops the old value as well.
		BPath path("/earlier");
		EXPECT_EQ(path.SetTo(c.dir, c.leaf), c.status);
		EXPECT_EQ(path.InitCheck(), c.status);
		EXPECT_EQ(path.Path(), nullptr);
		EXPECT_EQ(path.Leaf(), nullptr);
	}
}


TEST(PathTest, AppendJoinsWithoutNormalising)
{
	// The settings directory need not hold "tesvar" yet.
	TempDirectory temp;
	ASSERT_TRUE(temp.IsValid());
	BPath path(temp.CPath());
	ASSERT_EQ(path.Append("tesvar/MBR"), B_OK);
	EXPECT_EQ(std::string(path.Path()), temp.Path() + "/tesvar/MBR");
	EXPECT_STREQ(path.Leaf(), "MBR");

	// Normalising needs the directory to exist; without it, it may not.
	BPath normalised(temp.CPath());
	EXPECT_EQ(normalised.Append("tesvar/MBR", true), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(std::string(normalised.Path()), temp.Path())
		<< "a failed append keeps the path";
}


TEST(PathTest, AppendRefusesWhatCannotBeJoined)
{
	BPath path("/base");
	EXPECT_EQ(path.Append("/absolute"), B_BAD_VALUE);
	EXPECT_EQ(path.Append(NULL), B_BAD_VALUE);
	EXPECT_STREQ(path.Path(), "/base");
	// Appending an empty name succeeds and changes nothing, unlike the absolute name and the NULL
	// above.
	EXPECT_EQ(path.Append(""), B_OK);
	EXPECT_STREQ(path.Path(), "/base");

	BPath unset;
	EXPECT_EQ(unset.Append("x"), B_NO_INIT);
	EXPECT_EQ(unset.Path(), nullptr);
}


TEST(PathTest, ParentsClimbToTheRootAndStop)
{
	// "/a/b/" is tidied to "/a/b" when the path is made, so its parent is "/a" and not "/a/b".
	const struct {
		const char* path;
		const char* parent;
	} kCases[] = {
		{"/a/b/c", "/a/b"},
		{"/a/b/", "/a"},
		{"/a", "/"},
		{"/no/such/tesvar/MBR", "/no/such/tesvar"},
	};
	for (const auto& c : kCases) {
		SCOPED_TRACE(c.path);
		BPath parent;
		EXPECT_EQ(BPath(c.path).GetParent(&parent), B_OK);
		EXPECT_STREQ(parent.Path(), c.parent);
	}

	BPath root("/");
	BPath parent("/untouched");
	EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(BPath().GetParent(&parent), B_NO_INIT);
	// The root has no parent either way, but a NULL argument is what gets reported.
	EXPECT_EQ(root.GetParent(NULL), B_BAD_VALUE);
}


TEST(PathTest, NormalisingResolvesTheDirectoryButNotTheLeaf)
{
	TempDirectory temp;
	ASSERT_TRUE(temp.IsValid());
	std::string real = temp.Join("real");
	std::string link = temp.Join("link");
	ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
	ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);

	// The third argument asks for normalising: "link" becomes "real", while the leaf "missing"
	// need not exist.
	BPath path(link.c_str(), "missing", true);
	ASSERT_EQ(path.InitCheck(), B_OK);
	char resolved[PATH_MAX];
	// The expected text is resolved as well, as the temporary directory may itself lie behind a
	// link.
	ASSERT_NE(realpath(real.c_str(), resolved), nullptr);
	EXPECT_EQ(std::string(path.Path()), std::string(resolved) + "/missing");

	BPath plain(link.c_str(), "missing");
	EXPECT_EQ(std::string(plain.Path()), link + "/missing");
}


TEST(PathTest, CopiesAndComparisons)
{
	BPath a("/x/y");
	BPath b(a);
	EXPECT_TRUE(a == b);
	EXPECT_TRUE(a == "/x/y");
	b = "/x/z";
	EXPECT_TRUE(a != b);
	EXPECT_STREQ(a.Path(), "/x/y");
	// Assigning NULL just unsets the path and gives B_NO_INIT, whereas SetTo() with NULL is an
	// error, B_BAD_VALUE.
	b = (const char*)NULL;
	EXPECT_EQ(b.InitCheck(), B_NO_INIT);
	EXPECT_TRUE(b == BPath());
	EXPECT_TRUE(b != "/x/y");
}
