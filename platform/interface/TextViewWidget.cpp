#include "TextViewWidget.h"

#include <QScrollBar>
#include <QTextDocument>


TextViewWidget::TextViewWidget()
	:
	fLaidOut(false),
	fWrapWidth(1)
{
	setFrameShape(QFrame::NoFrame);
	setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
	setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
	setAcceptRichText(false);
	setUndoRedoEnabled(false);
	document()->setDocumentMargin(0);
	document()->setUndoRedoEnabled(false);
	// Lines always break at the text rectangle's width; whether they break
	// at all is the text option's wrap mode. Switching Qt's wrap modes
	// instead would lay the text out once per switch.
	setLineWrapMode(QTextEdit::FixedPixelWidth);
	// Choosing the mode gave the document a page size; without one it keeps
	// no layout up to date, which is what it should do until EnsureLayout.
	document()->setPageSize(QSizeF(0, 0));
}


void
TextViewWidget::SetTextOrigin(int left, int top)
{
	QMargins margins(left, top, 0, 0);
	if (viewportMargins() != margins)
		setViewportMargins(margins);
}


void
TextViewWidget::SetWrapWidth(int width)
{
	fWrapWidth = width;
	if (fLaidOut && lineWrapColumnOrWidth() != width)
		_LayOut();
}


void
TextViewWidget::EnsureLayout()
{
	if (fLaidOut)
		return;
	fLaidOut = true;
	_LayOut();
}


void
TextViewWidget::resizeEvent(QResizeEvent* event)
{
	EnsureLayout();
	QTextEdit::resizeEvent(event);
}


void
TextViewWidget::showEvent(QShowEvent* event)
{
	EnsureLayout();
	QTextEdit::showEvent(event);
}


void
TextViewWidget::paintEvent(QPaintEvent* event)
{
	EnsureLayout();
	QTextEdit::paintEvent(event);
}


void
TextViewWidget::scrollContentsBy(int, int)
{
	// Keep the text where the text rectangle puts it.
	verticalScrollBar()->setValue(0);
	horizontalScrollBar()->setValue(0);
	viewport()->update();
}


// Lays the whole text out at the wrap width.
void
TextViewWidget::_LayOut()
{
	// A hidden widget's viewport keeps its old size until the scroll area
	// places it again; were that to happen only after the layout, the new
	// viewport width would make Qt lay the text out once more.
	setViewportMargins(viewportMargins());
	// Setting the width, changed or not, gives the document its page size
	// and with it one layout of everything set so far.
	setLineWrapColumnOrWidth(fWrapWidth);
}
