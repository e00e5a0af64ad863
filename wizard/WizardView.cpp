#include "WizardView.h"

#include <Box.h>
#include <Button.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>
#include <ScrollBar.h>
#include <ScrollView.h>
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
	fBaseMinHeight(-1),
	fScrollView(NULL),
	fScrolledArea(NULL),
	fFitting(false)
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
		fPage->RemoveSelf();
		delete fPage;
		fPage = NULL;
	}
	_RemoveScrollView();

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
	_FitPage();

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
	_FitPage();
}


void
WizardView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	// The window has found its place on the screen only now (it centres
	// itself when first shown), and the room below and beside it with it.
	if (active)
		_FitPage();
}


// The window may not be made smaller than the page on screen needs, in a
// small window, at a large scale or with a large font, so that no resize
// can hide one of its controls: once a page runs out of room, the window's
// minimum follows what it needs, as far as the screen allows, and the
// window grows to it. A page that reflows into any room it is given only
// holds the window where it has to, so it can still be made smaller.
// Where the screen has no room left, the page scrolls in its area; the
// rule and the buttons stay in sight below it.
void
WizardView::_FitPage()
{
	if (fPage == NULL || Window() == NULL || fFitting)
		return;
	// Growing or shrinking the window lays the view out again, which
	// would bring us back here halfway.
	fFitting = true;
	_FitWindow(_MissingRoom(PageFrame()));
	BRect area = PageFrame();
	BPoint missing = _MissingRoom(area);
	if (missing.x > 0 || missing.y > 0)
		_ScrollPage(area, missing);
	else
		_ShowPage(area);
	fFitting = false;
}


// How far the page's controls reach, in its own coordinates.
BPoint
WizardView::_PageExtent() const
{
	// A view that follows the page's bottom edge, such as a list that
	// scrolls, has no height of its own; it keeps a few lines, enough to
	// show a row of it and its scroll bar.
	font_height lines;
	be_plain_font->GetHeight(&lines);
	float followerHeight = ceilf(kFollowerLines * (lines.ascent + lines.descent + lines.leading));
	BPoint extent(0, 0);
	for (int32 i = 0; i < fPage->CountChildren(); i++) {
		BView* child = fPage->ChildAt(i);
		if (child->IsHidden())
			continue;
		uint32 mode = child->ResizingMode();
		if ((mode & 0x00f0) == _rule_(0, 0, _VIEW_BOTTOM_, 0))
			extent.y = std::max(extent.y, child->Frame().top + followerHeight);
		else
			extent.y = std::max(extent.y, child->Frame().bottom);
		// One that follows the right edge narrows with the page; one of a
		// width of its own, a menu field in a large font, needs it whole.
		if ((mode & 0x000f) != _rule_(0, 0, 0, _VIEW_RIGHT_))
			extent.x = std::max(extent.x, child->Frame().right);
	}
	return extent;
}


// What the page lacks of width and height when it is laid out on `area`
// (nothing, or less, when it fits).
BPoint
WizardView::_MissingRoom(BRect area)
{
	fPage->ResizeTo(area.Width() + 1, area.Height() + 1);
	BPoint extent = _PageExtent();
	BRect bounds = fPage->Bounds();
	return BPoint(ceilf(extent.x - bounds.right), ceilf(extent.y - bounds.bottom));
}


// Raises the window's minimum to what the page lacks, lowers it to what
// the screen has room for from where the window stands, and draws in a
// window that reaches past the screen's edges, so that its buttons are in
// sight.
void
WizardView::_FitWindow(BPoint missing)
{
	BWindow* window = Window();
	float minWidth;
	float maxWidth;
	float minHeight;
	float maxHeight;
	window->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	if (fBaseMinHeight < 0) {
		fBaseMinWidth = minWidth;
		fBaseMinHeight = minHeight;
	}
	BRect frame = window->Frame();
	float roomWidth = maxWidth;
	float roomHeight = maxHeight;
	BScreen screen(window);
	if (screen.IsValid()) {
		roomWidth = screen.Frame().right - frame.left;
		roomHeight = screen.Frame().bottom - frame.top;
	}
	float neededWidth = minWidth;
	float neededHeight = minHeight;
	if (missing.x > 0)
		neededWidth = std::max(neededWidth, frame.Width() + missing.x);
	if (missing.y > 0)
		neededHeight = std::max(neededHeight, frame.Height() + missing.y);
	// The window's own minimum holds, even on a screen smaller still.
	neededWidth = std::max(fBaseMinWidth, std::min(neededWidth, roomWidth));
	neededHeight = std::max(fBaseMinHeight, std::min(neededHeight, roomHeight));
	if (neededWidth != minWidth || neededHeight != minHeight)
		window->SetSizeLimits(neededWidth, maxWidth, neededHeight, maxHeight);

	// Before the window is shown it has not found its place yet.
	if (window->IsHidden())
		return;
	frame = window->Frame();
	float width = std::max(neededWidth, std::min(frame.Width(), roomWidth));
	float height = std::max(neededHeight, std::min(frame.Height(), roomHeight));
	if (width < frame.Width() || height < frame.Height())
		window->ResizeTo(width, height);
}


// The page on the area itself, as on any screen with room for it.
void
WizardView::_ShowPage(BRect area)
{
	if (fScrollView != NULL) {
		BView* focus = _FocusInPage();
		_RemoveScrollView();
		AddChild(fPage, fSeparator);
		if (focus != NULL)
			focus->MakeFocus(true);
	}
	fPage->MoveTo(area.left, area.top);
	fPage->ResizeTo(area.Width() + 1, area.Height() + 1);
}


// The page at its whole size in a scroll view that takes the area, with a
// scroll bar on the side where it lacks room (the bar's own width or
// height may take the rest); focusing one of its controls scrolls it into
// sight.
void
WizardView::_ScrollPage(BRect area, BPoint missing)
{
	bool vertical = missing.y > 0;
	bool horizontal = missing.x > 0;
	BPoint extent;
	for (int pass = 0; pass < 2; pass++) {
		fPage->ResizeTo(area.Width() + 1 - (vertical ? B_V_SCROLL_BAR_WIDTH : 0),
			area.Height() + 1 - (horizontal ? B_H_SCROLL_BAR_HEIGHT : 0));
		extent = _PageExtent();
		vertical = vertical || extent.y > fPage->Bounds().bottom;
		horizontal = horizontal || extent.x > fPage->Bounds().right;
	}

	if (fScrollView == NULL || (fScrollView->ScrollBar(B_VERTICAL) != NULL) != vertical
		|| (fScrollView->ScrollBar(B_HORIZONTAL) != NULL) != horizontal) {
		BView* focus = _FocusInPage();
		fPage->RemoveSelf();
		_RemoveScrollView();
		BRect shown = area;
		if (vertical)
			shown.right -= B_V_SCROLL_BAR_WIDTH;
		if (horizontal)
			shown.bottom -= B_H_SCROLL_BAR_HEIGHT;
		fScrolledArea = new BView(shown, "scrolledPage", B_FOLLOW_ALL, 0);
		fScrolledArea->SetViewColor(ViewColor());
		fScrollView = new BScrollView("pageScrollView", fScrolledArea, B_FOLLOW_ALL, 0,
			horizontal, vertical, B_NO_BORDER);
		AddChild(fScrollView, fSeparator);
		fPage->MoveTo(0, 0);
		fScrolledArea->AddChild(fPage);
		if (focus != NULL)
			focus->MakeFocus(true);
	}

	BRect shown = fScrolledArea->Bounds();
	fPage->ResizeTo(std::max(shown.Width(), extent.x), std::max(shown.Height(), extent.y));
	// A page that fills whatever it is given, as the summary's boot screen
	// does, may ask for more once it has more.
	extent = _PageExtent();
	fPage->ResizeTo(std::max(fPage->Bounds().Width(), extent.x),
		std::max(fPage->Bounds().Height(), extent.y));

	font_height lines;
	be_plain_font->GetHeight(&lines);
	float line = ceilf(lines.ascent + lines.descent + lines.leading);
	if (BScrollBar* bar = fScrollView->ScrollBar(B_VERTICAL)) {
		bar->SetRange(0, fPage->Bounds().Height() - shown.Height());
		bar->SetSteps(line, std::max(line, shown.Height() - line));
	}
	if (BScrollBar* bar = fScrollView->ScrollBar(B_HORIZONTAL)) {
		bar->SetRange(0, fPage->Bounds().Width() - shown.Width());
		bar->SetSteps(line, std::max(line, shown.Width() - line));
	}
}


void
WizardView::_RemoveScrollView()
{
	if (fScrollView == NULL)
		return;
	if (fPage != NULL && fPage->Parent() == fScrolledArea)
		fPage->RemoveSelf();
	RemoveChild(fScrollView);
	delete fScrollView;
	fScrollView = NULL;
	fScrolledArea = NULL;
}


// The view with the keyboard when it is the page or one of its own, which
// moving the page to another parent takes the keyboard from.
BView*
WizardView::_FocusInPage() const
{
	BView* focus = Window() != NULL ? Window()->CurrentFocus() : NULL;
	for (BView* view = focus; view != NULL; view = view->Parent()) {
		if (view == fPage)
			return focus;
	}
	return NULL;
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
