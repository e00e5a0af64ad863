#include "ControlTesting.h"

#include <MenuField.h>
#include <Menu.h>
#include <MenuItem.h>
#include <View.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QMouseEvent>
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


// The widget that takes clicks on the view: the view's own, or the part
// right of its label.
static QWidget*
clickable_widget(BView* view)
{
	QWidget* widget = view->NativeWidget();
	if (dynamic_cast<BMenuField*>(view) != NULL && widget->focusProxy() != NULL)
		return widget->focusProxy();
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
	if (field->Menu()->ItemAt(index) == NULL)
		return B_BAD_INDEX;
	QComboBox* box = qobject_cast<QComboBox*>(clickable_widget(field));
	if (box == NULL || !box->isVisible())
		return B_NOT_ALLOWED;

	// A click on the field opens its list; a click on the item picks it.
	click_widget_at(box, box->rect().center());
	QAbstractItemView* list = box->view();
	if (!list->isVisible())
		return B_ERROR;
	// The list takes no release that comes within a double click of the
	// click that opened it, as from a person who only pressed and dragged.
	QEventLoop wait;
	QTimer::singleShot(QApplication::doubleClickInterval() + 20, &wait, &QEventLoop::quit);
	wait.exec();
	QRect item = list->visualRect(box->model()->index(index, 0));
	click_widget_at(list->viewport(), item.center());
	// A list that did not take the click must not stay open.
	if (list->isVisible())
		box->hidePopup();
	return B_OK;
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
