/*
 * Answers assistive tools on behalf of a QLineEdit, reading the live field and keeping no copy of
 * its text. Install registers a factory with Qt, which builds the adapter when a field is asked
 * about; interface_cast then hands out its text and editing sides. Queries for content check
 * _Hidden, directly or through _Readable, so a field outside Normal echo mode gives none of its
 * characters. Insertions, deletions and replacements are made on a copy of the text and written
 * back whole.
 */
#include "LineEditAccessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>


// Where the field's cursor is drawn, which Qt keeps to the field itself and
// its subclasses.
struct CursorOfLineEdit : public QLineEdit {
	static QRect Of(const QLineEdit* field)
	{
		// Naming the protected member through the subclass passes the access check, yet the
		// pointer's type belongs to QLineEdit, so it works on any field without a cast.
		return (field->*(&CursorOfLineEdit::cursorRect))();
	}
};


static QAccessibleInterface*
line_edit_factory(const QString& /*className*/, QObject* object)
{
	// Null for any other object lets Qt go on to its other factories.
	QLineEdit* field = qobject_cast<QLineEdit*>(object);
	return field != nullptr ? new LineEditAccessible(field) : nullptr;
}


void
LineEditAccessible::Install()
{
	static bool installed = false;
	if (!installed) {
		QAccessible::installFactory(line_edit_factory);
		installed = true;
	}
}


LineEditAccessible::LineEditAccessible(QLineEdit* field)
	:
	QAccessibleWidget(field, QAccessible::EditableText)
{
	// Qt reports objects connected to these signals as controlled by the field.
	addControllingSignal(QStringLiteral("textChanged(const QString&)"));
	addControllingSignal(QStringLiteral("returnPressed()"));
}


QLineEdit*
LineEditAccessible::_Field() const
{
	// The cast holds because the constructor takes nothing but a QLineEdit.
	return static_cast<QLineEdit*>(widget());
}


// A password is told by its length alone, never its characters.
bool
LineEditAccessible::_Hidden() const
{
	return _Field()->echoMode() != QLineEdit::Normal;
}


QString
LineEditAccessible::text(QAccessible::Text t) const
{
	QString text;
	if (t == QAccessible::Value) {
		// "abc" reads as "***" in Password mode; NoEcho leaves the value empty, so not even the
		// length shows here.
		if (!_Hidden())
			text = _Field()->text();
		else if (_Field()->echoMode() != QLineEdit::NoEcho)
			text = QString(_Field()->text().size(), QLatin1Char('*'));
	}
	if (text.isEmpty())
		text = QAccessibleWidget::text(t);
	// The placeholder serves as description only when the widget has none of its own.
	if (text.isEmpty() && t == QAccessible::Description)
		text = _Field()->placeholderText();
	return text;
}


void
LineEditAccessible::setText(QAccessible::Text t, const QString& text)
{
	if (t != QAccessible::Value) {
		QAccessibleWidget::setText(t, text);
		return;
	}
	QString newText = text;
	if (const QValidator* validator = _Field()->validator()) {
		int position = 0;
		// Only Acceptable passes: with a range of 10 to 99, "5" is Intermediate and leaves the
		// field as it was. The validator may also rewrite newText, and the rewritten text is what
		// gets set.
		if (validator->validate(newText, position) != QValidator::Acceptable)
			return;
	}
	_Field()->setText(newText);
}


QAccessible::State
LineEditAccessible::state() const
{
	QAccessible::State state = QAccessibleWidget::state();
	state.editable = true;
	state.readOnly = _Field()->isReadOnly();
	state.passwordEdit = _Hidden();
	state.selectableText = true;
	return state;
}


void*
LineEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
	// Each base has its own address within the object, so the cast must be made before the pointer
	// becomes void*.
	if (t == QAccessible::TextInterface)
		return static_cast<QAccessibleTextInterface*>(this);
	if (t == QAccessible::EditableTextInterface)
		return static_cast<QAccessibleEditableTextInterface*>(this);
	return QAccessibleWidget::interface_cast(t);
}


void
LineEditAccessible::addSelection(int startOffset, int endOffset)
{
	// A line edit holds a single selection, so adding one replaces it.
	setSelection(0, startOffset, endOffset);
}


QString
LineEditAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const
{
	*startOffset = 0;
	*endOffset = characterCount();
	// No attributes; the end lies one past the last character, 0 to 5 for "ALPHA".
	return QString();
}


int
LineEditAccessible::cursorPosition() const
{
	return _Field()->cursorPosition();
}


QRect
LineEditAccessible::characterRect(int offset) const
{
	// Empty past the end of the text and for a hidden field, which thus gives no character
	// positions.
	QString character = text(offset, offset + 1);
	if (character.isEmpty())
		return QRect();
	// Measured from the cursor, which is where the field has scrolled to.
	QFontMetrics metrics(_Field()->font());
	QString shown = _Field()->text();
	int cursor = _Field()->cursorPosition();
	// With 8-pixel characters, the cursor at offset 3 and x 30, offset 1 lies at 30 + 8 - 24 = 14.
	int x = CursorOfLineEdit::Of(_Field()).center().x()
		+ metrics.horizontalAdvance(shown.left(offset))
		- metrics.horizontalAdvance(shown.left(cursor));
	QRect rect(x, _Field()->textMargins().top(), metrics.horizontalAdvance(character),
		metrics.height());
	rect.moveTo(_Field()->mapToGlobal(rect.topLeft()));
	return rect;
}


int
LineEditAccessible::selectionCount() const
{
	return _Field()->hasSelectedText() ? 1 : 0;
}


int
LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
	return _Field()->cursorPositionAt(_Field()->mapFromGlobal(point));
}


void
LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
	*startOffset = *endOffset = 0;
	// Any index but 0 reports the empty range 0 to 0.
	if (selectionIndex != 0)
		return;
	*startOffset = _Field()->selectionStart();
	*endOffset = *startOffset + _Field()->selectedText().size();
}


// Whether the text around `offset` may be told, none of a password's
// being; -2 asks for it at the cursor.
bool
LineEditAccessible::_Readable(int* offset, int* startOffset, int* endOffset) const
{
	if (_Hidden()) {
		*startOffset = *endOffset = -1;
		return false;
	}
	// Written back through the pointer, so the caller passes the resolved offset on to Qt.
	if (*offset == -2)
		*offset = cursorPosition();
	return true;
}


QString
LineEditAccessible::text(int startOffset, int endOffset) const
{
	if (startOffset > endOffset || _Hidden())
		return QString();
	// The end is exclusive: 1 to 3 of "ALPHA" is "LP".
	return _Field()->text().mid(startOffset, endOffset - startOffset);
}


QString
LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
	int* startOffset, int* endOffset) const
{
	if (!_Readable(&offset, startOffset, endOffset))
		return QString();
	return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
		endOffset);
}


QString
LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
	int* startOffset, int* endOffset) const
{
	if (!_Readable(&offset, startOffset, endOffset))
		return QString();
	return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
		endOffset);
}


QString
LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
	int* startOffset, int* endOffset) const
{
	if (!_Readable(&offset, startOffset, endOffset))
		return QString();
	return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}


void
LineEditAccessible::removeSelection(int selectionIndex)
{
	if (selectionIndex == 0)
		_Field()->deselect();
}


void
LineEditAccessible::setCursorPosition(int position)
{
	_Field()->setCursorPosition(position);
}


void
LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
	if (selectionIndex == 0)
		_Field()->setSelection(startOffset, endOffset - startOffset);
}


int
LineEditAccessible::characterCount() const
{
	return _Field()->text().size();
}


void
LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
	// The end is brought into view first and the start last, so the start wins when both don't
	// fit. The cursor stays at startIndex.
	_Field()->setCursorPosition(endIndex);
	_Field()->setCursorPosition(startIndex);
}


void
LineEditAccessible::deleteText(int startOffset, int endOffset)
{
	// Setting the whole text also moves the cursor to the end and clears the undo history, as do
	// the two methods below.
	_Field()->setText(_Field()->text().remove(startOffset, endOffset - startOffset));
}


void
LineEditAccessible::insertText(int offset, const QString& text)
{
	_Field()->setText(_Field()->text().insert(offset, text));
}


void
LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
	// The lengths may differ: replacing 1 to 4 of "ALPHA" with "x" gives "AxA".
	_Field()->setText(_Field()->text().replace(startOffset, endOffset - startOffset, text));
}
