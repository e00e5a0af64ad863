// Installing a boot menu through the wizard's window, from the entry page
// to the result page, and what the disk and the backup hold afterwards.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <string>


TEST_F(InstallerTest, InstallWritesTheChosenMenuAndKeepsTheBackup)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));

	// The backup goes where the file panel says.
	std::string backup = fTemp.Join("first-backup");
	ASSERT_TRUE(session->OpenFilePanel());
	ASSERT_TRUE(session->ChooseInFilePanel(backup));
	EXPECT_EQ(session->FileField(), backup);
	session->Next();
	EXPECT_EQ(session->Heading(), "Old Master Boot Record Saved");
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());

	session->Next();
	ASSERT_EQ(session->PageName(), "partitions");
	ASSERT_EQ(session->CountRows(), 3);
	session->SetShown(1, false);
	session->SetName(2, "Gamma Linux");
	session->Next();

	ASSERT_EQ(session->PageName(), "default");
	EXPECT_EQ(session->MenuLabels(), (std::vector<std::string>{"ALPHA", "Gamma Linux"}));
	EXPECT_EQ(session->MarkedLabel(), "ALPHA");
	session->PickDefault("Gamma Linux");
	session->PickWait("wait10");
	session->Next();

	ASSERT_EQ(session->Heading(), "Summary");
	std::string summary = session->Description();
	EXPECT_NE(summary.find("ALPHA\t("), std::string::npos) << summary;
	EXPECT_EQ(summary.find("BETA"), std::string::npos) << summary;
	EXPECT_NE(summary.find("Gamma Linux\t("), std::string::npos) << summary;
	// Nothing is written before the user agreed.
	EXPECT_EQ(fDisk.Contents(), fOriginal);

	session->Next("Write Boot Menu");
	ASSERT_EQ(session->PageName(), "done");
	EXPECT_EQ(session->Heading(), "Installation Boot Menu Completed");
	EXPECT_EQ(session->NextLabel(), "Done");

	std::vector<MenuEntry> menu = {
		{"ALPHA", SampleDisk::Partitions()[0].offset},
		{"Gamma Linux", SampleDisk::Partitions()[2].offset},
	};
	std::vector<uint8_t> expected = fOriginal;
	std::vector<uint8_t> area = ExpectedBootArea(OriginalBootArea(), menu, 1, 10);
	std::copy(area.begin(), area.end(), expected.begin());
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(), expected));

	// The backup is still the disk as it was before.
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());

	// Done asks the application to quit, which closes the window.
	EXPECT_EQ(session->QuitRequests(), 0);
	session->Next();
	EXPECT_GE(session->QuitRequests(), 1);
	EXPECT_TRUE(session->WindowClosed());
}


TEST_F(InstallerTest, BackupGoesToTheSettingsDirectoryByDefault)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	EXPECT_EQ(session->FileField(), session->DefaultBackupPath());
	ASSERT_NO_FATAL_FAILURE(BackupPageToSummary(*session));
	session->Next("Write Boot Menu");
	EXPECT_EQ(session->Heading(), "Installation Boot Menu Completed");

	EXPECT_EQ(ReadWholeFile(session->DefaultBackupPath()), OriginalBootArea());
	std::vector<uint8_t> area = fDisk.BootArea();
	EXPECT_EQ(area, PlainMenuArea());
	// Nothing but the backup is left beside it.
	EXPECT_EQ(DirectoryEntries(session->ConfigDirectory() + "/tesvar"),
		std::vector<std::string>{"MBR"});
}


TEST_F(InstallerTest, WithoutASettingsDirectoryTheBackupFileMustBeChosen)
{
	WizardSession session(fDisk.Path(), "");
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(session));
	EXPECT_EQ(session.FileField(), "");

	// An empty name is no backup; the user can go back and choose one.
	session.Next();
	EXPECT_EQ(session.Heading(), "Old Master Boot Record Saved Failure");
	session.Previous();
	std::string backup = fTemp.Join("chosen");
	session.TypeFile(backup);
	session.Next();
	EXPECT_EQ(session.Heading(), "Old Master Boot Record Saved");
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());
	EXPECT_EQ(DirectoryEntries(fTemp.Path()), (std::vector<std::string>{"chosen", "disk.img"}));
}


TEST_F(InstallerTest, BackInTheWriteConfirmationKeepsTheSummaryAndTheDisk)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
	std::string summary = session->Description();

	session->Next("Back");
	// The sample disk holds a pattern in sectors 1 to 3.
	EXPECT_EQ(session->AlertText(), "Sectors 1 to 3 of the disk hold data of an unknown kind,"
		" which the boot menu will overwrite; the backup keeps a copy of it.\n\n"
		+ DiskSentence() + "About to write the boot menu to disk. Are you sure you want to"
		" continue?");
	EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Write Boot Menu", "Back"}));
	EXPECT_EQ(session->Heading(), "Summary");
	EXPECT_EQ(session->Description(), summary);
	EXPECT_EQ(session->NextLabel(), "Next");
	EXPECT_EQ(fDisk.Contents(), fOriginal);

	// Back is the default answer: Enter does not write either.
	session->NextPressingEnter();
	EXPECT_EQ(session->Heading(), "Summary");
	EXPECT_EQ(fDisk.Contents(), fOriginal);

	// Asked again, the answer can still be yes.
	session->Next("Write Boot Menu");
	EXPECT_EQ(session->PageName(), "done");
	EXPECT_EQ(fDisk.BootArea(), PlainMenuArea());
}


TEST_F(InstallerTest, NoPartitionTickedKeepsThePartitionsPage)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));
	for (int32 row = 0; row < session->CountRows(); row++)
		session->SetShown(row, false);

	session->Next("OK");
	EXPECT_EQ(session->PageName(), "partitions");
	EXPECT_EQ(session->AlertText(), "At least one partition must be selected!");
	EXPECT_EQ(session->AlertButtons(), std::vector<std::string>{"OK"});

	// One tick is enough to go on, and no question is asked then.
	session->SetShown(2, true);
	session->Next();
	ASSERT_EQ(session->PageName(), "default");
	EXPECT_EQ(session->MenuLabels(), std::vector<std::string>{"GAMMA"});
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}


TEST_F(InstallerTest, GoingBackKeepsTheChoicesMade)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));
	session->SetShown(0, false);
	session->SetName(1, "Beta Renamed");
	session->Next();
	ASSERT_EQ(session->PageName(), "default");
	EXPECT_EQ(session->MarkedLabel(), "Beta Renamed");
	session->PickWait("wait5");

	session->Previous();
	ASSERT_EQ(session->PageName(), "partitions");
	session->SetShown(0, true);
	session->Next();
	// The default stays on the entry picked before, now that an earlier one
	// is shown again.
	EXPECT_EQ(session->MenuLabels(),
		(std::vector<std::string>{"ALPHA", "Beta Renamed", "GAMMA"}));
	EXPECT_EQ(session->MarkedLabel(), "Beta Renamed");
	session->Next();
	session->Next("Write Boot Menu");

	std::vector<MenuEntry> menu = {
		{"ALPHA", SampleDisk::Partitions()[0].offset},
		{"Beta Renamed", SampleDisk::Partitions()[1].offset},
		{"GAMMA", SampleDisk::Partitions()[2].offset},
	};
	EXPECT_EQ(fDisk.BootArea(), ExpectedBootArea(OriginalBootArea(), menu, 1, 5));
}
