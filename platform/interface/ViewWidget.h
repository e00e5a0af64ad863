#ifndef _VIEW_WIDGET_H
#define _VIEW_WIDGET_H

// Private to the interface kit: the widget of a plain BView. It paints the
// view colour and calls Draw(); mouse and key input becomes messages in the
// window's queue, so the view's hooks run from the window's dispatching
// like every other message.

#include <QWidget>

class BView;
class QPainter;

class ViewWidget : public QWidget {
public:
	explicit ViewWidget(BView* view);

	// The painter of the paint event under way, so that the view's drawing
	// calls reach it from Draw(); null at any other time.
	QPainter* Painter() const { return fPainter; }

protected:
	void paintEvent(QPaintEvent* event) override;
	void mousePressEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;

private:
	void _PostMouseMessage(uint32_t what, QMouseEvent* event);

	BView* fView;
	QPainter* fPainter;
};

#endif
