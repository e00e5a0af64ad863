#include "WindowWidget.h"

#include <AppDefs.h>
#include <Window.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>


WindowWidget::WindowWidget(BWindow* window)
	:
	QWidget(nullptr),
	fWindow(window)
{
}


void
WindowWidget::closeEvent(QCloseEvent* event)
{
	// The window decides through QuitRequested(), from its own queue.
	event->ignore();
	if (fWindow != nullptr)
		fWindow->_WidgetCloseRequested();
}


void
WindowWidget::resizeEvent(QResizeEvent* event)
{
	QWidget::resizeEvent(event);
	if (fWindow != nullptr)
		fWindow->_WidgetResized(event->size().width(), event->size().height());
}


void
WindowWidget::moveEvent(QMoveEvent* event)
{
	QWidget::moveEvent(event);
	if (fWindow != nullptr)
		fWindow->_WidgetMoved();
}


void
WindowWidget::changeEvent(QEvent* event)
{
	QWidget::changeEvent(event);
	if (event->type() == QEvent::ActivationChange && fWindow != nullptr)
		fWindow->_WidgetActivationChanged(isActiveWindow());
}


void
WindowWidget::keyPressEvent(QKeyEvent* event)
{
	// Only keys that no view took arrive here.
	if (fWindow != nullptr && event->key() == Qt::Key_Escape && event->modifiers() == 0
		&& (fWindow->Flags() & B_CLOSE_ON_ESCAPE) != 0) {
		fWindow->PostMessage(B_QUIT_REQUESTED);
		return;
	}
	QWidget::keyPressEvent(event);
}
