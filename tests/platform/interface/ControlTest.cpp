// Where a control's message goes when the user works it: to the target
// when one is set, else to the window; and what it carries.

#include <gtest/gtest.h>

#include <Button.h>
#include <CheckBox.h>
#include <Control.h>
#include <ControlTesting.h>
#include <TextControl.h>
#include <WindowTesting.h>

#include <QLineEdit>

#include <functional>

#include "ControlFixture.h"


namespace {

const uint32 kCommand = 'ctrl';


struct ControlKind {
	const char* name;
	std::function<BControl*(BMessage* message)> create;
	// Works the control as a person would, so that it sends its message.
	std::function<void(BControl* control, BWindow* window)> use;
	int32 valueAfterUse;
};


BControl*
MakeButton(BMessage* message)
{
	return new BButton(BRect(10, 10, 110, 40), "button", "Press", message);
}


BControl*
MakeCheckBox(BMessage* message)
{
	return new BCheckBox(BRect(10, 10, 110, 40), "check", "Tick", message);
}


BControl*
MakeTextControl(BMessage* message)
{
	return new BTextControl(BRect(10, 10, 210, 40), "field", "Name:", "", message);
}


void
Click(BControl* control, BWindow*)
{
	ASSERT_EQ(click_view(control), B_OK);
}


void
TypeAndConfirm(BControl* control, BWindow* window)
{
	control->MakeFocus(true);
	for (char key : {'h', 'd', 'a'})
		ASSERT_EQ(press_window_key(window, key), B_OK);
	ASSERT_EQ(press_window_key(window, B_RETURN), B_OK);
}


const ControlKind kKinds[] = {
	{"Button", MakeButton, Click, B_CONTROL_OFF},
	{"CheckBox", MakeCheckBox, Click, B_CONTROL_ON},
	{"TextControl", MakeTextControl, TypeAndConfirm, B_CONTROL_OFF},
};


class ControlMessageTest : public ControlTest,
	public testing::WithParamInterface<ControlKind> {
protected:
	BControl* AddControl()
	{
		BMessage* message = new BMessage(kCommand);
		message->AddString("tag", "mine");
		return Add(GetParam().create(message));
	}
};


TEST_P(ControlMessageTest, WithoutTargetTheWindowHearsIt)
{
	BControl* control = AddControl();
	ProcessEvents();
	GetParam().use(control, fWindow);
	ProcessEvents();

	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	const BMessage& message = fWindow->fMessages[0];
	EXPECT_EQ(message.what, kCommand);
	EXPECT_STREQ(message.GetString("tag"), "mine");
	void* source = NULL;
	EXPECT_EQ(message.FindPointer("source", &source), B_OK);
	EXPECT_EQ(source, static_cast<void*>(control));
	EXPECT_EQ(message.GetInt32("be:value", -1), GetParam().valueAfterUse);
	EXPECT_TRUE(message.HasName("when"));
	EXPECT_TRUE(fRecorder->fMessages.empty());
}


TEST_P(ControlMessageTest, TargetHearsItInsteadOfTheWindow)
{
	BControl* control = AddControl();
	ASSERT_EQ(control->SetTarget(fRecorder), B_OK);
	ProcessEvents();
	GetParam().use(control, fWindow);
	ProcessEvents();

	ASSERT_EQ(fRecorder->fMessages.size(), 1u);
	EXPECT_EQ(fRecorder->fMessages[0].what, kCommand);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_P(ControlMessageTest, DisabledControlSendsNothing)
{
	BControl* control = AddControl();
	control->SetEnabled(false);
	ProcessEvents();
	GetParam().use(control, fWindow);
	ProcessEvents();

	EXPECT_TRUE(fWindow->fMessages.empty());
	EXPECT_FALSE(control->IsEnabled());
}


INSTANTIATE_TEST_SUITE_P(Kinds, ControlMessageTest, testing::ValuesIn(kKinds),
	[](const testing::TestParamInfo<ControlKind>& info) { return info.param.name; });


TEST_F(ControlTest, InvokeOutsideAnyWindowFails)
{
	BButton button(BRect(0, 0, 50, 20), "loose", "Loose", new BMessage(kCommand));
	EXPECT_NE(button.Invoke(), B_OK);

	BButton* silent = Add(new BButton(BRect(0, 0, 50, 20), "silent", "Silent", NULL));
	EXPECT_EQ(silent->Invoke(), B_BAD_VALUE);
}


TEST_F(ControlTest, CheckBoxSetValueIsQuietAndNormalised)
{
	BCheckBox* check = Add(static_cast<BCheckBox*>(MakeCheckBox(new BMessage(kCommand))));
	check->SetValue(5);
	EXPECT_EQ(check->Value(), B_CONTROL_ON);
	ASSERT_EQ(click_view(check), B_OK);
	ProcessEvents();
	EXPECT_EQ(check->Value(), B_CONTROL_OFF);
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	EXPECT_EQ(fWindow->fMessages[0].GetInt32("be:value", -1), B_CONTROL_OFF);
}


TEST_F(ControlTest, TextControlReportsEditsAndOnlyChangedConfirmations)
{
	BTextControl* field = Add(new BTextControl(BRect(10, 10, 210, 40), "field", "Name:",
		"old", new BMessage(kCommand)));
	field->SetModificationMessage(new BMessage('modi'));
	field->MakeFocus(true);
	ProcessEvents();

	// Enter on an unchanged text is no news.
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	ProcessEvents();
	EXPECT_TRUE(fWindow->fMessages.empty());

	ASSERT_EQ(press_window_key(fWindow, 'x'), B_OK);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	ProcessEvents();
	ASSERT_EQ(fWindow->fMessages.size(), 2u);
	EXPECT_EQ(fWindow->fMessages[0].what, 'modi');
	EXPECT_EQ(fWindow->fMessages[1].what, kCommand);
	EXPECT_STREQ(field->Text(), "xold");
	// What Text() handed out stays readable while the text is the same.
	const char* earlier = field->Text();
	EXPECT_STREQ(field->Text(), "xold");
	EXPECT_STREQ(earlier, "xold");

	// A text set by the program is the new baseline.
	field->SetText("n\xC3\xA4me");
	EXPECT_STREQ(field->Text(), "n\xC3\xA4me");
	EXPECT_EQ(field->TextLength(), 5);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	ProcessEvents();
	EXPECT_EQ(fWindow->fMessages.size(), 2u);
}


TEST_F(ControlTest, TextControlDividerSplitsLabelAndField)
{
	BTextControl* field = Add(new BTextControl(BRect(10, 10, 210, 40), "field", "File:",
		"", NULL));
	// The control fits its height to its font, whatever frame it was given.
	float height = field->Bounds().Height();
	EXPECT_GT(height, 10);
	EXPECT_LT(height, 30);

	QLineEdit* edit = field->NativeWidget()->findChild<QLineEdit*>();
	ASSERT_NE(edit, nullptr);
	field->SetDivider(60);
	EXPECT_EQ(edit->geometry(), QRect(60, 0, 201 - 60, height + 1));

	// Without a divider the whole control is the field.
	field->SetDivider(0);
	EXPECT_EQ(edit->geometry(), QRect(0, 0, 201, height + 1));

	field->ResizeTo(300, height);
	EXPECT_EQ(edit->width(), 301);
}

}	// namespace


namespace {

TEST_F(ControlTest, FieldRemovedWhileBeingEditedIsGoneQuietly)
{
	// A page is replaced while the user is still typing in one of its
	// fields: taking the field away ends the edit, which must reach no one.
	BView* page = Add(new BView(BRect(0, 0, 300, 100), "page", B_FOLLOW_NONE, 0));
	BTextControl* field = new BTextControl(BRect(10, 10, 210, 40), "field", "Name:", "",
		new BMessage(kCommand));
	page->AddChild(field);
	field->MakeFocus(true);
	ASSERT_EQ(press_window_key(fWindow, 'x'), B_OK);

	delete field;
	ProcessEvents();
	EXPECT_TRUE(fWindow->fMessages.empty());
	EXPECT_EQ(page->CountChildren(), 0);
}

}	// namespace
