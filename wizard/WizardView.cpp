#include "WizardView.h"

#include <Box.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>
#include <Translation.h>
#include <Window.h>

#include "WizardPageView.h"

#include <math.h>

#include <algorithm>


static const float kBorder = 10;
static const float kButtonSpacing = 5;
// A page keeps as much room above its heading as beside it.
static const float kPageTop = kBorder;
static const float kSeparatorGap = 2;
static const uint32 kButtonFlags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE;


WizardView::WizardView(BRect frame, const char* name, uint32 resizingMode)
	:
	BView(frame, name, resizingMode, 0),
	fSeparator(NULL),
	fPreviousButton(NULL),
	fNextButton(NULL),
	fPage(NULL)
{
	_BuildUI();
	// The first page has nowhere to go back to.
	SetPreviousButtonHidden(true);
}


WizardView::~WizardView()
{
}


BRect
WizardView::PageFrame()
{
	BRect frame;
	frame.left = kBorder;
	frame.top = kPageTop;
	frame.right = Bounds().right - kBorder;
	frame.bottom = fSeparator->Frame().top - kButtonSpacing - 1;
	return frame;
}


void
WizardView::SetPage(WizardPageView* page)
{
	if (fPage == page)
		return;

	if (fPage != NULL) {
		RemoveChild(fPage);
		delete fPage;
	}

	fPage = page;
	if (page == NULL)
		return;

	BRect frame = PageFrame();
	page->MoveTo(frame.left, frame.top);
	page->ResizeTo(frame.Width() + 1, frame.Height() + 1);
	// Ahead of the rule and the buttons: the keyboard walks the views in
	// their order, so the page's controls come before Previous and Next.
	AddChild(page, fSeparator);
	_FitPage(page);

	// The new page takes the focus from the wizard's buttons (or from the
	// old page, with which it went), so that a screen reader tells of the
	// page as it arrives; its first control is one Tab away, and Enter
	// still goes on to the next page.
	BView* focus = Window() != NULL ? Window()->CurrentFocus() : NULL;
	if (Window() != NULL
		&& (focus == NULL || focus == fNextButton || focus == fPreviousButton))
		page->MakeFocus(true);
}


// A page whose controls reach below its area, in a small window or with a
// large font, makes the window grow so that every control can be seen and
// reached, as far as the screen allows.
void
WizardView::_FitPage(WizardPageView* page)
{
	BWindow* window = Window();
	if (window == NULL)
		return;
	float bottom = 0;
	for (int32 i = 0; i < page->CountChildren(); i++) {
		BView* child = page->ChildAt(i);
		// A view that follows the page's bottom edge has no height of its own.
		if (!child->IsHidden() && (child->ResizingMode() & 0x00f0) != _rule_(0, 0, _VIEW_BOTTOM_, 0))
			bottom = std::max(bottom, child->Frame().bottom);
	}
	float missing = ceilf(bottom - page->Bounds().bottom);
	if (missing <= 0)
		return;
	BScreen screen(window);
	if (screen.IsValid()) {
		float room = screen.Frame().bottom - window->Frame().bottom;
		missing = std::min(missing, std::max(0.0f, room));
	}
	if (missing > 0)
		window->ResizeBy(0, missing);
}


void
WizardView::PageCompleted()
{
	if (fPage != NULL)
		fPage->PageCompleted();
}


void
WizardView::SetPreviousButtonEnabled(bool enabled)
{
	fPreviousButton->SetEnabled(enabled);
}


void
WizardView::SetNextButtonEnabled(bool enabled)
{
	fNextButton->SetEnabled(enabled);
}


void
WizardView::SetPreviousButtonLabel(const char* label)
{
	fPreviousButton->SetLabel(label);
	fPreviousButton->ResizeToPreferred();
}


void
WizardView::SetNextButtonLabel(const char* label)
{
	// The Next button stays anchored at its bottom right corner.
	BRect oldFrame = fNextButton->Frame();
	fNextButton->SetLabel(label);
	fNextButton->ResizeToPreferred();
	BRect newFrame = fNextButton->Frame();
	fNextButton->MoveBy(oldFrame.Width() - newFrame.Width(),
		oldFrame.Height() - newFrame.Height());
}


void
WizardView::SetPreviousButtonHidden(bool hidden)
{
	// Hide() and Show() nest on the platform; asking first keeps the calls
	// from adding up.
	if (hidden) {
		if (!fPreviousButton->IsHidden())
			fPreviousButton->Hide();
	} else {
		if (fPreviousButton->IsHidden())
			fPreviousButton->Show();
	}
}


void
WizardView::_BuildUI()
{
	BRect bounds = Bounds();
	float width = bounds.Width();
	float height = bounds.Height();

	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));

	fSeparator = new BBox(BRect(kBorder, 0, width - 1 - kBorder, 1), "separator",
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, B_FANCY_BORDER);
	AddChild(fSeparator);

	fPreviousButton = new BButton(BRect(0, 0, 100, 20), "previous", _("Previous"),
		new BMessage(kMessagePrevious), B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, kButtonFlags);
	AddChild(fPreviousButton);
	fPreviousButton->ResizeToPreferred();

	fNextButton = new BButton(BRect(0, 0, 100, 20), "next", _("Next"),
		new BMessage(kMessageNext), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, kButtonFlags);
	AddChild(fNextButton);
	// Enter goes on to the next page wherever the focus is, unless it is
	// on another button.
	fNextButton->MakeDefault(true);
	fNextButton->ResizeToPreferred();

	float buttonHeight = fPreviousButton->Bounds().Height();
	float top = height - 1 - buttonHeight - kButtonSpacing;

	fPreviousButton->MoveTo(kBorder, top);
	fSeparator->MoveTo(kBorder, top - kButtonSpacing - kSeparatorGap);
	fNextButton->MoveTo(width - fNextButton->Bounds().Width() - kBorder - 1, top);
}
