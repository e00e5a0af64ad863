#ifndef _DIVIDED_WIDGET_H
#define _DIVIDED_WIDGET_H

// Private to the interface kit: a label left of a divider and a control
// right of it, both as high as the widget, as text controls and menu fields
// are laid out.

#include <QWidget>

class QLabel;

class DividedWidget : public QWidget {
public:
	DividedWidget();

	QLabel* Label() const { return fLabel; }

	void SetDivider(int divider);
	int Divider() const { return fDivider; }

protected:
	// The control right of the divider, made by the subclass as a child.
	void SetControl(QWidget* control);

	void resizeEvent(QResizeEvent* event) override;

private:
	void _Place();

	QLabel* fLabel;
	QWidget* fControl;
	int fDivider;
};

#endif
