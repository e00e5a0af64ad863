#include "WindowWidget.h"

#include <AppDefs.h>
#include <Window.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>

#include "KeyConversion.h"


WindowWidget::WindowWidget(BWindow* window)
	:
	QWidget(nullptr),
	fWindow(window),
	fFilteringShortcuts(false)
{
}


void
WindowWidget::PutShortcutsFirst()
{
	if (fFilteringShortcuts || QCoreApplication::instance() == nullptr)
		return;
	fFilteringShortcuts = true;
	QCoreApplication::instance()->installEventFilter(this);
}


bool
WindowWidget::eventFilter(QObject* watched, QEvent* event)
{
	// A focused widget that claims a key through ShortcutOverride keeps it
	// from the shortcuts; withholding the event leaves the key to them, as
	// the platform's windows handle command keys before their views do.
	if (event->type() != QEvent::ShortcutOverride || fWindow == nullptr
		|| !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
		return false;
	QKeyEvent* key = static_cast<QKeyEvent*>(event);
	if (!key->modifiers().testFlag(Qt::ControlModifier))
		return false;
	uint32 beKey = to_be_key(key->key());
	return beKey != 0 && fWindow->HasShortcut(beKey, to_be_modifiers(key->modifiers()));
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
