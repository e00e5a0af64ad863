#include "DescribingAccessible.h"

#include <QAccessible>
#include <QLabel>

// The dynamic property that holds the widget a text is a part of.
static const char* const kDescribesProperty = "platformDescribes";


static QWidget*
described_by(QObject* object)
{
	return qobject_cast<QWidget*>(object->property(kDescribesProperty).value<QObject*>());
}


static QAccessibleInterface*
describing_factory(const QString& /*className*/, QObject* object)
{
	QLabel* label = qobject_cast<QLabel*>(object);
	if (label == nullptr || described_by(label) == nullptr)
		return nullptr;
	return new DescribingAccessible(label);
}


void
DescribingAccessible::Relate(QWidget* text, QWidget* described)
{
	// Only a label is read as a text of the window by itself.
	if (qobject_cast<QLabel*>(text) == nullptr)
		return;
	static bool installed = false;
	if (!installed) {
		QAccessible::installFactory(describing_factory);
		installed = true;
	}
	text->setProperty(kDescribesProperty, QVariant::fromValue<QObject*>(described));
	// The interface made before is the one for the other case; the next
	// question makes the right one.
	QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(text);
	bool describing = dynamic_cast<DescribingAccessible*>(existing) != nullptr;
	if (existing != nullptr && describing != (described != nullptr))
		QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}


DescribingAccessible::DescribingAccessible(QWidget* text)
	:
	QAccessibleWidget(text, QAccessible::StaticText)
{
}


QString
DescribingAccessible::text(QAccessible::Text t) const
{
	// As of any label: its name is what it shows, unless it was given one.
	QString text = QAccessibleWidget::text(t);
	if (t == QAccessible::Name && text.isEmpty()) {
		if (QLabel* label = qobject_cast<QLabel*>(widget()))
			text = label->text();
	}
	return text;
}


QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
DescribingAccessible::relations(QAccessible::Relation match) const
{
	auto relations = QAccessibleWidget::relations(match);
	QWidget* described = described_by(widget());
	if ((match & QAccessible::Labelled) != 0 && described != nullptr) {
		QAccessibleInterface* describedInterface = QAccessible::queryAccessibleInterface(described);
		if (describedInterface != nullptr)
			relations.append({describedInterface, QAccessible::Labelled});
	}
	return relations;
}
