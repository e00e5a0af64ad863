// The application's window around the wizard: how it is built, where it
// goes on the screen, and how its messages reach the controller and the
// application.

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Handler.h>
#include <ApplicationTesting.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <Screen.h>
#include <Window.h>
#include <WindowTesting.h>

#include <math.h>

#include <algorithm>

#include <string>
#include <vector>

#include "AppTestEnvironment.h"
#include "TessivarWindow.h"
#include "WizardView.h"


namespace {

// A fresh window for each case; a case that lets it quit leaves nothing to free.
class TessivarWindowTest : public testing::Test {
protected:
	virtual void SetUp()
	{
		fWindow = new TessivarWindow();
		fMessenger = BMessenger(fWindow);
	}

	virtual void TearDown()
	{
		if (fMessenger.IsValid())
			fWindow->Quit();
		process_pending_events();
	}

	RecordingTessivar* Application() const { return test_application(); }

	TessivarWindow* fWindow;
	BMessenger fMessenger;
};


TEST_F(TessivarWindowTest, HoldsAWizardViewFillingAFourHundredByThreeHundredWindow)
{
	EXPECT_STREQ(fWindow->Title(), "Tessivar");
	EXPECT_EQ(fWindow->Type(), B_TITLED_WINDOW);
	// Escape closes it, as a keyboard user expects of a window that asks
	// nothing.
	EXPECT_EQ(fWindow->Flags(), (uint32)(B_ASYNCHRONOUS_CONTROLS | B_CLOSE_ON_ESCAPE));
	EXPECT_FLOAT_EQ(fWindow->Bounds().Width(), 400);
	EXPECT_FLOAT_EQ(fWindow->Bounds().Height(), 300);

	WizardView* wizard = dynamic_cast<WizardView*>(fWindow->FindView("wizard"));
	ASSERT_NE(wizard, nullptr);
	EXPECT_EQ(wizard->Frame(), fWindow->Bounds());
	EXPECT_EQ(wizard->ResizingMode(), (uint32)B_FOLLOW_ALL);
	// The first page is there before the window is shown.
	EXPECT_EQ(wizard->CountChildren(), 4);

	fWindow->ResizeTo(520, 410);
	EXPECT_EQ(wizard->Frame(), fWindow->Bounds());
}


TEST_F(TessivarWindowTest, CannotBeMadeSmallerThan250KeepingTheUsualMaximum)
{
	BWindow* plain = new BWindow(BRect(0, 0, 99, 99), "plain", B_TITLED_WINDOW, 0);
	float plainLimits[4];
	plain->GetSizeLimits(&plainLimits[0], &plainLimits[1], &plainLimits[2],
		&plainLimits[3]);
	plain->Quit();

	float limits[4];
	fWindow->GetSizeLimits(&limits[0], &limits[1], &limits[2], &limits[3]);
	EXPECT_FLOAT_EQ(limits[0], 250);
	EXPECT_FLOAT_EQ(limits[1], plainLimits[1]);
	EXPECT_FLOAT_EQ(limits[2], 250);
	EXPECT_FLOAT_EQ(limits[3], plainLimits[3]);

	fWindow->ResizeTo(100, 120);
	EXPECT_FLOAT_EQ(fWindow->Bounds().Width(), 250);
	EXPECT_FLOAT_EQ(fWindow->Bounds().Height(), 250);
}


TEST_F(TessivarWindowTest, CentresItselfOnceWhenFirstActivated)
{
	BRect before = fWindow->Frame();
	fWindow->Show();
	BRect screen = BScreen(fWindow).Frame();
	float x = screen.left + std::max<double>(20, floor((screen.Width() - before.Width()) / 2));
	float y = screen.top + std::max<double>(20, floor((screen.Height() - before.Height()) / 2));
	EXPECT_TRUE(run_events_until([&]() {
		return fWindow->Frame().left == x && fWindow->Frame().top == y;
	})) << "at " << fWindow->Frame().left << ", " << fWindow->Frame().top
		<< " instead of " << x << ", " << y;

	// Where the user puts it afterwards is where it stays.
	fWindow->MoveTo(screen.left + 37, screen.top + 41);
	fWindow->WindowActivated(false);
	fWindow->WindowActivated(true);
	fWindow->Activate();
	process_pending_events();
	EXPECT_FLOAT_EQ(fWindow->Frame().left, screen.left + 37);
	EXPECT_FLOAT_EQ(fWindow->Frame().top, screen.top + 41);
}


// Screen and window frames in desktop coordinates, and where the window's
// content goes. Both axes are clamped on their own.
struct CentringCase {
	const char* name;
	BRect screen;
	BRect window;
	float x;
	float y;
};


class CentringTest : public testing::TestWithParam<CentringCase> {
};


TEST_P(CentringTest, PlacesTheWindowInTheMiddleButNotAgainstTheEdge)
{
	const CentringCase& testCase = GetParam();
	BPoint where = TessivarWindow::CenteredPosition(testCase.screen, testCase.window);
	EXPECT_FLOAT_EQ(where.x, testCase.x);
	EXPECT_FLOAT_EQ(where.y, testCase.y);
}


const CentringCase kCentringCases[] = {
	{"UsualScreen", BRect(0, 0, 1023, 767), BRect(100, 100, 500, 400), 311, 233},
	{"WhereverTheWindowWas", BRect(0, 0, 1023, 767), BRect(-50, 900, 350, 1200),
		311, 233},
	{"ExactlyHalfRoundsDown", BRect(0, 0, 800, 600), BRect(0, 0, 400, 300), 200, 150},
	{"ScreenBarelyLargerClampsBoth", BRect(0, 0, 439, 339), BRect(0, 0, 400, 300),
		20, 20},
	{"ScreenSmallerThanTheWindow", BRect(0, 0, 319, 199), BRect(0, 0, 400, 300),
		20, 20},
	{"OnlyTheLowScreenIsClamped", BRect(0, 0, 1023, 319), BRect(0, 0, 400, 300),
		311, 20},
	{"SecondDisplayToTheRight", BRect(1024, 0, 2047, 767), BRect(0, 0, 400, 300),
		1335, 233},
	{"SecondDisplayBelow", BRect(0, 768, 319, 1535), BRect(0, 0, 400, 300),
		20, 1001},
};


INSTANTIATE_TEST_SUITE_P(App, CentringTest, testing::ValuesIn(kCentringCases),
	[](const testing::TestParamInfo<CentringCase>& info) {
		return std::string(info.param.name);
	});


// What main does: Run() opens the window once the loop runs, and a quit
// request, here one that was waiting before the loop started, ends it with
// the window closed.
TEST(Application, RunOpensTheWindowAndEndsOnAQuitRequest)
{
	RecordingTessivar* application = test_application();
	ASSERT_EQ(application->CountWindows(), 0);
	application->PostMessage(B_QUIT_REQUESTED);
	application->Run();

	EXPECT_EQ(application->WindowsWhenReady(), 1);
	EXPECT_EQ(application->CountWindows(), 0);
	// The closing window asks the application to quit once more; that
	// request must not reach the cases after this one.
	process_pending_events();
}


TEST_F(TessivarWindowTest, ClosingTheWindowQuitsTheApplication)
{
	fWindow->Show();
	process_pending_events();
	int32 before = Application()->QuitRequests();

	ASSERT_EQ(close_window_from_desktop(fWindow), B_OK);
	EXPECT_TRUE(run_events_until([&]() { return !fMessenger.IsValid(); }));
	process_pending_events();
	EXPECT_EQ(Application()->QuitRequests(), before + 1);
}


// Stands behind the window in the handler chain: whatever the window leaves
// to the platform's own handling ends up here.
class PassedOnRecorder : public BHandler {
public:
	virtual void MessageReceived(BMessage* message)
	{
		int32 serial = -1;
		message->FindInt32("serial", &serial);
		fPassedOn.push_back(message->what);
		fSerials.push_back(serial);
	}

	std::vector<uint32> fPassedOn;
	std::vector<int32> fSerials;
};


// With no disk to read the wizard opens on its error page, where Next asks
// the application to quit and the page stays; Previous there empties the
// state stack, after which Next has no state to leave. The wizard's own
// codes stop at the window; any other code goes on to the platform as it came.
struct ButtonCase {
	const char* name;
	std::vector<uint32> messages;
	int32 quitRequests;
	std::vector<uint32> passedOn;
};


class ButtonMessageTest : public TessivarWindowTest,
	public testing::WithParamInterface<ButtonCase> {
protected:
	PassedOnRecorder fRecorder;
};


TEST_P(ButtonMessageTest, ReachTheController)
{
	fWindow->SetNextHandler(&fRecorder);
	int32 before = Application()->QuitRequests();
	int32 serial = 0;
	for (uint32 what : GetParam().messages) {
		BMessage message(what);
		message.AddInt32("serial", serial++);
		fWindow->PostMessage(&message);
	}
	process_pending_events();
	EXPECT_EQ(Application()->QuitRequests(), before + GetParam().quitRequests);
	EXPECT_TRUE(fMessenger.IsValid());

	EXPECT_EQ(fRecorder.fPassedOn, GetParam().passedOn);
	// Passed on in order and with their contents.
	for (size_t i = 0; i < fRecorder.fSerials.size(); i++) {
		ASSERT_GE(fRecorder.fSerials[i], 0);
		EXPECT_EQ(GetParam().messages[fRecorder.fSerials[i]], fRecorder.fPassedOn[i]);
		if (i > 0) {
			EXPECT_GT(fRecorder.fSerials[i], fRecorder.fSerials[i - 1]);
		}
	}
	fWindow->SetNextHandler(NULL);
}


const ButtonCase kButtonCases[] = {
	{"NextOnTheErrorPage", {kMessageNext}, 1, {}},
	{"EveryNextAsksAgain", {kMessageNext, kMessageNext}, 2, {}},
	{"PreviousLeavesNothingForNext", {kMessagePrevious, kMessageNext}, 0, {}},
	{"OtherMessagesGoToThePlatform", {'xyzw', kMessageNext, B_ABOUT_REQUESTED + 1}, 1,
		{'xyzw', B_ABOUT_REQUESTED + 1}},
};


INSTANTIATE_TEST_SUITE_P(App, ButtonMessageTest, testing::ValuesIn(kButtonCases),
	[](const testing::TestParamInfo<ButtonCase>& info) {
		return std::string(info.param.name);
	});

} // namespace
