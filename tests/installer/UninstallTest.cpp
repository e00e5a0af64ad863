// Removing the boot menu: the wizard's uninstall path writes a backup back
// over the boot area, keeping the partition table the disk holds now.

#include "InstallerTest.h"
#include "DiskImage.h"
#include "WholeFile.h"

#include <RadioButton.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

// The disk signature and the size of the third partition change, as they
// would when the user repartitions after installing.
testing::AssertionResult
ChangeTable(DiskImage& image)
{
	testing::AssertionResult result = image.Write(440, {0x11, 0x22, 0x33, 0x44});
	if (!result)
		return result;
	// Entry 2's sector count, bytes 12 to 15 of the entry.
	return image.Write(446 + 2 * 16 + 12, {0x00, 0x10, 0x00, 0x00});
}

}	// namespace


class UninstallTest : public InstallerTest {
protected:
	void SetUp() override
	{
		InstallerTest::SetUp();
		if (HasFatalFailure())
			return;
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
		session->Next("Write Boot Menu");
		ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
		fBackup = session->DefaultBackupPath();
		ASSERT_EQ(ReadWholeFile(fBackup), OriginalBootArea());
		fInstalled = fDisk.Contents();
	}

	void ToRestorePage(WizardSession& session)
	{
		ASSERT_EQ(session.PageName(), "entry");
		session.ChooseUninstall();
		session.Next();
		ASSERT_EQ(session.PageName(), "restoreMBR");
	}

	std::string fBackup;
	std::vector<uint8_t> fInstalled;
};


TEST_F(UninstallTest, RestoreGivesBackTheOriginalBytesAndKeepsTheCurrentTable)
{
	ASSERT_TRUE(ChangeTable(fDisk.Image()));
	std::vector<uint8_t> changed = fDisk.Contents();

	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));
	EXPECT_EQ(session->FileField(), fBackup);
	session->Next("Restore MBR");
	ASSERT_EQ(session->PageName(), "summary");
	EXPECT_EQ(session->Heading(), "Uninstallation Boot Menu Completed");
	EXPECT_EQ(session->NextLabel(), "Done");

	std::vector<uint8_t> expected = changed;
	for (size_t i = 0; i < 2048; i++) {
		if (i < 440 || i >= 510)
			expected[i] = fOriginal[i];
	}
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(), expected));
	EXPECT_EQ(ReadWholeFile(fBackup), OriginalBootArea());

	// Done asks the application to quit, which closes the window.
	EXPECT_EQ(session->QuitRequests(), 0);
	session->Next();
	EXPECT_GE(session->QuitRequests(), 1);
	EXPECT_TRUE(session->WindowClosed());
}


TEST_F(UninstallTest, BackInTheRestoreConfirmationLeavesTheDisk)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));
	session->Next("Back");
	EXPECT_EQ(session->AlertText(), "About to restore the Master Boot Record (MBR) of "
		+ fDisk.Path() + " from " + fBackup + ". Do you wish to continue?");
	EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Restore MBR", "Back"}));
	EXPECT_EQ(session->PageName(), "restoreMBR");
	EXPECT_EQ(fDisk.Contents(), fInstalled);
	session->NextPressingEnter();
	EXPECT_EQ(session->PageName(), "restoreMBR");
	EXPECT_EQ(fDisk.Contents(), fInstalled);

	// Going back to the entry page shows the choice that was made.
	session->Previous();
	ASSERT_EQ(session->PageName(), "entry");
	BRadioButton* uninstall = session->Find<BRadioButton>("uninstall");
	BRadioButton* install = session->Find<BRadioButton>("install");
	ASSERT_NE(uninstall, nullptr);
	ASSERT_NE(install, nullptr);
	EXPECT_EQ(uninstall->Value(), B_CONTROL_ON);
	EXPECT_EQ(install->Value(), B_CONTROL_OFF);
	EXPECT_TRUE(session->PreviousHidden());
}


TEST_F(UninstallTest, RestoreFromAFileChosenInThePanel)
{
	std::string copy = fTemp.Join("copy-of-MBR");
	ASSERT_TRUE(WriteWholeFile(copy, ReadWholeFile(fBackup)));
	std::string shortFile = fTemp.Join("short");
	ASSERT_TRUE(WriteWholeFile(shortFile, TestPattern(1024, 0x10)));

	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));

	// A file that is no backup is named before anything is asked: the page
	// stays and the disk with it.
	ASSERT_TRUE(session->OpenFilePanel());
	ASSERT_TRUE(session->ChooseInFilePanel(shortFile));
	EXPECT_EQ(session->FileField(), shortFile);
	session->Next("OK");
	EXPECT_EQ(session->AlertText(), "The file " + shortFile + " is no backup of a Master Boot"
		" Record: it must hold 2048 bytes and end its first sector in 0x55 0xAA.\nPlease choose"
		" the file that was saved when Tessivar was installed.");
	ASSERT_EQ(session->PageName(), "restoreMBR");
	EXPECT_EQ(session->NextLabel(), "Next");
	EXPECT_EQ(fDisk.Contents(), fInstalled);

	ASSERT_TRUE(session->OpenFilePanel());
	ASSERT_TRUE(session->ChooseInFilePanel(copy));
	session->Next("Restore MBR");
	EXPECT_EQ(session->Heading(), "Uninstallation Boot Menu Completed");
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}


// The file is judged before it is written: another disk's backup is named
// first in the question, whose default stays "Back"; data that does not
// belong in front of the partitions is refused on the result page; a saved
// menu that still fits is said to be a menu, not the original record.
TEST_F(UninstallTest, EachBackupIsNamedForWhatItWouldPutOnTheDisk)
{
	std::vector<uint8_t> original = OriginalBootArea();
	char ownSignature[16];
	snprintf(ownSignature, sizeof(ownSignature), "0x%02x%02x%02x%02x", original[443],
		original[442], original[441], original[440]);
	std::vector<uint8_t> otherDisk = original;
	otherDisk[440] ^= 0xFF;
	char otherSignature[16];
	snprintf(otherSignature, sizeof(otherSignature), "0x%02x%02x%02x%02x", otherDisk[443],
		otherDisk[442], otherDisk[441], otherDisk[440]);
	std::vector<uint8_t> guidHeader = original;
	memcpy(guidHeader.data() + 512, "EFI PART", 8);

	const std::string question = "About to restore the Master Boot Record (MBR) of "
		+ fDisk.Path() + " from " + fBackup + ". Do you wish to continue?";
	const std::string otherDiskQuestion = "The file " + fBackup + " was saved from another"
		" disk: its disk signature is " + otherSignature + ", the boot disk's is "
		+ ownSignature + ". Its boot code may not start this disk.\n\n" + question;
	struct Case {
		const char* what;
		std::vector<uint8_t> backup;
		// How the question is answered: "Enter" presses its default button.
		const char* answer;
		std::string asked;
		// The page that follows, empty when the file page stays.
		std::string result;
		std::vector<uint8_t> disk;
	} cases[] = {
		{"another disk's backup, Enter", otherDisk, "Enter", otherDiskQuestion, "",
			fInstalled},
		{"another disk's backup, restored", otherDisk, "Restore MBR", otherDiskQuestion,
			"Uninstallation Boot Menu Completed\n\nThe Master Boot Record of the boot device ("
			+ fDisk.Path() + ") has been successfully restored from " + fBackup + ".",
			fOriginal},
		{"a GUID table's header in sector 1", guidHeader, "Restore MBR", question,
			"Uninstallation Boot Menu Failed\n\nSectors 1 to 3 in the file " + fBackup
			+ " hold a GUID partition table, which does not belong in front of the first"
			" partition of an MBR disk, so the Master Boot Record was not restored. The disk"
			" was not changed.", fInstalled},
		{"a menu of this disk", std::vector<uint8_t>(fInstalled.begin(),
			fInstalled.begin() + 2048), "Restore MBR", question,
			"Uninstallation Boot Menu Completed\n\nThe boot device (" + fDisk.Path() + ") now"
			" holds the boot menu saved in " + fBackup + ", not the boot sectors from before"
			" a boot menu.", fInstalled},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fDisk.Image().Write(0, fInstalled.data(), 2048));
		ASSERT_TRUE(WriteWholeFile(fBackup, c.backup));
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));
		if (strcmp(c.answer, "Enter") == 0)
			session->NextPressingEnter();
		else
			session->Next(c.answer);
		EXPECT_EQ(session->AlertText(), c.asked);
		EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Restore MBR", "Back"}));
		if (c.result.empty())
			EXPECT_EQ(session->PageName(), "restoreMBR");
		else
			EXPECT_EQ(session->Description(), c.result);
		std::vector<uint8_t> disk = fDisk.Contents();
		EXPECT_EQ(std::vector<uint8_t>(disk.begin(), disk.begin() + 2048),
			std::vector<uint8_t>(c.disk.begin(), c.disk.begin() + 2048));
	}
}


// Back from a restore to an install: the file that was just written back is
// not taken for the new backup, which would replace it with what the disk
// holds now.
TEST_F(UninstallTest, TheFileJustRestoredIsNotReplacedByABackup)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));
	session->Next("Restore MBR");
	ASSERT_EQ(session->Heading(), "Uninstallation Boot Menu Completed");
	session->Previous();
	session->Previous();
	ASSERT_EQ(session->PageName(), "entry");
	BRadioButton* install = session->Find<BRadioButton>("install");
	ASSERT_NE(install, nullptr);
	install->SetValue(B_CONTROL_ON);
	install->Invoke();
	session->Next();
	ASSERT_EQ(session->PageName(), "saveMBR");
	session->TypeFile(fBackup);
	session->Next("OK");
	EXPECT_EQ(session->AlertText(), "The file " + fBackup + " is the backup that was just"
		" restored: a new backup would replace it.\nPlease choose another file.");
	EXPECT_EQ(session->PageName(), "saveMBR");
	EXPECT_EQ(ReadWholeFile(fBackup), OriginalBootArea());
}


// The disk itself, by its own name or a link, is no backup: its bytes
// written back over themselves would be called a restore. Named before
// anything is asked, and the page stays.
TEST_F(UninstallTest, TheDiskItselfIsNoFileToRestoreFrom)
{
	std::string link = fTemp.Join("disk-link");
	ASSERT_EQ(symlink(fDisk.Path().c_str(), link.c_str()), 0);
	for (const std::string& path : {fDisk.Path(), link}) {
		SCOPED_TRACE(path);
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToRestorePage(*session));
		session->TypeFile(path);
		session->Next("OK");
		EXPECT_EQ(session->AlertText(), "The file " + path + " is the disk itself, not a backup"
			" of the Master Boot Record.\nPlease choose the file that was saved when Tessivar"
			" was installed.");
		EXPECT_EQ(session->PageName(), "restoreMBR");
		EXPECT_EQ(fDisk.Contents(), fInstalled);
	}
}
