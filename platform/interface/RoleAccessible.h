#ifndef _ROLE_ACCESSIBLE_H
#define _ROLE_ACCESSIBLE_H

// Private to the interface kit: what assistive tools are told about a
// widget whose role Qt guesses wrong for a view. Qt tells a plain window a
// filler and any QFrame a frame; screen readers take a frame for a window
// of its own, and drop the focus events of everything inside it while that
// "window" is not active. This tells the role the view plays instead.

#include <QAccessible>
#include <QAccessibleWidget>

class RoleAccessible : public QAccessibleWidget {
public:
	// `widget` is told as `role` from now on.
	static void SetRole(QWidget* widget, QAccessible::Role role);

	RoleAccessible(QWidget* widget, QAccessible::Role role);

	QAccessible::State state() const override;
};

#endif
