#ifndef _TEXT_VIEW_WIDGET_H
#define _TEXT_VIEW_WIDGET_H

// Private to the interface kit: the desktop widget of a BTextView. It never
// scrolls on its own: the text rectangle decides where the text stands.
//
// Its text is laid out only once something needs the lines: a measurement,
// or the widget being resized, shown or painted. Building a view sets its
// text, styles, tab width and text rectangle one after the other, and each
// of them would otherwise lay the whole text out again.

#include <QTextEdit>

class TextViewWidget : public QTextEdit {
public:
	TextViewWidget();

	// The margin left of and above the text rectangle.
	void SetTextOrigin(int left, int top);
	void SetWrapWidth(int width);
	void EnsureLayout();

protected:
	void resizeEvent(QResizeEvent* event) override;
	void showEvent(QShowEvent* event) override;
	void paintEvent(QPaintEvent* event) override;
	void scrollContentsBy(int dx, int dy) override;

private:
	void _LayOut();

	bool fLaidOut;
	int fWrapWidth;
};

#endif
