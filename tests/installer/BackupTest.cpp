// The backup of the boot area: a failed one must not cost the user an
// earlier backup, and an existing file is only replaced after a question,
// asked once, whether the file panel or the controller asks it.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

namespace {

const std::vector<uint8_t> kEarlierBackup = TestPattern(2048, 0x5a);

}	// namespace


TEST_F(InstallerTest, FailedBackupLeadsToItsPageAndKeepsTheEarlierOne)
{
	ASSERT_EQ(mkdir(fTemp.Join("backups").c_str(), 0755), 0);
	std::string earlier = fTemp.Join("backups/MBR");
	std::string directory = fTemp.Join("backups/a-directory");
	ASSERT_EQ(mkdir(directory.c_str(), 0755), 0);

	struct Case {
		const char*	what;
		std::string	path;
		// The chosen path exists, so the user is asked first.
		bool		asked;
		bool		breakDisk;
		// What the page gives as the cause.
		const char*	reason;
	} cases[] = {
		{"disk without its signature", earlier, true, true,
			"the disk's sector 0 ends without 0x55 0xAA"},
		{"directory that does not exist", fTemp.Join("missing/MBR"), false, false,
			"no such file or folder"},
	};

	for (const Case& failure : cases) {
		SCOPED_TRACE(failure.what);
		ASSERT_TRUE(WriteWholeFile(earlier, kEarlierBackup));
		ASSERT_TRUE(fDisk.Image().Write(0, fOriginal.data(), 2048));

		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
		// Discovery has read the disk; now sector 0 is no MBR any more.
		if (failure.breakDisk) {
			ASSERT_TRUE(fDisk.Image().Write(510, {0x00, 0x00}));
		}
		session->TypeFile(failure.path);
		session->Next(failure.asked ? "Replace" : NULL);

		ASSERT_EQ(session->PageName(), "summary");
		EXPECT_EQ(session->Description(), "Old Master Boot Record Saved Failure\n\n"
			"The old Master Boot Record could not be saved to " + failure.path + ".\n"
			"The reason: " + failure.reason + ".");
		ExpectBoldTitle(*session, "description");
		EXPECT_FALSE(session->PreviousHidden());
		EXPECT_EQ(ReadWholeFile(earlier), kEarlierBackup);
		EXPECT_FALSE(FileExists(fTemp.Join("missing")));
		// No half-written copy is left behind.
		EXPECT_EQ(DirectoryEntries(fTemp.Join("backups")),
			(std::vector<std::string>{"MBR", "a-directory"}));

		// The user may still go on, or back to choose another file.
		session->Next();
		EXPECT_EQ(session->PageName(), "partitions");
		session->Previous();
		session->Previous();
		EXPECT_EQ(session->PageName(), "saveMBR");
		EXPECT_EQ(session->FileField(), failure.path);

		// Once the cause is gone, the same page backs up again.
		ASSERT_TRUE(fDisk.Image().Write(0, fOriginal.data(), 2048));
		std::string retry = fTemp.Join("retry-" + std::to_string(&failure - cases));
		session->TypeFile(retry);
		session->Next();
		EXPECT_EQ(session->Heading(), "Old Master Boot Record Saved");
		EXPECT_EQ(ReadWholeFile(retry), OriginalBootArea());
	}
}


// A backup replaces nothing but a file that may hold a backup: the disk
// itself, by its own name or through a link, a device node, a folder, a link
// that leads round in a circle or the file just restored are named for what
// they are, and the page stays.
TEST_F(InstallerTest, BackupPathThatIsNoFileForABackupIsRefusedBeforeAnythingIsWritten)
{
	std::string link = fTemp.Join("disk-link");
	ASSERT_EQ(symlink(fDisk.Path().c_str(), link.c_str()), 0);
	std::string folder = fTemp.Join("a-folder");
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
	std::string node = fTemp.Join("null-node");
	ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
	std::string circle = fTemp.Join("circle");
	ASSERT_EQ(symlink("circle", circle.c_str()), 0);

	struct Case {
		std::string	path;
		const char*	is;
	} cases[] = {
		{fDisk.Path(), "is the disk itself: a backup there would overwrite the disk."},
		{link, "is the disk itself: a backup there would overwrite the disk."},
		{node, "is a device, not a file for a backup."},
		{folder, "is a folder, not a file for a backup."},
		{circle, "is not a regular file, not a file for a backup."},
	};
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	for (const Case& refused : cases) {
		SCOPED_TRACE(refused.path);
		session->TypeFile(refused.path);
		session->Next("OK");
		EXPECT_EQ(session->AlertText(), "The file " + refused.path + " " + refused.is
			+ "\nPlease choose another file.");
		EXPECT_EQ(session->PageName(), "saveMBR");
		EXPECT_EQ(fDisk.Contents(), fOriginal);
	}
	struct stat st;
	ASSERT_EQ(lstat(node.c_str(), &st), 0);
	EXPECT_TRUE(S_ISCHR(st.st_mode));
	EXPECT_EQ(DirectoryEntries(folder), std::vector<std::string>{});
}


TEST_F(InstallerTest, ExistingBackupIsReplacedOnlyAfterAQuestion)
{
	std::string backup = fTemp.Join("MBR.saved");

	struct Case {
		const char*	what;
		// How the file is named: typed into the field, or chosen in the
		// file panel, which asks itself and gets this answer.
		bool		panel;
		bool		panelAnswer;
		// What the controller asks then (NULL: it asks nothing, "Enter":
		// the default button answers).
		const char*	answer;
		bool		replaced;
	} cases[] = {
		{"typed, Back", false, false, "Back", false},
		{"typed, Enter", false, false, "Enter", false},
		{"typed, Replace", false, false, "Replace", true},
		{"panel said yes", true, true, NULL, true},
		{"panel said no, then Back", true, false, "Back", false},
	};

	for (const Case& replace : cases) {
		SCOPED_TRACE(replace.what);
		ASSERT_TRUE(WriteWholeFile(backup, kEarlierBackup));
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));

		if (replace.panel) {
			ASSERT_TRUE(session->OpenFilePanel());
			bool closed = session->ChooseInFilePanel(backup, replace.panelAnswer);
			EXPECT_EQ(closed, replace.panelAnswer);
			if (!closed) {
				ASSERT_TRUE(session->CancelFilePanel());
			}
			EXPECT_EQ(session->FileField(),
				replace.panelAnswer ? backup : session->DefaultBackupPath());
			if (!replace.panelAnswer)
				session->TypeFile(backup);
		} else
			session->TypeFile(backup);

		if (replace.answer != NULL && strcmp(replace.answer, "Enter") == 0)
			session->NextPressingEnter();
		else
			session->Next(replace.answer);
		if (replace.answer != NULL) {
			EXPECT_NE(session->AlertText().find(backup + " already exists"), std::string::npos)
				<< session->AlertText();
			EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Replace", "Back"}));
		}
		EXPECT_EQ(session->PageName(), replace.replaced ? "summary" : "saveMBR");
		EXPECT_EQ(ReadWholeFile(backup), replace.replaced ? OriginalBootArea() : kEarlierBackup);
	}
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}


// A backup path that is a link keeps the link and replaces the file it
// leads to, where the user keeps their copy.
TEST_F(InstallerTest, BackupThroughALinkReplacesTheFileItLeadsTo)
{
	ASSERT_EQ(mkdir(fTemp.Join("kept").c_str(), 0755), 0);
	std::string file = fTemp.Join("kept/MBR");
	std::string link = fTemp.Join("MBR.link");
	ASSERT_TRUE(WriteWholeFile(file, kEarlierBackup));
	ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);

	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	session->TypeFile(link);
	session->Next("Replace");

	ASSERT_EQ(session->PageName(), "summary");
	struct stat st;
	ASSERT_EQ(lstat(link.c_str(), &st), 0);
	EXPECT_TRUE(S_ISLNK(st.st_mode));
	EXPECT_EQ(ReadWholeFile(file), OriginalBootArea());
	EXPECT_EQ(DirectoryEntries(fTemp.Join("kept")), (std::vector<std::string>{"MBR"}));
}


TEST_F(InstallerTest, ThePanelsAnswerCountsOnlyForTheFileItAskedAbout)
{
	std::string asked = fTemp.Join("asked");
	std::string other = fTemp.Join("other");
	ASSERT_TRUE(WriteWholeFile(asked, kEarlierBackup));
	ASSERT_TRUE(WriteWholeFile(other, kEarlierBackup));

	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	ASSERT_TRUE(session->OpenFilePanel());
	ASSERT_TRUE(session->ChooseInFilePanel(asked, true));
	// The user then types another existing file: that one was not asked for.
	session->TypeFile(other);
	session->Next("Back");
	EXPECT_EQ(session->PageName(), "saveMBR");
	EXPECT_EQ(ReadWholeFile(other), kEarlierBackup);

	// Back to the file the panel asked about: its answer still stands.
	session->TypeFile(asked);
	session->Next();
	ASSERT_EQ(session->PageName(), "summary");
	EXPECT_EQ(ReadWholeFile(asked), OriginalBootArea());

	// Coming back to the page and on again is a new backup, asked for anew.
	session->Previous();
	ASSERT_EQ(session->PageName(), "saveMBR");
	EXPECT_EQ(session->FileField(), asked);
	ASSERT_TRUE(WriteWholeFile(asked, kEarlierBackup));
	session->Next("Back");
	EXPECT_EQ(session->PageName(), "saveMBR");
	EXPECT_EQ(ReadWholeFile(asked), kEarlierBackup);
}


// Going on without a backup is allowed, but the last question before the
// write says first that there is none, and Enter still keeps the disk.
TEST_F(InstallerTest, WriteAfterAFailedBackupSaysFirstThatThereIsNone)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	session->TypeFile(fTemp.Join("missing/MBR"));
	session->Next();
	ASSERT_EQ(session->Heading(), "Old Master Boot Record Saved Failure");
	session->Next();
	session->Next();
	session->Next();
	ASSERT_EQ(session->Heading(), "Summary");

	session->NextPressingEnter();
	// The sample disk holds a pattern in sectors 1 to 3.
	EXPECT_EQ(session->AlertText(), "No backup of the current boot sectors exists: saving it"
		" failed. Sectors 1 to 3 of the disk hold data of an unknown kind, which the boot"
		" menu will overwrite.\n\n" + DiskSentence() + "About to write the boot menu to disk."
		" Are you sure you want to continue?");
	EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Write Boot Menu", "Back"}));
	EXPECT_EQ(session->Heading(), "Summary");
	EXPECT_EQ(fDisk.Contents(), fOriginal);

	// A backup made after all takes the warning away.
	session->Previous();
	session->Previous();
	session->Previous();
	session->Previous();
	ASSERT_EQ(session->PageName(), "saveMBR");
	session->TypeFile(fTemp.Join("MBR"));
	ASSERT_NO_FATAL_FAILURE(BackupPageToSummary(*session));
	session->Next("Back");
	EXPECT_EQ(session->AlertText(), "Sectors 1 to 3 of the disk hold data of an unknown kind,"
		" which the boot menu will overwrite; the backup keeps a copy of it.\n\n"
		+ DiskSentence() + "About to write the boot menu to disk. Are you sure you want to"
		" continue?");
}
