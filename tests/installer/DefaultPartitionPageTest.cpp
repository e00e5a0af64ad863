// The default partition page on its own: which entries it offers, which one
// it marks and stores as soon as it is built, and which wait button is on.

#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <Window.h>

#include <string>
#include <vector>

#include "DefaultPartitionPage.h"
#include "KitTestEnvironment.h"

namespace {

// Each test calls Build to fill fSettings and put a new page over it into a window, then reads the
// page back through Menu, Labels and OnButton. The page gets a pointer to fSettings, so what it
// stores can be read there directly.
class DefaultPartitionPageTest : public KitTest {
protected:
	// The window goes first, while fSettings, which its page points to, and the base fixture are
	// still in place.
	void TearDown() override
	{
		if (fWindow != NULL)
			fWindow->Quit();
		KitTest::TearDown();
	}

	// Can be called repeatedly within one test: settings and window are replaced, so no case sees
	// the choices of the one before. The settings must be complete before the page is constructed,
	// because it picks and stores its default from them.
	void Build(const std::vector<bool>& shown, int32 defaultPartition, int32 timeout)
	{
		fSettings.MakeEmpty();
		fSettings.AddInt32(kDefaultPartitionKey, defaultPartition);
		fSettings.AddInt32(kTimeoutKey, timeout);
		for (size_t i = 0; i < shown.size(); i++) {
			BMessage partition;
			partition.AddBool(kShowKey, shown[i]);
			// The name carries the record's own index, so a label still tells which record it came
			// from when hidden ones are left out.
			partition.AddString(kNameKey, ("record " + std::to_string(i)).c_str());
			fSettings.AddMessage(kPartitionKey, &partition);
		}
		if (fWindow != NULL)
			fWindow->Quit();
		fWindow = new BWindow(BRect(100, 100, 479, 350), "default", B_TITLED_WINDOW, 0);
		fPage = new DefaultPartitionPage(&fSettings, fWindow->Bounds(), "default");
		fWindow->AddChild(fPage);
		ProcessEvents();
	}

	BMenu* Menu() const
	{
		BMenuField* field = dynamic_cast<BMenuField*>(fPage->FindView("partitions"));
		return field != NULL ? field->Menu() : NULL;
	}

	std::vector<std::string> Labels() const
	{
		std::vector<std::string> labels;
		for (int32 i = 0; i < Menu()->CountItems(); i++)
			labels.push_back(Menu()->ItemAt(i)->Label());
		return labels;
	}

	// Joins the names of all buttons that are on: two at once give "wait0,wait5" and fail a
	// comparison with a single name, none gives "".
	std::string OnButton() const
	{
		std::string on;
		for (const char* name : {"wait0", "wait5", "wait10", "wait15"}) {
			BRadioButton* button = dynamic_cast<BRadioButton*>(fPage->FindView(name));
			if (button != NULL && button->Value() == B_CONTROL_ON)
				on += (on.empty() ? "" : ",") + std::string(name);
		}
		return on;
	}

	BMessage fSettings;
	BWindow* fWindow = NULL;
	DefaultPartitionPage* fPage = NULL;
};

}	// namespace


TEST_F(DefaultPartitionPageTest, MarksAShownDefaultAndStoresIt)
{
	struct Case {
		const char*					what;
		std::vector<bool>			shown;
		int32						defaultPartition;
		std::vector<std::string>	labels;
		std::string					marked;
		// An index into all records, not into the menu: with records 0 and 1 hidden, the first
		// menu item is stored as 2.
		int32						stored;
	} cases[] = {
		{"hidden default moves to the first shown", {false, false, true, true}, 0,
			{"record 2", "record 3"}, "record 2", 2},
		{"shown default stays", {true, true, true, true}, 3,
			{"record 0", "record 1", "record 2", "record 3"}, "record 3", 3},
		{"default beyond the list", {true, false, true}, 7,
			{"record 0", "record 2"}, "record 0", 0},
	};
	for (const Case& menu : cases) {
		SCOPED_TRACE(menu.what);
		Build(menu.shown, menu.defaultPartition, -1);
		EXPECT_EQ(Labels(), menu.labels);
		ASSERT_NE(Menu()->FindMarked(), nullptr);
		EXPECT_EQ(std::string(Menu()->FindMarked()->Label()), menu.marked);
		// No case expects the fallback -5, so a missing key fails too.
		EXPECT_EQ(fSettings.GetInt32(kDefaultPartitionKey, -5), menu.stored);
	}
}


TEST_F(DefaultPartitionPageTest, PickingStoresAtOnce)
{
	Build({true, false, true, true}, 0, -1);
	EXPECT_EQ(OnButton(), "wait0");

	// With record 1 hidden this is item 2 of the menu, yet 3 must be stored.
	BMenuItem* item = Menu()->FindItem("record 3");
	ASSERT_NE(item, nullptr);
	// Marking only changes the display; Invoke sends the message, which ProcessEvents then lets
	// arrive.
	item->SetMarked(true);
	item->Invoke();
	BRadioButton* wait10 = dynamic_cast<BRadioButton*>(fPage->FindView("wait10"));
	ASSERT_NE(wait10, nullptr);
	wait10->SetValue(B_CONTROL_ON);
	wait10->Invoke();
	ProcessEvents();

	// The records' own positions count, hidden ones included.
	EXPECT_EQ(fSettings.GetInt32(kDefaultPartitionKey, -5), 3);
	EXPECT_EQ(fSettings.GetInt32(kTimeoutKey, -5), 10);
	EXPECT_EQ(OnButton(), "wait10");
}


TEST_F(DefaultPartitionPageTest, TurnsOnTheButtonOfTheStoredTimeout)
{
	struct Case {
		int32		timeout;
		const char*	on;
	} cases[] = {
		{-1, "wait0"},
		{5, "wait5"},
		{10, "wait10"},
		{15, "wait15"},
		{7, ""},
	};
	for (const Case& wait : cases) {
		SCOPED_TRACE(wait.timeout);
		Build({true}, 0, wait.timeout);
		EXPECT_EQ(OnButton(), wait.on);
		// Building the page must not rewrite the timeout: 7 matches no button and stays 7, and -1
		// stays -1 although wait0 is on.
		EXPECT_EQ(fSettings.GetInt32(kTimeoutKey, -5), wait.timeout);
	}
}
