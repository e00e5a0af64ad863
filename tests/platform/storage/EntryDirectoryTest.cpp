/*
 * Checks how a path on disk becomes an entry or a ref, and how entries and directories then answer
 * for it. Each test gets a fresh small tree from the fixture, passes paths to get_ref_for_path(),
 * BEntry or BDirectory, and compares what comes back with text built from the tree's root. A ref
 * is a resolved directory plus a leaf that is taken as it stands, so a missing leaf is fine while
 * a missing directory is an error. Tests that rename, remove or create rely on that fresh tree and
 * do not clean up themselves.
 */
#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "DiskImage.h"
#include "TempDirectory.h"

namespace {

// A directory tree with a file, a subdirectory and a link to the latter.
class EntryTest : public testing::Test {
protected:
	// A failed ASSERT here keeps the test body from running, so the tests may take the whole tree
	// for granted.
	void SetUp() override
	{
		ASSERT_TRUE(fTemp.IsValid());
		char resolved[PATH_MAX];
		// Refs hold resolved directories. If the temporary directory were itself reached through a
		// link, comparing them with the unresolved path would fail, so the root is resolved first.
		ASSERT_NE(realpath(fTemp.CPath(), resolved), nullptr);
		fRoot = resolved;
		ASSERT_EQ(mkdir((fRoot + "/dir").c_str(), 0755), 0);
		// The three bytes matter: RenameAndRemove tells this file from a one-byte one by its size.
		ASSERT_TRUE(DiskImage(fRoot + "/file").Create(3));
		ASSERT_EQ(symlink((fRoot + "/dir").c_str(), (fRoot + "/link").c_str()),
			0);
	}

	TempDirectory fTemp;
	std::string fRoot;
};

}	// namespace


TEST_F(EntryTest, RefsNameTheDirectoryAndTheLeaf)
{
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path((fRoot + "/file").c_str(), &ref), B_OK);
	EXPECT_EQ(ref.directory, fRoot);
	EXPECT_EQ(ref.name, "file");

	// The leaf need not exist, its directory must.
	ASSERT_EQ(get_ref_for_path((fRoot + "/dir/new").c_str(), &ref), B_OK);
	EXPECT_EQ(ref, entry_ref((fRoot + "/dir").c_str(), "new"));
	// The two failures differ: "none" does not exist at all, whereas "file" below exists but
	// cannot hold a leaf.
	EXPECT_EQ(get_ref_for_path((fRoot + "/none/new").c_str(), &ref),
		B_ENTRY_NOT_FOUND);
	EXPECT_EQ(get_ref_for_path((fRoot + "/file/new").c_str(), &ref),
		B_NOT_A_DIRECTORY);
	EXPECT_EQ(get_ref_for_path("", &ref), B_BAD_VALUE);
	EXPECT_EQ(get_ref_for_path("/x", NULL), B_BAD_VALUE);

	// A link in the directory part is resolved, the leaf itself is not.
	ASSERT_EQ(get_ref_for_path((fRoot + "/link").c_str(), &ref), B_OK);
	EXPECT_EQ(ref.name, "link");
	// The same link now stands in the directory part, so the ref names "dir", the link's target,
	// although "x" does not exist.
	ASSERT_EQ(get_ref_for_path((fRoot + "/link/x").c_str(), &ref), B_OK);
	EXPECT_EQ(ref.directory, fRoot + "/dir");
}


TEST_F(EntryTest, EntriesGiveBackTheirPathRefAndParent)
{
	// Only the directory has to be there for InitCheck() to succeed; whether the leaf exists is a
	// separate question for Exists().
	BEntry entry((fRoot + "/dir/missing").c_str());
	ASSERT_EQ(entry.InitCheck(), B_OK);
	EXPECT_FALSE(entry.Exists());

	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/dir/missing");

	entry_ref ref;
	ASSERT_EQ(entry.GetRef(&ref), B_OK);
	// The round trip through a ref must give an equal entry, even for a file that does not exist.
	BEntry again(&ref);
	EXPECT_TRUE(again == entry);

	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	EXPECT_TRUE(parent.Exists());
	EXPECT_TRUE(parent.IsDirectory());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(parent.GetName(name), B_OK);
	EXPECT_STREQ(name, "dir");

	BEntry root("/");
	EXPECT_TRUE(root.IsDirectory());
	// The root is its own end: it has no parent, and that is reported as a status and not as "/"
	// again.
	EXPECT_EQ(root.GetParent(&parent), B_ENTRY_NOT_FOUND);
}


TEST_F(EntryTest, LinksAreFollowedOnlyWhenAsked)
{
	BEntry link((fRoot + "/link").c_str(), false);
	EXPECT_TRUE(link.IsSymLink());
	BPath path;
	ASSERT_EQ(link.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/link");

	// With the second argument true the leaf is resolved too, so the entry is the directory and
	// its path no longer mentions the link.
	BEntry followed((fRoot + "/link").c_str(), true);
	EXPECT_TRUE(followed.IsDirectory());
	ASSERT_EQ(followed.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/dir");

	// The same through a ref, as a file panel hands one over.
	entry_ref ref(fRoot.c_str(), "link");
	BEntry fromRef(&ref, false);
	ASSERT_EQ(fromRef.GetPath(&path), B_OK);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/link");
	BPath refPath(&ref);
	EXPECT_EQ(std::string(refPath.Path()), fRoot + "/link");
}


// An entry is the file that open() reaches through the same path: ".."
// behind a link leaves the link's target, not the directory of the link. A
// backup path typed that way must neither replace nor report as existing a
// file of the same name elsewhere.
TEST_F(EntryTest, ParentStepsBehindALinkLeaveItsTarget)
{
	// "deep" points to dir/sub, so "deep/.." is dir and "deep/../file" is dir/file, which does not
	// exist. Dropping "deep/.." as mere text would give the root's own "file", which does exist,
	// and so the wrong answer.
	ASSERT_EQ(mkdir((fRoot + "/dir/sub").c_str(), 0755), 0);
	ASSERT_EQ(symlink((fRoot + "/dir/sub").c_str(), (fRoot + "/deep").c_str()), 0);

	struct Case {
		std::string path;
		entry_ref expected;
	} cases[] = {
		{fRoot + "/deep/../file", entry_ref((fRoot + "/dir").c_str(), "file")},
		{fRoot + "/deep/..", entry_ref(fRoot.c_str(), "dir")},
		{fRoot + "/deep/../", entry_ref(fRoot.c_str(), "dir")},
		{fRoot + "/deep/../sub/new", entry_ref((fRoot + "/dir/sub").c_str(), "new")},
		// Without a link both readings agree.
		{fRoot + "/dir/sub/../file", entry_ref((fRoot + "/dir").c_str(), "file")},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		entry_ref ref;
		ASSERT_EQ(get_ref_for_path(c.path.c_str(), &ref), B_OK);
		// Joined into one string, both halves show up in a failure message.
		EXPECT_EQ(ref.directory + " | " + ref.name,
			c.expected.directory + " | " + c.expected.name);
		// No case ends in a link once its path is resolved, so following the leaf or not must give
		// the same ref.
		for (bool traverse : {false, true}) {
			BEntry entry(c.path.c_str(), traverse);
			ASSERT_EQ(entry.GetRef(&ref), B_OK);
			EXPECT_EQ(ref.directory + " | " + ref.name,
				c.expected.directory + " | " + c.expected.name);
			struct stat st;
			// The system's own stat() is the measure: true for the two cases that end in "dir",
			// false for the three whose leaf is missing.
			EXPECT_EQ(entry.Exists(), stat(c.path.c_str(), &st) == 0);
		}
	}
}


TEST_F(EntryTest, BadEntriesReportWhy)
{
	EXPECT_EQ(BEntry("").InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BEntry((fRoot + "/none/x").c_str()).InitCheck(),
		B_ENTRY_NOT_FOUND);
	// A ref that was never filled in has neither directory nor leaf, and is refused by BEntry and
	// BPath alike.
	entry_ref empty;
	EXPECT_EQ(BEntry(&empty).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BPath(&empty).InitCheck(), B_BAD_VALUE);

	BEntry unset;
	BPath path;
	// An entry that was never set answers B_NO_INIT, which keeps it apart from one that was given
	// a bad name.
	EXPECT_EQ(unset.GetPath(&path), B_NO_INIT);
	EXPECT_FALSE(unset.Exists());
}


TEST_F(EntryTest, RenameAndRemove)
{
	BEntry entry((fRoot + "/file").c_str());
	ASSERT_TRUE(DiskImage(fRoot + "/other").Create(1));
	// Without the second argument an existing target is not replaced, and the entry stays at its
	// old name.
	EXPECT_EQ(entry.Rename("other"), B_FILE_EXISTS);
	EXPECT_TRUE(entry.Exists());
	ASSERT_EQ(entry.Rename("renamed"), B_OK);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	// The entry follows the rename, so the calls below act on "renamed" and not on "file".
	EXPECT_EQ(std::string(path.Path()), fRoot + "/renamed");
	EXPECT_EQ(access((fRoot + "/file").c_str(), F_OK), -1);

	EXPECT_EQ(entry.Rename("other", true), B_OK);
	// Size 3 proves that the renamed file took the place of the one-byte "other", not the reverse.
	EXPECT_EQ(DiskImage(fRoot + "/other").Size(), 3u);
	EXPECT_EQ(entry.Remove(), B_OK);
	EXPECT_FALSE(entry.Exists());
}


TEST_F(EntryTest, CreateDirectoryInsideAnotherOrByAbsolutePath)
{
	BDirectory settings(fRoot.c_str());
	ASSERT_EQ(settings.InitCheck(), B_OK);

	BDirectory made;
	ASSERT_EQ(settings.CreateDirectory("tesvar", &made), B_OK);
	EXPECT_EQ(made.InitCheck(), B_OK);
	EXPECT_TRUE(BEntry((fRoot + "/tesvar").c_str()).IsDirectory());

	// Doing it a second time does no harm, and the answer says so.
	EXPECT_EQ(settings.CreateDirectory("tesvar", NULL), B_FILE_EXISTS);

	// As the installer calls it: on an unset object, with a full path.
	BDirectory unset;
	EXPECT_EQ(unset.CreateDirectory((fRoot + "/abs").c_str(), NULL), B_OK);
	EXPECT_TRUE(BEntry((fRoot + "/abs").c_str()).IsDirectory());
	// A relative name needs a directory to start from, which an unset object lacks.
	EXPECT_EQ(unset.CreateDirectory("relative", NULL), B_NO_INIT);
	// Just the last level is made; the missing "no" above it is an error.
	EXPECT_EQ(unset.CreateDirectory((fRoot + "/no/deeper").c_str(), NULL),
		B_ENTRY_NOT_FOUND);
	EXPECT_EQ(settings.CreateDirectory("", NULL), B_BAD_VALUE);
}


TEST_F(EntryTest, DirectoriesListTheirEntries)
{
	BDirectory directory(fRoot.c_str());
	ASSERT_EQ(directory.InitCheck(), B_OK);
	std::set<std::string> names;
	entry_ref ref;
	// The loop ends at the first status other than B_OK. The names go into a set because the order
	// of a listing is not fixed, and "." and ".." must not be among them.
	while (directory.GetNextRef(&ref) == B_OK) {
		EXPECT_EQ(ref.directory, fRoot);
		names.insert(ref.name);
	}
	EXPECT_EQ(names, (std::set<std::string>{"dir", "file", "link"}));
	EXPECT_EQ(directory.CountEntries(), 3);
	EXPECT_TRUE(directory.Contains("dir", B_DIRECTORY_NODE));
	EXPECT_FALSE(directory.Contains("file", B_DIRECTORY_NODE));
	// The link counts as a link here, although it leads to a directory.
	EXPECT_TRUE(directory.Contains("link", B_SYMLINK_NODE));

	// "x" does not exist, yet its parent can be opened as a directory, and that directory gives
	// back an entry for itself.
	BEntry entry((fRoot + "/dir/x").c_str());
	BDirectory parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	BEntry parentEntry;
	ASSERT_EQ(parent.GetEntry(&parentEntry), B_OK);
	BPath path(&parentEntry);
	EXPECT_EQ(std::string(path.Path()), fRoot + "/dir");

	EXPECT_EQ(BDirectory((fRoot + "/file").c_str()).InitCheck(),
		B_NOT_A_DIRECTORY);
}
