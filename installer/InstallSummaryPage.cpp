#include "InstallSummaryPage.h"

#include <TextView.h>

#include <math.h>

#include "BootScreenView.h"

// As on the other text pages, so that the paths after the names line up.
static const float kTabWidth = 85;
// The screen is shown no wider than this, so the entries stay in sight.
static const float kMaxScreenWidth = 400;
static const float kSpacing = 10;


InstallSummaryPage::InstallSummaryPage(BMessage* settings, BRect frame, const char* name,
	const char* description, const char* entries)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fDescription(NULL),
	fScreen(NULL),
	fEntries(NULL)
{
	_BuildUI(description, entries);
}


InstallSummaryPage::~InstallSummaryPage()
{
}


void
InstallSummaryPage::FrameResized(float width, float height)
{
	WizardPageView::FrameResized(width, height);
	_Layout();
}


void
InstallSummaryPage::_BuildUI(const char* description, const char* entries)
{
	fDescription = CreateDescription(Bounds(), "description", description);
	MakeHeading(fDescription);
	AddChild(fDescription);

	fScreen = new BootScreenView(BRect(0, 0, kMaxScreenWidth - 1,
		BootScreenView::HeightForWidth(kMaxScreenWidth) - 1), "bootScreen", fSettings);
	AddChild(fScreen);

	fEntries = CreateDescription(Bounds(), "entries", entries);
	fEntries->SetTabWidth(kTabWidth);
	AddChild(fEntries);
	_Layout();
}


void
InstallSummaryPage::_Layout()
{
	LayoutDescriptionVertically(fDescription);
	float top = fDescription->Frame().bottom + kSpacing;

	float width = floorf(fmin(kMaxScreenWidth, Bounds().Width() + 1));
	fScreen->ResizeTo(width - 1, BootScreenView::HeightForWidth(width) - 1);
	fScreen->MoveTo(fDescription->Frame().left, top);
	top = fScreen->Frame().bottom + kSpacing;

	fEntries->MoveTo(fEntries->Frame().left, top);
	LayoutDescriptionVertically(fEntries);
}
