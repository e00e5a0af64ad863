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

	// From now on the window's shortcuts come before what the focused
	// widget would make of the same keys (a text field's Ctrl+A).
	void PutShortcutsFirst();

protected:
	void closeEvent(QCloseEvent* event) override;
	void resizeEvent(QResizeEvent* event) override;
	void moveEvent(QMoveEvent* event) override;
	void changeEvent(QEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;
	bool focusNextPrevChild(bool next) override;
	bool eventFilter(QObject* watched, QEvent* event) override;

private:
	BWindow* fWindow;
	bool fFilteringShortcuts;
};

#endif
