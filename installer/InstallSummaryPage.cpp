#include "InstallSummaryPage.h"

#include <Alert.h>
#include <BootMenuLayout.h>
#include <Button.h>
#include <LegacyBootDrive.h>
#include <Message.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <String.h>
#include <TextView.h>
#include <Translation.h>

#include <math.h>
#include <string.h>

#include <algorithm>

#include "BootScreenView.h"

// The screen is shown no wider than this, so the entries stay in sight.
static const float kMaxScreenWidth = 400;
// Nor narrower than this, below which it shows no more than its colours; a
// long list of entries then runs on past the page as it did without it.
static const float kMinScreenWidth = 128;
static const float kSpacing = 10;
// The entries are the screen's caption: nearer to it than the text above.
static const float kCaptionSpacing = 5;
// The sentence that stands for the button wraps into no narrower a column.
static const float kMinSentenceWidth = 160;

static const uint32 kMsgTry = 'tryv';


InstallSummaryPage::InstallSummaryPage(BMessage* settings, BRect frame, const char* name,
	const char* description, const char* entries, const char* start)
	:
	DescriptionPage(settings, frame, name, description, true),
	fScreen(NULL),
	fEntries(NULL),
	fStart(NULL),
	fTry(NULL)
{
	_BuildUI(entries, start);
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
InstallSummaryPage::_BuildUI(const char* entries, const char* start)
{
	fScreen = new BootScreenView(BRect(0, 0, kMaxScreenWidth - 1,
		BootScreenView::HeightForWidth(kMaxScreenWidth) - 1), "bootScreen", fSettings);
	AddChild(fScreen);

	fEntries = CreateDescription(Bounds(), "entries", entries);
	// As in the description above, so that the paths after the names line up.
	fEntries->SetTabWidth(Description()->TabWidth());
	AddChild(fEntries);
	fStart = CreateDescription(Bounds(), "start", start);
	AddChild(fStart);

	// A screen reader reads the whole summary when the page arrives, the
	// entries and what the menu does with them included; the screen is a
	// picture of them.
	const char* body = strchr(Description()->Text(), '\n');
	while (body != NULL && *body == '\n')
		body++;
	BString spoken(body != NULL ? body : "");
	spoken << entries << start;
	SetAccessibleDescription(spoken.String());

	if (VirtualMachine::IsInstalled()) {
		BButton* button = new BButton(Bounds(), "try", _("Try in a Virtual Machine"),
			new BMessage(kMsgTry));
		button->ResizeToPreferred();
		fTry = button;
	} else {
		fTry = CreateDescription(Bounds(), "tryUnavailable",
			PageTexts(fSettings).NoVirtualMachine(VirtualMachine::Packages()).String());
	}
	AddChild(fTry);
	_Layout();
}


void
InstallSummaryPage::AttachedToWindow()
{
	DescriptionPage::AttachedToWindow();
	BButton* button = dynamic_cast<BButton*>(fTry);
	if (button != NULL)
		button->SetTarget(this);
}


void
InstallSummaryPage::MessageReceived(BMessage* message)
{
	if (message->what == kMsgTry)
		_Try();
	else
		DescriptionPage::MessageReceived(message);
}


// The area that the write would put on the disk, after the same checks,
// on an overlay of the disk that takes every write; a second press starts
// the machine afresh.
void
InstallSummaryPage::_Try()
{
	PageTexts texts(fSettings);
	LegacyBootDrive drive;
	uint8 area[kBootAreaSize];
	uint32 size = 0;
	BString problem;
	status_t status = drive.PrepareBootMenu(fSettings, area, &size);
	if (status != B_OK)
		problem = texts.TryRefused(drive.LastReport());
	else {
		status = fMachine.Start(SettingsMessage::Disk(fSettings).String(), area, size,
			VirtualMachine::B_VM_WINDOW, texts.TryTitle().String());
		if (status != B_OK)
			problem.SetToFormat(_("The virtual machine did not start: %s"), fMachine.Problem());
	}
	if (status != B_OK) {
		BAlert* alert = new BAlert("info", problem.String(), _("OK"), NULL, NULL,
			B_WIDTH_AS_USUAL, B_WARNING_ALERT);
		alert->Go();
	}
}


void
InstallSummaryPage::_Layout()
{
	BTextView* description = Description();
	_FitToWrittenLines(description);
	float top = description->Frame().bottom + kSpacing;

	// The entries below it stay on the page: the screen takes what is left.
	// The way to try the menu goes beside the screen where the page is wide
	// enough for it, and below the entries, taking from the screen, where not.
	// The sentence after the entries closes their list, with no gap.
	_FitToWrittenLines(fEntries);
	_FitToWrittenLines(fStart);
	float heightLeft = Bounds().bottom - top - kCaptionSpacing - fEntries->Frame().Height()
		- fStart->Frame().Height() + 1;
	float width = _ScreenWidth(heightLeft);
	float besideWidth = Bounds().Width() + 1 - width - kSpacing;
	BTextView* sentence = dynamic_cast<BTextView*>(fTry);
	float tryWidth = sentence != NULL ? kMinSentenceWidth : fTry->Frame().Width() + 1;
	bool beside = besideWidth >= tryWidth;
	// Below the entries the button would leave the page when the texts
	// above take more lines (most languages say it at greater length than
	// English) and the screen is as small as it gets; a narrower screen
	// makes room for it beside.
	float heightBelow = heightLeft - kSpacing - fTry->Frame().Height();
	float narrowed = Bounds().Width() + 1 - tryWidth - kSpacing;
	if (!beside && sentence == NULL
		&& BootScreenView::HeightForWidth(_ScreenWidth(heightBelow)) > heightBelow
		&& narrowed >= kMinScreenWidth) {
		width = floorf(narrowed);
		besideWidth = Bounds().Width() + 1 - width - kSpacing;
		beside = true;
	}
	if (sentence != NULL) {
		sentence->ResizeTo(beside ? besideWidth - 1 : Bounds().Width(),
			sentence->Bounds().Height());
		_FitToWrittenLines(sentence);
	}
	if (!beside)
		width = _ScreenWidth(heightLeft - kSpacing - fTry->Frame().Height());
	fScreen->ResizeTo(width - 1, BootScreenView::HeightForWidth(width) - 1);
	fScreen->MoveTo(description->Frame().left, top);

	fEntries->MoveTo(fEntries->Frame().left, fScreen->Frame().bottom + kCaptionSpacing);
	fStart->MoveTo(fStart->Frame().left, fEntries->Frame().bottom);
	if (beside)
		fTry->MoveTo(fScreen->Frame().right + 1 + kSpacing, top);
	else
		fTry->MoveTo(description->Frame().left, fStart->Frame().bottom + kSpacing);
}


// As wide as the page allows, within the screen's own limits, and no
// higher than `heightLeft`.
float
InstallSummaryPage::_ScreenWidth(float heightLeft) const
{
	float width = floorf(fmin(kMaxScreenWidth, Bounds().Width() + 1));
	return fmax(kMinScreenWidth, fmin(width, BootScreenView::WidthForHeight(heightLeft)));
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
