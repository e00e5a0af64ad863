#include "ViewWidget.h"

#include <AppDefs.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ColorConversion.h"
#include "KeyConversion.h"
#include "RectConversion.h"

// The type code under which key and mouse messages carry a BPoint.
static const type_code kPointType = 'BPNT';


ViewWidget::ViewWidget(BView* view)
	:
	QWidget(nullptr),
	fView(view),
	fPainter(nullptr)
{
}


void
ViewWidget::paintEvent(QPaintEvent* event)
{
	QPainter painter(this);
	// A view colour is opaque whatever its alpha says, as on the platform;
	// only B_TRANSPARENT_COLOR lets the parent show through.
	rgb_color color = fView->ViewColor();
	if (color != B_TRANSPARENT_COLOR) {
		color.alpha = 255;
		painter.fillRect(event->rect(), to_qcolor(color));
	}
	fPainter = &painter;
	fView->Draw(to_brect(event->rect()));
	fPainter = nullptr;
}


void
ViewWidget::mousePressEvent(QMouseEvent* event)
{
	_PostMouseMessage(B_MOUSE_DOWN, event);
}


void
ViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
	_PostMouseMessage(B_MOUSE_UP, event);
}


void
ViewWidget::keyPressEvent(QKeyEvent* event)
{
	// Keys reach a parent's widget when a child widget leaves them alone;
	// those belong to the window, not to this view.
	BWindow* window = fView->Window();
	if (window == NULL || !hasFocus()) {
		event->ignore();
		return;
	}
	BMessage message(B_KEY_DOWN);
	message.AddString("bytes", to_key_bytes(*event).c_str());
	message.AddInt32("modifiers", static_cast<int32>(to_be_modifiers(event->modifiers())));
	window->PostMessage(&message, fView);
	// Enter still presses the default button and Escape still closes,
	// as they do wherever else the focus is.
	int key = event->key();
	if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
		event->ignore();
}


void
ViewWidget::_PostMouseMessage(uint32_t what, QMouseEvent* event)
{
	BWindow* window = fView->Window();
	if (window == NULL) {
		event->ignore();
		return;
	}
	BPoint where = to_bpoint(event->position());
	BMessage message(what);
	// The point travels as raw bytes. DispatchMessage looks for the same name and type code and
	// checks the size, so both sides must change together.
	message.AddData("where", kPointType, &where, sizeof(where));
	message.AddInt32("buttons", static_cast<int32>(event->buttons()));
	message.AddInt32("modifiers", static_cast<int32>(to_be_modifiers(event->modifiers())));
	window->PostMessage(&message, fView);
}
