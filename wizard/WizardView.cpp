#include "WizardView.h"

#include <Box.h>
#include <Button.h>
#include <Font.h>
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
// What a view that follows the page's bottom keeps at the least, in lines of text.
static const float kFollowerLines = 4;
static const uint32 kButtonFlags = B_WILL_DRAW | B_NAVIGABLE | B_FULL_UPDATE_ON_RESIZE;


WizardView::WizardView(BRect frame, const char* name, uint32 resizingMode)
	:
	BView(frame, name, resizingMode, B_FRAME_EVENTS),
	fSeparator(NULL),
	fPreviousButton(NULL),
	fNextButton(NULL),
	fPage(NULL),
	fBaseMinWidth(-1),
	fBaseMinHeight(-1)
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
	// What the page before needed holds the window no longer.
	if (Window() != NULL) {
		float minWidth;
		float maxWidth;
		float minHeight;
		float maxHeight;
		Window()->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
		if (fBaseMinHeight < 0) {
			fBaseMinWidth = minWidth;
			fBaseMinHeight = minHeight;
		}
		Window()->SetSizeLimits(fBaseMinWidth, maxWidth, fBaseMinHeight, maxHeight);
	}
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


void
WizardView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	// The page has laid itself out for the new size already; one that
	// reflows, such as the summary, may only now run out of room.
	if (fPage != NULL)
		_FitPage(fPage);
}


// The window may not be made smaller than the page on screen needs, in a
// small window, at a large scale or with a large font, so that no resize
// can hide one of its controls: once a page runs out of room, the window's
// minimum follows what it needs, as far as the screen allows, and the
// window grows to it. A page that reflows into any room it is given only
// holds the window where it has to, so it can still be made smaller.
void
WizardView::_FitPage(WizardPageView* page)
{
	BWindow* window = Window();
	if (window == NULL)
		return;
	float minWidth;
	float maxWidth;
	float minHeight;
	float maxHeight;
	window->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	// A view that follows the page's bottom edge, such as a list that
	// scrolls, has no height of its own; it keeps a few lines, enough to
	// show a row of it and its scroll bar.
	font_height lines;
	be_plain_font->GetHeight(&lines);
	float followerHeight = ceilf(kFollowerLines * (lines.ascent + lines.descent + lines.leading));
	float bottom = 0;
	float right = 0;
	for (int32 i = 0; i < page->CountChildren(); i++) {
		BView* child = page->ChildAt(i);
		if (child->IsHidden())
			continue;
		uint32 mode = child->ResizingMode();
		if ((mode & 0x00f0) == _rule_(0, 0, _VIEW_BOTTOM_, 0))
			bottom = std::max(bottom, child->Frame().top + followerHeight);
		else
			bottom = std::max(bottom, child->Frame().bottom);
		// One that follows the right edge narrows with the page; one of a
		// width of its own, a menu field in a large font, needs it whole.
		if ((mode & 0x000f) != _rule_(0, 0, 0, _VIEW_RIGHT_))
			right = std::max(right, child->Frame().right);
	}
	float missingHeight = ceilf(bottom - page->Bounds().bottom);
	float missingWidth = ceilf(right - page->Bounds().right);
	if (missingHeight <= 0 && missingWidth <= 0)
		return;
	float neededHeight = window->Bounds().Height() + std::max(0.0f, missingHeight);
	float neededWidth = window->Bounds().Width() + std::max(0.0f, missingWidth);
	BScreen screen(window);
	if (screen.IsValid()) {
		neededHeight = std::min(neededHeight, screen.Frame().bottom - window->Frame().top);
		neededWidth = std::min(neededWidth, screen.Frame().right - window->Frame().left);
	}
	if (neededWidth <= minWidth && neededHeight <= minHeight)
		return;
	window->SetSizeLimits(std::max(minWidth, neededWidth), maxWidth,
		std::max(minHeight, neededHeight), maxHeight);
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
