/*
 * Takes one of two courses once the message loop runs, chosen by whether a failure text is stored:
 * an alert and then the quit, or the wizard window.
 */
#include "Tessivar.h"

#include <Alert.h>
#include <Font.h>
#include <String.h>
#include <TextView.h>
#include <Translation.h>

#include <string.h>

#include "TessivarWindow.h"


static const char* kAboutTitle = "Velqa Tessivar";
static const float kAboutTitleSize = 18;


Tessivar::Tessivar()
	:
	BApplication(kSignature)
{
}


Tessivar::~Tessivar()
{
}


Tessivar::Tessivar(const char* startFailure)
	:
	BApplication(kSignature),
	fStartFailure(startFailure)
{
}


void
Tessivar::ReadyToRun()
{
	// The default constructor leaves this string empty, which selects the wizard; an empty failure
	// text would do the same.
	if (fStartFailure.Length() > 0) {
		BAlert* alert = new BAlert("info", fStartFailure.String(), _("OK"), NULL, NULL,
			B_WIDTH_AS_USUAL, B_STOP_ALERT);
		// Go() without an invoker returns only after the button is pressed, so the quit cannot
		// overtake the reading.
		alert->Go();
		PostMessage(B_QUIT_REQUESTED);
		return;
	}

	// Built here on the application's thread, so the disk has been read
	// and the first page exists before the window appears.
	TessivarWindow* window = new TessivarWindow();
	window->Show();
}


void
Tessivar::AboutRequested()
{
	BAlert* alert = CreateAboutBox();
	alert->Go();
}


BAlert*
Tessivar::CreateAboutBox()
{
	BString text;
	text << kAboutTitle << "\n"
		<< "\n"
		<< "\t" << _("Written by the Tessivar developers") << "\n"
		<< "\t" << _("Copyright 2026 Velqa") << "\n";

	BAlert* alert = new BAlert("about", text.String(), _("Ok"), NULL, NULL,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);

	BTextView* view = alert->TextView();
	view->SetStylable(true);
	BFont font;
	view->GetFont(&font);
	font.SetSize(kAboutTitleSize);
	font.SetFace(B_BOLD_FACE);
	// The range covers the title's 14 bytes, up to its newline. Without SetStylable(true) the font
	// would apply to the whole text.
	view->SetFontAndColor(0, strlen(kAboutTitle), &font, B_FONT_ALL);
	return alert;
}
