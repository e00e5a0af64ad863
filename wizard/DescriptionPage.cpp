#include "DescriptionPage.h"

#include <TextView.h>


// Wide enough that a tab lines up the values after labels in the texts.
static const float kTabWidth = 85;


DescriptionPage::DescriptionPage(BRect frame, const char* name,
	const char* description, bool hasHeading)
	:
	DescriptionPage(NULL, frame, name, description, hasHeading)
{
}


DescriptionPage::DescriptionPage(BMessage* settings, BRect frame, const char* name,
	const char* description, bool hasHeading)
	:
	// A page of text alone is a stop of Tab of its own, so that a screen
	// reader's user can go back from the buttons to hear it again.
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE | B_NAVIGABLE),
	fDescription(NULL)
{
	_BuildUI(description, hasHeading);
}


DescriptionPage::~DescriptionPage()
{
}


void
DescriptionPage::FrameResized(float width, float height)
{
	WizardPageView::FrameResized(width, height);
	_Layout();
}


void
DescriptionPage::_BuildUI(const char* description, bool hasHeading)
{
	fDescription = CreateDescription(Bounds(), "description", description);
	if (hasHeading)
		MakeHeading(fDescription);
	fDescription->SetTabWidth(kTabWidth);
	AddChild(fDescription);
	// Comes last because the heading's font and the tab width both affect how the text wraps.
	_Layout();
}


void
DescriptionPage::_Layout()
{
	LayoutDescriptionVertically(fDescription);
}
