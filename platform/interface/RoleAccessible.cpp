#include "RoleAccessible.h"

#include <QWidget>

// The dynamic property that holds the role a widget is told as.
static const char* const kRoleProperty = "platformAccessibleRole";


static QAccessibleInterface*
role_factory(const QString& /*className*/, QObject* object)
{
	QWidget* widget = qobject_cast<QWidget*>(object);
	if (widget == nullptr)
		return nullptr;
	QVariant role = widget->property(kRoleProperty);
	if (!role.isValid())
		return nullptr;
	return new RoleAccessible(widget, static_cast<QAccessible::Role>(role.toInt()));
}


void
RoleAccessible::SetRole(QWidget* widget, QAccessible::Role role)
{
	static bool installed = false;
	if (!installed) {
		QAccessible::installFactory(role_factory);
		installed = true;
	}
	if (widget->property(kRoleProperty).toInt() == role)
		return;
	widget->setProperty(kRoleProperty, static_cast<int>(role));
	// An interface made before the role was known keeps the old one; the
	// next question makes a new one.
	QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
	if (existing != nullptr && existing->role() != role)
		QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}


RoleAccessible::RoleAccessible(QWidget* widget, QAccessible::Role role)
	:
	QAccessibleWidget(widget, role)
{
}


QAccessible::State
RoleAccessible::state() const
{
	QAccessible::State state = QAccessibleWidget::state();
	// A window tells whether it is the one the keyboard works in, so that
	// screen readers follow the focus inside it.
	if (widget()->isWindow())
		state.active = widget()->isActiveWindow();
	return state;
}
