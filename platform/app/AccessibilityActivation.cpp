#include "AccessibilityActivation.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>


void
AccessibilityActivation::Install()
{
	static AccessibilityActivation observer;
	QAccessible::installActivationObserver(&observer);
}


void
AccessibilityActivation::accessibilityActiveChanged(bool active)
{
	if (!active || qApp == nullptr)
		return;
	// The toolkit connects to the tools only after it has told its
	// observers; what is told before then is dropped.
	QTimer::singleShot(0, qApp, &AccessibilityActivation::_TellActiveWindow);
}


void
AccessibilityActivation::_TellActiveWindow()
{
	QWidget* window = QApplication::activeWindow();
	if (window == nullptr || !QAccessible::isActive())
		return;
	QAccessible::State activated;
	activated.active = true;
	QAccessibleStateChangeEvent activation(window, activated);
	QAccessible::updateAccessibility(&activation);
	QWidget* focus = QApplication::focusWidget();
	if (focus == nullptr || focus->window() != window)
		return;
	QAccessibleEvent focused(focus, QAccessible::Focus);
	QAccessible::updateAccessibility(&focused);
}
