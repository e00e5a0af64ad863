// However small the user makes the window, at twice the scale or with a
// font half again as large, every control of every page stays where it
// can be seen and reached: on the page's area, or in a list that scrolls.
// Where the screen itself is too small for a page, under a real window
// manager, Tab reaches every control and shows it as it takes the focus.
// Scale and font are read once, when the program starts, so those looks
// run the tests again in a process of their own.

#include "InstallerTest.h"

#include <Button.h>
#include <Control.h>
#include <ControlTesting.h>
#include <MenuField.h>
#include <RadioButton.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Window.h>
#include <WindowTesting.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>

#include "ManagedDisplay.h"
#include "MonotonicClock.h"
#include "Subprocess.h"
#include "WholeFile.h"
#include "TessivarWindow.h"

namespace {

const char* kLookVariable = "TESSIVAR_TEST_LOOK";
// Where the child under a window manager saves its screenshot.
const char* kScreenshotVariable = "TESSIVAR_TEST_SCREENSHOT";
const char* kSmallestTest = "InstallerTest.EveryControlOfEveryPageStaysInSightInTheSmallestWindow";
const char* kTabTest = "InstallerTest.TabReachesAndShowsEveryControlOfEveryPage";


// The larger font is the application's, set before the first window.
void
ApplyLook()
{
	const char* look = getenv(kLookVariable);
	if (look != NULL && (strcmp(look, "font") == 0 || strcmp(look, "both") == 0)) {
		QFont font = QApplication::font();
		float size = font.pointSizeF() * 1.5f;
		font.setPointSizeF(size);
		QApplication::setFont(font);
		ASSERT_FLOAT_EQ(be_plain_font->Size(), size);
	}
}


void
ExpectLookApplied(WizardSession& session)
{
	const char* look = getenv(kLookVariable);
	if (look != NULL && (strcmp(look, "scale") == 0 || strcmp(look, "both") == 0)) {
		ASSERT_EQ(session.Page()->NativeWidget()->devicePixelRatioF(), 2.0);
	}
}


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


// The widget's rectangle on the screen, and the part of the screen that
// shows its place: inside every widget it lies in (a scrolled page's
// viewport shows only part of the page) and on the screen itself.
QRect
GlobalRect(QWidget* widget)
{
	return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}


QRect
ShownArea(QWidget* widget)
{
	QRect area = widget->screen()->geometry();
	for (QWidget* parent = widget->parentWidget(); parent != nullptr;
			parent = parent->parentWidget())
		area &= GlobalRect(parent);
	return area;
}


std::string
Describe(const QRect& rect)
{
	char text[80];
	snprintf(text, sizeof(text), "(%d, %d) %dx%d", rect.x(), rect.y(), rect.width(),
		rect.height());
	return text;
}


// The focused widget is in sight: whole where it fits, or, a page of text
// taller than its area, filling the area from its beginning.
void
ExpectShown(QWidget* widget, const std::string& name)
{
	QRect rect = GlobalRect(widget);
	QRect area = ShownArea(widget);
	QRect shown = rect & area;
	std::string where = name + " at " + Describe(rect) + ", the window shows " + Describe(area);
	EXPECT_GE(shown.width(), std::min(rect.width(), area.width())) << where;
	EXPECT_GE(shown.height(), std::min(rect.height(), area.height())) << where;
	EXPECT_EQ(shown.topLeft(), rect.topLeft()) << where;
}


std::string
NameOf(BView* view)
{
	return view != NULL && view->Name() != NULL ? view->Name() : "?";
}


// The shown and enabled controls below `view`, in the page's order.
void
CollectControls(BView* view, QWidget* window, std::vector<BView*>& controls)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (!child->NativeWidget()->isVisibleTo(window))
			continue;
		BControl* control = dynamic_cast<BControl*>(child);
		if ((control != NULL && control->IsEnabled()) || dynamic_cast<BMenuField*>(child) != NULL)
			controls.push_back(child);
		CollectControls(child, window, controls);
	}
}


// The window manager answers a new size or place in its own time, and
// gives the keyboard back after an alert in its own: the window has settled
// once it has the keyboard and its frame has stayed the same for a while.
void
WaitForTheWindowToSettle(WizardSession& session)
{
	BWindow* window = session.Window();
	BRect last = window->Frame();
	long since = MonotonicMs();
	run_events_until([&]() {
		if (window->Frame() != last) {
			last = window->Frame();
			since = MonotonicMs();
		}
		QWidget* focus = QApplication::focusWidget();
		return window->IsActive() && focus != nullptr && focus->window() == window->NativeWidget()
			&& MonotonicMs() - since > 300;
	}, 10000000);
}


// What the screen shows where `widget` is, compared with the widget's own
// drawing: the same pixels, and not a blank of the background.
void
ExpectDrawnOnTheScreen(QWidget* widget, const std::string& path)
{
	QImage screen(QString::fromStdString(path));
	ASSERT_FALSE(screen.isNull()) << path;
	qreal ratio = widget->devicePixelRatioF();
	QImage own = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
	QPoint origin = GlobalRect(widget).topLeft() * ratio;
	QRgb background = widget->window()->palette().color(QPalette::Window).rgb();
	auto near = [](QRgb a, QRgb b) {
		return abs(qRed(a) - qRed(b)) <= 24 && abs(qGreen(a) - qGreen(b)) <= 24
			&& abs(qBlue(a) - qBlue(b)) <= 24;
	};
	int64 alike = 0;
	int64 drawn = 0;
	int64 total = 0;
	for (int y = 0; y < own.height(); y++) {
		for (int x = 0; x < own.width(); x++) {
			QPoint at = origin + QPoint(x, y);
			if (!screen.rect().contains(at))
				continue;
			QRgb pixel = screen.pixel(at);
			total++;
			alike += near(pixel, own.pixel(x, y)) ? 1 : 0;
			drawn += near(pixel, background) ? 0 : 1;
		}
	}
	EXPECT_EQ(total, (int64)own.width() * own.height()) << "partly off the screen";
	EXPECT_GE(alike * 10, total * 9) << alike << " of " << total << " pixels as drawn";
	EXPECT_GE(drawn * 50, total) << drawn << " of " << total << " pixels unlike the background";
}


// Scrolled down from the top: the control it shows was out of sight.
bool
PageIsScrolled(WizardSession& session)
{
	BScrollView* scrollView = dynamic_cast<BScrollView*>(
		session.Window()->FindView("pageScrollView"));
	BScrollBar* bar = scrollView != NULL ? scrollView->ScrollBar(B_VERTICAL) : NULL;
	return bar != NULL && bar->Value() > 0;
}


// What the test has compared with the screen: the Next button at the
// window's bottom edge, and a control that the page had to scroll to.
struct Screenshots {
	bool next = false;
	bool scrolled = false;
	bool anyPageScrolled = false;
};


void
ExpectFocusOnTheScreen(QWidget* focus, const std::string& name)
{
	const char* path = getenv(kScreenshotVariable);
	Subprocess::Options options;
	options.argv = {"/usr/bin/import", "-window", "root", path};
	options.error = Subprocess::kWithOutput;
	SubprocessResult result = Subprocess::Run(options);
	ASSERT_TRUE(result.Succeeded()) << result.Describe() << result.output;
	SCOPED_TRACE(name + " on the screen");
	ExpectDrawnOnTheScreen(focus, path);
}


// Tab from the page round to it again; the radio buttons of a group, one
// stop, are walked with the arrow keys. Each control that takes the focus
// is shown, the buttons below the page too; every control of the page takes
// it once.
void
TabThroughThePage(WizardSession& session, Screenshots* screenshots)
{
	SCOPED_TRACE(session.PageName() + " (" + session.Heading() + ")");
	ASSERT_NO_FATAL_FAILURE(WaitForTheWindowToSettle(session));
	BWindow* window = session.Window();
	for (BButton* button : {session.NextButton(), session.PreviousButton()}) {
		if (!button->IsHidden())
			ExpectShown(button->NativeWidget(), NameOf(button));
	}
	// The page arrives with the focus, shown from its heading on.
	ASSERT_NE(QApplication::focusWidget(), nullptr);
	ExpectShown(QApplication::focusWidget(), NameOf(window->CurrentFocus()) + " on arrival");
	std::vector<BView*> controls;
	CollectControls(session.Page(), window->NativeWidget(), controls);
	std::set<BView*> reached;
	auto reach = [&](const char* how) {
		session.Settle();
		QWidget* focus = QApplication::focusWidget();
		BView* view = window->CurrentFocus();
		if (focus == nullptr)
			return (QWidget*)nullptr;
		ExpectShown(focus, NameOf(view) + " by " + how);
		for (BView* control : controls) {
			if (control->NativeWidget() == focus || control->NativeWidget()->isAncestorOf(focus))
				reached.insert(control);
		}
		bool scrolled = PageIsScrolled(session);
		screenshots->anyPageScrolled = screenshots->anyPageScrolled || scrolled;
		if (getenv(kScreenshotVariable) == NULL)
			return focus;
		if (!screenshots->next && view == session.NextButton()) {
			ExpectFocusOnTheScreen(focus, NameOf(view));
			screenshots->next = true;
		}
		if (!screenshots->scrolled && scrolled && dynamic_cast<BControl*>(view) != NULL) {
			ExpectFocusOnTheScreen(focus, NameOf(view));
			screenshots->scrolled = true;
		}
		return focus;
	};

	QWidget* first = nullptr;
	for (int i = 0; i < 64; i++) {
		ASSERT_EQ(press_window_key(window, B_TAB), B_OK);
		QWidget* focus = reach("Tab");
		ASSERT_NE(focus, nullptr) << "Tab left the window";
		if (focus == first)
			break;
		if (first == nullptr)
			first = focus;
		BRadioButton* radio = dynamic_cast<BRadioButton*>(window->CurrentFocus());
		if (radio == NULL)
			continue;
		// Down to the last of the group, and the one that was on again.
		BRadioButton* chosen = radio;
		for (int step = 0; step < 8; step++) {
			BView* before = window->CurrentFocus();
			ASSERT_EQ(press_window_key(window, B_DOWN_ARROW), B_OK);
			reach("Down");
			if (window->CurrentFocus() == before
				|| dynamic_cast<BRadioButton*>(window->CurrentFocus()) == NULL)
				break;
		}
		chosen->SetValue(B_CONTROL_ON);
		chosen->Invoke();
		chosen->MakeFocus(true);
		session.Settle();
	}
	EXPECT_EQ(QApplication::focusWidget(), first) << "Tab came not round";
	for (BView* control : controls)
		EXPECT_EQ(reached.count(control), 1u) << NameOf(control) << " never had the focus";
}


// Runs `test` of this program in a process of its own, whose look or
// display the environment sets from its start.
void
ExpectPassesOnItsOwn(const char* test, const Subprocess::Environment& environment)
{
	Subprocess::Options options;
	options.argv = {"/proc/self/exe", std::string("--gtest_filter=") + test};
	options.environment = environment;
	options.error = Subprocess::kWithOutput;
	SubprocessResult result = Subprocess::Run(options);
	EXPECT_TRUE(result.Succeeded()) << result.Describe() << "\n" << result.output;
	EXPECT_NE(result.output.find("[  PASSED  ] 1 test"), std::string::npos) << result.output;
}


// Walks an install from its first page to its result, with `check` on each
// page: entry, backup file, "saved", partitions with three rows, default,
// summary, and the result of the install.
template <typename Check>
void
OnEveryPageOfAnInstall(WizardSession& session, Check check)
{
	ASSERT_EQ(session.PageName(), "entry");
	ASSERT_NO_FATAL_FAILURE(check());
	session.Next();
	ASSERT_EQ(session.PageName(), "saveMBR");
	ASSERT_NO_FATAL_FAILURE(check());
	for (const char* heading : {"Old Master Boot Record Saved", "Partitions",
			"Default Partition", "Summary"}) {
		session.Next();
		ASSERT_EQ(session.Heading(), heading);
		ASSERT_NO_FATAL_FAILURE(check());
	}
	session.Next("Write Boot Menu");
	ASSERT_EQ(session.Heading(), "Installation Boot Menu Completed");
	ASSERT_NO_FATAL_FAILURE(check());
}

}	// namespace


TEST_F(InstallerTest, EveryControlOfEveryPageStaysInSightInTheSmallestWindow)
{
	ASSERT_NO_FATAL_FAILURE(ApplyLook());
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ExpectLookApplied(*session));
	ASSERT_NO_FATAL_FAILURE(OnEveryPageOfAnInstall(*session,
		[&]() { ShrinkAndExpectEveryControlInSight(*session); }));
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
		Subprocess::Environment environment = look.environment;
		environment.push_back({kLookVariable, look.name});
		ExpectPassesOnItsOwn(kSmallestTest, environment);
	}
}


// On any screen, with or without a window manager: Tab walks every page of
// an install, and every control it reaches is in sight.
TEST_F(InstallerTest, TabReachesAndShowsEveryControlOfEveryPage)
{
	ASSERT_NO_FATAL_FAILURE(ApplyLook());
	std::unique_ptr<WizardSession> session = Start();
	ASSERT_NO_FATAL_FAILURE(ExpectLookApplied(*session));
	Screenshots screenshots;

	ASSERT_NO_FATAL_FAILURE(OnEveryPageOfAnInstall(*session,
		[&]() { TabThroughThePage(*session, &screenshots); }));
	if (getenv(kScreenshotVariable) != NULL) {
		EXPECT_TRUE(screenshots.next);
		EXPECT_EQ(screenshots.scrolled, screenshots.anyPageScrolled);
	}
}


// Twice the scale or a larger font on a screen too small for the pages,
// under Openbox: the window stays on the screen, and what it has no room
// for scrolls into sight.
struct ManagedCase {
	const char* name;
	const char* look;
	const char* screen;
	// Whether to compare the screen with a control that had to be scrolled to.
	bool screenshot;
};


class ManagedWindowTest : public InstallerTest,
	public testing::WithParamInterface<ManagedCase> {
};


TEST_P(ManagedWindowTest, TabReachesAndShowsEveryControl)
{
	const ManagedCase& testCase = GetParam();
	ManagedDisplay display(fTemp.Path(), testCase.screen);
	ASSERT_TRUE(display.Start()) << display.Failure();

	Subprocess::Environment environment = {{"DISPLAY", display.Name()},
		{"QT_QPA_PLATFORM", "xcb"}, {kLookVariable, testCase.look}};
	if (strcmp(testCase.look, "font") != 0)
		environment.push_back({"QT_SCALE_FACTOR", "2"});
	std::string screenshot = fTemp.Join("screen.png");
	if (testCase.screenshot)
		environment.push_back({kScreenshotVariable, screenshot});
	// libxkbcommon-x11, which Qt asks for the keyboard of an X display,
	// reads the keymap's names past their end with strndup.
	const char* sanitizer = getenv("ASAN_OPTIONS");
	if (sanitizer != NULL)
		environment.push_back({"ASAN_OPTIONS", std::string(sanitizer) + ":strict_string_checks=0"});
	ExpectPassesOnItsOwn(kTabTest, environment);
}


// At twice the scale an 800 by 600 screen holds no more than the window's
// first size; with the larger font too, most pages scroll.
const ManagedCase kManagedCases[] = {
	{"TwiceTheScaleOn800x600", "scale", "800x600", true},
	{"TwiceTheScaleAndLargerFontOn800x600", "both", "800x600", true},
	{"TwiceTheScaleOn1024x768", "scale", "1024x768", false},
	{"TwiceTheScaleAndLargerFontOn1024x768", "both", "1024x768", false},
	{"LargerFontOn640x480", "font", "640x480", false},
	{"LargerFontOn800x600", "font", "800x600", false},
};


INSTANTIATE_TEST_SUITE_P(Openbox, ManagedWindowTest, testing::ValuesIn(kManagedCases),
	[](const testing::TestParamInfo<ManagedCase>& info) {
		return std::string(info.param.name);
	});
