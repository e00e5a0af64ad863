// However small the user makes the window, at twice the scale or with a
// font half again as large, every control of every page stays where it
// can be seen and reached: on the page's area, or in a list that scrolls.
// Scale and font are read once, when the program starts, so those looks
// run this test again in a process of their own.

#include "InstallerTest.h"

#include <Button.h>
#include <Control.h>
#include <ControlTesting.h>
#include <MenuField.h>
#include <ScrollView.h>
#include <Window.h>

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "Subprocess.h"
#include "WholeFile.h"
#include "TessivarWindow.h"

namespace {

const char* kLookVariable = "TESSIVAR_TEST_LOOK";
const char* kSmallestTest = "InstallerTest.EveryControlOfEveryPageStaysInSightInTheSmallestWindow";


bool
IsControl(BView* view)
{
	return dynamic_cast<BControl*>(view) != NULL || dynamic_cast<BMenuField*>(view) != NULL;
}


bool
Inside(BRect inner, BRect outer)
{
	return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
		&& inner.bottom <= outer.bottom && inner.IsValid();
}


std::string
Describe(BRect rect)
{
	char text[80];
	snprintf(text, sizeof(text), "(%g, %g)-(%g, %g)", rect.left, rect.top, rect.right,
		rect.bottom);
	return text;
}


float
TallestControl(BView* view)
{
	float tallest = 0;
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (IsControl(child))
			tallest = std::max(tallest, child->Frame().Height());
		tallest = std::max(tallest, TallestControl(child));
	}
	return tallest;
}


// Every shown control below `view` lies inside `area`; one in a scroll
// view can be scrolled to, so its scroll view must be in `area` instead,
// with room for at least the control's height.
void
ExpectControlsInside(BView* view, BRect area)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden())
			continue;
		if (BScrollView* scrollView = dynamic_cast<BScrollView*>(child)) {
			// Its frame is drawn just outside the page's text margin.
			BRect shown = shown_frame_of(scrollView).InsetByCopy(2, 1);
			EXPECT_TRUE(Inside(shown, area))
				<< scrollView->Name() << " " << Describe(shown) << " on " << Describe(area);
			EXPECT_GE(shown.Height(), TallestControl(scrollView)) << scrollView->Name();
			continue;
		}
		if (IsControl(child)) {
			EXPECT_TRUE(Inside(shown_frame_of(child), area))
				<< child->Name() << " " << Describe(shown_frame_of(child)) << " on "
				<< Describe(area);
		}
		ExpectControlsInside(child, area);
	}
}


void
ShrinkAndExpectEveryControlInSight(WizardSession& session)
{
	SCOPED_TRACE(session.PageName() + " (" + session.Heading() + ")");
	BWindow* window = session.Window();
	window->ResizeTo(250, 250);
	session.Settle();
	BRect page = shown_frame_of(session.Page());
	EXPECT_TRUE(Inside(page, window->Bounds()));
	ExpectControlsInside(session.Page(), page);
	for (BButton* button : {session.NextButton(), session.PreviousButton()}) {
		if (!button->IsHidden()) {
			EXPECT_TRUE(Inside(shown_frame_of(button), window->Bounds())) << button->Name();
			EXPECT_GT(shown_frame_of(button).top, page.bottom) << button->Name();
		}
	}
}

}	// namespace


TEST_F(InstallerTest, EveryControlOfEveryPageStaysInSightInTheSmallestWindow)
{
	const char* look = getenv(kLookVariable);
	if (look != NULL && strcmp(look, "font") == 0) {
		QFont font = QApplication::font();
		float size = font.pointSizeF() * 1.5f;
		font.setPointSizeF(size);
		QApplication::setFont(font);
		ASSERT_FLOAT_EQ(be_plain_font->Size(), size);
	}
	std::unique_ptr<WizardSession> session = Start();
	if (look != NULL && strcmp(look, "scale") == 0) {
		ASSERT_EQ(session->Page()->NativeWidget()->devicePixelRatioF(), 2.0);
	}

	// Entry, backup file, "saved", partitions with three rows, default,
	// summary, and the result of the install.
	ASSERT_EQ(session->PageName(), "entry");
	ASSERT_NO_FATAL_FAILURE(ShrinkAndExpectEveryControlInSight(*session));
	session->Next();
	ASSERT_EQ(session->PageName(), "saveMBR");
	ASSERT_NO_FATAL_FAILURE(ShrinkAndExpectEveryControlInSight(*session));
	for (const char* heading : {"Old Master Boot Record Saved", "Partitions",
			"Default Partition", "Summary"}) {
		session->Next();
		ASSERT_EQ(session->Heading(), heading);
		ASSERT_NO_FATAL_FAILURE(ShrinkAndExpectEveryControlInSight(*session));
	}
	session->Next("Write Boot Menu");
	ASSERT_EQ(session->Heading(), "Installation Boot Menu Completed");
	ASSERT_NO_FATAL_FAILURE(ShrinkAndExpectEveryControlInSight(*session));
}


TEST_F(InstallerTest, EveryControlStaysInSightAtTwiceTheScaleAndWithALargerFont)
{
	struct Look {
		const char* name;
		Subprocess::Environment environment;
	};
	// On a display of a common size: the offscreen one is 800 by 600
	// pixels, which at twice the scale holds no more than the window's
	// first size, and with the larger font not the whole summary.
	std::string screen = fTemp.Join("screen.json");
	std::string json = "{\"screens\": [{\"name\": \"wide\", \"x\": 0,"
		" \"y\": 0, \"width\": 1920, \"height\": 1080, \"logicalDpi\": 96,"
		" \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
	ASSERT_TRUE(WriteWholeFile(screen, std::vector<uint8_t>(json.begin(), json.end())));
	std::string display = "offscreen:configfile=" + screen;
	for (const Look& look : {
			Look{"scale", {{"QT_SCALE_FACTOR", "2"}, {"QT_QPA_PLATFORM", display}}},
			Look{"font", {{"QT_QPA_PLATFORM", display}}}}) {
		SCOPED_TRACE(look.name);
		Subprocess::Options options;
		options.argv = {"/proc/self/exe", std::string("--gtest_filter=") + kSmallestTest};
		options.environment = look.environment;
		options.environment.push_back({kLookVariable, look.name});
		options.error = Subprocess::kWithOutput;
		SubprocessResult result = Subprocess::Run(options);
		EXPECT_TRUE(result.Succeeded()) << result.Describe() << "\n" << result.output;
		EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
	}
}
