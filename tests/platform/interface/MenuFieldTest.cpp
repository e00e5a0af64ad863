// A pop-up menu in radio mode keeps one item marked, and its field's
// button reads that item; choosing an item sends the item's message.

#include <gtest/gtest.h>

#include <ControlTesting.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include <QAbstractItemView>
#include <QComboBox>

#include <vector>

#include "ControlFixture.h"


namespace {

const char* kNames[] = {"Velvet", "Marlow", "Quillon"};


class MenuFieldTest : public ControlTest {
protected:
	void SetUp() override
	{
		ControlTest::SetUp();
		fMenu = new BPopUpMenu("Partitions");
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage('part');
			message->AddInt32("partition", i * 10);
			fMenu->AddItem(new BMenuItem(kNames[i], message));
		}
		fField = Add(new BMenuField(BRect(10, 10, 300, 40), "partitions", "Default:",
			fMenu));
		ProcessEvents();
	}

	std::vector<bool> Marks() const
	{
		std::vector<bool> marks;
		for (int32 i = 0; i < fMenu->CountItems(); i++)
			marks.push_back(fMenu->ItemAt(i)->IsMarked());
		return marks;
	}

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
	fMenu->ItemAt(1)->SetLabel("Marlow 12");
	EXPECT_STREQ(fField->ButtonLabel(), "Velvet 2");
}


TEST_F(MenuFieldTest, ChoosingAnItemMarksItAndSendsItsMessageToTheWindow)
{
	fMenu->ItemAt(0)->SetMarked(true);
	ASSERT_EQ(choose_menu_item(fField, 2), B_OK);
	ProcessEvents();

	EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
	EXPECT_STREQ(fField->ButtonLabel(), "Quillon");
	EXPECT_FALSE(fField->NativeWidget()->findChild<QComboBox*>()->view()->isVisible());
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	const BMessage& message = fWindow->fMessages[0];
	EXPECT_EQ(message.what, 'part');
	EXPECT_EQ(message.GetInt32("partition", -1), 20);
	EXPECT_EQ(message.GetInt32("index", -1), 2);
}


TEST_F(MenuFieldTest, TargetForItemsReceivesTheChoices)
{
	ASSERT_EQ(fMenu->SetTargetForItems(fRecorder), B_OK);
	ASSERT_EQ(choose_menu_item(fField, 1), B_OK);
	ProcessEvents();

	ASSERT_EQ(fRecorder->fMessages.size(), 1u);
	EXPECT_EQ(fRecorder->fMessages[0].GetInt32("partition", -1), 10);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(MenuFieldTest, MenuOutsideRadioModeLeavesMarksAlone)
{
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
	EXPECT_EQ(fMenu->FindItem('part'), fMenu->ItemAt(0));

	fMenu->ItemAt(1)->SetMarked(true);
	BMenuItem* removed = fMenu->RemoveItem(static_cast<int32>(1));
	ASSERT_NE(removed, nullptr);
	EXPECT_EQ(removed->Menu(), nullptr);
	EXPECT_EQ(fMenu->CountItems(), 2);
	// The removed item no longer labels the field.
	EXPECT_STREQ(fField->ButtonLabel(), "Partitions");
	delete removed;

	fMenu->ItemAt(0)->SetEnabled(false);
	EXPECT_FALSE(fMenu->ItemAt(0)->IsEnabled());
	EXPECT_EQ(choose_menu_item(fField, 0), B_OK);
	ProcessEvents();
	EXPECT_TRUE(fWindow->fMessages.empty());
}

}	// namespace
