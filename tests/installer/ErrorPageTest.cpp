// Disks the boot menu cannot go on: the wizard opens on its error page,
// which offers nothing but to quit, and the disk is never written.

#include "InstallerTest.h"
#include "DiskImage.h"
#include "ScopedUnprivileged.h"
#include "WholeFile.h"

#include <string>

#include <sys/stat.h>

namespace {

const char* const kNotCompatible = "Partition Table Not Compatible\n\n"
	"The partition table of the first hard disk is not compatible with Tessivar.\n"
	"Tessivar needs 2 KB available space before the first partition.";
const char* const kUnreadable = "Error Reading Partition Table\n\n"
	"Tessivar is unable to read the partition table!";
const char* const kNoRights = "\n\nTessivar has no permission to read the disk device."
	" Please start it with administrator rights, for example with \"pkexec tessivar\" or"
	" \"sudo tessivar\".";

enum DiskKind {
	kGptDisk,
	kEarlyPartition,
	kNoTable,
	kFolder,
	kMissingDisk
};

testing::AssertionResult
MakeDisk(DiskImage& image, DiskKind kind)
{
	if (kind == kMissingDisk)
		return testing::AssertionSuccess();
	if (kind == kFolder) {
		return mkdir(image.CPath(), 0700) == 0 ? testing::AssertionSuccess()
			: testing::AssertionFailure() << "mkdir failed";
	}
	testing::AssertionResult result = image.Create(4 * DiskImage::kMiB);
	if (!result)
		return result;
	if (kind == kGptDisk)
		return image.Partition("label: gpt\nstart=2048, size=4096\n");
	if (kind == kNoTable)
		return image.FormatFat(0, 4 * DiskImage::kMiB, "WHOLE");
	// A partition from sector 2 on: the boot menu's sectors 1 to 3 would
	// land in it.
	return image.WritePartitionEntry(0, 0, 0x83, 2, 4096);
}

}	// namespace


TEST_F(InstallerTest, UnusableDisksShowTheErrorPage)
{
	// The Parts' sentence stays; a sentence beside it names the cause, and
	// the disk ({disk}).
	struct Case {
		const char*	what;
		DiskKind	kind;
		const char*	text;
		std::string	cause;
	} cases[] = {
		{"GUID partition table", kGptDisk, kNotCompatible, "The disk {disk} uses a GUID "
			"partition table (GPT), which a boot menu in the Master Boot Record cannot serve. "
			"On a PC that starts through UEFI, the firmware's own boot menu does this job."},
		{"first partition before byte 2048", kEarlyPartition, kNotCompatible, ""},
		{"a volume on the whole disk", kNoTable, kNotCompatible,
			"The disk {disk} holds no partition table."},
		{"no readable disk", kMissingDisk, kUnreadable,
			"Tessivar could not read {disk}: no such file or folder."},
		{"a folder", kFolder, kUnreadable, "Tessivar could not read {disk}: is a folder."},
	};

	for (const Case& error : cases) {
		SCOPED_TRACE(error.what);
		DiskImage image(fTemp.Join(std::string("disk-") + std::to_string(error.kind)));
		ASSERT_TRUE(MakeDisk(image, error.kind));
		std::string expected = error.text;
		if (!error.cause.empty()) {
			std::string cause = error.cause;
			cause.replace(cause.find("{disk}"), 6, image.Path());
			expected += "\n\n" + cause;
		}
		std::vector<uint8_t> before = image.ReadBytes(0, 4096);

		std::unique_ptr<WizardSession> session = Start(image.Path());
		EXPECT_EQ(session->PageName(), "errorEntry");
		EXPECT_EQ(session->Description(), expected);
		ExpectBoldTitle(*session, "description");
		EXPECT_EQ(session->NextLabel(), "Done");
		EXPECT_TRUE(session->PreviousHidden());

		// Done asks the application to quit, which closes the window.
		EXPECT_EQ(session->QuitRequests(), 0);
		session->Next();
		EXPECT_GE(session->QuitRequests(), 1);
		EXPECT_TRUE(session->WindowClosed());
		if (error.kind != kFolder) {
			EXPECT_EQ(image.ReadBytes(0, 4096), before);
		}
		EXPECT_FALSE(FileExists(fTemp.Join("config/tesvar/MBR")));
	}
}


// Started from a terminal by a user who may not read the disk: the page says
// why, and how to start it with the rights it needs.
TEST_F(InstallerTest, DiskWithoutReadPermissionNamesTheCause)
{
	ASSERT_EQ(chmod(fDisk.Path().c_str(), 0), 0);
	std::unique_ptr<WizardSession> session;
	{
		ScopedUnprivileged unprivileged;
		if (!unprivileged.IsEffective())
			GTEST_SKIP() << "cannot give up the right to read every file";
		session = Start();
	}
	EXPECT_EQ(session->PageName(), "errorEntry");
	EXPECT_EQ(session->Description(), std::string(kUnreadable) + "\n\nTessivar could not read "
		+ fDisk.Path() + ": no permission." + kNoRights);
	ExpectBoldTitle(*session, "description");
	EXPECT_TRUE(session->PreviousHidden());
}
