/*
 * Lays out a label and a control side by side, again after each resize and each change of divider
 * or control.
 */
#include "DividedWidget.h"

#include <QLabel>
#include <QResizeEvent>


DividedWidget::DividedWidget()
	:
	fLabel(new QLabel(this)),
	fControl(NULL),
	fDivider(0)
{
	fLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}


void
DividedWidget::SetDivider(int divider)
{
	fDivider = divider;
	_Place();
}


void
DividedWidget::SetControl(QWidget* control)
{
	fControl = control;
	setFocusProxy(control);
	// Assistive tools name the control after its label, and relate the two.
	fLabel->setBuddy(control);
	_Place();
}


void
DividedWidget::resizeEvent(QResizeEvent* event)
{
	QWidget::resizeEvent(event);
	_Place();
}


void
DividedWidget::_Place()
{
	// Only the local value is clamped: a divider of 80 in a widget 50 wide gives the control no
	// width, but returns once the widget grows.
	int divider = qBound(0, fDivider, width());
	fLabel->setGeometry(0, 0, divider, height());
	fLabel->setVisible(divider > 0);
	if (fControl != NULL)
		fControl->setGeometry(divider, 0, width() - divider, height());
}
