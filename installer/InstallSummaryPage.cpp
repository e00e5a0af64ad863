#include "InstallSummaryPage.h"

#include <TextView.h>

#include <math.h>

#include <algorithm>

#include "BootScreenView.h"

// The screen is shown no wider than this, so the entries stay in sight.
static const float kMaxScreenWidth = 400;
// Nor narrower than this, below which it shows no more than its colours; a
// long list of entries then runs on past the page as it did without it.
static const float kMinScreenWidth = 128;
static const float kSpacing = 10;


InstallSummaryPage::InstallSummaryPage(BMessage* settings, BRect frame, const char* name,
	const char* description, const char* entries)
	:
	DescriptionPage(settings, frame, name, description, true),
	fScreen(NULL),
	fEntries(NULL)
{
	_BuildUI(entries);
}


InstallSummaryPage::~InstallSummaryPage()
{
}


void
InstallSummaryPage::FrameResized(float width, float height)
{
	DescriptionPage::FrameResized(width, height);
	_Layout();
}


void
InstallSummaryPage::_BuildUI(const char* entries)
{
	fScreen = new BootScreenView(BRect(0, 0, kMaxScreenWidth - 1,
		BootScreenView::HeightForWidth(kMaxScreenWidth) - 1), "bootScreen", fSettings);
	AddChild(fScreen);

	fEntries = CreateDescription(Bounds(), "entries", entries);
	// As in the description above, so that the paths after the names line up.
	fEntries->SetTabWidth(Description()->TabWidth());
	AddChild(fEntries);
	_Layout();
}


void
InstallSummaryPage::_Layout()
{
	BTextView* description = Description();
	_FitToWrittenLines(description);
	float top = description->Frame().bottom + kSpacing;

	// The entries below it stay on the page: the screen takes what is left.
	_FitToWrittenLines(fEntries);
	float heightLeft = Bounds().bottom - top - kSpacing - fEntries->Frame().Height();
	float width = floorf(fmin(kMaxScreenWidth, Bounds().Width() + 1));
	width = fmax(kMinScreenWidth, fmin(width, BootScreenView::WidthForHeight(heightLeft)));
	fScreen->ResizeTo(width - 1, BootScreenView::HeightForWidth(width) - 1);
	fScreen->MoveTo(description->Frame().left, top);
	top = fScreen->Frame().bottom + kSpacing;

	fEntries->MoveTo(fEntries->Frame().left, top);
}


// Both texts end in line breaks, whose empty lines would take the room the
// screen needs.
void
InstallSummaryPage::_FitToWrittenLines(BTextView* text)
{
	LayoutDescriptionVertically(text);
	int32 last = text->TextLength() - 1;
	while (last > 0 && text->Text()[last] == '\n')
		last--;
	float height = text->TextHeight(0, text->LineAt(std::max(last, (int32)0)));
	text->ResizeTo(text->Bounds().Width(), height);
	text->SetTextRect(text->Bounds());
}
