// A pop-up menu in radio mode keeps one item marked, and its field's
// button reads that item; choosing an item sends the item's message.

#include <gtest/gtest.h>

#include <AccessibilityTesting.h>
#include <ControlTesting.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>

#include <vector>

#include "ControlFixture.h"


namespace {

const char* kNames[] = {"Velvet", "Marlow", "Quillon"};


// Builds a field over a three-item pop-up menu in the fixture's window, so each test starts with
// no item marked and no message received.
class MenuFieldTest : public ControlTest {
protected:
	void SetUp() override
	{
		ControlTest::SetUp();
		fMenu = new BPopUpMenu("Partitions");
		// Partitions are 0, 10 and 20 while indexes are 0, 1 and 2, so a test can tell the item's
		// own field from the index that arrives with it.
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage('part');
			message->AddInt32("partition", i * 10);
			fMenu->AddItem(new BMenuItem(kNames[i], message));
		}
		fField = Add(new BMenuField(BRect(10, 10, 300, 40), "partitions", "Default:",
			fMenu));
		// Runs whatever building the field has queued, so that a test body starts from a settled
		// state.
		ProcessEvents();
	}

	// Gives one flag per item in menu order: {false, false, true} means that only item 2 is
	// marked.
	std::vector<bool> Marks() const
	{
		std::vector<bool> marks;
		for (int32 i = 0; i < fMenu->CountItems(); i++)
			marks.push_back(fMenu->ItemAt(i)->IsMarked());
		return marks;
	}

	// Reads what the native combo box shows, as a check independent of ButtonLabel(). With nothing
	// selected Qt reports index -1, and the visible text is then the placeholder, not
	// currentText().
	QString ShownLabel() const
	{
		QComboBox* box = fField->NativeWidget()->findChild<QComboBox*>();
		return box->currentIndex() >= 0 ? box->currentText() : box->placeholderText();
	}

	BPopUpMenu* fMenu = NULL;
	BMenuField* fField = NULL;
};


TEST_F(MenuFieldTest, ButtonReadsTheMenuNameUntilAnItemIsMarked)
{
	EXPECT_TRUE(fMenu->IsRadioMode());
	EXPECT_TRUE(fMenu->IsLabelFromMarked());
	EXPECT_EQ(fMenu->FindMarked(), nullptr);
	EXPECT_STREQ(fField->ButtonLabel(), "Partitions");

	fMenu->ItemAt(1)->SetMarked(true);
	EXPECT_STREQ(fField->ButtonLabel(), "Marlow");
	EXPECT_EQ(ShownLabel(), QString("Marlow"));
	// The field must hand back the marked item itself, not one with an equal label.
	EXPECT_EQ(fField->MenuItem(), fMenu->ItemAt(1));
}


TEST_F(MenuFieldTest, MarkingAnotherItemUnmarksTheFirst)
{
	fMenu->ItemAt(0)->SetMarked(true);
	fMenu->ItemAt(2)->SetMarked(true);
	EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
	EXPECT_STREQ(fField->ButtonLabel(), "Quillon");
	EXPECT_EQ(fMenu->FindMarkedIndex(), 2);

	// Unmarking the marked item leaves the menu's name on the button.
	fMenu->ItemAt(2)->SetMarked(false);
	EXPECT_STREQ(fField->ButtonLabel(), "Partitions");
	// Marks change nothing beyond the menu: no message is sent.
	ProcessEvents();
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(MenuFieldTest, RenamingTheMarkedItemRelabelsTheButton)
{
	fMenu->ItemAt(0)->SetMarked(true);
	fMenu->ItemAt(0)->SetLabel("Velvet 2");
	EXPECT_STREQ(fField->ButtonLabel(), "Velvet 2");
	// Item 1 is not marked, so its new label must not reach the button.
	fMenu->ItemAt(1)->SetLabel("Marlow 12");
	EXPECT_STREQ(fField->ButtonLabel(), "Velvet 2");
}


TEST_F(MenuFieldTest, ChoosingAnItemMarksItAndSendsItsMessageToTheWindow)
{
	// A mark is set first so that the choice has one to clear as well as one to set.
	fMenu->ItemAt(0)->SetMarked(true);
	ASSERT_EQ(choose_menu_item(fField, 2), B_OK);
	ProcessEvents();

	EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
	EXPECT_STREQ(fField->ButtonLabel(), "Quillon");
	// Choosing must also leave the drop-down list closed.
	EXPECT_FALSE(fField->NativeWidget()->findChild<QComboBox*>()->view()->isVisible());
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	const BMessage& message = fWindow->fMessages[0];
	EXPECT_EQ(message.what, 'part');
	// Item 2 was given 2 * 10 = 20. SetUp() never adds "index", so that field has to come from the
	// act of choosing.
	EXPECT_EQ(message.GetInt32("partition", -1), 20);
	EXPECT_EQ(message.GetInt32("index", -1), 2);
}


TEST_F(MenuFieldTest, TargetForItemsReceivesTheChoices)
{
	// Redirects the items together; the window, which received the choice in the test before, must
	// now stay empty.
	ASSERT_EQ(fMenu->SetTargetForItems(fRecorder), B_OK);
	ASSERT_EQ(choose_menu_item(fField, 1), B_OK);
	ProcessEvents();

	ASSERT_EQ(fRecorder->fMessages.size(), 1u);
	EXPECT_EQ(fRecorder->fMessages[0].GetInt32("partition", -1), 10);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(MenuFieldTest, MenuOutsideRadioModeLeavesMarksAlone)
{
	// A plain BMenu, unlike the fixture's BPopUpMenu, lets both items stay marked, and the button
	// keeps the menu's name although marks exist.
	BMenu* menu = new BMenu("Options");
	BMenuItem* first = new BMenuItem("One", NULL);
	BMenuItem* second = new BMenuItem("Two", NULL);
	menu->AddItem(first);
	menu->AddItem(second);
	BMenuField* field = Add(new BMenuField(BRect(10, 50, 300, 80), "options", "", menu));
	first->SetMarked(true);
	second->SetMarked(true);
	EXPECT_TRUE(first->IsMarked());
	EXPECT_TRUE(second->IsMarked());
	EXPECT_STREQ(field->ButtonLabel(), "Options");
}


TEST_F(MenuFieldTest, ItemsCanBeFoundRemovedAndDisabled)
{
	EXPECT_EQ(fMenu->FindItem("Marlow"), fMenu->ItemAt(1));
	EXPECT_EQ(fMenu->FindItem("Tarragon"), nullptr);
	// All three items carry the same code, so searching by code gives the first of them.
	EXPECT_EQ(fMenu->FindItem('part'), fMenu->ItemAt(0));

	fMenu->ItemAt(1)->SetMarked(true);
	// The cast picks the overload that takes an index. Item 1 is marked at this point, so removing
	// it must also clear the button's label.
	BMenuItem* removed = fMenu->RemoveItem(static_cast<int32>(1));
	ASSERT_NE(removed, nullptr);
	EXPECT_EQ(removed->Menu(), nullptr);
	EXPECT_EQ(fMenu->CountItems(), 2);
	// The removed item no longer labels the field.
	EXPECT_STREQ(fField->ButtonLabel(), "Partitions");
	// Once out of the menu the item belongs to the caller, who has to delete it.
	delete removed;

	fMenu->ItemAt(0)->SetEnabled(false);
	EXPECT_FALSE(fMenu->ItemAt(0)->IsEnabled());
	// Choosing a disabled item still answers B_OK, so the return value proves nothing; the
	// window's empty list shows that the choice had no effect.
	EXPECT_EQ(choose_menu_item(fField, 0), B_OK);
	ProcessEvents();
	EXPECT_TRUE(fWindow->fMessages.empty());
}

}	// namespace


// A label longer than the button keeps both its ends in sight, the middle
// cut, and the whole label stays in the tooltip and with assistive tools.
TEST_F(MenuFieldTest, ALongLabelLosesItsMiddle)
{
	const char* label = "/dev/disk/by-id/usb-SanDisk_Cruzer_Blade_4C530001234567891234-0:0,"
		" 14.91G, Cruzer Blade";
	fMenu->AddItem(new BMenuItem(label, new BMessage('part')));
	// Index 3 is the new item, behind the three from SetUp().
	fMenu->ItemAt(3)->SetMarked(true);
	fField->ResizeTo(200, fField->Bounds().Height());
	ProcessEvents();

	QComboBox* box = fField->NativeWidget()->findChild<QComboBox*>();
	EXPECT_EQ(box->toolTip(), QString(label));
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(fField, &info), B_OK);
	EXPECT_EQ(info.description, label);

	// Drawn, the button shows the label's start and its end: compared with
	// the same button holding only the start, the right half differs.
	QImage whole = box->grab().toImage();
	// The new label is an exact prefix of the first one, so the two pictures can differ only
	// through the part that was cut off the end.
	fMenu->ItemAt(3)->SetLabel("/dev/disk/by-id/usb-SanDisk_Cruzer_Blade_4C530001234567891234");
	ProcessEvents();
	QImage start = box->grab().toImage();
	EXPECT_EQ(whole.copy(0, 0, whole.width() / 4, whole.height()),
		start.copy(0, 0, start.width() / 4, start.height()));
	// Compares the third quarter of the button: at 120 pixels wide that is pixels 60 to 89, while
	// the check above covers pixels 0 to 29. The last quarter is not compared.
	EXPECT_NE(whole.copy(whole.width() / 2, 0, whole.width() / 4, whole.height()),
		start.copy(start.width() / 2, 0, start.width() / 4, start.height()));
}
