#include "WizardPageView.h"

#include <Font.h>
#include <String.h>
#include <TextView.h>

#include <math.h>
#include <string.h>


// A heading is a fifth larger than the body, rounded up to a whole size.
static const double kHeadingScale = 1.2;
// Far beyond the last line of any page text: measure them all.
static const int32 kLastLine = 32000;


WizardPageView::WizardPageView(BMessage* settings, BRect frame, const char* name,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fSettings(settings)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


WizardPageView::~WizardPageView()
{
}


void
WizardPageView::PageCompleted()
{
}


BTextView*
WizardPageView::CreateDescription(BRect frame, const char* name,
	const char* description)
{
	BTextView* text = new BTextView(frame, name, frame.OffsetToCopy(0, 0),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_PULSE_NEEDED | B_FRAME_EVENTS);
	text->MakeEditable(false);
	text->SetViewColor(ViewColor());
	// Without this, the heading's font would apply to the whole text.
	text->SetStylable(true);
	text->SetText(description);
	return text;
}


void
WizardPageView::MakeHeading(BTextView* description)
{
	const char* text = description->Text();
	if (text == NULL)
		return;
	const char* newline = strchr(text, '\n');
	if (newline == NULL)
		return;
	int32 length = newline - text;

	BFont font;
	description->GetFont(&font);
	font.SetSize(ceil(font.Size() * kHeadingScale));
	font.SetFace(B_BOLD_FACE);
	description->SetFontAndColor(0, length, &font, B_FONT_ALL);

	// The page's own text, not one beside a control, tells assistive tools
	// what the page is: they read its heading and the rest when the page
	// arrives.
	if (description->Name() != NULL && strcmp(description->Name(), "description") == 0) {
		BString heading(text, length);
		const char* body = newline;
		while (*body == '\n')
			body++;
		BString rest(body);
		while (rest.Length() > 0 && rest.String()[rest.Length() - 1] == '\n')
			rest.Truncate(rest.Length() - 1);
		SetAccessibleName(heading.String());
		SetAccessibleDescription(rest.String());
	}
}


void
WizardPageView::LayoutDescriptionVertically(BTextView* description)
{
	// Set once so that the text wraps at the current width before it is measured, and again below
	// to match the new height.
	description->SetTextRect(description->Bounds());
	float height = description->TextHeight(0, kLastLine);
	description->ResizeTo(description->Bounds().Width(), height);
	description->SetTextRect(description->Bounds());
}
