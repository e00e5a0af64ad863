// The file pages' Select button: where the file panel opens, which name it
// offers, and what a cancelled panel leaves behind.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <FilePanelTesting.h>

#include <sys/stat.h>

#include <string>


TEST_F(InstallerTest, FilePanelStartsFromTheFieldsPath)
{
	std::string folder = fTemp.Join("folder");
	ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);

	struct Case {
		const char*		what;
		bool			restore;
		std::string		field;
		// Where the panel must open ("" when the field gives no directory)
		// and the name it must offer.
		std::string		directory;
		std::string		name;
	} cases[] = {
		{"backup into an existing folder", false, folder + "/saved.mbr", folder, "saved.mbr"},
		{"backup into a missing folder", false, fTemp.Join("missing/saved.mbr"), "",
			"saved.mbr"},
		{"empty field", false, "", "", ""},
		{"restore names no file", true, folder + "/saved.mbr", folder, ""},
	};

	for (const Case& start : cases) {
		SCOPED_TRACE(start.what);
		std::unique_ptr<WizardSession> session = Start();
		if (start.restore)
			session->ChooseUninstall();
		session->Next();
		ASSERT_EQ(session->PageName(), start.restore ? "restoreMBR" : "saveMBR");
		session->TypeFile(start.field);

		ASSERT_TRUE(session->OpenFilePanel());
		file_panel_test_state state;
		ASSERT_EQ(get_showing_file_panel(&state), B_OK);
		EXPECT_EQ(state.mode, start.restore ? B_OPEN_PANEL : B_SAVE_PANEL);
		EXPECT_TRUE(state.modal);
		EXPECT_TRUE(state.acceptsFiles);
		EXPECT_FALSE(state.acceptsDirectories);
		if (!start.directory.empty()) {
			EXPECT_EQ(std::string(state.directory.String()), start.directory);
		}
		EXPECT_EQ(std::string(state.name.String()), start.name);

		// Cancelling leaves the field as it was, and the next press opens a
		// fresh panel from it.
		ASSERT_TRUE(session->CancelFilePanel());
		EXPECT_EQ(session->FileField(), start.field);
		ASSERT_TRUE(session->OpenFilePanel());
		ASSERT_TRUE(session->CancelFilePanel());
	}
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}


TEST_F(InstallerTest, TypedPathIsStoredAsTyped)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	std::string typed = fTemp.Path() + "/./by hand.mbr";
	session->TypeFile(typed);
	session->Previous();
	ASSERT_EQ(session->PageName(), "entry");
	session->Next();
	EXPECT_EQ(session->FileField(), typed);

	session->Next();
	EXPECT_EQ(session->Description(), "Old Master Boot Record Saved\n\n"
		"The old Master Boot Record was successfully save to " + typed + ".\n");
	EXPECT_EQ(ReadWholeFile(fTemp.Join("by hand.mbr")), OriginalBootArea());
}
