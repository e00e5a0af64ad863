/*
 * Keeps a tree of views beside a matching tree of Qt widgets: each view holds its frame, colours,
 * font and hidden level, and passes them on to its widget. Changes of frame go through _SetFrame,
 * which places the widget, lets the children follow by their resizing modes and then runs the
 * frame hooks. Adding a child links it, places its widget and, if there is a window, attaches the
 * whole subtree; removing it goes the other way, hooks first. Descriptions for assistive tools
 * pass along a chain of views linked by SetDescribes, which must stay free of loops. A view owns
 * its widget and the children still in it when it is deleted.
 */
#include "View.h"

#include <Message.h>
#include <Window.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <string.h>

#include "ColorConversion.h"
#include "FontConversion.h"
#include "DescribingAccessible.h"
#include "LabelledButtonAccessible.h"
#include "RectConversion.h"
#include "RoleAccessible.h"
#include "StringConversion.h"
#include "ViewWidget.h"


// Moves one pair of opposite edges of a view when its parent grows by
// `delta` along that axis; `code` is the rule's nibble for the edge.
static float
follow_edge(float edge, uint32 code, float delta, uint32 farCode)
{
	if (code == farCode)
		return edge + delta;
	// With both edges centred and a delta of 20, each moves by 10, so the view keeps its size and
	// its relative place. With only one edge centred it changes size by half the delta.
	if (code == _VIEW_CENTER_)
		return edge + delta / 2;
	// Any other code holds the edge at its distance from the parent's left or top.
	return edge;
}


BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
	:
	BHandler(name)
{
	_InitData(frame, resizingMode, flags, NULL);
}


BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags,
	QWidget* nativeWidget)
	:
	BHandler(name)
{
	_InitData(frame, resizingMode, flags, nativeWidget);
}


void
BView::_InitData(BRect frame, uint32 resizingMode, uint32 flags, QWidget* widget)
{
	fFrame = frame;
	fResizingMode = resizingMode;
	fFlags = flags;
	fParent = NULL;
	fWindow = NULL;
	fHiddenLevel = 0;
	fViewColor = make_color(255, 255, 255);
	fHighColor = make_color(0, 0, 0);
	fLowColor = make_color(255, 255, 255);
	fIsTopView = false;
	fDescribed = NULL;

	// A widget brought by a subclass keeps its own focus policy; B_NAVIGABLE sets one only on the
	// plain widget made here.
	if (widget == NULL) {
		widget = new ViewWidget(this);
		// Plain views take the keyboard only when they ask for it.
		if ((flags & B_NAVIGABLE) != 0)
			widget->setFocusPolicy(Qt::StrongFocus);
	}
	fWidget = widget;
	if (Name() != NULL)
		fWidget->setObjectName(QString::fromUtf8(Name()));
	fWidget->setGeometry(to_qrect(fFrame));
}


// Order matters here: the view leaves its parent and its description links while its widget still
// exists, since both steps use it. The parts of derived classes are already destroyed, so the
// detach hooks that run for this view are BView's empty ones; overrides in its children still run.
BView::~BView()
{
	if (fParent != NULL)
		fParent->RemoveChild(this);
	SetDescribes(NULL);
	// Each SetDescribes(NULL) takes the describer out of this list, which is what ends the loop.
	while (!fDescribers.empty())
		fDescribers.back()->SetDescribes(NULL);

	while (!fChildren.empty()) {
		BView* child = fChildren.back();
		fChildren.pop_back();
		// With no parent set, the child's destructor does not call RemoveChild on a view that is
		// half destroyed.
		child->fParent = NULL;
		delete child;
	}
	// Qt deletes child widgets along with their parent, so this comes after the children have
	// deleted their own; otherwise they would delete them a second time.
	delete fWidget;
	fWidget = NULL;
}


// #pragma mark - hooks


void
BView::AttachedToWindow()
{
}


void
BView::AllAttached()
{
}


void
BView::DetachedFromWindow()
{
}


void
BView::AllDetached()
{
}


void
BView::Draw(BRect /*updateRect*/)
{
}


void
BView::FrameMoved(BPoint /*newPosition*/)
{
}


void
BView::FrameResized(float /*newWidth*/, float /*newHeight*/)
{
}


void
BView::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


void
BView::MouseDown(BPoint /*where*/)
{
}


void
BView::MouseUp(BPoint /*where*/)
{
}


void
BView::KeyDown(const char* /*bytes*/, int32 /*numBytes*/)
{
}


void
BView::MakeFocus(bool focus)
{
	if (focus)
		fWidget->setFocus(Qt::OtherFocusReason);
	else
		fWidget->clearFocus();
}


void
BView::WindowActivated(bool /*active*/)
{
}


// #pragma mark - accessibility


// The widget that assistive tools see for the view: the part that takes
// the focus, where a view is made of a label and a field.
static QWidget*
accessible_widget_of(QWidget* widget)
{
	// Proxies can be chained, so this follows them to the last one.
	while (widget->focusProxy() != NULL)
		widget = widget->focusProxy();
	return widget;
}


static QString
shown_text_of(QWidget* widget)
{
	if (QTextEdit* edit = qobject_cast<QTextEdit*>(widget))
		return edit->toPlainText();
	if (QLabel* label = qobject_cast<QLabel*>(widget))
		return label->text();
	if (QAbstractButton* button = qobject_cast<QAbstractButton*>(widget))
		return button->text();
	// Widgets of other kinds yield an empty string, which the callers treat as having no text.
	return QString();
}


void
BView::SetAccessibleName(const char* name)
{
	// A plain view is only a place for others, which assistive tools pass
	// over; one that is given a name is a part of the window they tell of,
	// as a page is.
	if (dynamic_cast<ViewWidget*>(fWidget) != NULL)
		RoleAccessible::SetRole(fWidget, QAccessible::Pane);
	accessible_widget_of(fWidget)->setAccessibleName(QString::fromUtf8(name != NULL ? name : ""));
}


void
BView::SetAccessibleDescription(const char* description)
{
	fAccessibleDescription = description != NULL ? description : "";
	_TellDescription();
}


void
BView::SetDescribes(BView* view)
{
	if (view == fDescribed)
		return;
	// A text that describes itself, through others or not, would be told
	// without end.
	for (BView* described = view; described != NULL; described = described->fDescribed) {
		// If A describes B, then B.SetDescribes(A) walks from A to B, meets itself and returns.
		// The relation B had before stays in force.
		if (described == this)
			return;
	}
	BView* before = fDescribed;
	if (before != NULL) {
		before->fDescribers.erase(std::remove(before->fDescribers.begin(),
			before->fDescribers.end(), this), before->fDescribers.end());
	}
	fDescribed = view;
	if (view != NULL)
		view->fDescribers.push_back(this);
	DescribingAccessible::Relate(accessible_widget_of(fWidget),
		view != NULL ? accessible_widget_of(view->fWidget) : nullptr);
	// Both views rebuild their descriptions only after the lists have changed, so the old one
	// drops this text and the new one includes it.
	if (before != NULL)
		before->_TellDescription();
	if (view != NULL)
		view->_TellDescription();
}


void
BView::_TextChanged()
{
	// _TellDescription calls back here when it is done, so a change travels along the chain of
	// described views until one describes nothing.
	if (fDescribed != NULL)
		fDescribed->_TellDescription();
}


// What assistive tools read after the view's name: its own description (or
// its tooltip, where that is told on the same widget), then, a line each,
// the texts that describe it.
void
BView::_TellDescription()
{
	QWidget* accessible = accessible_widget_of(fWidget);
	// The tooltip stands in only when no description was set. Behind a focus proxy it is left out,
	// because SetToolTip puts it on the outer widget instead.
	const std::string& own = fAccessibleDescription.empty() && accessible == fWidget
		? fToolTip : fAccessibleDescription;
	QString description = QString::fromUtf8(own.c_str());
	for (BView* describer : fDescribers) {
		QWidget* widget = accessible_widget_of(describer->fWidget);
		QString name = widget->accessibleName();
		if (name.isEmpty())
			name = shown_text_of(widget);
		QString text = name.trimmed();
		// A mark says little by itself; its tooltip says why it is there.
		QString more = widget->accessibleDescription().trimmed();
		// A describer named "Mark" with the description "Disk is full" gives "Mark: Disk is full".
		// If both texts are the same, it is told once.
		if (!more.isEmpty() && more != text)
			text = text.isEmpty() ? more : text + QStringLiteral(": ") + more;
		if (text.isEmpty())
			continue;
		if (!description.isEmpty())
			description += QLatin1Char('\n');
		description += text;
	}
	accessible->setAccessibleDescription(description);
	_TextChanged();
}


// Copies the label's text as it is now; a later change of the label needs another call. "Size\nIn
// megabytes" gives the name "Size" and the description "In megabytes".
void
BView::SetLabelledBy(BView* label)
{
	if (label == NULL)
		return;
	QString text = shown_text_of(accessible_widget_of(label->fWidget)).trimmed();
	qsizetype end = text.indexOf(QLatin1Char('\n'));
	QWidget* widget = accessible_widget_of(fWidget);
	// Before anything asks assistive tools' questions about the widget, so
	// that the answers come from the interface that knows the label.
	if (QAbstractButton* button = qobject_cast<QAbstractButton*>(widget))
		LabelledButtonAccessible::Relate(button, accessible_widget_of(label->fWidget));
	// Without a line break `end` is -1, for which left() returns the whole text.
	widget->setAccessibleName(text.left(end));
	SetAccessibleDescription(end < 0 ? "" : text.mid(end + 1).trimmed().toUtf8().constData());
}


// #pragma mark - the view tree


void
BView::AddChild(BView* child, BView* before)
{
	// A child that already has a parent is refused without notice, so it must be removed there
	// first. The same goes for a window's top view.
	if (child == NULL || child == this || child->fParent != NULL || child->fIsTopView)
		return;

	auto position = std::find(fChildren.begin(), fChildren.end(), before);
	// A `before` that is not a child of this view counts as none, and the child goes to the end.
	bool inFrontOfSibling = before != NULL && position != fChildren.end();
	if (!inFrontOfSibling)
		position = fChildren.end();
	fChildren.insert(position, child);
	child->fParent = this;
	child->SetNextHandler(this);

	AttachChildWidget(child);
	// A widget given a new parent lands on top of its siblings, so it is lowered to match its
	// place in fChildren.
	if (inFrontOfSibling)
		child->fWidget->stackUnder(before->fWidget);

	// Attaching comes last, so that the hooks find the child linked, placed and stacked.
	if (fWindow != NULL)
		child->_Attach(fWindow);
}


bool
BView::RemoveChild(BView* child)
{
	if (child == NULL || child->fParent != this)
		return false;

	// The hooks run while the child is still in the tree, so Parent() and Window() still answer in
	// them. The child is not deleted: the caller owns it afterwards.
	if (child->fWindow != NULL)
		child->_Detach();
	DetachChildWidget(child);
	fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
	child->fParent = NULL;
	child->SetNextHandler(NULL);
	return true;
}


bool
BView::RemoveSelf()
{
	if (fParent == NULL)
		return false;
	return fParent->RemoveChild(this);
}


BView*
BView::ChildAt(int32 index) const
{
	if (index < 0 || index >= CountChildren())
		return NULL;
	return fChildren[index];
}


BView*
BView::NextSibling() const
{
	if (fParent == NULL)
		return NULL;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto found = std::find(siblings.begin(), siblings.end(), this);
	if (found == siblings.end() || found + 1 == siblings.end())
		return NULL;
	return *(found + 1);
}


BView*
BView::PreviousSibling() const
{
	if (fParent == NULL)
		return NULL;
	const std::vector<BView*>& siblings = fParent->fChildren;
	auto found = std::find(siblings.begin(), siblings.end(), this);
	if (found == siblings.end() || found == siblings.begin())
		return NULL;
	return *(found - 1);
}


BView*
BView::Parent() const
{
	// The window's own top view is an implementation detail.
	if (fParent == NULL || fParent->fIsTopView)
		return NULL;
	return fParent;
}


// Searches depth first, beginning with this view, so among views of the same name a parent wins
// over its children and an earlier sibling over a later one.
BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	if (Name() != NULL && strcmp(Name(), name) == 0)
		return const_cast<BView*>(this);
	for (BView* child : fChildren) {
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}


void
BView::AttachChildWidget(BView* child)
{
	child->fWidget->setParent(fWidget);
	// setParent() hides the widget; placing it also makes it visible again unless the view is
	// hidden.
	PlaceChildWidget(child);
}


void
BView::PlaceChildWidget(BView* child)
{
	child->fWidget->setGeometry(to_qrect(child->fFrame));
	child->_UpdateWidgetVisibility();
}


void
BView::DetachChildWidget(BView* child)
{
	child->fWidget->setParent(nullptr);
}


void
BView::_Attach(BWindow* window)
{
	_SetWindowOfTree(window);
	// The tree as it is now: views that a hook adds are attached, hooks and
	// all, by their own AddChild, and must not hear of it twice.
	std::vector<BView*> parentsFirst;
	std::vector<BView*> childrenFirst;
	_CollectTree(parentsFirst, childrenFirst);
	for (BView* view : parentsFirst) {
		// A hook that ran earlier may have taken this view out of the window, in which case its
		// own hook is skipped.
		if (view->fWindow == window)
			view->AttachedToWindow();
	}
	for (BView* view : childrenFirst) {
		if (view->fWindow == window)
			view->AllAttached();
	}
}


void
BView::_SetWindowOfTree(BWindow* window)
{
	fWindow = window;
	if (window != NULL)
		window->AddHandler(this);
	for (BView* child : fChildren)
		child->_SetWindowOfTree(window);
}


void
BView::_CollectTree(std::vector<BView*>& parentsFirst, std::vector<BView*>& childrenFirst)
{
	// For a view A with children B and C, the first list becomes A, B, C and the second B, C, A.
	parentsFirst.push_back(this);
	for (BView* child : fChildren)
		child->_CollectTree(parentsFirst, childrenFirst);
	childrenFirst.push_back(this);
}


void
BView::_Detach()
{
	DetachedFromWindow();
	// Works on a copy, since a hook may add or remove children; the test in the loop passes over
	// those that have left or are already detached.
	std::vector<BView*> children = fChildren;
	for (BView* child : children) {
		if (child->fParent == this && child->fWindow != NULL)
			child->_Detach();
	}
	AllDetached();

	// A hook may have detached this view already, which leaves no window to unregister from.
	if (fWindow != NULL) {
		if (fWidget->hasFocus())
			fWidget->clearFocus();
		fWindow->RemoveHandler(this);
	}
	fWindow = NULL;
}


// #pragma mark - geometry


BRect
BView::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}


void
BView::MoveBy(float dx, float dy)
{
	_SetFrame(fFrame.OffsetByCopy(dx, dy));
}


void
BView::MoveTo(BPoint where)
{
	_SetFrame(fFrame.OffsetToCopy(where));
}


void
BView::MoveTo(float x, float y)
{
	_SetFrame(fFrame.OffsetToCopy(x, y));
}


void
BView::ResizeBy(float dx, float dy)
{
	BRect frame = fFrame;
	frame.right += dx;
	frame.bottom += dy;
	_SetFrame(frame);
}


void
BView::ResizeTo(float width, float height)
{
	BRect frame = fFrame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	_SetFrame(frame);
}


void
BView::GetPreferredSize(float* width, float* height)
{
	float preferredWidth = fFrame.Width();
	float preferredHeight = fFrame.Height();
	// A plain view has nothing to measure; a widget knows what it needs.
	if (dynamic_cast<ViewWidget*>(fWidget) == NULL) {
		// A widget with neither hint reports an invalid size, and the current frame's size is
		// kept.
		QSize hint = fWidget->sizeHint().expandedTo(fWidget->minimumSizeHint());
		if (hint.isValid()) {
			// A BRect's width is right minus left, one less than the pixels it covers: a hint of
			// 100 pixels becomes 99.
			preferredWidth = hint.width() - 1;
			preferredHeight = hint.height() - 1;
		}
	}
	if (width != NULL)
		*width = preferredWidth;
	if (height != NULL)
		*height = preferredHeight;
}


void
BView::ResizeToPreferred()
{
	float width;
	float height;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}


BPoint
BView::ConvertToParent(BPoint point) const
{
	return point + fFrame.LeftTop();
}


BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop();
}


BRect
BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop());
}


BRect
BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.LeftTop());
}


// Each level adds its own left top. Point (1, 1) in a view at (5, 5) whose parent stands at (10,
// 20) becomes (6, 6), then (16, 26); the outermost view adds the window's position. Without a
// window the result stays relative to the outermost view's surroundings.
BPoint
BView::ConvertToScreen(BPoint point) const
{
	BPoint inParent = ConvertToParent(point);
	if (fParent != NULL)
		return fParent->ConvertToScreen(inParent);
	if (fWindow != NULL)
		return inParent + fWindow->Frame().LeftTop();
	return inParent;
}


BPoint
BView::ConvertFromScreen(BPoint point) const
{
	BPoint inParent = point;
	// Undoes ConvertToScreen from the outside in: the ancestors' offsets are taken off first, this
	// view's own last.
	if (fParent != NULL)
		inParent = fParent->ConvertFromScreen(point);
	else if (fWindow != NULL)
		inParent = point - fWindow->Frame().LeftTop();
	return ConvertFromParent(inParent);
}


BRect
BView::ConvertToScreen(BRect rect) const
{
	// Views are only shifted against each other, never scaled, so converting one corner is enough
	// and the size carries over.
	BPoint leftTop = ConvertToScreen(rect.LeftTop());
	return rect.OffsetToCopy(leftTop);
}


BRect
BView::ConvertFromScreen(BRect rect) const
{
	BPoint leftTop = ConvertFromScreen(rect.LeftTop());
	return rect.OffsetToCopy(leftTop);
}


void
BView::_SetFrame(BRect frame)
{
	BRect old = fFrame;
	// An unchanged frame stops here, so neither the children nor the hooks hear of it.
	if (frame == old)
		return;
	// The new frame is stored before anything else runs, because placing the widget and the hooks
	// read it from fFrame. When both size and position change, FrameResized runs before
	// FrameMoved.
	fFrame = frame;
	_PlaceWidget();

	float dx = frame.Width() - old.Width();
	float dy = frame.Height() - old.Height();
	if (dx != 0 || dy != 0)
		_SizeChanged(dx, dy);
	if (frame.LeftTop() != old.LeftTop() && _WantsFrameEvents())
		FrameMoved(frame.LeftTop());
}


void
BView::_PlaceWidget()
{
	// Goes through the parent because a subclass may place its children's widgets in an inner
	// widget.
	if (fParent != NULL)
		fParent->PlaceChildWidget(this);
	else
		fWidget->setGeometry(to_qrect(fFrame));
}


void
BView::_SizeChanged(float dx, float dy)
{
	// Children first: a parent's FrameResized lays out against children
	// that already have their new frames.
	std::vector<BView*> children = fChildren;
	for (BView* child : children) {
		// Iterates over a copy and checks the parent again, since a child's hook may change the
		// list.
		if (child->fParent == this)
			child->_ParentResized(dx, dy);
	}
	if (_WantsFrameEvents())
		FrameResized(fFrame.Width(), fFrame.Height());
}


void
BView::_ParentResized(float dx, float dy)
{
	// The mode packs one rule per edge, four bits each: top, left, bottom, right from the high
	// end. For a view from 10 to 50 and dx of 20, left held and right following gives 10 to 70;
	// both following gives 30 to 70.
	uint32 mode = fResizingMode;
	uint32 topRule = (mode >> 12) & 0xf;
	uint32 leftRule = (mode >> 8) & 0xf;
	uint32 bottomRule = (mode >> 4) & 0xf;
	uint32 rightRule = mode & 0xf;

	BRect frame = fFrame;
	frame.left = follow_edge(frame.left, leftRule, dx, _VIEW_RIGHT_);
	frame.right = follow_edge(frame.right, rightRule, dx, _VIEW_RIGHT_);
	frame.top = follow_edge(frame.top, topRule, dy, _VIEW_BOTTOM_);
	frame.bottom = follow_edge(frame.bottom, bottomRule, dy, _VIEW_BOTTOM_);
	// Leads back into _SizeChanged when the size differs, which carries the resize on to the
	// grandchildren.
	_SetFrame(frame);
}


bool
BView::_WantsFrameEvents() const
{
	return fWindow != NULL && (fFlags & B_FRAME_EVENTS) != 0;
}


// #pragma mark - visibility


void
BView::Show()
{
	// An extra Show() is dropped. At a level of -1 the next Hide() would only reach 0 and leave
	// the view visible.
	if (fHiddenLevel == 0)
		return;
	fHiddenLevel--;
	_UpdateWidgetVisibility();
}


void
BView::Hide()
{
	fHiddenLevel++;
	_UpdateWidgetVisibility();
}


void
BView::_UpdateWidgetVisibility()
{
	// A widget without a parent would become a window of its own if shown.
	if (fWidget->parentWidget() != nullptr)
		fWidget->setVisible(fHiddenLevel == 0);
}


bool
BView::IsFocus() const
{
	return fWidget->hasFocus();
}


// #pragma mark - looks


void
BView::SetViewColor(rgb_color color)
{
	fViewColor = color;
	if (dynamic_cast<ViewWidget*>(fWidget) != NULL) {
		// The plain widget reads the view colour each time it paints, so a repaint is all it
		// needs.
		fWidget->update();
		return;
	}
	// A widget of its own kind shows the view colour where it shows its
	// window background.
	bool transparent = color == B_TRANSPARENT_COLOR;
	if (!transparent) {
		QPalette palette = fWidget->palette();
		palette.setColor(QPalette::Window, to_qcolor(color));
		fWidget->setPalette(palette);
	}
	fWidget->setAutoFillBackground(!transparent);
}


void
BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	SetViewColor(make_color(red, green, blue, alpha));
}


void
BView::SetToolTip(const char* text)
{
	fToolTip = text != NULL ? text : "";
	fWidget->setToolTip(to_qstring(fToolTip.c_str()));
	// _TellDescription merges the tooltip with the other texts. Where a proxy takes the focus, the
	// tooltip goes to the outer widget alone and the proxy's description stays as it is.
	if (accessible_widget_of(fWidget) == fWidget)
		_TellDescription();
	else {
		fWidget->setAccessibleDescription(to_qstring(fToolTip.c_str()));
		_TextChanged();
	}
}


void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	// Only a mask with all bits of B_FONT_ALL copies the whole font. A partial one changes just
	// family and style, size or face, and keeps the rest of fFont.
	if ((mask & B_FONT_ALL) == B_FONT_ALL) {
		fFont = *font;
	} else {
		if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
			font_family family;
			font_style style;
			font->GetFamilyAndStyle(&family, &style);
			fFont.SetFamilyAndStyle(family, style);
		}
		if ((mask & B_FONT_SIZE) != 0)
			fFont.SetSize(font->Size());
		if ((mask & B_FONT_FACE) != 0)
			fFont.SetFace(font->Face());
	}
	// The widget gets the merged font rather than the one passed in, which may be valid only in
	// the masked parts.
	fWidget->setFont(to_qfont(fFont));
}


void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = fFont;
}


float
BView::StringWidth(const char* string) const
{
	return fFont.StringWidth(string);
}


void
BView::GetFontHeight(font_height* height) const
{
	fFont.GetHeight(height);
}


void
BView::Invalidate()
{
	fWidget->update();
}


void
BView::Invalidate(BRect rect)
{
	fWidget->update(to_qrect(rect));
}


// #pragma mark - drawing


static QPainter*
painter_of(QWidget* widget)
{
	ViewWidget* viewWidget = dynamic_cast<ViewWidget*>(widget);
	// Null for a widget of another kind, and for a plain one outside its paint event, which is how
	// the drawing calls come to do nothing there.
	return viewWidget != nullptr ? viewWidget->Painter() : nullptr;
}


void
BView::FillRect(BRect rect)
{
	QPainter* painter = painter_of(fWidget);
	if (painter != nullptr)
		painter->fillRect(to_qrect(rect), to_qcolor(fHighColor));
}


void
BView::DrawString(const char* string, BPoint where)
{
	QPainter* painter = painter_of(fWidget);
	if (painter == nullptr || string == NULL)
		return;
	// SetHighColor() only stores the colour, so pen and font are set on the painter at each call.
	painter->setPen(to_qcolor(fHighColor));
	painter->setFont(to_qfont(fFont));
	painter->drawText(QPointF(where.x, where.y), QString::fromUtf8(string));
}
