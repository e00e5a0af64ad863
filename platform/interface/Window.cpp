/*
 * Implements a window as a looper paired with a Qt widget, its views hanging from one hidden root
 * view that fills the content area. Activation, close requests and shortcuts are posted to the
 * window's own queue and come back through DispatchMessage, which turns them, and the views' mouse
 * and key messages, into hook calls. Moves and resizes skip the queue: the hooks run directly, and
 * the last known position and size keep one change from being reported twice. Sizes follow the
 * convention that a length of n covers n + 1 pixels, so crossing to or from Qt adds or takes away
 * one.
 */
#include "Window.h"

#include <AppDefs.h>
#include <Application.h>
#include <Message.h>
#include <Screen.h>
#include <View.h>

#include <QGuiApplication>
#include <QShortcut>

#include <ctype.h>
#include <math.h>
#include <string.h>

#include <algorithm>

#include "HandlerRegistry.h"
#include "KeyConversion.h"
#include "RectConversion.h"
#include "WindowWidget.h"

// The platform's default limits on a window's bounds.
static const float kDefaultMaximumSize = 32768;
// The modifiers that tell one shortcut from another.
static const uint32 kShortcutModifiers = B_SHIFT_KEY | B_COMMAND_KEY | B_OPTION_KEY
	| B_CONTROL_KEY;
// The type code under which key and mouse messages carry a BPoint.
static const type_code kPointType = 'BPNT';


// Rounds to the nearest whole length first: 99.4 gives 100 pixels and 99.5 gives 101. The clamp
// happens in double, before the cast, because a float too large for an int has no defined
// conversion. Lengths below -1 end as 0 pixels.
static int
qt_size(float beSize)
{
	// A length of n covers n + 1 pixels; Qt refuses more than its maximum.
	double pixels = floor(beSize + 0.5) + 1;
	return static_cast<int>(std::clamp(pixels, 0.0, static_cast<double>(QWIDGETSIZE_MAX)));
}


static void
bring_to_front(QWidget* widget)
{
	// A display without stacking has nothing to raise and says so on
	// every call.
	if (QGuiApplication::platformName() != QLatin1String("offscreen"))
		widget->raise();
	widget->activateWindow();
}


// Folds 'S' and 's' into one key. The bound matters because tolower() is defined only for unsigned
// char values and EOF; larger key codes pass through unchanged.
static uint32
normalized_key(uint32 key)
{
	return key < 0x80 ? static_cast<uint32>(tolower(static_cast<int>(key))) : key;
}


// Command is part of every shortcut whether or not the caller names it, so modifiers of 0 and of
// B_COMMAND_KEY mean the same entry. Bits outside kShortcutModifiers are dropped and cannot make
// two shortcuts differ.
static uint32
normalized_modifiers(uint32 modifiers)
{
	return (modifiers | B_COMMAND_KEY) & kShortcutModifiers;
}


// The window starts hidden, at level 1, so one Show() brings it up. Seeding fPosition from the
// frame keeps the initial placement from counting as a move.
BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	uint32 workspace)
	:
	BLooper(title),
	fWidget(new WindowWidget(this)),
	fTopView(NULL),
	fType(type),
	fFlags(flags),
	fWorkspace(workspace),
	fMinWidth(0),
	fMaxWidth(kDefaultMaximumSize),
	fMinHeight(0),
	fMaxHeight(kDefaultMaximumSize),
	fHiddenLevel(1),
	fPosition(frame.LeftTop()),
	fShownOnce(false),
	fActive(false)
{
	fWidget->setWindowTitle(QString::fromUtf8(title != NULL ? title : ""));
	fWidget->setGeometry(to_qrect(frame));

	// The views of the window hang from a view that always fills it.
	fTopView = new BView(frame.OffsetToCopy(B_ORIGIN), NULL, B_FOLLOW_ALL, 0);
	fTopView->fIsTopView = true;
	fTopView->SetViewColor(B_TRANSPARENT_COLOR);
	// The root view has no parent view to place its widget, so that is done by hand here, before
	// _Attach() makes the window its owner.
	fTopView->fWidget->setParent(fWidget);
	fTopView->fWidget->setGeometry(to_qrect(fTopView->Frame()));
	fTopView->fWidget->setVisible(true);
	fTopView->SetNextHandler(this);
	fTopView->_Attach(this);

	// Both calls need the geometry set above: for a window that may not be resized, the size
	// limits are taken from the widget's current size.
	_ApplyFlags();
	_ApplySizeLimits();
	if (be_app != NULL)
		be_app->RegisterWindow(this);
}


BWindow::~BWindow()
{
	if (be_app != NULL)
		be_app->UnregisterWindow(this);
	fWidget->DetachWindow();
	fWidget->hide();

	// The views go before fWidget. The root view's widget is a Qt child of fWidget, and deleting
	// the parent first would destroy it while the view still points to it.
	fTopView->_Detach();
	delete fTopView;
	fTopView = NULL;

	for (Shortcut& shortcut : fShortcuts)
		delete shortcut.message;
	fShortcuts.clear();
	// Takes the shortcuts' Qt objects with it.
	delete fWidget;
	fWidget = NULL;
}


// #pragma mark - hooks


void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}


// Cases that handle a message return; the others break and fall through to BLooper. Quit and
// activation messages are taken here only when addressed to the window itself, mouse and key
// messages only when addressed to a view.
void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	BView* view = dynamic_cast<BView*>(handler);
	switch (message->what) {
		case B_QUIT_REQUESTED:
			if (handler == this) {
				if (QuitRequested())
					Quit();
				return;
			}
			break;

		case B_WINDOW_ACTIVATED:
			if (handler == this) {
				bool active = false;
				message->FindBool("active", &active);
				// Activation reported twice in the same state reaches the hooks once. fActive is
				// set before them, so IsActive() already gives the new answer inside
				// WindowActivated().
				if (active != fActive) {
					fActive = active;
					WindowActivated(active);
					_ActivateViews(fTopView, active);
				}
				return;
			}
			break;

		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
			if (view != NULL) {
				const void* data;
				ssize_t size;
				BPoint where;
				if (message->FindData("where", kPointType, &data, &size) == B_OK
					&& size == sizeof(BPoint)) {
					memcpy(&where, data, sizeof(BPoint));
				}
				if (message->what == B_MOUSE_DOWN)
					view->MouseDown(where);
				else
					view->MouseUp(where);
				return;
			}
			break;

		case B_KEY_DOWN:
			if (view != NULL) {
				const char* bytes;
				if (message->FindString("bytes", &bytes) == B_OK)
					view->KeyDown(bytes, static_cast<int32>(strlen(bytes)));
				return;
			}
			break;
	}
	BLooper::DispatchMessage(message, handler);
}


// Agrees to close by default. An override that returns false keeps the window open, since
// DispatchMessage then does not call Quit().
bool
BWindow::QuitRequested()
{
	return true;
}


void
BWindow::Quit()
{
	// Gone from the screen at once, even when the object lives on until
	// the message being handled is done.
	fWidget->hide();
	if (be_app != NULL) {
		// On its way out: the application no longer counts it, nor asks it
		// again when it quits.
		be_app->UnregisterWindow(this);
		if ((fFlags & B_QUIT_ON_WINDOW_CLOSE) != 0)
			be_app->PostMessage(B_QUIT_REQUESTED);
	}
	// Comes last because the object may not outlive it; the flags and the widget are used before
	// this point.
	BLooper::Quit();
}


void
BWindow::WindowActivated(bool /*active*/)
{
}


void
BWindow::FrameMoved(BPoint /*newPosition*/)
{
}


void
BWindow::FrameResized(float /*newWidth*/, float /*newHeight*/)
{
}


// Goes parent first and skips the hook for the root view, which callers never see. It walks a copy
// of the child list because a hook may add or remove views, which would invalidate iterators into
// the original; a child that has left the window by its turn is passed over.
void
BWindow::_ActivateViews(BView* view, bool active)
{
	if (view != fTopView)
		view->WindowActivated(active);
	std::vector<BView*> children = view->fChildren;
	for (BView* child : children) {
		if (child->Window() == this)
			_ActivateViews(child, active);
	}
}


// #pragma mark - views


void
BWindow::AddChild(BView* child, BView* before)
{
	fTopView->AddChild(child, before);
}


bool
BWindow::RemoveChild(BView* child)
{
	return fTopView->RemoveChild(child);
}


int32
BWindow::CountChildren() const
{
	return fTopView->CountChildren();
}


BView*
BWindow::ChildAt(int32 index) const
{
	return fTopView->ChildAt(index);
}


// Starts at the root view's children, so the root view itself is never the answer. The search is
// depth first: with two views of the same name, one deep under the first child wins over the
// second child.
BView*
BWindow::FindView(const char* name) const
{
	for (BView* child : fTopView->fChildren) {
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}


BView*
BWindow::CurrentFocus() const
{
	// The focus may sit in an inner widget of a view (a text control's
	// line edit); the view is the nearest one that holds it.
	for (const QWidget* widget = fWidget->focusWidget(); widget != nullptr
			&& widget != fWidget; widget = widget->parentWidget()) {
		// An inner widget matches no view, so the loop climbs to its parent and tries again.
		// Reaching only the root view counts as no focus.
		BView* view = _ViewOfWidget(fTopView, widget);
		if (view != NULL && view != fTopView)
			return view;
	}
	return NULL;
}


BView*
BWindow::_ViewOfWidget(BView* view, const QWidget* widget) const
{
	if (view->fWidget == widget)
		return view;
	for (BView* child : view->fChildren) {
		BView* found = _ViewOfWidget(child, widget);
		if (found != NULL)
			return found;
	}
	return NULL;
}


// #pragma mark - placement


BRect
BWindow::Frame() const
{
	// Qt's geometry() leaves out the title bar and border, so this is the content area, the same
	// rectangle MoveTo() and ResizeTo() work on.
	return to_brect(fWidget->geometry());
}


BRect
BWindow::Bounds() const
{
	return Frame().OffsetToCopy(B_ORIGIN);
}


void
BWindow::MoveBy(float dx, float dy)
{
	BRect frame = Frame();
	MoveTo(frame.left + dx, frame.top + dy);
}


void
BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}


void
BWindow::MoveTo(float x, float y)
{
	// The content area goes there; the desktop puts the border around it.
	QRect geometry = fWidget->geometry();
	geometry.moveTopLeft(to_qpoint(BPoint(x, y)));
	fWidget->setGeometry(geometry);
	// Qt may already have reported the move during setGeometry(), or may do so later. Whichever
	// call comes first updates fPosition, and the other finds nothing changed.
	_WidgetMoved();
}


void
BWindow::ResizeBy(float dx, float dy)
{
	BRect bounds = Bounds();
	ResizeTo(bounds.Width() + dx, bounds.Height() + dy);
}


void
BWindow::ResizeTo(float width, float height)
{
	// std::clamp requires its low bound not to exceed its high one, hence the inner max. With a
	// minimum of 50, a request for 10 becomes 50, which is 51 pixels in Qt and comes back as 50 in
	// _WidgetResized().
	width = std::clamp(width, fMinWidth, std::max(fMinWidth, fMaxWidth));
	height = std::clamp(height, fMinHeight, std::max(fMinHeight, fMaxHeight));
	QRect geometry = fWidget->geometry();
	geometry.setSize(QSize(qt_size(width), qt_size(height)));
	fWidget->setGeometry(geometry);
	// A window not on screen hears of its new size only when shown.
	_WidgetResized(fWidget->width(), fWidget->height());
}


void
BWindow::CenterOnScreen()
{
	BScreen screen(this);
	if (!screen.IsValid())
		return;
	BRect screenFrame = screen.Frame();
	BRect frame = Frame();
	// On a screen of width 1023, a window of width 299 gets (1023 - 299) / 2 = 362 as its left
	// offset. floorf() keeps the position on whole pixels; for a window wider than the screen the
	// offset is negative and both sides hang over.
	MoveTo(screenFrame.left + floorf((screenFrame.Width() - frame.Width()) / 2),
		screenFrame.top + floorf((screenFrame.Height() - frame.Height()) / 2));
}


void
BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	// Each minimum is settled before its maximum, which is then raised to at least that value: a
	// minimum of 100 with a maximum of 50 gives 100 for both. Later code relies on minimum <=
	// maximum.
	fMinWidth = std::max(0.0f, minWidth);
	fMaxWidth = std::max(fMinWidth, maxWidth);
	fMinHeight = std::max(0.0f, minHeight);
	fMaxHeight = std::max(fMinHeight, maxHeight);
	_ApplySizeLimits();

	BRect bounds = Bounds();
	float width = std::clamp(bounds.Width(), fMinWidth, fMaxWidth);
	float height = std::clamp(bounds.Height(), fMinHeight, fMaxHeight);
	if (width != bounds.Width() || height != bounds.Height())
		ResizeTo(width, height);
}


void
BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
	float* maxHeight) const
{
	if (minWidth != NULL)
		*minWidth = fMinWidth;
	if (maxWidth != NULL)
		*maxWidth = fMaxWidth;
	if (minHeight != NULL)
		*minHeight = fMinHeight;
	if (maxHeight != NULL)
		*maxHeight = fMaxHeight;
}


// An axis that may not be resized is pinned by making its minimum and maximum both the current
// size, which overrides the stored limits. The result therefore depends on the flags as well as
// the limits, and on the size at the time of the call.
void
BWindow::_ApplySizeLimits()
{
	QSize minimum(qt_size(fMinWidth), qt_size(fMinHeight));
	QSize maximum(qt_size(fMaxWidth), qt_size(fMaxHeight));
	QSize current = fWidget->size();
	if ((fFlags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE)) != 0) {
		minimum.setWidth(current.width());
		maximum.setWidth(current.width());
	}
	if ((fFlags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE)) != 0) {
		minimum.setHeight(current.height());
		maximum.setHeight(current.height());
	}
	fWidget->setMinimumSize(minimum);
	fWidget->setMaximumSize(maximum);
}


void
BWindow::_ApplyFlags()
{
	Qt::WindowFlags qtFlags = Qt::Window;
	switch (fType) {
		case B_MODAL_WINDOW:
			qtFlags = Qt::Dialog;
			break;
		case B_FLOATING_WINDOW:
			qtFlags = Qt::Tool;
			break;
		case B_BORDERED_WINDOW:
			qtFlags = Qt::Window | Qt::FramelessWindowHint;
			break;
		default:
			break;
	}
	if ((fFlags & (B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE)) != 0) {
		// CustomizeWindowHint turns off the default decorations, so the title, the system menu and
		// each button still allowed must be named again. A window with only B_NOT_ZOOMABLE keeps
		// its close and minimize buttons this way.
		qtFlags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
		if ((fFlags & B_NOT_CLOSABLE) == 0)
			qtFlags |= Qt::WindowCloseButtonHint;
		if ((fFlags & B_NOT_ZOOMABLE) == 0)
			qtFlags |= Qt::WindowMaximizeButtonHint;
		if ((fFlags & B_NOT_MINIMIZABLE) == 0)
			qtFlags |= Qt::WindowMinimizeButtonHint;
	}
	if ((fFlags & B_AVOID_FOCUS) != 0)
		qtFlags |= Qt::WindowDoesNotAcceptFocus;

	// Read before the flags change, because setWindowFlags() hides the widget and the earlier
	// state could not be told afterwards.
	bool visible = fWidget->isVisible();
	// Changing the flags of a window on screen takes it off the screen.
	if (fWidget->windowFlags() != qtFlags)
		fWidget->setWindowFlags(qtFlags);
	fWidget->setAttribute(Qt::WA_ShowWithoutActivating, (fFlags & B_AVOID_FOCUS) != 0);
	fWidget->setWindowModality(fType == B_MODAL_WINDOW ? Qt::ApplicationModal : Qt::NonModal);
	if (visible && !fWidget->isVisible())
		fWidget->show();
}


// #pragma mark - showing


void
BWindow::Show()
{
	// The level stops at 0, so surplus Show() calls are not saved up against a later Hide(). Only
	// the first showing brings the window to the front explicitly.
	if (fHiddenLevel > 0)
		fHiddenLevel--;
	if (fHiddenLevel > 0)
		return;
	bool first = !fShownOnce;
	fShownOnce = true;
	fWidget->show();
	if (first && (fFlags & B_AVOID_FOCUS) == 0)
		bring_to_front(fWidget);
}


void
BWindow::Hide()
{
	// Only the step from 0 to 1 touches the widget. Calling this before the first Show() makes the
	// level 2, and two Show() calls are then needed.
	fHiddenLevel++;
	if (fHiddenLevel == 1)
		fWidget->hide();
}


bool
BWindow::IsActive() const
{
	return fActive;
}


// Passing false does nothing. IsActive() does not change here either, but only once the activation
// message posted by _WidgetActivationChanged() has been dispatched.
void
BWindow::Activate(bool active)
{
	if (!active || IsHidden())
		return;
	bring_to_front(fWidget);
}


void
BWindow::Minimize(bool minimize)
{
	// Restoring is skipped for a hidden window, because showNormal() would put it on screen while
	// fHiddenLevel still says hidden.
	if (minimize)
		fWidget->showMinimized();
	else if (!IsHidden())
		fWidget->showNormal();
}


const char*
BWindow::Title() const
{
	return Name();
}


void
BWindow::SetTitle(const char* title)
{
	SetName(title);
	fWidget->setWindowTitle(QString::fromUtf8(title != NULL ? title : ""));
}


status_t
BWindow::SetFlags(uint32 flags)
{
	fFlags = flags;
	_ApplyFlags();
	// The resizing flags take effect through the size limits, not through the Qt window flags, so
	// both steps must follow a change.
	_ApplySizeLimits();
	return B_OK;
}


// #pragma mark - shortcuts


void
BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
	AddShortcut(key, modifiers, message, this);
}


// The window takes ownership of the message and frees it when the shortcut is removed or replaced,
// or when the window is destroyed. A NULL message is ignored and leaves an existing shortcut in
// place.
void
BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	if (message == NULL)
		return;
	key = normalized_key(key);
	modifiers = normalized_modifiers(modifiers);
	RemoveShortcut(key, modifiers);

	Shortcut shortcut;
	shortcut.key = key;
	shortcut.modifiers = modifiers;
	shortcut.message = message;
	// Stores a token rather than a pointer, so a target deleted later is noticed at lookup instead
	// of being dereferenced. 0 stands for the window itself, which a NULL target also means.
	shortcut.targetToken = target != NULL && target != this ? target->Token() : 0;
	shortcut.shortcut = NULL;

	QKeySequence sequence = to_shortcut_sequence(key, modifiers);
	// A combination with no Qt sequence is still recorded: HasShortcut() finds it, but no
	// QShortcut exists to trigger it.
	if (!sequence.isEmpty()) {
		// Bound to this window alone: an alert or another window that has
		// the keyboard keeps its keys.
		shortcut.shortcut = new QShortcut(sequence, fWidget);
		shortcut.shortcut->setContext(Qt::WindowShortcut);
		// Captures the normalized key and modifiers, not the entry's address, since fShortcuts may
		// move its elements as it grows or shrinks.
		QObject::connect(shortcut.shortcut, &QShortcut::activated, fWidget,
			[this, key, modifiers]() { _ShortcutActivated(key, modifiers); });
		fWidget->PutShortcutsFirst();
	}
	fShortcuts.push_back(shortcut);
}


void
BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	key = normalized_key(key);
	modifiers = normalized_modifiers(modifiers);
	// AddShortcut() removes any equal entry first, so there is at most one match. Returning right
	// after erase() also avoids using the invalidated iterator.
	for (auto entry = fShortcuts.begin(); entry != fShortcuts.end(); entry++) {
		if (entry->key == key && entry->modifiers == modifiers) {
			delete entry->shortcut;
			delete entry->message;
			fShortcuts.erase(entry);
			return;
		}
	}
}


bool
BWindow::HasShortcut(uint32 key, uint32 modifiers) const
{
	return _FindShortcut(normalized_key(key), normalized_modifiers(modifiers)) != NULL;
}


BWindow::Shortcut*
BWindow::_FindShortcut(uint32 key, uint32 modifiers)
{
	for (Shortcut& shortcut : fShortcuts) {
		if (shortcut.key == key && shortcut.modifiers == modifiers)
			return &shortcut;
	}
	return NULL;
}


const BWindow::Shortcut*
BWindow::_FindShortcut(uint32 key, uint32 modifiers) const
{
	for (const Shortcut& shortcut : fShortcuts) {
		if (shortcut.key == key && shortcut.modifiers == modifiers)
			return &shortcut;
	}
	return NULL;
}


// Looks the entry and target up afresh on each press. The message is posted rather than handled
// here, and stays with the shortcut for the next press.
void
BWindow::_ShortcutActivated(uint32 key, uint32 modifiers)
{
	Shortcut* shortcut = _FindShortcut(key, modifiers);
	if (shortcut == NULL)
		return;
	BHandler* target = this;
	if (shortcut->targetToken != 0)
		target = HandlerRegistry::Lookup(shortcut->targetToken);
	// A target that has left the window since takes nothing.
	if (target == NULL || target->Looper() != this)
		return;
	PostMessage(shortcut->message, target);
}


// #pragma mark - from the desktop widget


QWidget*
BWindow::NativeWidget() const
{
	return fWidget;
}


// Qt counts pixels, so 200 pixels give a width of 199. The root view is resized before the hook
// runs, so FrameResized() sees the views in their new frames; an unchanged size stops here.
void
BWindow::_WidgetResized(int width, int height)
{
	float newWidth = static_cast<float>(width - 1);
	float newHeight = static_cast<float>(height - 1);
	BRect bounds = fTopView->Bounds();
	if (bounds.Width() == newWidth && bounds.Height() == newHeight)
		return;
	fTopView->ResizeTo(newWidth, newHeight);
	FrameResized(newWidth, newHeight);
}


void
BWindow::_WidgetMoved()
{
	BPoint position = Frame().LeftTop();
	if (position == fPosition)
		return;
	fPosition = position;
	FrameMoved(position);
}


// Posted without a handler, so it arrives addressed to the window, as DispatchMessage expects, and
// takes its turn behind messages already queued.
void
BWindow::_WidgetActivationChanged(bool active)
{
	BMessage message(B_WINDOW_ACTIVATED);
	message.AddBool("active", active);
	PostMessage(&message);
}


// Only asks: the window stays on screen until the message is dispatched and QuitRequested()
// agrees.
void
BWindow::_WidgetCloseRequested()
{
	PostMessage(B_QUIT_REQUESTED);
}
