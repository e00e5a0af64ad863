#ifndef INSTALLER_TEST_H
#define INSTALLER_TEST_H

#include <gtest/gtest.h>

#include <Font.h>
#include <TextView.h>

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "KitTestEnvironment.h"
#include "SampleDisk.h"
#include "TempDirectory.h"
#include "WizardSession.h"

// A question that nobody answers keeps the wizard waiting for ever; the
// test program ends instead, and says why.
inline void
GiveUpWaiting(int)
{
	const char* text = "\ninstaller test: still waiting after a minute, most likely for an"
		" answer to an alert that the test did not expect\n";
	ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
	(void)ignored;
	_exit(2);
}


inline bool
IsBold(BTextView* view, size_t offset)
{
	BFont font;
	view->GetFontAndColor((int32)offset, &font, NULL);
	return (font.Face() & B_BOLD_FACE) != 0;
}


// Every text opens with its title line as a bold heading; what follows the
// title is plain.
inline void
ExpectBoldTitle(WizardSession& session, const char* name)
{
	BTextView* view = session.Find<BTextView>(name);
	ASSERT_NE(view, nullptr) << name;
	std::string text = view->Text();
	size_t end = text.find('\n');
	ASSERT_TRUE(end != std::string::npos && end > 0) << name;
	EXPECT_TRUE(IsBold(view, 0)) << name;
	EXPECT_TRUE(IsBold(view, end - 1)) << name;
	size_t body = text.find_first_not_of('\n', end);
	ASSERT_NE(body, std::string::npos) << name;
	EXPECT_FALSE(IsBold(view, body)) << name;
	EXPECT_FALSE(IsBold(view, text.size() - 1)) << name;
}


// A sample disk and a home of the test's own. Sessions are started on
// them; each test walks the wizard as far as it needs.
class InstallerTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		signal(SIGALRM, GiveUpWaiting);
		alarm(60);
		ASSERT_TRUE(fTemp.IsValid());
		ASSERT_TRUE(fDisk.Make());
		fOriginal = fDisk.Contents();
		ASSERT_EQ(fOriginal.size(), SampleDisk::kSize);
	}

	void TearDown() override
	{
		alarm(0);
		KitTest::TearDown();
	}

	std::unique_ptr<WizardSession> Start(const std::string& disks)
	{
		return std::make_unique<WizardSession>(disks, fTemp.Path());
	}

	std::unique_ptr<WizardSession> Start() { return Start(fDisk.Path()); }

	// The sentence of the write question that names the sample disk, as
	// the Boot Disk menu would.
	std::string DiskSentence() const
	{
		return "The boot menu goes to the disk " + fDisk.Path() + ", 12.00M. ";
	}

	std::vector<uint8_t> OriginalBootArea() const
	{
		return std::vector<uint8_t>(fOriginal.begin(), fOriginal.begin() + 2048);
	}

	// Entry page to the backup page.
	void ToBackupPage(WizardSession& session)
	{
		ASSERT_EQ(session.PageName(), "entry");
		session.Next();
		ASSERT_EQ(session.PageName(), "saveMBR");
	}

	// Entry page to the partitions page, backing up to a new file.
	void ToPartitionsPage(WizardSession& session)
	{
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(session));
		session.TypeFile(fTemp.Join("backup-" + std::to_string(++fBackups)));
		session.Next();
		ASSERT_EQ(session.Heading(), "Old Master Boot Record Saved");
		session.Next();
		ASSERT_EQ(session.PageName(), "partitions");
	}

	// Entry page to the summary, backing up to the default path and taking
	// every partition under its own name.
	void ToSummary(WizardSession& session)
	{
		ASSERT_NO_FATAL_FAILURE(ToBackupPage(session));
		ASSERT_NO_FATAL_FAILURE(BackupPageToSummary(session));
	}

	void BackupPageToSummary(WizardSession& session)
	{
		session.Next();
		ASSERT_EQ(session.Heading(), "Old Master Boot Record Saved");
		session.Next();
		ASSERT_EQ(session.PageName(), "partitions");
		session.Next();
		ASSERT_EQ(session.PageName(), "default");
		session.Next();
		ASSERT_EQ(session.Heading(), "Summary");
	}

	// The first 2048 bytes after every partition went into the menu under
	// its own name, the first one the default, no timeout.
	std::vector<uint8_t> PlainMenuArea() const
	{
		std::vector<MenuEntry> entries;
		for (const SamplePartition& partition : SampleDisk::Partitions())
			entries.push_back({partition.label, partition.offset});
		return ExpectedBootArea(OriginalBootArea(), entries, 0, -1);
	}

	TempDirectory fTemp{"tessivar-installer"};
	SampleDisk fDisk{fTemp.Join("disk.img")};
	std::vector<uint8_t> fOriginal;
	int fBackups = 0;
};

#endif
