// What a screen reader finds in the controls, and that its actions change
// a control exactly as a click or typing does: the same value, the same
// message, the rest of the group the same.

#include <gtest/gtest.h>

#include <AccessibilityTesting.h>
#include <Alert.h>
#include <AlertTesting.h>
#include <Button.h>
#include <CheckBox.h>
#include <ControlTesting.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>
#include <WindowTesting.h>

#include <functional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAccessible>

#include "ControlFixture.h"


namespace {

// How a control is changed: by a person, or by an assistive tool.
struct ChangeCase {
	const char* name;
	std::function<status_t(BView*)> change;
};

// Check boxes and radio buttons offer one action, toggle, which clicks
// nothing on screen.
const ChangeCase kToggleChanges[] = {
	{"Click", [](BView* view) { return click_view(view); }},
	{"ToggleAction", [](BView* view) { return do_accessible_action(view, "toggle"); }},
};


class AccessibleChangeTest : public ControlTest,
	public ::testing::WithParamInterface<ChangeCase> {
protected:
	// The press action clicks as a button does on screen: a moment later.
	void Settle() { RunUntil([]() { return false; }, 250000); }

	std::vector<BMessage> MessagesOf(uint32 what) const
	{
		std::vector<BMessage> found;
		for (const BMessage& message : fWindow->fMessages) {
			if (message.what == what)
				found.push_back(message);
		}
		return found;
	}
};


TEST_P(AccessibleChangeTest, CheckBoxTurnsOnAndTellsItsWindow)
{
	BCheckBox* box = Add(new BCheckBox(BRect(10, 10, 200, 30), "show", "Show",
		new BMessage('show')));
	ProcessEvents();
	ASSERT_EQ(GetParam().change(box), B_OK);
	Settle();

	EXPECT_EQ(box->Value(), B_CONTROL_ON);
	std::vector<BMessage> sent = MessagesOf('show');
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].GetInt32("be:value", -1), B_CONTROL_ON);
	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(box, &info), B_OK);
	EXPECT_TRUE(info.checked);
}


TEST_P(AccessibleChangeTest, RadioButtonTurnsItsSiblingsOff)
{
	BView* group = Add(new BView(BRect(0, 0, 299, 99), "group", B_FOLLOW_NONE, 0));
	std::vector<BRadioButton*> buttons;
	for (int32 i = 0; i < 3; i++) {
		BMessage* message = new BMessage('time');
		message->AddInt32("choice", i);
		buttons.push_back(new BRadioButton(BRect(0, i * 30, 199, i * 30 + 20), "choice",
			"Choice", message));
		group->AddChild(buttons.back());
	}
	buttons[0]->SetValue(B_CONTROL_ON);
	ProcessEvents();

	ASSERT_EQ(GetParam().change(buttons[1]), B_OK);
	Settle();

	EXPECT_EQ(buttons[0]->Value(), B_CONTROL_OFF);
	EXPECT_EQ(buttons[1]->Value(), B_CONTROL_ON);
	EXPECT_EQ(buttons[2]->Value(), B_CONTROL_OFF);
	for (int32 i = 0; i < 3; i++) {
		accessible_test_info info;
		ASSERT_EQ(get_accessible_info(buttons[i], &info), B_OK);
		EXPECT_EQ(info.role, "radio button");
		EXPECT_EQ(info.checked, i == 1) << i;
	}
	std::vector<BMessage> sent = MessagesOf('time');
	ASSERT_EQ(sent.size(), 1u);
	EXPECT_EQ(sent[0].GetInt32("choice", -1), 1);
}


INSTANTIATE_TEST_SUITE_P(Ways, AccessibleChangeTest, ::testing::ValuesIn(kToggleChanges),
	[](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });


class AccessibilityTest : public ControlTest {
protected:
	void Wait(bigtime_t time = 250000) { RunUntil([]() { return false; }, time); }

	// A field of partitions ALPHA, BETA and GAMMA with ALPHA chosen; each
	// item's message holds its number as "partition".
	BMenuField* AddPartitionsField()
	{
		BPopUpMenu* menu = new BPopUpMenu("Partitions");
		const char* names[] = {"ALPHA", "BETA", "GAMMA"};
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage('part');
			message->AddInt32("partition", i);
			menu->AddItem(new BMenuItem(names[i], message));
		}
		menu->ItemAt(0)->SetMarked(true);
		BMenuField* field = Add(new BMenuField(BRect(10, 10, 300, 40), "partitions",
			"Default Partition:", menu));
		ProcessEvents();
		return field;
	}
};


TEST_F(AccessibilityTest, PressActionPressesAButton)
{
	BButton* button = Add(new BButton(BRect(10, 10, 100, 30), "next", "Next",
		new BMessage('next')));
	ProcessEvents();
	ASSERT_EQ(do_accessible_action(button, "press"), B_OK);
	Wait();
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	EXPECT_EQ(fWindow->fMessages[0].what, 'next');
}


TEST_F(AccessibilityTest, SetTextChangesTheFieldAsTypingDoes)
{
	BTextControl* field = Add(new BTextControl(BRect(10, 10, 300, 30), "file", "File:",
		"/old", new BMessage('file')));
	field->SetModificationMessage(new BMessage('edit'));
	ProcessEvents();

	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(field, &info), B_OK);
	EXPECT_EQ(info.role, "editable text");
	// Named by its own label, and related to it.
	EXPECT_EQ(info.name, "File:");
	EXPECT_EQ(info.labelledBy, "File:");

	ASSERT_EQ(set_accessible_text(field, "/new/backup"), B_OK);
	ProcessEvents();
	EXPECT_STREQ(field->Text(), "/new/backup");
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	EXPECT_EQ(fWindow->fMessages[0].what, 'edit');

	// Text the program sets itself with SetText() does not count as the user's edit.
	field->SetText("/again");
	ProcessEvents();
	EXPECT_EQ(fWindow->fMessages.size(), 1u);
}


// A screen reader joins the runs of a text's attributes into the text it
// reads; each run must reach to where the next starts, or the field's last
// character goes missing from what the user hears.
TEST_F(AccessibilityTest, ATextFieldIsReadWholeWhateverItHolds)
{
	for (const char* text : {"ALPHA", "b\xC3\xA9ta", "Gamma Linux"}) {
		SCOPED_TRACE(text);
		BTextControl* field = Add(new BTextControl(BRect(10, 10, 300, 30), "name", "", text,
			new BMessage('name')));
		ProcessEvents();
		QLineEdit* edit = field->NativeWidget()->findChild<QLineEdit*>();
		ASSERT_NE(edit, nullptr);
		edit->selectAll();
		QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(edit);
		ASSERT_NE(interface, nullptr);
		QAccessibleTextInterface* textInterface = interface->textInterface();
		ASSERT_NE(textInterface, nullptr);
		int count = textInterface->characterCount();
		EXPECT_EQ(textInterface->text(0, count), QString::fromUtf8(text));
		int start = -1;
		int end = -1;
		for (int offset = 0; offset < count; offset++) {
			textInterface->attributes(offset, &start, &end);
			EXPECT_LE(start, offset);
			EXPECT_GT(end, offset);
		}
		EXPECT_EQ(end, count);
		textInterface->selection(0, &start, &end);
		EXPECT_EQ(start, 0);
		EXPECT_EQ(end, count);
		field->RemoveSelf();
		delete field;
	}
}


TEST_F(AccessibilityTest, MenuFieldOpensOnShowMenuAndListsItsItems)
{
	BMenuField* field = AddPartitionsField();
	BMenu* menu = field->Menu();

	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(field, &info), B_OK);
	EXPECT_EQ(info.role, "combo box");
	// A drop-down list reads its choice as its name; its label comes
	// through the relation.
	EXPECT_EQ(info.name, "ALPHA");
	EXPECT_EQ(info.labelledBy, "Default Partition:");
	EXPECT_TRUE(info.focusable);

	// The action answers at once, with the list open.
	ASSERT_EQ(do_accessible_action(field, "show menu"), B_OK);
	QComboBox* box = field->NativeWidget()->findChild<QComboBox*>();
	ASSERT_NE(box, nullptr);
	EXPECT_TRUE(box->view()->isVisible());
	std::vector<BString> items;
	ASSERT_EQ(get_accessible_item_names(field, &items), B_OK);
	EXPECT_EQ(items, (std::vector<BString>{"ALPHA", "BETA", "GAMMA"}));

	// Down and Enter in the open list pick the next item, as a click on it.
	QWidget* list = box->view();
	for (int key : {Qt::Key_Down, Qt::Key_Return}) {
		QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
		QCoreApplication::sendEvent(list, &press);
	}
	ProcessEvents();
	EXPECT_FALSE(box->view()->isVisible());
	EXPECT_EQ(menu->FindMarkedIndex(), 1);
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	EXPECT_EQ(fWindow->fMessages[0].GetInt32("partition", -1), 1);
}


// Space, Enter and Alt+Down open the field's list; Escape closes it and
// chooses nothing.
TEST_F(AccessibilityTest, MenuFieldOpensFromTheKeyboard)
{
	BMenuField* field = AddPartitionsField();
	BMenu* menu = field->Menu();
	QComboBox* box = field->NativeWidget()->findChild<QComboBox*>();
	ASSERT_NE(box, nullptr);

	struct Opener {
		uint32 key;
		uint32 modifiers;
	} openers[] = {{B_SPACE, 0}, {B_ENTER, 0}, {B_DOWN_ARROW, B_OPTION_KEY}};
	for (const Opener& opener : openers) {
		SCOPED_TRACE(opener.key);
		field->MakeFocus(true);
		ASSERT_EQ(press_window_key(fWindow, opener.key, opener.modifiers), B_OK);
		ProcessEvents();
		EXPECT_TRUE(box->view()->isVisible());
		QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
		QCoreApplication::sendEvent(box->view(), &escape);
		ProcessEvents();
		EXPECT_FALSE(box->view()->isVisible());
	}
	EXPECT_EQ(menu->FindMarkedIndex(), 0);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(AccessibilityTest, ViewsAreNamedAfterTheirLabels)
{
	BTextView* heading = Add(new BTextView(BRect(30, 10, 300, 60), "installText",
		BRect(0, 0, 270, 50), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
	heading->SetText("Install Boot Menu\n\nChoose this option to install.\n");
	heading->MakeEditable(false);
	BRadioButton* choice = Add(new BRadioButton(BRect(10, 10, 25, 25), "install", "",
		new BMessage('null')));
	choice->SetLabelledBy(heading);
	BCheckBox* box = Add(new BCheckBox(BRect(10, 70, 25, 85), "show", "",
		new BMessage('show')));
	box->SetAccessibleName("Show /dev/sda1");
	ProcessEvents();

	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(choice, &info), B_OK);
	EXPECT_EQ(info.role, "radio button");
	EXPECT_EQ(info.name, "Install Boot Menu");
	EXPECT_EQ(info.description, "Choose this option to install.");
	EXPECT_EQ(info.labelledBy, "Install Boot Menu\n\nChoose this option to install.\n");
	// And it still toggles as any radio button does.
	ASSERT_EQ(do_accessible_action(choice, "toggle"), B_OK);
	ProcessEvents();
	EXPECT_EQ(choice->Value(), B_CONTROL_ON);
	ASSERT_EQ(get_accessible_info(box, &info), B_OK);
	EXPECT_EQ(info.name, "Show /dev/sda1");

	// Read-only text is read, not stopped at.
	ASSERT_EQ(get_accessible_info(heading, &info), B_OK);
	EXPECT_EQ(info.role, "text");
	EXPECT_FALSE(info.focusable);
}


// A row's texts are heard with the control the keyboard stops at, and are
// related to it, so that screen readers do not read them with the window's
// texts that belong to nothing.
TEST_F(AccessibilityTest, TextsThatDescribeAViewAreToldWithIt)
{
	BCheckBox* box = Add(new BCheckBox(BRect(10, 10, 25, 25), "show", "", new BMessage('show')));
	box->SetAccessibleName("Include sda1");
	box->SetAccessibleDescription("Own words");
	BStringView* type = Add(new BStringView(BRect(30, 10, 200, 25), "type",
		"FAT32 File System"));
	BStringView* mark = Add(new BStringView(BRect(210, 10, 230, 25), "mark", "!"));
	mark->SetAccessibleName("Will not start");
	mark->SetToolTip("Its first sector is empty.");
	type->SetDescribes(box);
	mark->SetDescribes(box);
	// A view cannot describe what describes it.
	box->SetDescribes(type);
	ProcessEvents();

	accessible_test_info info;
	ASSERT_EQ(get_accessible_info(box, &info), B_OK);
	EXPECT_EQ(info.name, "Include sda1");
	EXPECT_EQ(info.labelledBy, "");
	EXPECT_EQ(info.labelFor, "");
	EXPECT_EQ(info.description,
		"Own words\nFAT32 File System\nWill not start: Its first sector is empty.");
	ASSERT_EQ(get_accessible_info(type, &info), B_OK);
	EXPECT_EQ(info.role, "label");
	EXPECT_EQ(info.name, "FAT32 File System");
	EXPECT_EQ(info.labelFor, "Include sda1");

	// The description follows the texts, their going, and the view's own.
	type->SetText("NTFS");
	mark->RemoveSelf();
	delete mark;
	box->SetAccessibleDescription("");
	ASSERT_EQ(get_accessible_info(box, &info), B_OK);
	EXPECT_EQ(info.description, "NTFS");
	type->SetDescribes(NULL);
	ASSERT_EQ(get_accessible_info(box, &info), B_OK);
	EXPECT_EQ(info.description, "");
	ASSERT_EQ(get_accessible_info(type, &info), B_OK);
	EXPECT_EQ(info.labelFor, "");
	EXPECT_EQ(info.name, "NTFS");
}


TEST_F(AccessibilityTest, AlertIsNamedAfterTheProgramAndCentredOverItsWindow)
{
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ESCAPE, 10000000), B_OK);
	BAlert* alert = new BAlert("confirm", "Write the boot menu?", "Write", "Back");
	EXPECT_STREQ(alert->Title(), "confirm");
	// Escape answers with the harmless last button.
	EXPECT_EQ(alert->Go(), 1);

	alert_test_record record;
	ASSERT_EQ(get_last_answered_alert(&record), B_OK);
	EXPECT_STREQ(record.title.String(), "confirm");
	EXPECT_STREQ(record.windowTitle.String(), fWindow->Title());
	EXPECT_STREQ(record.accessibleDescription.String(), "Write the boot menu?");
	BRect window = fWindow->Frame();
	BPoint alertCentre((record.frame.left + record.frame.right) / 2,
		(record.frame.top + record.frame.bottom) / 2);
	EXPECT_NEAR(alertCentre.x, (window.left + window.right) / 2, 1);
	EXPECT_NEAR(alertCentre.y, (window.top + window.bottom) / 2, 1);
}

}	// namespace
