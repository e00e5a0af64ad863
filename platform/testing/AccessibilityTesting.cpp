/*
 * Lets tests look at and operate a view the way assistive tools do, through Qt's accessibility
 * interfaces. Most calls first turn the view into the interface of the widget that takes its
 * focus, then read its state, trigger an action or set its text. Two recursive collectors walk the
 * tree of child interfaces to gather item names or texts. A view without an interface gives
 * B_BAD_VALUE.
 */
#include "AccessibilityTesting.h"

#include <View.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QWidget>


// Returns NULL for a null view or when Qt has no interface for the widget, so callers test the
// result once for both. Qt keeps ownership of the interface; it must not be deleted.
static QAccessibleInterface*
interface_of(BView* view)
{
	if (view == NULL)
		return NULL;
	QWidget* widget = view->NativeWidget();
	// The part that takes the focus is what assistive tools work with.
	while (widget->focusProxy() != NULL)
		widget = widget->focusProxy();
	return QAccessible::queryAccessibleInterface(widget);
}


// Maps Qt's roles to fixed names that tests can compare with. A role without a case here comes out
// as "other", menu items and cells among them.
static const char*
role_name(QAccessible::Role role)
{
	switch (role) {
		case QAccessible::Button:
			return "push button";
		case QAccessible::CheckBox:
			return "check box";
		case QAccessible::RadioButton:
			return "radio button";
		case QAccessible::ComboBox:
			return "combo box";
		case QAccessible::EditableText:
			return "editable text";
		case QAccessible::StaticText:
			return "label";
		case QAccessible::Dialog:
			return "dialog";
		case QAccessible::List:
			return "list";
		case QAccessible::ListItem:
			return "list item";
		default:
			return "other";
	}
}


status_t
get_accessible_info(BView* view, accessible_test_info* info)
{
	QAccessibleInterface* interface = interface_of(view);
	if (interface == NULL || info == NULL)
		return B_BAD_VALUE;
	QAccessible::State state = interface->state();
	info->role = role_name(interface->role());
	// Read-only text is text to read, whatever widget shows it.
	if (interface->role() == QAccessible::EditableText && state.readOnly)
		info->role = "text";
	info->name = interface->text(QAccessible::Name).toUtf8().constData();
	info->description = interface->text(QAccessible::Description).toUtf8().constData();
	// Emptied first, so that an info used before does not keep an earlier view's label.
	info->labelledBy = "";
	// Each relation pairs an interface with the kind of relation. Only the first label is
	// reported, even if the widget has several.
	auto labels = interface->relations(QAccessible::Label);
	if (!labels.isEmpty() && labels.first().first != NULL) {
		// A label that is a text of its own is named by what it says.
		QAccessibleInterface* label = labels.first().first;
		QString text = label->text(QAccessible::Name);
		if (text.isEmpty())
			text = label->text(QAccessible::Value);
		info->labelledBy = text.toUtf8().constData();
	}
	info->labelFor = "";
	auto labelled = interface->relations(QAccessible::Labelled);
	if (!labelled.isEmpty() && labelled.first().first != NULL)
		info->labelFor = labelled.first().first->text(QAccessible::Name).toUtf8().constData();
	info->focusable = state.focusable;
	info->readOnly = state.readOnly;
	info->checked = state.checked;
	return B_OK;
}


// Accepts three fixed names, which are translated to Qt's own, and passes other names on
// unchanged. B_OK means that the action was on offer and was triggered; doAction() reports no
// result.
status_t
do_accessible_action(BView* view, const char* action)
{
	QAccessibleInterface* interface = interface_of(view);
	if (interface == NULL || action == NULL)
		return B_BAD_VALUE;
	QAccessibleActionInterface* actions = interface->actionInterface();
	if (actions == NULL)
		return B_NAME_NOT_FOUND;
	QString name = QString::fromUtf8(action);
	if (name == QLatin1String("press"))
		name = QAccessibleActionInterface::pressAction();
	else if (name == QLatin1String("toggle"))
		name = QAccessibleActionInterface::toggleAction();
	else if (name == QLatin1String("show menu"))
		name = QAccessibleActionInterface::showMenuAction();
	// Asking first lets a test tell an action the widget does not offer from one that was carried
	// out.
	if (!actions->actionNames().contains(name))
		return B_NAME_NOT_FOUND;
	actions->doAction(name);
	return B_OK;
}


status_t
set_accessible_text(BView* view, const char* text)
{
	QAccessibleInterface* interface = interface_of(view);
	if (interface == NULL || text == NULL)
		return B_BAD_VALUE;
	// Both states are checked because a widget that is not marked read-only need not be editable
	// at all, a button for instance.
	if (interface->state().readOnly || !interface->state().editable)
		return B_NOT_ALLOWED;
	interface->setText(QAccessible::Value, QString::fromUtf8(text));
	return B_OK;
}


// Walks the tree depth first, adding an item before the items below it. It descends through
// children of other roles too, so items nested in a container are found. Hidden items are not left
// out.
static void
collect_item_names(QAccessibleInterface* interface, std::vector<BString>* names)
{
	for (int i = 0; i < interface->childCount(); i++) {
		QAccessibleInterface* child = interface->child(i);
		if (child == NULL)
			continue;
		QAccessible::Role role = child->role();
		if (role == QAccessible::ListItem || role == QAccessible::MenuItem
			|| role == QAccessible::Cell)
			names->push_back(BString(child->text(QAccessible::Name).toUtf8().constData()));
		collect_item_names(child, names);
	}
}


status_t
get_accessible_item_names(BView* view, std::vector<BString>* names)
{
	QAccessibleInterface* interface = interface_of(view);
	if (interface == NULL || names == NULL)
		return B_BAD_VALUE;
	// The list is emptied here and not in the collector, which calls itself and would lose the
	// names found so far.
	names->clear();
	collect_item_names(interface, names);
	return B_OK;
}


// An invisible element ends its whole branch, so visible children below it are not reported
// either. An element can add up to four texts, and equal ones are repeated.
static void
collect_texts(QAccessibleInterface* interface, std::vector<BString>* texts)
{
	if (interface == NULL || interface->state().invisible)
		return;
	const QAccessible::Text kinds[] = {QAccessible::Name, QAccessible::Description,
		QAccessible::Value, QAccessible::Help};
	for (QAccessible::Text kind : kinds) {
		QString text = interface->text(kind);
		if (!text.isEmpty())
			texts->push_back(BString(text.toUtf8().constData()));
	}
	for (int i = 0; i < interface->childCount(); i++)
		collect_texts(interface->child(i), texts);
}


status_t
get_accessible_texts(BView* view, std::vector<BString>* texts)
{
	if (view == NULL || texts == NULL)
		return B_BAD_VALUE;
	// Starts at the view's own widget and not at its focus proxy, so that the texts of the parts
	// around the proxy are gathered too.
	QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(view->NativeWidget());
	if (interface == NULL)
		return B_BAD_VALUE;
	// The texts are added after those already in the list, so several views can be gathered into
	// one.
	collect_texts(interface, texts);
	return B_OK;
}
