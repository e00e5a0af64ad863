// The default button answers Enter in its window, unless the focused
// widget takes the key; only one button of a window is the default.

#include <gtest/gtest.h>

#include <Button.h>
#include <TextControl.h>
#include <TextView.h>
#include <WindowTesting.h>

#include <QImage>
#include <QPalette>
#include <QWidget>

#include "ControlFixture.h"


namespace {

// The field has no message of its own, so what the window records on Enter comes from the buttons.
// Neither button starts as the default; each test chooses.
class ButtonTest : public ControlTest {
protected:
	void SetUp() override
	{
		// Creates the window that Add() puts the controls in, so it has to run first.
		ControlTest::SetUp();
		fField = Add(new BTextControl(BRect(10, 10, 210, 30), "field", "Name:", "",
			NULL));
		fFirst = Add(new BButton(BRect(10, 50, 100, 70), "first", "First",
			new BMessage('frst')));
		fSecond = Add(new BButton(BRect(110, 50, 200, 70), "second", "Second",
			new BMessage('scnd')));
		ProcessEvents();
	}

	// Gives the commands in order of arrival, so that a comparison also catches a message too many
	// or one sent twice.
	std::vector<uint32> Commands() const
	{
		std::vector<uint32> commands;
		for (const BMessage& message : fWindow->fMessages)
			commands.push_back(message.what);
		return commands;
	}

	BTextControl* fField = NULL;
	BButton* fFirst = NULL;
	BButton* fSecond = NULL;
};


TEST_F(ButtonTest, EnterInAFieldPressesTheDefaultButton)
{
	fSecond->MakeDefault(true);
	EXPECT_TRUE(fSecond->IsDefault());
	fField->MakeFocus(true);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	ASSERT_TRUE(RunUntil([this]() { return !fWindow->fMessages.empty(); }, 2000000));
	EXPECT_EQ(Commands(), (std::vector<uint32>{'scnd'}));
}


// The focused button can be seen as such, the default one too: a keyboard
// user sees where Space would press.
TEST_F(ButtonTest, TheFocusedButtonLooksFocused)
{
	// Made the default before the first picture, so that focus is the only thing that changes
	// between the two.
	fSecond->MakeDefault(true);
	fField->MakeFocus(true);
	ProcessEvents();
	QImage unfocused = fSecond->NativeWidget()->grab().toImage();
	fSecond->MakeFocus(true);
	ProcessEvents();
	ASSERT_TRUE(fSecond->IsFocus());
	QImage focused = fSecond->NativeWidget()->grab().toImage();
	EXPECT_NE(focused, unfocused);
	// The ring is in the palette's highlight colour.
	QColor highlight = fSecond->NativeWidget()->palette().color(QPalette::Highlight);
	int ringPixels = 0;
	for (int y = 0; y < focused.height(); y++) {
		for (int x = 0; x < focused.width(); x++)
			ringPixels += focused.pixelColor(x, y) == highlight ? 1 : 0;
	}
	// One straight line of highlight across the button would give at most the image's width; a
	// ring has to give more.
	EXPECT_GT(ringPixels, focused.width());
}


TEST_F(ButtonTest, WithoutDefaultButtonEnterPressesNothing)
{
	fField->MakeFocus(true);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	// The condition never holds, so this runs events for the full time. That a message doesn't
	// come can only be seen by giving it time to arrive.
	RunUntil([]() { return false; }, 300000);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(ButtonTest, NewDefaultReplacesTheOldOne)
{
	fFirst->MakeDefault(true);
	fSecond->MakeDefault(true);
	fField->MakeFocus(true);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	ASSERT_TRUE(RunUntil([this]() { return !fWindow->fMessages.empty(); }, 2000000));
	// Waits on after the first message, so that a late one from the old default would show up in
	// the comparison.
	RunUntil([]() { return false; }, 300000);
	EXPECT_EQ(Commands(), (std::vector<uint32>{'scnd'}));

	// Giving up the default doesn't hand it back to the first button: Enter then presses nothing.
	fSecond->MakeDefault(false);
	// The window keeps all it has received, so the earlier press must be cleared before checking
	// for silence.
	fWindow->fMessages.clear();
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	RunUntil([]() { return false; }, 300000);
	EXPECT_TRUE(fWindow->fMessages.empty());
}


TEST_F(ButtonTest, TextViewKeepsItsEnterForANewLine)
{
	BTextView* text = Add(new BTextView(BRect(10, 100, 200, 190), "text",
		BRect(0, 0, 190, 90), B_FOLLOW_NONE, B_WILL_DRAW));
	fSecond->MakeDefault(true);
	text->MakeFocus(true);
	ASSERT_EQ(press_window_key(fWindow, B_RETURN), B_OK);
	RunUntil([]() { return false; }, 300000);
	// The key must do both: add the line break to the text and leave the default button alone.
	EXPECT_STREQ(text->Text(), "\n");
	EXPECT_TRUE(fWindow->fMessages.empty());
}

}	// namespace
