// What the pages say about what sectors 1 to 3 hold before the boot menu
// takes them: another volume's data refuses the disk and says how to clear
// it, another boot loader or unknown bytes are named in the question before
// the write, and a menu of this program's own warns before its backup is
// replaced by a backup of the menu itself.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <string>

namespace {

const char* const kWriteQuestion =
	"About to write the boot menu to disk. Are you sure you want to continue?";

}	// namespace


TEST_F(InstallerTest, DataOfAVolumeInTheBootAreaIsNamedOnTheErrorPage)
{
	struct Case {
		const char*				what;
		uint64_t				offset;
		std::vector<uint8_t>	bytes;
		const char*				content;
	} cases[] = {
		{"md RAID superblock", 1024, {0xfc, 0x4e, 0x2b, 0xa9}, "an md RAID superblock"},
		{"BSD disklabel", 512, {0x57, 0x45, 0x56, 0x82}, "a BSD disklabel"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		std::vector<uint8_t> zeros(1536, 0);
		ASSERT_TRUE(fDisk.Image().Write(512, zeros.data(), zeros.size()));
		ASSERT_TRUE(fDisk.Image().Write(c.offset, c.bytes.data(), c.bytes.size()));
		std::vector<uint8_t> before = fDisk.Contents();

		std::unique_ptr<WizardSession> session = Start();
		ASSERT_EQ(session->PageName(), "errorEntry");
		EXPECT_EQ(session->Description(), std::string("Partition Table Not Compatible\n\n"
			"The partition table of the first hard disk is not compatible with Tessivar.\n"
			"Tessivar needs 2 KB available space before the first partition.\n\n"
			"Sectors 1 to 3 of the disk hold ") + c.content + ". If it is left over from an"
			" earlier use of the disk, wipefs can clear it.");
		session->Next();
		EXPECT_EQ(fDisk.Contents(), before);
	}
}


TEST_F(InstallerTest, TheWriteQuestionNamesWhatTheMenuOverwrites)
{
	std::vector<uint8_t> grub(1536, 0);
	const char kLoading[] = "loading";
	std::copy(kLoading, kLoading + 7, grub.begin() + 283);

	struct Case {
		const char*				what;
		std::vector<uint8_t>	sectors;
		std::string				question;
	} cases[] = {
		{"GRUB's core image", grub, std::string("Sectors 1 to 3 of the disk hold GRUB's core"
			" image, which the boot menu will overwrite; the backup keeps a copy of it.\n\n")
			+ DiskSentence() + kWriteQuestion},
		{"unknown bytes", TestPattern(1536, 0x63), std::string("Sectors 1 to 3 of the disk"
			" hold data of an unknown kind, which the boot menu will overwrite; the backup"
			" keeps a copy of it.\n\n") + DiskSentence() + kWriteQuestion},
		{"zeros", std::vector<uint8_t>(1536, 0), DiskSentence() + kWriteQuestion},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		ASSERT_TRUE(fDisk.Image().Write(512, c.sectors.data(), c.sectors.size()));
		unlink(fTemp.Join("config/tesvar/MBR").c_str());
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
		session->NextPressingEnter();
		EXPECT_EQ(session->AlertText(), c.question);
		EXPECT_EQ(session->Heading(), "Summary");
		// The backup keeps them, as the question says.
		std::vector<uint8_t> backup = ReadWholeFile(fTemp.Join("config/tesvar/MBR"));
		ASSERT_EQ(backup.size(), 2048u);
		EXPECT_TRUE(std::equal(c.sectors.begin(), c.sectors.end(), backup.begin() + 512));
	}
}


// Installing again saves the menu itself, over the backup of the boot
// sectors from before the first install.
TEST_F(InstallerTest, ASecondInstallWarnsBeforeTheFirstBackupIsReplaced)
{
	{
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
		session->Next("Write Boot Menu");
		ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	}
	std::string backup = fTemp.Join("config/tesvar/MBR");
	ASSERT_EQ(ReadWholeFile(backup), OriginalBootArea());

	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	session->NextPressingEnter();
	EXPECT_EQ(session->AlertText(), "The file " + backup + " already exists. The disk already"
		" holds the Tessivar boot menu, so this file probably holds the boot sectors from"
		" before the menu, which replacing it would lose. Do you want to replace it?");
	EXPECT_EQ(session->AlertButtons(), (std::vector<std::string>{"Replace", "Back"}));
	EXPECT_EQ(session->PageName(), "saveMBR");
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());

	// The file panel's own question does not stand for this one.
	ASSERT_TRUE(session->OpenFilePanel());
	ASSERT_TRUE(session->ChooseInFilePanel(backup, true));
	session->Next("Back");
	EXPECT_NE(session->AlertText().find("The disk already holds the Tessivar boot menu"),
		std::string::npos);
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());
}


// A write cut short leaves half a menu: the first stage alone in sector 0,
// or the second alone behind it. Either way the boot sectors from before are
// gone from the disk, and the question says so.
TEST_F(InstallerTest, HalfAMenuIsNamedAsIncompleteBeforeAnEarlierBackupIsReplaced)
{
	{
		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToSummary(*session));
		session->Next("Write Boot Menu");
		ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	}
	std::string backup = fTemp.Join("config/tesvar/MBR");
	std::vector<uint8_t> menu = fDisk.Contents();

	for (bool firstStageOnly : {true, false}) {
		SCOPED_TRACE(firstStageOnly ? "first stage alone" : "second stage alone");
		ASSERT_TRUE(fDisk.Image().Write(0, menu.data(), 2048));
		if (firstStageOnly)
			ASSERT_TRUE(fDisk.Image().Write(512, fOriginal.data() + 512, 1536));
		else
			ASSERT_TRUE(fDisk.Image().Write(0, fOriginal.data(), 440));

		std::unique_ptr<WizardSession> session = Start();
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
		session->NextPressingEnter();
		EXPECT_EQ(session->AlertText(), "The file " + backup + " already exists. The disk"
			" holds an incomplete Tessivar boot menu, left by a write that was cut short, so"
			" this file probably holds the boot sectors from before the menu, which replacing"
			" it would lose. Do you want to replace it?");
		EXPECT_EQ(session->PageName(), "saveMBR");
		EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());
	}
}
