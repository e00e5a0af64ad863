// The wizard as a person without a mouse meets it: every page read through
// the accessibility interface that screen readers use, and a whole install
// and uninstall done with keys alone, checked on the disk's bytes.

#include "InstallerTest.h"

#include "FakeMachine.h"

#include <AccessibilityTesting.h>
#include <AlertTesting.h>
#include <Button.h>
#include <Control.h>
#include <InterfaceDefs.h>
#include <MenuField.h>
#include <StringView.h>
#include <TextView.h>
#include <WindowTesting.h>

#include <string>
#include <vector>

#include "TessivarWindow.h"
#include "WholeFile.h"


namespace {

bool
IsShown(BView* view)
{
	for (; view != NULL; view = view->Parent()) {
		if (view->IsHidden())
			return false;
	}
	return true;
}


void
CollectViews(BView* view, std::vector<BView*>& views)
{
	views.push_back(view);
	for (int32 i = 0; i < view->CountChildren(); i++)
		CollectViews(view->ChildAt(i), views);
}


class KeyboardAndScreenReaderTest : public InstallerTest {
protected:
	// Every control of the page on screen and the wizard's buttons has a
	// role and a name; every text is read-only text that Tab passes by.
	void ExpectPageReadable(WizardSession& session)
	{
		SCOPED_TRACE(session.PageName());
		std::vector<BView*> views;
		CollectViews(session.Window()->FindView("wizard"), views);
		int32 controls = 0;
		for (BView* view : views) {
			if (!IsShown(view))
				continue;
			accessible_test_info info;
			bool control = dynamic_cast<BControl*>(view) != NULL
				|| dynamic_cast<BMenuField*>(view) != NULL;
			if (control) {
				controls++;
				ASSERT_EQ(get_accessible_info(view, &info), B_OK) << view->Name();
				EXPECT_NE(info.role, "other") << view->Name();
				EXPECT_NE(info.name, "") << view->Name() << " (" << info.role.String() << ")";
				EXPECT_TRUE(info.focusable) << view->Name();
			} else if (dynamic_cast<BTextView*>(view) != NULL) {
				ASSERT_EQ(get_accessible_info(view, &info), B_OK) << view->Name();
				EXPECT_EQ(info.role, "text") << view->Name();
				EXPECT_FALSE(info.focusable) << view->Name();
			}
		}
		EXPECT_GT(controls, 0);
	}

	// The sample disk with a boot menu of `entries` (name and partition
	// number) written over its boot area.
	std::vector<uint8_t> DiskWithMenu(
		const std::vector<std::pair<std::string, int32>>& entries, int32 defaultEntry,
		int32 timeout) const
	{
		std::vector<MenuEntry> menu;
		for (const auto& entry : entries)
			menu.push_back({entry.first, SampleDisk::Partitions()[entry.second].offset});
		std::vector<uint8_t> disk = fOriginal;
		std::vector<uint8_t> area = ExpectedBootArea(OriginalBootArea(), menu, defaultEntry,
			timeout);
		std::copy(area.begin(), area.end(), disk.begin());
		return disk;
	}

	// A key as the keyboard types it into the window, and time for the
	// button that it presses to spring back.
	void Key(WizardSession& session, uint32 key, uint32 modifiers = 0)
	{
		ASSERT_EQ(press_window_key(session.Window(), key, modifiers), B_OK);
		RunUntil([]() { return false; }, 200000);
		session.Settle();
	}
};


TEST_F(KeyboardAndScreenReaderTest, EveryPageNamesItsControlsAndReadsItsTexts)
{
	std::unique_ptr<WizardSession> session = Start();
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(session->Find<BView>("install"), &info), B_OK);
	EXPECT_EQ(info.role, "radio button");
	EXPECT_EQ(info.name, "Install Boot Menu");
	EXPECT_STREQ(info.labelledBy.String(), session->Find<BTextView>("installText")->Text());
	ASSERT_EQ(get_accessible_info(session->Find<BView>("uninstall"), &info), B_OK);
	EXPECT_EQ(info.role, "radio button");
	EXPECT_EQ(info.name, "Uninstall Boot Menu");
	EXPECT_STREQ(info.labelledBy.String(), session->Find<BTextView>("uninstallText")->Text());

	// Each page of the install road, then each of the uninstall road.
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	session->Next();
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	ASSERT_EQ(get_accessible_info(session->Find<BView>("file"), &info), B_OK);
	EXPECT_EQ(info.labelledBy, "File:");
	session->Next();
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	session->Next();
	ASSERT_EQ(session->PageName(), "partitions");
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	session->Next();
	ASSERT_EQ(session->PageName(), "default");
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	ASSERT_EQ(get_accessible_info(session->Find<BView>("partitions"), &info), B_OK);
	EXPECT_EQ(info.labelledBy, "Default Partition:");
	session->Next();
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	session->Next("Write Boot Menu");
	ASSERT_EQ(session->PageName(), "done");
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));

	session.reset();
	session = Start();
	session->ChooseUninstall();
	session->Next();
	ASSERT_EQ(session->PageName(), "restoreMBR");
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
	session->Next("Restore MBR");
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(*session));
}


TEST_F(KeyboardAndScreenReaderTest, PartitionRowsAreNamedAfterTheirPartitions)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToPartitionsPage(*session));
	BView* scrollView = session->Find<BView>("scrollView");
	ASSERT_NE(scrollView, nullptr);
	BView* partitions = scrollView->FindView("partitions");
	ASSERT_NE(partitions, nullptr);
	ASSERT_EQ(partitions->CountChildren(), 3);
	for (int32 row = 0; row < 3; row++) {
		BStringView* pathView
			= dynamic_cast<BStringView*>(partitions->ChildAt(row)->FindView("path"));
		ASSERT_NE(pathView, nullptr);
		std::string path = pathView->Text();
		ASSERT_NE(path, "");
		accessible_test_info info;
		ASSERT_EQ(get_accessible_info(partitions->ChildAt(row)->FindView("show"), &info), B_OK);
		EXPECT_EQ(info.role, "check box");
		EXPECT_EQ(std::string(info.name.String()), "Include " + path + " in the boot menu");
		ASSERT_EQ(get_accessible_info(partitions->ChildAt(row)->FindView("name"), &info), B_OK);
		EXPECT_EQ(info.role, "editable text");
		EXPECT_EQ(std::string(info.name.String()), "Name of " + path + " in the boot menu");
	}
}


// What a screen reader's user does (press, toggle, show menu, set text)
// writes the disk that the same clicks and typing write.
TEST_F(KeyboardAndScreenReaderTest, ScreenReaderActionsInstallAsClicksDo)
{
	std::unique_ptr<WizardSession> session = Start();
	auto press = [&session](BView* view) {
		ASSERT_EQ(do_accessible_action(view, "press"), B_OK);
		RunUntil([]() { return false; }, 200000);
		session->Settle();
	};
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	ASSERT_EQ(session->PageName(), "saveMBR");
	std::string backup = fTemp.Join("read-out-backup");
	ASSERT_EQ(set_accessible_text(session->Find<BView>("file"), backup.c_str()), B_OK);
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	EXPECT_EQ(ReadWholeFile(backup), OriginalBootArea());
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	ASSERT_EQ(session->PageName(), "partitions");

	BView* rows = session->Find<BView>("scrollView")->FindView("partitions");
	ASSERT_EQ(do_accessible_action(rows->ChildAt(1)->FindView("show"), "toggle"), B_OK);
	ASSERT_EQ(set_accessible_text(rows->ChildAt(2)->FindView("name"), "Gamma Linux"), B_OK);
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	ASSERT_EQ(session->PageName(), "default");

	// The menu opens on its action and its items are there to be read;
	// the keys then pick one, as in any list.
	BView* field = session->Find<BView>("partitions");
	ASSERT_EQ(do_accessible_action(field, "show menu"), B_OK);
	std::vector<BString> items;
	ASSERT_EQ(get_accessible_item_names(field, &items), B_OK);
	EXPECT_EQ(items, (std::vector<BString>{"ALPHA", "Gamma Linux"}));
	Key(*session, B_DOWN_ARROW);
	Key(*session, B_ENTER);
	EXPECT_EQ(session->MarkedLabel(), "Gamma Linux");
	ASSERT_EQ(do_accessible_action(session->Find<BView>("wait10"), "toggle"), B_OK);
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	ASSERT_EQ(session->Heading(), "Summary");

	ASSERT_EQ(press_alert_button_later("Write Boot Menu"), B_OK);
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	// The same bytes as the install made with clicks and typing.
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(),
		DiskWithMenu({{"ALPHA", 0}, {"Gamma Linux", 2}}, 1, 10)));
	session.reset();

	// Toggling the uninstall choice takes the uninstall road.
	session = Start();
	ASSERT_EQ(do_accessible_action(session->Find<BView>("uninstall"), "toggle"), B_OK);
	session->Settle();
	EXPECT_EQ(session->Find<BControl>("install")->Value(), B_CONTROL_OFF);
	ASSERT_NO_FATAL_FAILURE(press(session->NextButton()));
	EXPECT_EQ(session->PageName(), "restoreMBR");
}


// The names of the views that Tab stops at, from the one after the focus
// round to the focus again.
std::vector<std::string>
TabStops(WizardSession& session, int32 count)
{
	std::vector<std::string> stops;
	for (int32 i = 0; i < count; i++) {
		if (press_window_key(session.Window(), B_TAB) != B_OK)
			break;
		session.Settle();
		BView* focus = session.Window()->CurrentFocus();
		stops.push_back(focus != NULL && focus->Name() != NULL ? focus->Name() : "");
	}
	return stops;
}


TEST_F(KeyboardAndScreenReaderTest, TabWalksEachPageTopToBottomAndEndsOnTheButtons)
{
	typedef std::vector<std::string> Names;
	std::unique_ptr<WizardSession> session = Start();
	// The first page starts on the choice that is on; a new page takes the
	// focus itself, and its first control is one Tab away. Radio buttons
	// are one stop, at the one that is on.
	EXPECT_EQ(TabStops(*session, 2), (Names{"next", "install"}));
	session->Next();
	EXPECT_EQ(TabStops(*session, 4), (Names{"file", "select", "previous", "next"}));
	// Enter on another button than Next presses that one.
	ASSERT_EQ(press_window_key(session->Window(), B_TAB, B_SHIFT_KEY), B_OK);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "entry");
	session->Next();
	session->Next();
	session->Next();
	ASSERT_EQ(session->PageName(), "partitions");
	EXPECT_EQ(TabStops(*session, 8), (Names{"show", "name", "show", "name", "show", "name",
		"previous", "next"}));
	session->Next();
	ASSERT_EQ(session->PageName(), "default");
	EXPECT_EQ(TabStops(*session, 4), (Names{"partitions", "wait0", "previous", "next"}));
}


TEST_F(KeyboardAndScreenReaderTest, InstallAndUninstallWithKeysAlone)
{
	std::unique_ptr<WizardSession> session = Start();
	// The window opens on the chosen radio button; Enter anywhere but on
	// another button goes on.
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "saveMBR");
	Key(*session, B_TAB);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->Heading(), "Old Master Boot Record Saved");
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "partitions");
	// Space on the second row's check box leaves BETA out.
	Key(*session, B_TAB);
	Key(*session, B_TAB);
	Key(*session, B_TAB);
	Key(*session, B_SPACE);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "default");
	// Down picks the next partition in the menu field, and the next
	// timeout among the radio buttons.
	Key(*session, B_TAB);
	Key(*session, B_DOWN_ARROW);
	EXPECT_EQ(session->MarkedLabel(), "GAMMA");
	Key(*session, B_TAB);
	Key(*session, B_DOWN_ARROW);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->Heading(), "Summary");
	// Enter in the confirmation is the harmless Back; Shift+Tab reaches
	// the button that writes, and Space presses it.
	ASSERT_EQ(press_alert_keys_later({B_ALERT_TEST_SHIFT_TAB, B_ALERT_TEST_SPACE}), B_OK);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");

	std::vector<uint8_t> expected = DiskWithMenu({{"ALPHA", 0}, {"GAMMA", 2}}, 1, 5);
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(), expected));
	Key(*session, B_ENTER);
	EXPECT_TRUE(session->WindowClosed());

	// The old session puts the environment back as it found it: it goes
	// before the new one sets it.
	session.reset();
	session = Start();
	// The arrow keys move the choice to the uninstall button.
	Key(*session, B_DOWN_ARROW);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "restoreMBR");
	// Escape in the confirmation keeps the disk as it is.
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ESCAPE), B_OK);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->PageName(), "restoreMBR");
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(), expected));
	ASSERT_EQ(press_alert_keys_later({B_ALERT_TEST_SHIFT_TAB, B_ALERT_TEST_SPACE}), B_OK);
	Key(*session, B_ENTER);
	ASSERT_EQ(session->Heading(), "Uninstallation Boot Menu Completed");
	ASSERT_NO_FATAL_FAILURE(ExpectDiskContents(fDisk.Contents(), fOriginal));
	Key(*session, B_ENTER);
	EXPECT_TRUE(session->WindowClosed());
}


// A PC started through UEFI with an internal disk and a USB stick: the disk
// menu and the note are read like the rest, and the stick is chosen from
// the keyboard.
TEST_F(KeyboardAndScreenReaderTest, TheBootDiskIsChosenWithKeysAlone)
{
	FakeMachine machine;
	ASSERT_TRUE(machine.IsValid());
	SampleDisk internal(machine.Node("sda"));
	SampleDisk stick(machine.Node("sdb"));
	ASSERT_TRUE(internal.Make());
	ASSERT_TRUE(stick.Make());
	ASSERT_TRUE(machine.Add({"sda", "pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0",
		false, "WDC WD10EZEX-00B", 0, SampleDisk::kSize}));
	ASSERT_TRUE(machine.Add({"sdb",
		"pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/target6:0:0/6:0:0:0", true,
		"Cruzer Blade", 0, SampleDisk::kSize}));
	machine.SetUefi();

	WizardSession session(fTemp.Path());
	ASSERT_EQ(session.PageName(), "entry");
	ASSERT_NE(session.Find<BView>("uefiText"), nullptr);
	ASSERT_NO_FATAL_FAILURE(ExpectPageReadable(session));
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(session.Find<BView>("bootDisk"), &info), B_OK);
	EXPECT_EQ(info.labelledBy, "Boot Disk:");
	EXPECT_EQ(session.MarkedLabel("bootDisk"), internal.Path() + ", 12.00M, WDC WD10EZEX-00B");

	// From the chosen radio button, where the window opens, Tab stops at
	// the disk menu.
	Key(session, B_TAB);
	Key(session, B_DOWN_ARROW);
	EXPECT_EQ(session.MarkedLabel("bootDisk"), stick.Path() + ", 12.00M, Cruzer Blade");
	// A drop-down list keeps Enter for itself, as on the default partition
	// page.
	Key(session, B_TAB);
	Key(session, B_ENTER);
	ASSERT_EQ(session.PageName(), "saveMBR");
	EXPECT_NE(session.Description().find("\t" + stick.Path() + "\n"), std::string::npos);
}

}	// namespace


namespace {

// What a screen reader reads when a page arrives: the page is a panel named
// after its heading, its text the description; the summary adds its
// entries and what the menu does with them, and its boot screen is told as
// its rows of text.
TEST_F(KeyboardAndScreenReaderTest, PagesArriveWithTheirHeadingAndText)
{
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ToBackupPage(*session));
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(session->Page(), &info), B_OK);
	EXPECT_EQ(info.name, "Backup Master Boot Record");
	EXPECT_EQ(std::string(info.description.String()).rfind("The Master Boot Record (MBR) of the"
		" boot device:", 0), 0u) << info.description.String();
	EXPECT_TRUE(session->Page()->IsFocus());

	ASSERT_NO_FATAL_FAILURE(BackupPageToSummary(*session));
	ASSERT_EQ(get_accessible_info(session->Page(), &info), B_OK);
	EXPECT_EQ(info.name, "Summary");
	std::string said = info.description.String();
	for (const SamplePartition& partition : SampleDisk::Partitions())
		EXPECT_NE(said.find(partition.label), std::string::npos) << partition.label;
	EXPECT_NE(said.find("Waits until an entry is chosen."), std::string::npos) << said;

	ASSERT_EQ(get_accessible_info(session->Find<BView>("bootScreen"), &info), B_OK);
	EXPECT_EQ(info.name, "Boot screen");
	// A row a line, the entries among them in the menu's order.
	std::string rows = info.description.String();
	size_t alpha = rows.find("ALPHA");
	size_t gamma = rows.find("GAMMA");
	ASSERT_NE(alpha, std::string::npos) << rows;
	ASSERT_NE(gamma, std::string::npos) << rows;
	EXPECT_NE(rows.substr(alpha, gamma - alpha).find('\n'), std::string::npos) << rows;
}

}	// namespace
