#ifndef _DESCRIBING_ACCESSIBLE_H
#define _DESCRIBING_ACCESSIBLE_H

// Private to the interface kit: what assistive tools are told about a text
// that is a part of another view (BView::SetDescribes), as a partition's
// type is a part of the row of the check box that puts the partition in
// the menu. Screen readers read a window's texts that belong to no control
// as soon as the window or a page comes up, and the texts of a list's rows
// would bury the page's own. A text related to its control as the
// control's label is taken for a part of the control; the control keeps
// its own name, and hears the text in its description.

#include <QAccessibleWidget>

class DescribingAccessible : public QAccessibleWidget {
public:
	// `text` is told as a part of `described` from now on; nullptr tells
	// it as a text by itself again.
	static void Relate(QWidget* text, QWidget* described);

	explicit DescribingAccessible(QWidget* text);

	QString text(QAccessible::Text t) const override;
	QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
		QAccessible::Relation match) const override;
};

#endif
