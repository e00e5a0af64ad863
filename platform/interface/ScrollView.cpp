#include "ScrollView.h"

#include "RoleAccessible.h"
#include "ScrollBar.h"
#include "ViewWidget.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWidget>

#include <math.h>


// Rounds to the nearest pixel with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
static int
whole(float value)
{
	return static_cast<int>(lroundf(value));
}


// Where a scroll bar at `value` goes so that `first` to `last` of what it
// scrolls are in its `visible` pixels; one larger than them shows its
// start, where its text begins.
static int
scrolled_to(int value, int first, int last, int visible)
{
	if (last > value + visible - 1)
		value = last - visible + 1;
	if (first < value)
		value = first;
	return value;
}


// The wheel turned over the target, which none of its views took, scrolls
// it as it would over the bar; sideways where it only scrolls so. Page Up
// and Page Down on a plain view inside that has the keyboard, a page of
// text say, turn its pages: the keys read on where no control is to go to.
class ScrollViewInputFilter : public QObject {
public:
	explicit ScrollViewInputFilter(BScrollView* view)
		:
		QObject(view->NativeWidget()),
		fView(view)
	{
	}

	bool eventFilter(QObject* watched, QEvent* event) override
	{
		if (event->type() != QEvent::Wheel && event->type() != QEvent::KeyPress)
			return QObject::eventFilter(watched, event);
		BScrollBar* bar = fView->ScrollBar(B_VERTICAL);
		if (bar == NULL)
			bar = fView->ScrollBar(B_HORIZONTAL);
		if (bar == NULL)
			return QObject::eventFilter(watched, event);
		if (event->type() == QEvent::Wheel) {
			QCoreApplication::sendEvent(bar->NativeWidget(), event);
			return event->isAccepted();
		}
		// Only its own keys: one that a control inside left alone would
		// scroll the control out of sight.
		QWidget* widget = qobject_cast<QWidget*>(watched);
		if (widget != nullptr && widget->hasFocus()) {
			QKeyEvent* key = static_cast<QKeyEvent*>(event);
			int direction = key->key() == Qt::Key_PageDown ? 1
				: key->key() == Qt::Key_PageUp ? -1 : 0;
			if (direction != 0 && key->modifiers() == Qt::NoModifier) {
				float largeStep;
				bar->GetSteps(NULL, &largeStep);
				bar->SetValue(bar->Value() + direction * largeStep);
				return true;
			}
		}
		return QObject::eventFilter(watched, event);
	}

private:
	BScrollView* fView;
};


BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode,
	uint32 flags, bool horizontal, bool vertical, border_style border)
	:
	BView(_ComputeFrame(target, horizontal, vertical, border), name, resizingMode, flags,
		new QFrame),
	fTarget(target),
	fHorizontalBar(NULL),
	fVerticalBar(NULL),
	fViewport(new QWidget(NativeWidget())),
	fInputFilter(new ScrollViewInputFilter(this)),
	fBorder(border)
{
	fViewport->setObjectName("viewport");
	fViewport->installEventFilter(fInputFilter);
	RoleAccessible::SetRole(NativeWidget(), QAccessible::Pane);
	SetBorder(border);
	// A view inside that takes the focus (by Tab, say) is scrolled into
	// sight, so that the keyboard never works on what cannot be seen.
	if (qApp != nullptr) {
		QObject::connect(qApp, &QApplication::focusChanged, fViewport,
			[this](QWidget*, QWidget* now) { _ShowFocus(now); });
	}

	float size = _BorderSize(border);
	BRect targetFrame = target != NULL ? target->Frame() : BRect(0, 0, -1, -1);
	float width = targetFrame.Width();
	float height = targetFrame.Height();
	if (target != NULL) {
		target->MoveTo(size, size);
		AddChild(target);
	}

	if (vertical) {
		BRect frame(size + width + 1, size, size + width + B_V_SCROLL_BAR_WIDTH,
			size + height);
		fVerticalBar = new BScrollBar(frame, "_VSB_", target, 0, 0, B_VERTICAL);
		AddChild(fVerticalBar);
	}
	if (horizontal) {
		BRect frame(size, size + height + 1, size + width,
			size + height + B_H_SCROLL_BAR_HEIGHT);
		fHorizontalBar = new BScrollBar(frame, "_HSB_", target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontalBar);
	}
	_PlaceTarget();
}


BScrollView::~BScrollView()
{
	// The views inside go after this part of the view, and hear nothing of
	// it as they go.
	delete fInputFilter;
}


// Static because it runs in the initializer list, before there is an object to call it on. A
// target at (10, 10, 109, 59) with both bars and a fancy border first grows to (10, 10, 123, 73),
// then by 2 on each side to (8, 8, 125, 75).
BRect
BScrollView::_ComputeFrame(BView* target, bool horizontal, bool vertical,
	border_style border)
{
	BRect frame = target != NULL ? target->Frame() : BRect(0, 0, -1, -1);
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT;
	float size = _BorderSize(border);
	frame.InsetBy(-size, -size);
	return frame;
}


// These sizes must agree with the line widths in SetBorder(), or the drawn border would overlap
// the target or leave a gap.
float
BScrollView::_BorderSize(border_style border)
{
	switch (border) {
		case B_FANCY_BORDER:
			return 2;
		case B_PLAIN_BORDER:
			return 1;
		default:
			return 0;
	}
}


QFrame*
BScrollView::_Frame() const
{
	return static_cast<QFrame*>(NativeWidget());
}


BScrollBar*
BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_VERTICAL ? fVerticalBar : fHorizontalBar;
}


void
BScrollView::SetBorder(border_style border)
{
	// The border's thickness is fixed at construction, where it places the
	// target; only its look changes here.
	fBorder = border;
	QFrame* frame = _Frame();
	switch (border) {
		case B_FANCY_BORDER:
			frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
			frame->setLineWidth(2);
			break;
		case B_PLAIN_BORDER:
			frame->setFrameStyle(QFrame::Box | QFrame::Plain);
			frame->setLineWidth(1);
			break;
		default:
			frame->setFrameStyle(QFrame::NoFrame);
			break;
	}
}


bool
BScrollView::RemoveChild(BView* child)
{
	// The pointers are cleared only once the child is really gone. After that, ScrollOffset() and
	// _PlaceTarget() skip the part instead of using a removed view.
	if (!BView::RemoveChild(child))
		return false;
	if (child == fTarget)
		fTarget = NULL;
	if (child == fHorizontalBar)
		fHorizontalBar = NULL;
	if (child == fVerticalBar)
		fVerticalBar = NULL;
	return true;
}


BPoint
BScrollView::ScrollOffset() const
{
	// A missing bar counts as 0, so the content is never shifted in that direction.
	return BPoint(fHorizontalBar != NULL ? fHorizontalBar->Value() : 0,
		fVerticalBar != NULL ? fVerticalBar->Value() : 0);
}


void
BScrollView::AttachChildWidget(BView* child)
{
	// fTarget can be NULL, and a NULL child would then pass for the target, hence the second test.
	if (child != fTarget || child == NULL) {
		BView::AttachChildWidget(child);
		return;
	}
	// The target shows through the viewport, which clips it to the
	// target's frame while the scroll bars move it about.
	child->NativeWidget()->setParent(fViewport);
	_PlaceTarget();
	// Qt hides a widget when its parent changes, so its visibility has to be restored, and only
	// after it has been placed.
	child->NativeWidget()->setVisible(!child->IsHidden());
}


void
BScrollView::PlaceChildWidget(BView* child)
{
	if (child != fTarget || child == NULL) {
		BView::PlaceChildWidget(child);
		return;
	}
	_PlaceTarget();
}


void
BScrollView::DetachChildWidget(BView* child)
{
	// Taking the target out of the viewport is the same as out of the
	// view's own widget: it loses its parent either way.
	BView::DetachChildWidget(child);
}


void
BScrollView::_TargetScrolled()
{
	_PlaceTarget();
}


void
BScrollView::_ShowFocus(QWidget* focus)
{
	if (focus == nullptr || fTarget == NULL || !fViewport->isAncestorOf(focus))
		return;
	if (dynamic_cast<ViewWidget*>(focus) != nullptr)
		focus->installEventFilter(fInputFilter);
	QRect shown(focus->mapTo(fTarget->NativeWidget(), QPoint(0, 0)), focus->size());
	BPoint offset = ScrollOffset();
	if (fVerticalBar != NULL) {
		fVerticalBar->SetValue(scrolled_to(whole(offset.y), shown.top(), shown.bottom(),
			fViewport->height()));
	}
	if (fHorizontalBar != NULL) {
		fHorizontalBar->SetValue(scrolled_to(whole(offset.x), shown.left(), shown.right(),
			fViewport->width()));
	}
}


void
BScrollView::_PlaceTarget()
{
	if (fTarget == NULL || fTarget->NativeWidget() == NULL)
		return;
	BRect frame = fTarget->Frame();
	// BRect sizes are one less than the pixels covered, so a width of 99 becomes 100 pixels.
	int width = whole(frame.Width()) + 1;
	int height = whole(frame.Height()) + 1;
	fViewport->setGeometry(whole(frame.left), whole(frame.top), width, height);

	float horizontalMax = 0;
	float verticalMax = 0;
	if (fHorizontalBar != NULL)
		fHorizontalBar->GetRange(NULL, &horizontalMax);
	if (fVerticalBar != NULL)
		fVerticalBar->GetRange(NULL, &verticalMax);
	BPoint offset = ScrollOffset();
	// The widget is as large as everything that can be scrolled to. With 100 visible pixels and a
	// maximum of 300 it is 400 wide, and at the value 300 it stands at -300 and shows its last 100
	// pixels.
	fTarget->NativeWidget()->setGeometry(-whole(offset.x), -whole(offset.y),
		width + whole(horizontalMax), height + whole(verticalMax));

	// The slider lengths follow the visible extent.
	if (fHorizontalBar != NULL)
		fHorizontalBar->_ApplyToWidget();
	if (fVerticalBar != NULL)
		fVerticalBar->_ApplyToWidget();
}
