// Which disk is the boot disk: on a PC with several disks the first page
// shows the one taken and lets the user pick another, and every disk action
// then works on that one; on a PC started through UEFI the page says when
// the boot menu is used at all.

#include "InstallerTest.h"

#include "FakeMachine.h"
#include "ScopedUnprivileged.h"
#include "WholeFile.h"

#include <TextView.h>

#include <sys/stat.h>

#include <string>

namespace {

const char* const kUefiSentence = "This PC was started through UEFI: the boot menu is used"
	" only when its firmware starts the disk in legacy (CSM) mode.\n";

std::string
SampleLabel(const std::string& path)
{
	return path + ", 12.00M";
}

}	// namespace


class BootDiskTest : public InstallerTest {
protected:
	void SetUp() override
	{
		InstallerTest::SetUp();
		if (HasFatalFailure())
			return;
		ASSERT_TRUE(fSecond.Make());
		// A signature of its own, so that its backup differs from the
		// first disk's.
		ASSERT_TRUE(fSecond.Image().Write(440, {0x5e, 0xc0, 0x4d, 0x02}));
		fSecondOriginal = fSecond.Contents();
	}

	std::string BothDisks() const { return fDisk.Path() + ":" + fSecond.Path(); }

	SampleDisk fSecond{fTemp.Join("second.img")};
	std::vector<uint8_t> fSecondOriginal;
};


TEST_F(BootDiskTest, TheDiskMenuIsOfferedOnlyWhenThereIsAChoice)
{
	std::unique_ptr<WizardSession> one = Start();
	ASSERT_EQ(one->PageName(), "entry");
	EXPECT_EQ(one->Find<BView>("bootDisk"), nullptr);
	EXPECT_EQ(one->Find<BView>("uefiText"), nullptr);
	one.reset();

	// Several named disks are a choice like several disks of the machine.
	std::unique_ptr<WizardSession> two = Start(BothDisks());
	ASSERT_EQ(two->PageName(), "entry");
	EXPECT_EQ(two->MenuLabels("bootDisk"), (std::vector<std::string>{
		SampleLabel(fDisk.Path()), SampleLabel(fSecond.Path())}));
	EXPECT_EQ(two->MarkedLabel("bootDisk"), SampleLabel(fDisk.Path()));
	EXPECT_EQ(two->Find<BView>("uefiText"), nullptr);
}


TEST_F(BootDiskTest, TheChosenDiskIsBackedUpWrittenAndRestored)
{
	std::string backup = fTemp.Join("second-backup");
	std::vector<uint8_t> secondArea(fSecondOriginal.begin(), fSecondOriginal.begin() + 2048);
	{
		std::unique_ptr<WizardSession> session = Start(BothDisks());
		session->PickDisk(SampleLabel(fSecond.Path()).c_str());
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
		EXPECT_NE(session->Description().find("\t" + fSecond.Path() + "\n"), std::string::npos);
		session->TypeFile(backup);
		ASSERT_NO_FATAL_FAILURE(BackupPageToSummary(*session));
		EXPECT_NE(session->Description().find("(" + fSecond.Path() + ")"), std::string::npos);
		session->Next("Write Boot Menu");
		ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	}
	EXPECT_EQ(ReadWholeFile(backup), secondArea);
	std::vector<MenuEntry> entries;
	for (const SamplePartition& partition : SampleDisk::Partitions())
		entries.push_back({partition.label, partition.offset});
	EXPECT_EQ(fSecond.BootArea(), ExpectedBootArea(secondArea, entries, 0, -1));
	EXPECT_EQ(fDisk.Contents(), fOriginal);

	// Going back to the first page keeps the disk chosen there.
	std::unique_ptr<WizardSession> session = Start(BothDisks());
	session->ChooseUninstall();
	session->PickDisk(SampleLabel(fSecond.Path()).c_str());
	session->Next();
	ASSERT_EQ(session->PageName(), "restoreMBR");
	session->Previous();
	ASSERT_EQ(session->PageName(), "entry");
	EXPECT_EQ(session->MarkedLabel("bootDisk"), SampleLabel(fSecond.Path()));
	session->Next();
	ASSERT_EQ(session->PageName(), "restoreMBR");
	session->TypeFile(backup);
	session->Next("Restore MBR");
	ASSERT_EQ(session->Heading(), "Uninstallation Boot Menu Completed");
	EXPECT_NE(session->Description().find("(" + fSecond.Path() + ")"), std::string::npos);
	EXPECT_EQ(fSecond.Contents(), fSecondOriginal);
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}


// The disk taken for the boot disk may be one that cannot carry a menu, an
// internal disk with a GUID table beside a stick meant for a BIOS PC: the
// first page still comes, and its error page leads back to it.
TEST_F(BootDiskTest, ADiskThatCannotCarryAMenuLeadsBackToTheChoice)
{
	DiskImage gpt(fTemp.Join("gpt.img"));
	ASSERT_TRUE(gpt.Create(SampleDisk::kSize));
	ASSERT_TRUE(gpt.Partition("label: gpt\nstart=2048, size=4096\n"));

	std::unique_ptr<WizardSession> session = Start(gpt.Path() + ":" + fSecond.Path());
	ASSERT_EQ(session->PageName(), "entry");
	EXPECT_EQ(session->MarkedLabel("bootDisk"), SampleLabel(gpt.Path()));
	session->Next();
	ASSERT_EQ(session->PageName(), "errorEntry");
	EXPECT_EQ(session->Heading(), "Partition Table Not Compatible");
	EXPECT_EQ(session->NextLabel(), "Done");
	EXPECT_FALSE(session->PreviousHidden());

	session->Previous();
	ASSERT_EQ(session->PageName(), "entry");
	EXPECT_EQ(session->NextLabel(), "Next");
	EXPECT_TRUE(session->PreviousHidden());
	session->PickDisk(SampleLabel(fSecond.Path()).c_str());
	session->Next();
	ASSERT_EQ(session->PageName(), "saveMBR");
	EXPECT_NE(session->Description().find("\t" + fSecond.Path() + "\n"), std::string::npos);
	session->Previous();
	session->Next();
	ASSERT_EQ(session->PageName(), "saveMBR");
}


// No disk can be read without rights: choosing another would not help.
TEST_F(BootDiskTest, WithoutRightsTheErrorPageComesFirstWhateverTheDisks)
{
	ASSERT_EQ(chmod(fDisk.Path().c_str(), 0), 0);
	ASSERT_EQ(chmod(fSecond.Path().c_str(), 0), 0);
	std::unique_ptr<WizardSession> session;
	{
		ScopedUnprivileged unprivileged;
		if (!unprivileged.IsEffective())
			GTEST_SKIP() << "cannot give up the right to read every file";
		session = Start(BothDisks());
	}
	EXPECT_EQ(session->PageName(), "errorEntry");
	EXPECT_NE(session->Description().find("no permission"), std::string::npos);
	EXPECT_TRUE(session->PreviousHidden());
}


TEST_F(BootDiskTest, AUefiPcIsToldWhenTheMenuIsUsed)
{
	for (bool uefi : {false, true}) {
		SCOPED_TRACE(uefi);
		FakeMachine machine;
		ASSERT_TRUE(machine.IsValid());
		SampleDisk disk(machine.Node("sda"));
		ASSERT_TRUE(disk.Make());
		ASSERT_TRUE(machine.Add({"sda", "pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/0:0:0:0",
			false, "WDC WD10EZEX-00B", 0, SampleDisk::kSize}));
		if (uefi)
			machine.SetUefi();

		{
			WizardSession session(fTemp.Path());
			ASSERT_EQ(session.PageName(), "entry");
			BTextView* text = session.Find<BTextView>("uefiText");
			ASSERT_EQ(text != nullptr, uefi);
			if (uefi) {
				EXPECT_STREQ(text->Text(), kUefiSentence);
				// Below the choices, and no heading of its own.
				BView* uninstall = session.Find<BView>("uninstallText");
				ASSERT_NE(uninstall, nullptr);
				EXPECT_GE(text->Frame().top, uninstall->Frame().bottom);
				EXPECT_FALSE(IsBold(text, 0));
			}
			EXPECT_EQ(session.Find<BView>("bootDisk"), nullptr);
			// Nothing stops the user.
			session.Next();
			EXPECT_EQ(session.PageName(), "saveMBR");
		}

		// Named disks may be meant for another PC.
		std::unique_ptr<WizardSession> named = Start(disk.Path());
		ASSERT_EQ(named->PageName(), "entry");
		EXPECT_EQ(named->Find<BView>("uefiText"), nullptr);
	}
}
