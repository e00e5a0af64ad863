/*
 * Tells assistive tools which widget labels a button. Relate() stores the label as a dynamic
 * property on the button and installs a factory, which Qt asks when it needs an accessible
 * interface. The factory answers only for buttons with that property, and the interface it makes
 * reads the label back each time its relations are asked for.
 */
#include "LabelledButtonAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>
#include <QRadioButton>

// The dynamic property that holds a button's label widget.
static const char* const kLabelProperty = "platformLabelledBy";


static QWidget*
label_of(QObject* object)
{
	// Without the property the variant is invalid and converts to a null pointer, so an unlabelled
	// object gives null here.
	return qobject_cast<QWidget*>(object->property(kLabelProperty).value<QObject*>());
}


static QAccessibleInterface*
labelled_button_factory(const QString& /*className*/, QObject* object)
{
	QAbstractButton* button = qobject_cast<QAbstractButton*>(object);
	// A null answer lets Qt go on to its other factories, so other widgets keep their usual
	// interface.
	if (button == nullptr || label_of(button) == nullptr)
		return nullptr;
	return new LabelledButtonAccessible(button);
}


static QAccessible::Role
role_of(QAbstractButton* button)
{
	// Any checkable button that is no radio button counts as a check box, a checkable push button
	// included.
	if (!button->isCheckable())
		return QAccessible::Button;
	return qobject_cast<QRadioButton*>(button) != nullptr ? QAccessible::RadioButton
		: QAccessible::CheckBox;
}


void
LabelledButtonAccessible::Relate(QAbstractButton* button, QWidget* label)
{
	// The factory serves the whole application, so one installation is enough for all buttons.
	static bool installed = false;
	if (!installed) {
		QAccessible::installFactory(labelled_button_factory);
		installed = true;
	}
	// The property has to be set before the query below, which may itself create the interface
	// through the factory.
	button->setProperty(kLabelProperty, QVariant::fromValue<QObject*>(label));
	// An interface made before the label was known is Qt's own; the next
	// question makes this one.
	QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(button);
	// An interface of this class can stay even when the label changes, because it holds no copy of
	// the label.
	if (existing != nullptr && dynamic_cast<LabelledButtonAccessible*>(existing) == nullptr)
		QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}


LabelledButtonAccessible::LabelledButtonAccessible(QAbstractButton* button)
	:
	QAccessibleWidget(button, role_of(button))
{
}


QAbstractButton*
LabelledButtonAccessible::_Button() const
{
	// The constructor accepts nothing but a QAbstractButton, which makes the static cast valid.
	return static_cast<QAbstractButton*>(widget());
}


QAccessible::State
LabelledButtonAccessible::state() const
{
	QAccessible::State state = QAccessibleWidget::state();
	QAbstractButton* button = _Button();
	state.checkable = button->isCheckable();
	state.checked = button->isChecked();
	state.pressed = button->isDown();
	return state;
}


QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
LabelledButtonAccessible::relations(QAccessible::Relation match) const
{
	auto relations = QAccessibleWidget::relations(match);
	QWidget* label = label_of(widget());
	// The match is a set of flags, so the label is added only when the caller's set includes
	// Label; a query for Controlled alone gets just the base class's answer.
	if ((match & QAccessible::Label) != 0 && label != nullptr) {
		QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label);
		if (labelInterface != nullptr)
			relations.append({labelInterface, QAccessible::Label});
	}
	return relations;
}


QStringList
LabelledButtonAccessible::actionNames() const
{
	QStringList names;
	// A disabled button offers neither toggle nor press, in line with doAction(), which ignores
	// requests while it is disabled.
	if (widget()->isEnabled())
		names << (_Button()->isCheckable() ? toggleAction() : pressAction());
	return names + QAccessibleWidget::actionNames();
}


void
LabelledButtonAccessible::doAction(const QString& actionName)
{
	QAbstractButton* button = _Button();
	if (!button->isEnabled())
		return;
	// As Qt's own buttons do: toggling clicks nothing, pressing clicks.
	if (actionName == toggleAction() && button->isCheckable())
		button->toggle();
	else if (actionName == pressAction())
		button->animateClick();
	else
		QAccessibleWidget::doAction(actionName);
}


QStringList
LabelledButtonAccessible::keyBindingsForAction(const QString& /*actionName*/) const
{
	return QStringList();
}
