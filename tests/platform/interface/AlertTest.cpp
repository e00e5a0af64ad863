// Alerts answered as a person answers them: by clicking a button, pressing
// Enter or Escape, or typing a button's shortcut, while Go() waits.

#include <gtest/gtest.h>

#include <Alert.h>
#include <AlertTesting.h>
#include <Invoker.h>
#include <Font.h>
#include <TextView.h>

#include <string.h>

#include <QTimer>

#include "AlertDialog.h"

#include "ControlFixture.h"


namespace {

// In microseconds, as bigtime_t counts, so five seconds.
const bigtime_t kPatience = 5000000;


// Button 0 is the action and button 1 the harmless way out, so an answer of 1 means that nothing
// was confirmed. The alert comes back not yet shown; a test ends it by calling Go() and doesn't
// delete it.
BAlert*
Confirmation()
{
	return new BAlert("confirm", "About to write the boot menu to disk. Are you sure you "
		"want to continue?", "Write Boot Menu", "Back", NULL, B_WIDTH_AS_USUAL,
		B_WARNING_ALERT);
}


// The button is named by its label, and the answer is its index in the constructor's order,
// counted from 0.
struct ButtonCase {
	const char* press;
	int32 answer;
};


class AlertButtonTest : public KitTest, public testing::WithParamInterface<ButtonCase> {
};


TEST_P(AlertButtonTest, GoAnswersTheIndexOfTheClickedButton)
{
	BAlert* alert = new BAlert("question", "Which one?", "First", "Second", "Third");
	// The press has to be arranged before Go(), which doesn't return until the alert is answered.
	ASSERT_EQ(press_alert_button_later(GetParam().press, kPatience), B_OK);
	EXPECT_EQ(alert->Go(), GetParam().answer);
	// The test never deletes the alert, so this is where one left open after its answer would
	// show.
	EXPECT_EQ(count_open_alerts(), 0);
}


INSTANTIATE_TEST_SUITE_P(Buttons, AlertButtonTest, testing::Values(
	ButtonCase{"First", 0}, ButtonCase{"Second", 1}, ButtonCase{"Third", 2}));


TEST_F(KitTest, BackInAConfirmationAnswersOne)
{
	ASSERT_EQ(press_alert_button_later("Back", kPatience), B_OK);
	EXPECT_EQ(Confirmation()->Go(), 1);

	// Each round needs a fresh alert, since Go() uses up the one it is called on.
	ASSERT_EQ(press_alert_button_later("Write Boot Menu", kPatience), B_OK);
	EXPECT_EQ(Confirmation()->Go(), 0);
}


// A test that answers a question can also tell which question it was.
TEST_F(KitTest, AnsweredAlertIsRecorded)
{
	// The button is looked up by the label given to the constructor, with the ampersand that Qt
	// would otherwise read as a shortcut mark.
	ASSERT_EQ(press_alert_button_later("B&ck", kPatience), B_OK);
	BAlert* alert = new BAlert("r", "Replace \"MBR\"?", "Replace", "B&ck");
	EXPECT_EQ(alert->Go(), 1);

	// The question is read from the record because the alert pointer must not be used once Go()
	// has returned.
	alert_test_record record;
	ASSERT_EQ(get_last_answered_alert(&record), B_OK);
	EXPECT_STREQ(record.title.String(), "r");
	EXPECT_STREQ(record.text.String(), "Replace \"MBR\"?");
	EXPECT_EQ(record.buttons, 2);
	EXPECT_STREQ(record.labels[0].String(), "Replace");
	EXPECT_STREQ(record.labels[1].String(), "B&ck");
}


// The answer is always one less than the number of buttons, the index of the last one.
struct KeyCase {
	int32 buttons;
	int32 answer;
};


class AlertEnterTest : public KitTest, public testing::WithParamInterface<KeyCase> {
};


TEST_P(AlertEnterTest, EnterPressesTheLastButton)
{
	const char* labels[3] = {"One", "Two", "Three"};
	int32 count = GetParam().buttons;
	// A count of 2 passes "One", "Two" and NULL, so the row ends after the second button.
	BAlert* alert = new BAlert("keys", "Press Enter.", labels[0],
		count > 1 ? labels[1] : NULL, count > 2 ? labels[2] : NULL);
	EXPECT_EQ(alert->CountButtons(), count);
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ENTER, kPatience), B_OK);
	EXPECT_EQ(alert->Go(), GetParam().answer);
}


INSTANTIATE_TEST_SUITE_P(ButtonCounts, AlertEnterTest, testing::Values(
	KeyCase{1, 0}, KeyCase{2, 1}, KeyCase{3, 2}));


TEST_F(KitTest, EnterConfirmsNothingEvenWhenAskedTo)
{
	// The harmless last button keeps Enter, so a stray key press never
	// sets off the action.
	BAlert* alert = Confirmation();
	// Asks for Enter on the button that writes; the answer below must still be 1.
	alert->SetShortcut(0, B_ENTER);
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ENTER, kPatience), B_OK);
	EXPECT_EQ(alert->Go(), 1);
}


TEST_F(KitTest, EscapeAnswersTheLastButtonUnlessGivenAnother)
{
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ESCAPE, kPatience), B_OK);
	EXPECT_EQ(Confirmation()->Go(), 1);

	BAlert* alert = new BAlert("three", "Escape?", "Cancel", "Maybe", "Yes");
	// Without this line Escape would answer 2, the last of the three buttons; with it the answer
	// is 0.
	alert->SetShortcut(0, B_ESCAPE);
	EXPECT_EQ(alert->Shortcut(0), B_ESCAPE);
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ESCAPE, kPatience), B_OK);
	EXPECT_EQ(alert->Go(), 0);
}


TEST_F(KitTest, AlertTakenAwayUnansweredAnswersTheHarmlessButton)
{
	// Qt ends the wait with 0 when no button was pressed, which in a
	// confirmation would be the button that writes the disk.
	QTimer::singleShot(0, [] {
		// The timer can fire only once events are processed, which here happens inside Go(), when
		// the dialog is already open. Hiding it ends the wait with no button pressed.
		for (AlertDialog* dialog : AlertDialog::OpenDialogs())
			dialog->hide();
	});
	EXPECT_EQ(Confirmation()->Go(), 1);
	EXPECT_EQ(count_open_alerts(), 0);
}


TEST_F(KitTest, ShortcutKeyPressesItsButton)
{
	BAlert* alert = Confirmation();
	alert->SetShortcut(0, 'w');
	ASSERT_EQ(press_alert_character_later('w', kPatience), B_OK);
	EXPECT_EQ(alert->Go(), 0);
}


TEST_F(KitTest, ButtonsComeInOrderAndAMissingOneEndsTheRow)
{
	// The NULL in second place ends the row, so "C" is dropped although it was given: one button,
	// and no label at index 2.
	BAlert* alert = new BAlert("gap", "Text", "A", NULL, "C");
	EXPECT_EQ(alert->CountButtons(), 1);
	EXPECT_STREQ(alert->ButtonLabel(0), "A");
	EXPECT_EQ(alert->ButtonLabel(2), nullptr);
	// This alert never gets to Go(), so it has to be ended by hand.
	alert->Quit();

	// Labels are shown as they are, an ampersand included.
	ASSERT_EQ(press_alert_button_later("Save & Quit", kPatience), B_OK);
	EXPECT_EQ((new BAlert("amp", "Text", "Stay", "Save & Quit"))->Go(), 1);
}


TEST_F(KitTest, TextViewHoldsTheTextAndTakesStyles)
{
	const char* text = "Velqa Tessivar\n\n\tcredits\n";
	BAlert* alert = new BAlert("about", text, "Ok");
	BTextView* view = alert->TextView();
	ASSERT_NE(view, nullptr);
	EXPECT_STREQ(view->Text(), text);
	EXPECT_FALSE(view->IsEditable());

	// Has to come before the styling: a text view that isn't stylable keeps one font for its whole
	// text, and the body would turn bold as well.
	view->SetStylable(true);
	BFont font;
	view->GetFont(&font);
	font.SetSize(18);
	font.SetFace(B_BOLD_FACE);
	// The end offset is exclusive. The title is 14 bytes long, so offsets 0 to 13 change; offset 3
	// below lies inside it, and offset 18 is the "r" of "credits".
	view->SetFontAndColor(0, strlen("Velqa Tessivar"), &font, B_FONT_ALL);
	BFont title;
	view->GetFontAndColor(3, &title);
	EXPECT_EQ(title, font);
	BFont body;
	view->GetFontAndColor(18, &body);
	EXPECT_EQ(body.Face() & B_BOLD_FACE, 0);

	ASSERT_EQ(press_alert_button_later("Ok", kPatience), B_OK);
	EXPECT_EQ(alert->Go(), 0);
}


// Counts whatever message reaches it, without looking at its command.
class Counter : public BHandler {
public:
	void MessageReceived(BMessage*) override { fCount++; }
	int32 fCount = 0;
};


TEST_F(ControlTest, WindowsGoOnWorkingWhileAnAlertWaits)
{
	Counter* counter = new Counter;
	// A looper delivers only to handlers that belong to it, so this comes before the post.
	fWindow->AddHandler(counter);
	ASSERT_EQ(fWindow->PostMessage('tick', counter), B_OK);
	ASSERT_EQ(press_alert_button_later("Back", kPatience), B_OK);
	EXPECT_EQ(Confirmation()->Go(), 1);
	// Nothing but the wait in Go() ran events since the post, so the message was handled while the
	// alert was open.
	EXPECT_EQ(counter->fCount, 1);
	// The window must let go of the handler before it is deleted, or it would keep a dangling
	// pointer.
	fWindow->RemoveHandler(counter);
	delete counter;
}


TEST_F(ControlTest, AnsweredAsynchronouslyTheInvokerHearsWhich)
{
	BAlert* alert = Confirmation();
	ASSERT_EQ(press_alert_button_later("Write Boot Menu", kPatience), B_OK);
	// With an invoker Go() returns at once, so the test has to run events itself until the answer
	// arrives.
	ASSERT_EQ(alert->Go(new BInvoker(new BMessage('answ'), fRecorder)), B_OK);
	ASSERT_TRUE(RunUntil([this]() { return !fRecorder->fMessages.empty(); }));
	EXPECT_EQ(fRecorder->fMessages[0].what, 'answ');
	// The default of -1 tells a missing field from button 0.
	EXPECT_EQ(fRecorder->fMessages[0].GetInt32("which", -1), 0);
	ProcessEvents();
	EXPECT_EQ(count_open_alerts(), 0);
}

}	// namespace
