#include "WindowWidget.h"

#include <AppDefs.h>
#include <Window.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QResizeEvent>

#include "KeyConversion.h"
#include "LineEditAccessible.h"
#include "RoleAccessible.h"

#include <View.h>

#include <algorithm>
#include <vector>


// The widgets that Tab stops at below `view`, in the order of the view
// tree: a parent before its children, children in their order.
static void
collect_tab_stops(BView* view, QWidget* window, std::vector<QWidget*>& stops)
{
	if (view->IsHidden())
		return;
	QWidget* target = view->NativeWidget();
	while (target->focusProxy() != nullptr)
		target = target->focusProxy();
	if ((target->focusPolicy() & Qt::TabFocus) != 0 && target->isEnabled()
		&& target->isVisibleTo(window))
		stops.push_back(target);
	for (int32 i = 0; i < view->CountChildren(); i++)
		collect_tab_stops(view->ChildAt(i), window, stops);
}


static bool
is_text_entry(QWidget* widget)
{
	if (qobject_cast<QLineEdit*>(widget) != nullptr)
		return true;
	QTextEdit* text = qobject_cast<QTextEdit*>(widget);
	return text != nullptr && !text->isReadOnly();
}


WindowWidget::WindowWidget(BWindow* window)
	:
	QWidget(nullptr),
	fWindow(window),
	fFilteringShortcuts(false)
{
	RoleAccessible::SetRole(this, QAccessible::Window);
	LineEditAccessible::Install();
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
	// Except in a field that the user types in: Ctrl+A, Ctrl+C and the
	// like are its editing keys on this desktop, and selecting a name to
	// retype it must not open a window instead.
	if (is_text_entry(static_cast<QWidget*>(watched)))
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


// Tab follows the view tree, so that a page read from top to bottom is
// also walked so, whatever order the widgets were made in.
bool
WindowWidget::focusNextPrevChild(bool next)
{
	if (fWindow == nullptr)
		return QWidget::focusNextPrevChild(next);
	std::vector<QWidget*> stops;
	for (int32 i = 0; i < fWindow->CountChildren(); i++)
		collect_tab_stops(fWindow->ChildAt(i), this, stops);
	if (stops.empty())
		return false;

	QWidget* focus = focusWidget();
	auto current = std::find_if(stops.begin(), stops.end(), [focus](QWidget* stop) {
		return focus != nullptr && (stop == focus || stop->isAncestorOf(focus));
	});
	size_t count = stops.size();
	size_t index;
	if (current == stops.end())
		index = next ? 0 : count - 1;
	else if (next)
		index = (static_cast<size_t>(current - stops.begin()) + 1) % count;
	else
		index = (static_cast<size_t>(current - stops.begin()) + count - 1) % count;
	stops[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
	return true;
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
