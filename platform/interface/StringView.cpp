/*
 * Shows one line of text in a QLabel while fText keeps the whole UTF-8 string. A new text, font or
 * truncation mode goes through _ShowText, which cuts from fText and not from what the label shows,
 * so a widened view gets its letters back. Once a cutting mode is set, an event filter does the
 * same on each resize.
 */
#include "StringView.h"

#include "FontConversion.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <math.h>

#include <stdlib.h>
#include <string.h>


static Qt::Alignment
label_alignment(alignment flag)
{
	switch (flag) {
		case B_ALIGN_RIGHT:
			return Qt::AlignRight | Qt::AlignVCenter;
		case B_ALIGN_CENTER:
			return Qt::AlignHCenter | Qt::AlignVCenter;
		default:
			return Qt::AlignLeft | Qt::AlignVCenter;
	}
}


// Cuts the text anew whenever the label's width changes.
class StringViewResizeFilter : public QObject {
public:
	// The label is the filter's parent, so Qt deletes the filter along with it.
	explicit StringViewResizeFilter(BStringView* view)
		:
		QObject(view->NativeWidget()),
		fView(view)
	{
	}

	bool eventFilter(QObject* watched, QEvent* event) override
	{
		if (event->type() == QEvent::Resize)
			fView->_ShowText();
		// The resize is only observed; the label still handles it.
		return QObject::eventFilter(watched, event);
	}

private:
	BStringView* fView;
};


BStringView::BStringView(BRect frame, const char* name, const char* text,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags, new QLabel),
	fText(strdup(text != NULL ? text : "")),
	fAlignment(B_ALIGN_LEFT),
	fTruncation(B_NO_TRUNCATION)
{
	QLabel* label = _Label();
	// Plain text always: a text that looks like markup is still shown as is.
	label->setTextFormat(Qt::PlainText);
	label->setText(QString::fromUtf8(fText));
	label->setAlignment(label_alignment(fAlignment));
	BFont font;
	GetFont(&font);
	label->setFont(to_qfont(font));
}


BStringView::~BStringView()
{
	free(fText);
}


QLabel*
BStringView::_Label() const
{
	return static_cast<QLabel*>(NativeWidget());
}


void
BStringView::SetText(const char* text)
{
	// Copied before the old text is freed, so a caller may pass Text() itself, and a failed copy
	// leaves the old text in place.
	char* copy = strdup(text != NULL ? text : "");
	if (copy == NULL)
		return;
	free(fText);
	fText = copy;
	_ShowText();
	_TextChanged();
}


void
BStringView::SetTruncation(uint32 mode)
{
	if (fTruncation == B_NO_TRUNCATION && mode != B_NO_TRUNCATION)
		_Label()->installEventFilter(new StringViewResizeFilter(this));
	fTruncation = mode;
	_ShowText();
}


void
BStringView::_ShowText()
{
	QString text = QString::fromUtf8(fText);
	Qt::TextElideMode mode;
	switch (fTruncation) {
		case B_TRUNCATE_END:
			mode = Qt::ElideRight;
			break;
		case B_TRUNCATE_BEGINNING:
			mode = Qt::ElideLeft;
			break;
		case B_TRUNCATE_MIDDLE:
		// Cut in the middle, just like B_TRUNCATE_MIDDLE.
		case B_TRUNCATE_SMART:
			mode = Qt::ElideMiddle;
			break;
		default:
			_Label()->setText(text);
			return;
	}
	QLabel* label = _Label();
	// A text that fits the label's present width comes back uncut.
	label->setText(QFontMetrics(label->font()).elidedText(text, mode, label->width()));
	// Assistive tools read the whole text, not what fits.
	label->setAccessibleName(text);
}


void
BStringView::SetAlignment(alignment flag)
{
	fAlignment = flag;
	_Label()->setAlignment(label_alignment(flag));
}


void
BStringView::SetFont(const BFont* font, uint32 mask)
{
	BView::SetFont(font, mask);
	// Read back from the view, because the mask may have taken only part of the given font.
	BFont viewFont;
	GetFont(&viewFont);
	_Label()->setFont(to_qfont(viewFont));
	_ShowText();
}


void
BStringView::SetHighColor(rgb_color color)
{
	BView::SetHighColor(color);
	QPalette palette = _Label()->palette();
	// QLabel draws its text in the WindowText color; alpha is not passed on.
	palette.setColor(QPalette::WindowText, QColor(color.red, color.green, color.blue));
	_Label()->setPalette(palette);
}


// Measures the whole fText even when the label shows a cut one. Sizes round up, so 40.2 becomes
// 41, and either pointer may be NULL.
void
BStringView::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != NULL)
		*width = ceilf(StringWidth(fText));
	if (height != NULL)
		*height = ceilf(fontHeight.ascent + fontHeight.descent + fontHeight.leading);
}
