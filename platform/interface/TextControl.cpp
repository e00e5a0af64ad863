#include "TextControl.h"

#include <Message.h>

#include "ControlSupport.h"
#include "DividedWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <math.h>
#include <stdlib.h>
#include <string.h>


static Qt::Alignment
qt_alignment_from(alignment flag)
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


static alignment
alignment_from_qt(Qt::Alignment flags)
{
	if ((flags & Qt::AlignRight) != 0)
		return B_ALIGN_RIGHT;
	if ((flags & Qt::AlignHCenter) != 0)
		return B_ALIGN_CENTER;
	return B_ALIGN_LEFT;
}


// The label left of the divider, the field right of it.
class TextControlWidget : public DividedWidget {
public:
	TextControlWidget()
		:
		fField(new QLineEdit(this))
	{
		SetControl(fField);
	}

	QLineEdit* Field() const { return fField; }

	QSize sizeHint() const override
	{
		QSize field = fField->sizeHint();
		int labelWidth = Label()->text().isEmpty() ? 0 : Label()->sizeHint().width();
		int left = qMax(Divider(), labelWidth);
		return QSize(left + field.width(), qMax(field.height(), Label()->sizeHint().height()));
	}

private:
	QLineEdit* fField;
};


BTextControl::BTextControl(BRect frame, const char* name, const char* label,
	const char* text, BMessage* message, uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags, new TextControlWidget),
	fModificationMessage(NULL),
	fTextCache(NULL),
	fLastInvokedText(strdup(text != NULL ? text : "")),
	fDivider(0)
{
	TextControlWidget* widget = _Widget();
	widget->Label()->setText(QString::fromUtf8(Label()));
	widget->Field()->setText(QString::fromUtf8(text != NULL ? text : ""));
	widget->Field()->setCursorPosition(0);
	widget->Field()->setFocusPolicy(
		(flags & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);

	// A label takes the room it needs, half the control at most, until the
	// owner sets a divider of its own.
	if (Label()[0] != '\0') {
		float labelWidth = ceilf(StringWidth(Label())) + 5;
		SetDivider(fminf(labelWidth, floorf(frame.Width() / 2)));
	}

	// Any change but SetText() is the user's: typing, pasting, or the text
	// an assistive tool sets.
	QObject::connect(widget->Field(), &QLineEdit::textChanged, widget,
		[this]() { _TextEdited(); });
	QObject::connect(widget->Field(), &QLineEdit::editingFinished, widget,
		[this]() { _EditingFinished(); });

	float height;
	GetPreferredSize(NULL, &height);
	ResizeTo(frame.Width(), height);
}


BTextControl::~BTextControl()
{
	// The field outlives this part of the control and would still report
	// losing the focus while it is taken apart.
	_Widget()->Field()->blockSignals(true);
	delete fModificationMessage;
	free(fTextCache);
	free(fLastInvokedText);
}


TextControlWidget*
BTextControl::_Widget() const
{
	return static_cast<TextControlWidget*>(NativeWidget());
}


void
BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	_Widget()->Label()->setText(QString::fromUtf8(Label()));
}


void
BTextControl::MakeFocus(bool focus)
{
	BControl::MakeFocus(focus);
	if (focus)
		_Widget()->Field()->setFocus(Qt::OtherFocusReason);
	else
		_Widget()->Field()->clearFocus();
}


void
BTextControl::GetPreferredSize(float* width, float* height)
{
	// The width is the owner's choice; only the height follows the font.
	QSize hint = _Widget()->sizeHint();
	if (width != NULL)
		*width = Bounds().Width();
	if (height != NULL)
		*height = hint.height() - 1;
}


void
BTextControl::SetText(const char* text)
{
	if (text == NULL)
		text = "";
	{
		QSignalBlocker blocker(_Widget()->Field());
		_Widget()->Field()->setText(QString::fromUtf8(text));
		_Widget()->Field()->setCursorPosition(0);
	}
	char* copy = strdup(text);
	if (copy != NULL) {
		free(fLastInvokedText);
		fLastInvokedText = copy;
	}
}


const char*
BTextControl::Text() const
{
	QByteArray utf8 = _Widget()->Field()->text().toUtf8();
	// A pointer handed out earlier stays valid for as long as the text is
	// the same.
	if (fTextCache != NULL && strcmp(fTextCache, utf8.constData()) == 0)
		return fTextCache;
	char* copy = strdup(utf8.constData());
	if (copy == NULL)
		return fTextCache != NULL ? fTextCache : "";
	free(fTextCache);
	fTextCache = copy;
	return fTextCache;
}


int32
BTextControl::TextLength() const
{
	return static_cast<int32>(_Widget()->Field()->text().toUtf8().size());
}


void
BTextControl::SetDivider(float position)
{
	fDivider = fmaxf(0, position);
	_Widget()->SetDivider(static_cast<int>(lroundf(fDivider)));
}


void
BTextControl::SetAlignment(alignment label, alignment text)
{
	_Widget()->Label()->setAlignment(qt_alignment_from(label));
	_Widget()->Field()->setAlignment(qt_alignment_from(text));
}


void
BTextControl::GetAlignment(alignment* label, alignment* text) const
{
	if (label != NULL)
		*label = alignment_from_qt(_Widget()->Label()->alignment());
	if (text != NULL)
		*text = alignment_from_qt(_Widget()->Field()->alignment());
}


void
BTextControl::SetModificationMessage(BMessage* message)
{
	if (message == fModificationMessage)
		return;
	delete fModificationMessage;
	fModificationMessage = message;
}


void
BTextControl::_TextEdited()
{
	if (fModificationMessage != NULL)
		Invoke(fModificationMessage);
}


void
BTextControl::_EditingFinished()
{
	// Enter and leaving the field both end an edit; only a changed text is
	// news to the owner.
	const char* text = Text();
	if (strcmp(text, fLastInvokedText) == 0)
		return;
	char* copy = strdup(text);
	if (copy == NULL)
		return;
	free(fLastInvokedText);
	fLastInvokedText = copy;
	Invoke();
}
