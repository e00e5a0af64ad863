// Files the user names for a backup or a restore that are not what they
// seem: a link someone else planted, a FIFO, a folder or a device, and a
// backup made under a careless umask.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace {

const std::vector<uint8_t> kEarlierBackup = TestPattern(2048, 0x3c);
const uid_t kOtherUser = 65534;

// The umask for the guard's lifetime.
class ScopedUmask {
public:
	explicit ScopedUmask(mode_t mask) : fOld(umask(mask)) {}
	~ScopedUmask() { umask(fOld); }

private:
	mode_t fOld;
};


mode_t
ModeOf(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

}	// namespace


TEST_F(InstallerTest, BackupIsTheOwnersAloneWhateverTheUmask)
{
	std::string fresh = fTemp.Join("fresh");
	std::string replaced = fTemp.Join("replaced");
	ASSERT_TRUE(WriteWholeFile(replaced, kEarlierBackup));
	ASSERT_EQ(chmod(replaced.c_str(), 0666), 0);

	for (mode_t mask : {0000, 0022, 0277}) {
		SCOPED_TRACE(mask);
		ScopedUmask umask(mask);
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
		session->TypeFile(fresh);
		session->Next(FileExists(fresh) ? "Replace" : NULL);
		ASSERT_EQ(session->Heading(), "Old Master Boot Record Saved");
		EXPECT_EQ(ModeOf(fresh), 0600u);

		session->Previous();
		session->TypeFile(replaced);
		session->Next("Replace");
		ASSERT_EQ(session->Heading(), "Old Master Boot Record Saved");
		EXPECT_EQ(ModeOf(replaced), 0600u);
		EXPECT_EQ(ReadWholeFile(replaced), OriginalBootArea());
	}
}


// As root, a link that another user put into a shared directory would let
// that user choose which file root replaces.
TEST_F(InstallerTest, BackupLinksAreFollowedOnlyWhenTheyAreTrusted)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "only root can give a link to another user";
	ASSERT_EQ(mkdir(fTemp.Join("shared").c_str(), 01777), 0);
	std::string victim = fTemp.Join("victim");
	std::string link = fTemp.Join("shared/MBR");
	std::string hop = fTemp.Join("shared/hop");

	struct Case {
		const char*	what;
		// Owners of the link typed into the field and of a second link that
		// it leads through; -1: no second link.
		uid_t		owner;
		int			hopOwner;
		bool		refused;
	} cases[] = {
		{"own link", 0, -1, false},
		{"another user's link", kOtherUser, -1, true},
		{"own link through another user's", 0, (int)kOtherUser, true},
		{"own link through an own one", 0, 0, false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(WriteWholeFile(victim, kEarlierBackup));
		unlink(link.c_str());
		unlink(hop.c_str());
		if (c.hopOwner >= 0) {
			ASSERT_EQ(symlink(victim.c_str(), hop.c_str()), 0);
			ASSERT_EQ(lchown(hop.c_str(), (uid_t)c.hopOwner, (gid_t)c.hopOwner), 0);
			ASSERT_EQ(symlink("hop", link.c_str()), 0);
		} else
			ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
		ASSERT_EQ(lchown(link.c_str(), c.owner, c.owner), 0);

		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
		session->TypeFile(link);
		session->Next(c.refused ? "OK" : "Replace");
		if (c.refused) {
			EXPECT_EQ(session->AlertText(), "The file " + link + " is a link that belongs to"
				" another user, who could make it lead to any file. Tessivar does not save"
				" the backup through it.\nPlease choose another file.");
			EXPECT_EQ(session->PageName(), "saveMBR");
			EXPECT_EQ(ReadWholeFile(victim), kEarlierBackup);
		} else {
			// The question names the file that is really replaced.
			EXPECT_EQ(session->AlertText(), "The file " + link + " is a link to " + victim
				+ ", which already exists. It may hold an earlier backup of the Master Boot"
				" Record. Do you want to replace " + victim + "?");
			EXPECT_EQ(session->Heading(), "Old Master Boot Record Saved");
			EXPECT_EQ(ReadWholeFile(victim), OriginalBootArea());
		}
		struct stat st;
		ASSERT_EQ(lstat(link.c_str(), &st), 0);
		EXPECT_TRUE(S_ISLNK(st.st_mode));
	}
}


TEST_F(InstallerTest, RestoreRefusesWhatIsNoFileAtOnce)
{
	std::string fifo = fTemp.Join("fifo");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	std::string folder = fTemp.Join("folder");
	ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
	std::string linkToFifo = fTemp.Join("link-to-fifo");
	ASSERT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);

	struct Case {
		std::string	path;
		const char*	kind;
	} cases[] = {
		{fifo, "a named pipe"},
		{linkToFifo, "a named pipe"},
		{folder, "a folder"},
		// Only looked at, never opened.
		{"/dev/null", "a device"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		std::unique_ptr<WizardSession> session = Start();
		session->ChooseUninstall();
		session->Next();
		ASSERT_EQ(session->PageName(), "restoreMBR");
		session->TypeFile(c.path);
		// A FIFO that were opened would keep the test waiting here until
		// its alarm ends it.
		session->Next("OK");
		EXPECT_EQ(session->AlertText(), "The file " + c.path + " is " + c.kind
			+ ", not a backup of the Master Boot Record.\nPlease choose the file that was"
			" saved when Tessivar was installed.");
		EXPECT_EQ(session->AlertButtons(), std::vector<std::string>{"OK"});
		EXPECT_EQ(session->PageName(), "restoreMBR");
		EXPECT_EQ(fDisk.Contents(), fOriginal);
	}
}
