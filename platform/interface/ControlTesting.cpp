#include "ControlTesting.h"

#include <MenuField.h>
#include <Menu.h>
#include <MenuItem.h>
#include <View.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "RectConversion.h"


static void
click_widget_at(QWidget* widget, QPoint where)
{
	QPointF local(where);
	QPointF global(widget->mapToGlobal(where));
	QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
		Qt::LeftButton, Qt::NoModifier);
	QCoreApplication::sendEvent(widget, &press);
	QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
		Qt::NoButton, Qt::NoModifier);
	QCoreApplication::sendEvent(widget, &release);
}


// The widget that takes clicks on the view: the view's own, or the one
// that fills its label-free part.
static QWidget*
clickable_widget(BView* view)
{
	QWidget* widget = view->NativeWidget();
	QPushButton* button = widget->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
	if (dynamic_cast<BMenuField*>(view) != NULL && button != NULL)
		return button;
	return widget;
}


// Where a person clicks the widget: on the mark of a check box or radio
// button (the rest of a wide one is empty), else in the middle.
static QPoint
click_point(QWidget* widget)
{
	QStyle::SubElement element;
	if (qobject_cast<QCheckBox*>(widget) != NULL)
		element = QStyle::SE_CheckBoxIndicator;
	else if (qobject_cast<QRadioButton*>(widget) != NULL)
		element = QStyle::SE_RadioButtonIndicator;
	else
		return widget->rect().center();
	QStyleOptionButton option;
	option.initFrom(widget);
	option.text = static_cast<QAbstractButton*>(widget)->text();
	return widget->style()->subElementRect(element, &option, widget).center();
}


status_t
click_view(BView* view)
{
	if (view == NULL || view->Window() == NULL)
		return B_BAD_VALUE;
	QWidget* widget = clickable_widget(view);
	if (!widget->isVisible())
		return B_NOT_ALLOWED;
	click_widget_at(widget, click_point(widget));
	return B_OK;
}


status_t
choose_menu_item(BMenuField* field, int32 index)
{
	if (field == NULL || field->Menu() == NULL || field->Window() == NULL)
		return B_BAD_VALUE;
	BMenuItem* item = field->Menu()->ItemAt(index);
	if (item == NULL)
		return B_BAD_INDEX;
	QWidget* button = clickable_widget(field);
	if (!button->isVisible())
		return B_NOT_ALLOWED;

	QMenu* menu = field->Menu()->NativeMenu();
	QAction* action = item->NativeAction();
	bool clicked = false;
	// The button's click opens the menu in a loop of its own; the item is
	// clicked from within that loop once the menu shows.
	QTimer timer;
	timer.setInterval(5);
	QObject::connect(&timer, &QTimer::timeout, &timer, [&]() {
		if (!menu->isVisible())
			return;
		timer.stop();
		QRect geometry = menu->actionGeometry(action);
		click_widget_at(menu, geometry.center());
		clicked = true;
		// A menu that did not take the click must not stay open.
		if (menu->isVisible())
			menu->hide();
	});
	timer.start();
	click_widget_at(button, button->rect().center());
	timer.stop();
	return clicked ? B_OK : B_ERROR;
}


BRect
shown_frame_of(BView* view)
{
	if (view == NULL)
		return BRect();
	QWidget* widget = view->NativeWidget();
	QWidget* top = widget->window();
	QPoint origin = widget->mapTo(top, QPoint(0, 0));
	return to_brect(QRect(origin, widget->size()));
}


bool
text_view_accepts_editing(BView* textView)
{
	QTextEdit* edit = textView != NULL ? qobject_cast<QTextEdit*>(textView->NativeWidget())
		: NULL;
	return edit != NULL && !edit->isReadOnly()
		&& (edit->textInteractionFlags() & Qt::TextEditable) != 0;
}


bool
text_view_accepts_selection(BView* textView)
{
	QTextEdit* edit = textView != NULL ? qobject_cast<QTextEdit*>(textView->NativeWidget())
		: NULL;
	return edit != NULL
		&& (edit->textInteractionFlags() & Qt::TextSelectableByMouse) != 0;
}
