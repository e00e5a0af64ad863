#ifndef _WINDOW_WIDGET_H
#define _WINDOW_WIDGET_H

// Private to the interface kit: the desktop window of a BWindow. What the
// desktop does to it (closing, resizing, moving, activating) is handed to
// the BWindow, which turns it into its hooks and messages.

#include <QWidget>

class BWindow;

class WindowWidget : public QWidget {
public:
	explicit WindowWidget(BWindow* window);

	// The BWindow stops listening before it goes away.
	void DetachWindow() { fWindow = nullptr; }

protected:
	void closeEvent(QCloseEvent* event) override;
	void resizeEvent(QResizeEvent* event) override;
	void moveEvent(QMoveEvent* event) override;
	void changeEvent(QEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;

private:
	BWindow* fWindow;
};

#endif
