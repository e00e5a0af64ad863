#ifndef _LABELLED_BUTTON_ACCESSIBLE_H
#define _LABELLED_BUTTON_ACCESSIBLE_H

// Private to the interface kit: what assistive tools are told about a
// button whose label is another view (BView::SetLabelledBy). Qt relates a
// widget only to the labels that name it as their buddy; this adds the
// relation to any view, and otherwise tells what Qt tells of a button.

#include <QAccessibleWidget>

class QAbstractButton;

class LabelledButtonAccessible : public QAccessibleWidget {
public:
	// Makes `button` report `label` as its label from now on.
	static void Relate(QAbstractButton* button, QWidget* label);

	explicit LabelledButtonAccessible(QAbstractButton* button);

	QAccessible::State state() const override;
	QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
		QAccessible::Relation match) const override;

	QStringList actionNames() const override;
	void doAction(const QString& actionName) override;
	QStringList keyBindingsForAction(const QString& actionName) const override;

private:
	QAbstractButton* _Button() const;
};

#endif
