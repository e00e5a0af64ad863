// The about box: its text and looks, and the keyboard shortcut that opens
// it from the window.

#include <gtest/gtest.h>

#include <string.h>

#include <Alert.h>
#include <AlertTesting.h>
#include <ApplicationTesting.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <TextView.h>
#include <WindowTesting.h>

#include <string>

#include "AppTestEnvironment.h"
#include "Tessivar.h"
#include "TessivarWindow.h"


namespace {

const std::string kTitle = "Velqa Tessivar";


BFont
FontAt(BTextView* view, int32 offset)
{
	BFont font;
	view->GetFontAndColor(offset, &font, NULL);
	return font;
}


bool
IsBold(const BFont& font)
{
	return (font.Face() & B_BOLD_FACE) != 0;
}


TEST(AboutBox, NamesTheProgramAboveTwoIndentedCredits)
{
	BAlert* alert = Tessivar::CreateAboutBox();
	ASSERT_NE(alert, nullptr);
	std::string text = alert->TextView()->Text();

	// The expected text is the title, an empty line, then two credits that each start with a tab
	// and end with a newline.
	ASSERT_EQ(text.substr(0, kTitle.size() + 2), kTitle + "\n\n");
	std::string credits = text.substr(kTitle.size() + 2);
	size_t end = credits.find('\n');
	ASSERT_NE(end, std::string::npos);
	std::string first = credits.substr(0, end);
	std::string second = credits.substr(end + 1);
	ASSERT_FALSE(second.empty());
	EXPECT_EQ(second.back(), '\n');
	second.pop_back();
	// A third credit would leave a newline inside the second string, so the last check also limits
	// the number of lines.
	for (const std::string& line : {first, second}) {
		EXPECT_GT(line.size(), 1u) << line;
		EXPECT_EQ(line[0], '\t') << line;
		EXPECT_EQ(line.find('\n'), std::string::npos) << line;
	}

	EXPECT_EQ(alert->CountButtons(), 1);
	EXPECT_STREQ(alert->ButtonLabel(0), "Ok");
	EXPECT_EQ(alert->Type(), B_INFO_ALERT);
	alert->Quit();
}


TEST(AboutBox, TitleLineIsBoldAtEighteenTheCreditsPlain)
{
	BAlert* alert = Tessivar::CreateAboutBox();
	ASSERT_NE(alert, nullptr);
	BTextView* view = alert->TextView();
	EXPECT_TRUE(view->IsStylable());
	BFont plain;
	view->GetFont(&plain);
	ASSERT_NE(plain.Size(), 18) << "the alert's own font cannot tell the runs apart";

	// The title is 14 bytes long, so these are its first byte, the T of its second word and its
	// last byte, 13.
	for (int32 offset : {0, 6, (int32)kTitle.size() - 1}) {
		EXPECT_FLOAT_EQ(FontAt(view, offset).Size(), 18) << "byte " << offset;
		EXPECT_TRUE(IsBold(FontAt(view, offset))) << "byte " << offset;
	}
	// Bytes 14 and 15 are newlines and 16 is the tab, so 17 is the first letter of the first
	// credit.
	int32 credits = kTitle.size() + 3;
	// The text ends with a newline, so TextLength() - 2 is the last letter of the second credit.
	for (int32 offset : {credits, view->TextLength() - 2}) {
		EXPECT_FLOAT_EQ(FontAt(view, offset).Size(), plain.Size()) << "byte " << offset;
		EXPECT_FALSE(IsBold(FontAt(view, offset))) << "byte " << offset;
	}
	alert->Quit();
}


TEST(AboutBox, CommandAOnTheWindowOpensIt)
{
	RecordingTessivar* application = test_application();
	TessivarWindow* window = new TessivarWindow();
	// Tells later whether the window still exists without touching a pointer that may be dangling.
	BMessenger messenger(window);
	window->Show();
	process_pending_events();
	// The application object is shared by all tests of the program, so its counters are compared
	// with their values from before.
	int32 before = application->AboutBoxesAnswered();
	int32 quitRequests = application->QuitRequests();

	// This has to be arranged before the key is pressed: the count rises only after
	// Tessivar::AboutRequested() has returned.
	ASSERT_EQ(press_alert_button_later("Ok"), B_OK);
	press_window_key(window, 'a', B_COMMAND_KEY);
	EXPECT_TRUE(run_events_until([&]() {
		return application->AboutBoxesAnswered() == before + 1;
	}));
	EXPECT_EQ(count_open_alerts(), 0);
	alert_test_record shown;
	ASSERT_EQ(get_last_answered_alert(&shown), B_OK);
	EXPECT_STREQ(shown.title.String(), "about");
	EXPECT_EQ(0, strncmp(shown.text.String(), "Velqa Tessivar\n", 15)) << shown.text.String();
	// Asking for the about box closes nothing.
	EXPECT_TRUE(messenger.IsValid());
	EXPECT_EQ(application->QuitRequests(), quitRequests);

	// Quit() must not be called on a window that has already gone.
	if (messenger.IsValid())
		window->Quit();
	// Handles what the closing window left in the queue, so that it cannot change the counters
	// during a later test.
	process_pending_events();
}

} // namespace
