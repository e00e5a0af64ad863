/*
 * Sends key strokes and close requests to the Qt widget behind a BWindow. A key is translated to
 * Qt's code, modifiers and text, then delivered as a press and a release to whichever widget has
 * the keyboard. Delivery is synchronous, so the handlers have run when the call returns.
 */
#include "WindowTesting.h"

#include <InterfaceDefs.h>
#include <Window.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "KeyConversion.h"


status_t
press_window_key(BWindow* window, uint32 key, uint32 modifiers)
{
	if (window == NULL)
		return B_BAD_VALUE;
	QWidget* widget = window->NativeWidget();
	if (!widget->isVisible())
		return B_NOT_ALLOWED;
	int qtKey = to_qt_key(key);
	if (qtKey == Qt::Key_unknown)
		return B_BAD_VALUE;

	// The window is made active first, since shortcuts depend on the active window.
	widget->activateWindow();
	QApplication::setActiveWindow(widget);
	QWidget* receiver = widget->focusWidget();
	if (receiver == nullptr)
		receiver = widget;
	// An open pop-up (a menu field's list) has the keyboard to itself.
	if (QWidget* popup = QApplication::activePopupWidget())
		receiver = popup->focusWidget() != nullptr ? popup->focusWidget() : popup;

	Qt::KeyboardModifiers qtModifiers = to_qt_modifiers(modifiers);
	QString text;
	// With Command or Control held, a printable key carries no text: 'a' alone gives "a", Command
	// and 'a' an empty string.
	if (key >= ' ' && key < 0x7f && (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY)) == 0)
		text = QString(QChar(static_cast<char16_t>(key)));
	else if (key == B_RETURN || key == B_TAB || key == B_ESCAPE || key == B_BACKSPACE)
		text = QString(QChar(static_cast<char16_t>(key)));

	// Sent rather than spontaneous, so Qt offers it to the shortcuts first.
	QKeyEvent press(QEvent::KeyPress, qtKey, qtModifiers, text);
	QCoreApplication::sendEvent(receiver, &press);
	QKeyEvent release(QEvent::KeyRelease, qtKey, qtModifiers, text);
	QCoreApplication::sendEvent(receiver, &release);
	return B_OK;
}


status_t
close_window_from_desktop(BWindow* window)
{
	if (window == NULL)
		return B_BAD_VALUE;
	// The window may refuse to close; the result is B_OK either way.
	window->NativeWidget()->close();
	return B_OK;
}
