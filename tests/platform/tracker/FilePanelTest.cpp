// The file panel as its users see it: where it opens, what it offers, what
// it reports to its target, and the B_CANCEL that follows every close.

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Entry.h>
#include <FilePanel.h>
#include <FilePanelTesting.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <StorageDefs.h>

#include <memory>
#include <string>
#include <vector>

#include "DiskImage.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"
#include "WholeFile.h"
#include "KitTestEnvironment.h"

namespace {

// The panel's target. Like the installer's file page, it can free the panel
// the moment the panel reports that it has closed.
class Recorder : public BLooper {
public:
	Recorder() : BLooper("recorder") {}

	virtual void MessageReceived(BMessage* message)
	{
		fMessages.push_back(*message);
		if (message->what == B_CANCEL && fPanel != NULL) {
			delete fPanel;
			fPanel = NULL;
		}
	}

	std::vector<BMessage> fMessages;
	BFilePanel* fPanel = NULL;
};


off_t
ReadFileSize(const std::string& path)
{
	struct stat st;
	return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}


std::string
RefPath(const entry_ref& ref)
{
	BPath path(&ref);
	return path.InitCheck() == B_OK ? path.Path() : "";
}


class FilePanelTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		ASSERT_TRUE(fTemp.IsValid());
		// Whatever the panel might keep lands here, never in the real home.
		ASSERT_EQ(mkdir(fTemp.Join("home").c_str(), 0755), 0);
		fHome = std::make_unique<ScopedEnvironment>("HOME", fTemp.Join("home"));
		fConfig = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME",
			fTemp.Join("home/config"));
		fRecorder = new Recorder();
		fTarget = BMessenger(fRecorder);
		ASSERT_EQ(mkdir(fTemp.Join("folder").c_str(), 0755), 0);
		DiskImage existing(fTemp.Join("existing"));
		ASSERT_TRUE(existing.Create(16));
	}

	void TearDown() override
	{
		if (fRecorder != NULL) {
			delete fRecorder->fPanel;
			fRecorder->Quit();
		}
		ProcessEvents();
		fConfig.reset();
		fHome.reset();
		KitTest::TearDown();
	}

	// A panel as the installer makes one: only files, one at a time, modal,
	// hidden when done, owned by the target from its first close on.
	BFilePanel* Open(file_panel_mode mode, const char* directory, const char* saveText = NULL)
	{
		entry_ref ref;
		bool hasDirectory = directory != NULL && get_ref_for_path(directory, &ref) == B_OK;
		BFilePanel* panel = new BFilePanel(mode, &fTarget, hasDirectory ? &ref : NULL,
			B_FILE_NODE, false, NULL, NULL, true, true);
		if (saveText != NULL)
			panel->SetSaveText(saveText);
		panel->Show();
		fRecorder->fPanel = panel;
		RunUntil([]() { return get_showing_file_panel(NULL) == B_OK; }, 5000000);
		return panel;
	}

	std::vector<uint32> Received()
	{
		ProcessEvents();
		std::vector<uint32> codes;
		for (const BMessage& message : fRecorder->fMessages)
			codes.push_back(message.what);
		return codes;
	}

	TempDirectory fTemp{"tessivar-panel"};
	std::unique_ptr<ScopedEnvironment> fHome;
	std::unique_ptr<ScopedEnvironment> fConfig;
	Recorder* fRecorder = NULL;
	BMessenger fTarget;
};

}	// namespace


TEST_F(FilePanelTest, SavePanelOpensWhereAskedAndReportsTheChosenName)
{
	std::string folder = fTemp.Join("folder");
	Open(B_SAVE_PANEL, folder.c_str(), "preset-name");

	file_panel_test_state state;
	ASSERT_EQ(get_showing_file_panel(&state), B_OK);
	EXPECT_EQ(state.mode, B_SAVE_PANEL);
	EXPECT_TRUE(state.modal);
	EXPECT_EQ(std::string(state.directory.String()), folder);
	EXPECT_EQ(std::string(state.name.String()), "preset-name");
	EXPECT_TRUE(state.acceptsFiles);
	EXPECT_FALSE(state.acceptsDirectories);

	ASSERT_EQ(choose_in_file_panel((folder + "/new-backup").c_str()), B_OK);
	ASSERT_EQ(Received(), (std::vector<uint32>{B_SAVE_REQUESTED, B_CANCEL}));
	const BMessage& reply = fRecorder->fMessages[0];
	entry_ref directory;
	ASSERT_EQ(reply.FindRef("directory", &directory), B_OK);
	EXPECT_EQ(RefPath(directory), folder);
	EXPECT_STREQ(reply.GetString("name", ""), "new-backup");
	// The target freed the panel on B_CANCEL; nothing of it shows.
	EXPECT_EQ(fRecorder->fPanel, nullptr);
	EXPECT_EQ(get_showing_file_panel(NULL), B_NAME_NOT_FOUND);
	EXPECT_FALSE(FileExists(folder + "/new-backup"));
}


TEST_F(FilePanelTest, OpenPanelReportsTheChosenFile)
{
	Open(B_OPEN_PANEL, fTemp.CPath());
	file_panel_test_state state;
	ASSERT_EQ(get_showing_file_panel(&state), B_OK);
	EXPECT_EQ(state.mode, B_OPEN_PANEL);
	EXPECT_EQ(std::string(state.directory.String()), fTemp.Path());

	std::string existing = fTemp.Join("existing");
	ASSERT_EQ(choose_in_file_panel(existing.c_str()), B_OK);
	ASSERT_EQ(Received(), (std::vector<uint32>{B_REFS_RECEIVED, B_CANCEL}));
	entry_ref ref;
	ASSERT_EQ(fRecorder->fMessages[0].FindRef("refs", &ref), B_OK);
	EXPECT_EQ(RefPath(ref), existing);
	EXPECT_NE(fRecorder->fMessages[0].FindRef("refs", 1, &ref), B_OK);
}


TEST_F(FilePanelTest, OpenPanelDoesNotTakeADirectory)
{
	Open(B_OPEN_PANEL, fTemp.CPath());
	std::string folder = fTemp.Join("folder");
	ASSERT_EQ(choose_in_file_panel(folder.c_str()), B_OK);
	// The panel goes into the directory instead of reporting it.
	EXPECT_EQ(Received(), std::vector<uint32>{});
	file_panel_test_state state;
	ASSERT_EQ(get_showing_file_panel(&state), B_OK);
	EXPECT_EQ(std::string(state.directory.String()), folder);
}


TEST_F(FilePanelTest, EveryCloseWithoutAChoiceSendsOnlyCancel)
{
	struct Case {
		const char*		what;
		file_panel_mode	mode;
		bool			byHide;
	} cases[] = {
		{"Cancel in a save panel", B_SAVE_PANEL, false},
		{"Cancel in an open panel", B_OPEN_PANEL, false},
		{"Hide() of a save panel", B_SAVE_PANEL, true},
	};
	for (const Case& close : cases) {
		SCOPED_TRACE(close.what);
		fRecorder->fMessages.clear();
		BFilePanel* panel = Open(close.mode, fTemp.CPath());
		if (close.byHide)
			panel->Hide();
		else
			ASSERT_EQ(cancel_file_panel(), B_OK);
		EXPECT_EQ(Received(), std::vector<uint32>{B_CANCEL});
		EXPECT_EQ(fRecorder->fPanel, nullptr);
		EXPECT_EQ(get_showing_file_panel(NULL), B_NAME_NOT_FOUND);
	}
}


TEST_F(FilePanelTest, SavePanelAsksBeforeNamingAnExistingFile)
{
	std::string existing = fTemp.Join("existing");
	Open(B_SAVE_PANEL, fTemp.CPath());

	// "No" keeps the panel open and reports nothing.
	ASSERT_EQ(choose_in_file_panel(existing.c_str(), false), B_OK);
	EXPECT_EQ(Received(), std::vector<uint32>{});
	ASSERT_EQ(get_showing_file_panel(NULL), B_OK);

	// "Yes" reports the file, which the panel itself leaves alone.
	ASSERT_EQ(choose_in_file_panel(existing.c_str(), true), B_OK);
	ASSERT_EQ(Received(), (std::vector<uint32>{B_SAVE_REQUESTED, B_CANCEL}));
	EXPECT_STREQ(fRecorder->fMessages[0].GetString("name", ""), "existing");
	EXPECT_EQ(ReadFileSize(existing), 16);
}


TEST_F(FilePanelTest, KeepsNothingInTheUsersSettings)
{
	std::string folder = fTemp.Join("folder");
	Open(B_SAVE_PANEL, folder.c_str(), "name");
	ASSERT_EQ(choose_in_file_panel((folder + "/chosen").c_str()), B_OK);
	ASSERT_EQ(Received(), (std::vector<uint32>{B_SAVE_REQUESTED, B_CANCEL}));
	ProcessEvents();

	// The desktop's dialog would remember its place for the next run.
	EXPECT_FALSE(FileExists(fTemp.Join("home/config")));
	EXPECT_FALSE(FileExists(fTemp.Join("home/.config")));
}
