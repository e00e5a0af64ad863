/*
 * Keeps styled text in the QTextDocument of a Qt text widget and offers it through UTF-8 byte
 * offsets and the platform's own font and colour types. Byte offsets from callers become the
 * document's UTF-16 positions in _Position(), and _Offset() turns answers back. Style changes run
 * through _ChangeFormat(), which cuts a range into pieces, reads their styles and then writes the
 * new ones, naming fonts by their index in fFonts. Text() caches the UTF-8 copy, and the
 * document's contentsChanged signal marks it stale, so positions must be worked out afresh after
 * an edit. Line queries make the widget lay out its text first and then walk the blocks.
 */
#include "TextView.h"

#include <InterfaceDefs.h>

#include "ColorConversion.h"
#include "TextViewWidget.h"
#include "FontConversion.h"
#include "Utf8Positions.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <math.h>
#include <new>
#include <stdlib.h>
#include <string.h>

// The char format property that names a run's font in the view's table.
static const int kFontIndexProperty = QTextFormat::UserProperty + 1;
// The block format properties that style the newline ending the block.
static const int kNewlineFontProperty = QTextFormat::UserProperty + 2;
// Holds a QBrush, just as a character format's foreground does, so that _FormatStyle() can read
// either one with brushProperty().
static const int kNewlineColorProperty = QTextFormat::UserProperty + 3;

// Text is drawn in the palette's text colour unless a colour is given, so
// that it stays readable in a dark palette as in a light one.
static rgb_color
default_text_color()
{
	rgb_color color = ui_color(B_DOCUMENT_TEXT_COLOR);
	// 255 is also the alpha that QColor gives a colour built from three parts, as opaque() builds
	// them.
	color.alpha = 255;
	return color;
}


// Colours of text and background ignore alpha, as everywhere on the
// platform but for B_TRANSPARENT_COLOR.
static QColor
opaque(rgb_color color)
{
	return QColor(color.red, color.green, color.blue);
}


// `base` with the parts of `font` that `mode` names.
static BFont
merged_font(const BFont& base, const BFont& font, uint32 mode)
{
	// A full mode takes `font` as a whole, with attributes the steps below do not copy. Any lesser
	// mode starts from `base`: with B_FONT_SIZE alone, a 12 point bold base and an 18 point plain
	// font give 18 point bold, and mode 0 gives `base` unchanged.
	if ((mode & B_FONT_ALL) == B_FONT_ALL)
		return font;
	BFont result(base);
	if ((mode & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font.GetFamilyAndStyle(&family, &style);
		result.SetFamilyAndStyle(family, style);
	}
	if ((mode & B_FONT_SIZE) != 0)
		result.SetSize(font.Size());
	if ((mode & B_FONT_FACE) != 0)
		result.SetFace(font.Face());
	return result;
}


BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags, new TextViewWidget)
{
	_InitData(textRect, NULL, NULL);
}


BTextView::BTextView(BRect frame, const char* name, BRect textRect,
	const BFont* initialFont, const rgb_color* initialColor, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags, new TextViewWidget)
{
	_InitData(textRect, initialFont, initialColor);
}


BTextView::~BTextView()
{
	// The widget outlives this part of the view; its signals must not
	// reach it any more.
	_Widget()->document()->blockSignals(true);
	free(fTextCache);
}


// Both constructors end here. The fields are set first because the _Apply functions at the end
// read them, and the view's font is set before the formats that are built from it. A NULL font
// keeps the font the view already has; a NULL colour means the default text colour.
void
BTextView::_InitData(BRect textRect, const BFont* font, const rgb_color* color)
{
	fTextRect = textRect;
	fTextCache = NULL;
	fTextCacheValid = false;
	fTextColor = color != NULL ? *color : default_text_color();
	fTabWidth = 28;
	fAlignment = B_ALIGN_LEFT;
	fStylable = false;
	fEditable = true;
	fSelectable = true;
	fWordWrap = true;

	if (font != NULL)
		BView::SetFont(font);

	TextViewWidget* widget = _Widget();
	// Qt emits contentsChanged for formatting as well as for edits, so a mere restyling also makes
	// Text() build a new copy. The widget is the connection's context, which keeps the lambda
	// connected for as long as the widget exists; hence the blocked signals in the destructor.
	QObject::connect(widget->document(), &QTextDocument::contentsChanged, widget,
		[this]() { fTextCacheValid = false; });

	BFont viewFont;
	GetFont(&viewFont);
	widget->document()->setDefaultFont(to_qfont(viewFont));
	// An empty document has no character to carry a style, so the starting style lives in the
	// widget's current format. The font index in it lets GetFontAndColor() answer with this very
	// BFont instead of one converted back from a QFont.
	QTextCharFormat format;
	format.setFont(to_qfont(viewFont), QTextCharFormat::FontPropertiesAll);
	format.setForeground(opaque(fTextColor));
	format.setProperty(kFontIndexProperty, _FontIndex(viewFont));
	widget->setCurrentCharFormat(format);

	// Sets the colour the view already has once more, to bring it into the widget's palette.
	SetViewColor(ViewColor());
	_ApplyInteraction();
	_ApplyTextOption();
	_ApplyTextRect();
}


TextViewWidget*
BTextView::_Widget() const
{
	// The cast holds because both constructors hand BView a TextViewWidget as its native widget.
	return static_cast<TextViewWidget*>(NativeWidget());
}


void
BTextView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	if (focus)
		_Widget()->setFocus(Qt::OtherFocusReason);
	else
		_Widget()->clearFocus();
}


void
BTextView::SetViewColor(rgb_color color)
{
	BView::SetViewColor(color);
	QPalette palette = _Widget()->palette();
	// The text area is filled with the Base role, the margins around it with Window; both need the
	// colour or the margins would stand out.
	palette.setColor(QPalette::Base, opaque(color));
	palette.setColor(QPalette::Window, opaque(color));
	_Widget()->setPalette(palette);
}


// The view's font is changed first and read back, so the document's default font has the parts
// outside `mask` filled in. The text gets the caller's font and mask instead, so that each run
// keeps its own values for what the mask leaves out.
void
BTextView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	BView::SetFont(font, mask);
	BFont viewFont;
	GetFont(&viewFont);
	_Widget()->document()->setDefaultFont(to_qfont(viewFont));
	_ChangeFormat(0, TextLength(), font, mask, NULL);
}


// The width is the present one, not one measured from the text, since the lines wrap at the text
// rectangle. Line boxes count from the top of the document, so the margin above the text is added
// to their height.
void
BTextView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = Bounds().Width();
	if (height != NULL)
		*height = TextHeight(0, CountLines() - 1) + fTextRect.top;
}


// #pragma mark - text


void
BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != NULL ? static_cast<int32>(strlen(text)) : 0, runs);
}


void
BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	QTextEdit* widget = _Widget();
	// Clearing the document would lose the typing style, so it is saved and put back. _InsertAt()
	// needs it there: plain text inserted at position 0 takes the widget's current format.
	QTextCharFormat typing = widget->currentCharFormat();
	widget->document()->clear();
	widget->setCurrentCharFormat(typing);
	if (text != NULL && length > 0)
		_InsertAt(0, text, length, runs);
	Select(0, 0);
}


void
BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != NULL ? static_cast<int32>(strlen(text)) : 0, runs);
}


void
BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	int32 start;
	int32 end;
	GetSelection(&start, &end);
	Insert(start, text, length, runs);
}


// Puts the caret behind the new text and leaves a former selection's text in place. An offset
// outside the text is moved to the nearer end.
void
BTextView::Insert(int32 offset, const char* text, int32 length,
	const text_run_array* runs)
{
	if (text == NULL || length <= 0)
		return;
	// A NUL within `length` ends the text here, in keeping with TextLength(), which measures with
	// strlen().
	length = static_cast<int32>(strnlen(text, length));
	offset = std::clamp<int32>(offset, 0, TextLength());
	_InsertAt(offset, text, length, runs);
	Select(offset + length, offset + length);
}


// Expects an offset already within the text. Styling with runs happens after the insertion, in
// byte offsets, because _ChangeFormat() then reads the new text through the refreshed cache.
void
BTextView::_InsertAt(int32 offset, const char* text, int32 length,
	const text_run_array* runs)
{
	QTextCursor cursor(_Widget()->document());
	int32 position = _Position(offset);
	cursor.setPosition(position);

	QString inserted = QString::fromUtf8(text, length);
	if (runs == NULL || runs->count <= 0) {
		// Plain text continues the style of the text before it, or the
		// typing style at the very start.
		QTextCharFormat format = position == 0
			? _Widget()->currentCharFormat() : cursor.charFormat();
		cursor.insertText(inserted, format);
		return;
	}

	if (!fStylable) {
		// One style for all: the first run's.
		cursor.insertText(inserted);
		_ChangeFormat(0, TextLength(), &runs->runs[0].font, B_FONT_ALL,
			&runs->runs[0].color);
		return;
	}

	cursor.insertText(inserted);
	// Each run reaches to the next one's offset, the last to the end of the insertion. With
	// `offset` 10, `length` 8 and runs at 0 and 5, the first styles bytes 10 to 15 and the second
	// 15 to 18. Text before the first run's offset keeps the format it was inserted with.
	for (int32 i = 0; i < runs->count; i++) {
		int32 start = std::clamp<int32>(runs->runs[i].offset, 0, length);
		int32 end = i + 1 < runs->count
			? std::clamp<int32>(runs->runs[i + 1].offset, start, length) : length;
		if (start < end) {
			_ChangeFormat(offset + start, offset + end, &runs->runs[i].font, B_FONT_ALL,
				&runs->runs[i].color);
		}
	}
}


void
BTextView::Delete()
{
	int32 start;
	int32 end;
	GetSelection(&start, &end);
	Delete(start, end);
}


void
BTextView::Delete(int32 startOffset, int32 endOffset)
{
	int32 length = TextLength();
	// The start is clamped first because it is the lower bound for the end. A reversed range thus
	// becomes empty: 8 to 5 in a text of 10 bytes turns into 8 to 8, and nothing is deleted.
	startOffset = std::clamp<int32>(startOffset, 0, length);
	endOffset = std::clamp<int32>(endOffset, startOffset, length);
	if (startOffset == endOffset)
		return;
	QTextCursor cursor(_Widget()->document());
	cursor.setPosition(_Position(startOffset));
	cursor.setPosition(_Position(endOffset), QTextCursor::KeepAnchor);
	cursor.removeSelectedText();
	Select(startOffset, startOffset);
}


// Returns memory the view owns; a later call after a change frees it and hands out a new copy. If
// no memory can be had, the former copy or an empty string is returned and the cache stays marked
// stale, so the next call tries again.
const char*
BTextView::Text() const
{
	if (fTextCacheValid && fTextCache != NULL)
		return fTextCache;

	// Raw text keeps every character as typed (no space for a no-break
	// space); only the block breaks need turning back into newlines.
	QString raw = _Widget()->document()->toRawText();
	// Each separator is one UTF-16 unit and so is the newline that replaces it, which keeps
	// indexes into this string equal to document positions. _Position() and _Offset() depend on
	// that.
	raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
	raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
	QByteArray utf8 = raw.toUtf8();
	char* copy = static_cast<char*>(malloc(utf8.size() + 1));
	if (copy == NULL)
		return fTextCache != NULL ? fTextCache : "";
	// The extra byte is the terminating NUL that QByteArray keeps behind its data.
	memcpy(copy, utf8.constData(), utf8.size() + 1);
	free(fTextCache);
	fTextCache = copy;
	fTextCacheValid = true;
	return fTextCache;
}


int32
BTextView::TextLength() const
{
	return static_cast<int32>(strlen(Text()));
}


// Bytes and positions differ as soon as the text leaves ASCII: in "éa" the "a" is at byte 2 but at
// position 1. Cursors and blocks take positions, so an offset must pass through here before it
// reaches them.
int32
BTextView::_Position(int32 offset) const
{
	const char* text = Text();
	return utf16_position_for_byte_offset(text, static_cast<int32>(strlen(text)), offset);
}


// The way back from _Position(). The cached text is decoded anew for each call, so the cost grows
// with the length of the text.
int32
BTextView::_Offset(int32 position) const
{
	return byte_offset_for_utf16_position(QString::fromUtf8(Text()), position);
}


// #pragma mark - selection


void
BTextView::Select(int32 startOffset, int32 endOffset)
{
	int32 length = TextLength();
	startOffset = std::clamp<int32>(startOffset, 0, length);
	endOffset = std::clamp<int32>(endOffset, startOffset, length);
	QTextCursor cursor(_Widget()->document());
	cursor.setPosition(_Position(startOffset));
	cursor.setPosition(_Position(endOffset), QTextCursor::KeepAnchor);
	// Setting the cursor makes the widget take its typing style from the text there. At offset 0
	// no text comes before the caret, so the style in use is kept by hand; without this, SetText()
	// would lose it in its closing Select(0, 0).
	QTextCharFormat typing = _Widget()->currentCharFormat();
	_Widget()->setTextCursor(cursor);
	if (startOffset == endOffset && startOffset == 0)
		_Widget()->setCurrentCharFormat(typing);
}


void
BTextView::SelectAll()
{
	Select(0, TextLength());
}


// Either pointer may be NULL. For a bare caret both offsets come out equal, which
// SetFontAndColor() uses to tell that nothing is selected.
void
BTextView::GetSelection(int32* startOffset, int32* endOffset) const
{
	QTextCursor cursor = _Widget()->textCursor();
	if (startOffset != NULL)
		*startOffset = _Offset(cursor.selectionStart());
	if (endOffset != NULL)
		*endOffset = _Offset(cursor.selectionEnd());
}


// #pragma mark - styles


void
BTextView::SetStylable(bool stylable)
{
	fStylable = stylable;
}


void
BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	int32 start;
	int32 end;
	GetSelection(&start, &end);
	// Widening the range to the end of the text also makes _ChangeFormat() update the typing
	// style.
	if (start == end) {
		start = 0;
		end = TextLength();
	}
	_ChangeFormat(start, end, font, mode, color);
}


void
BTextView::SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
	uint32 mode, const rgb_color* color)
{
	_ChangeFormat(startOffset, endOffset, font, mode, color);
}


// Finds an equal font or appends this one. Entries must keep their places, since formats in the
// document refer to them by index; removing or reordering any would give runs the wrong font.
int32
BTextView::_FontIndex(const BFont& font)
{
	for (size_t i = 0; i < fFonts.size(); i++) {
		if (fFonts[i] == font)
			return static_cast<int32>(i);
	}
	fFonts.push_back(font);
	return static_cast<int32>(fFonts.size() - 1);
}


// Cuts the positions from `firstPosition` up to, but not including, `lastPosition` into stretches
// of one format. For "ab\ncd" in one style, 0 to 5 gives 0 to 2, the newline 2 to 3, and 3 to 5.
// An empty line adds its newline alone, as it has no fragments.
std::vector<BTextView::Piece>
BTextView::_Pieces(int32 firstPosition, int32 lastPosition) const
{
	std::vector<Piece> pieces;
	QTextDocument* document = _Widget()->document();
	for (QTextBlock block = document->findBlock(firstPosition); block.isValid()
			&& block.position() < lastPosition; block = block.next()) {
		for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
			QTextFragment fragment = it.fragment();
			int32 start = std::max<int32>(fragment.position(), firstPosition);
			int32 end = std::min<int32>(fragment.position() + fragment.length(),
				lastPosition);
			if (start < end)
				pieces.push_back({start, end, false});
		}
		// The last block ends the text, not in a newline.
		int32 newline = block.position() + block.length() - 1;
		if (block.next().isValid() && newline >= firstPosition && newline < lastPosition)
			pieces.push_back({newline, newline + 1, true});
	}
	return pieces;
}


// Reads a style from a character or a block format, as the two property ids tell. Without a valid
// font index the view's font is the answer, and without a colour fTextColor. Either output may be
// NULL.
void
BTextView::_FormatStyle(const QTextFormat& format, int fontProperty, int colorProperty,
	BFont* font, rgb_color* color) const
{
	if (font != NULL) {
		int32 index = format.hasProperty(fontProperty) ? format.intProperty(fontProperty) : -1;
		if (index >= 0 && index < static_cast<int32>(fFonts.size()))
			*font = fFonts[index];
		else
			GetFont(font);
	}
	if (color != NULL) {
		*color = format.hasProperty(colorProperty)
			? to_rgb_color(format.brushProperty(colorProperty).color()) : fTextColor;
	}
}


// Looks for the style in order of precedence: the newline's own, kept in the block format; the
// fragment that holds the position; the block's character format, if it names a font; and last the
// typing style. In "ab\ncd" with an unstyled newline, position 2 matches the fragment that ends at
// 2 and gets the style of "ab".
void
BTextView::_StyleAt(int32 position, BFont* font, rgb_color* color) const
{
	QTextBlock block = _Widget()->document()->findBlock(position);
	bool newline = position == block.position() + block.length() - 1;
	if (newline && block.blockFormat().hasProperty(kNewlineFontProperty)) {
		_FormatStyle(block.blockFormat(), kNewlineFontProperty, kNewlineColorProperty,
			font, color);
		return;
	}

	QTextCharFormat format = _Widget()->currentCharFormat();
	bool found = false;
	for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
		QTextFragment fragment = it.fragment();
		// A newline nobody styled goes with the text before it.
		if ((position >= fragment.position()
				&& position < fragment.position() + fragment.length())
			|| (newline && fragment.position() + fragment.length() == position)) {
			format = fragment.charFormat();
			found = true;
			break;
		}
	}
	if (!found && block.charFormat().hasProperty(kFontIndexProperty))
		format = block.charFormat();
	_FormatStyle(format, kFontIndexProperty, QTextFormat::ForegroundBrush, font, color);
}


void
BTextView::_StylePiece(const Piece& piece, const BFont& font, rgb_color color)
{
	QTextDocument* document = _Widget()->document();
	if (piece.newline) {
		QTextBlock block = document->findBlock(piece.start);
		// setBlockFormat() replaces the whole format, so the existing one is extended to keep the
		// block's other properties.
		QTextBlockFormat format = block.blockFormat();
		format.setProperty(kNewlineFontProperty, _FontIndex(font));
		format.setProperty(kNewlineColorProperty, QBrush(opaque(color)));
		QTextCursor cursor(block);
		cursor.setBlockFormat(format);
		return;
	}
	QTextCharFormat format;
	format.setFont(to_qfont(font), QTextCharFormat::FontPropertiesAll);
	format.setForeground(opaque(color));
	// The QFont set above is what Qt draws with; the index is what _FormatStyle() reads back. The
	// two must name the same font.
	format.setProperty(kFontIndexProperty, _FontIndex(font));
	QTextCursor cursor(document);
	cursor.setPosition(piece.start);
	cursor.setPosition(piece.end, QTextCursor::KeepAnchor);
	cursor.setCharFormat(format);
}


// The one place where existing text is restyled. A view that is not stylable has any range widened
// to its whole text. A NULL `font` or `color` leaves that part of each piece as it was.
void
BTextView::_ChangeFormat(int32 startOffset, int32 endOffset, const BFont* font,
	uint32 mode, const rgb_color* color)
{
	int32 length = TextLength();
	bool whole = !fStylable;
	if (whole) {
		startOffset = 0;
		endOffset = length;
	}
	startOffset = std::clamp<int32>(startOffset, 0, length);
	endOffset = std::clamp<int32>(endOffset, startOffset, length);

	// Each piece keeps what the change does not name, so read them all
	// before restyling any.
	struct Styled {
		Piece piece;
		BFont font;
		rgb_color color;
	};
	std::vector<Styled> styled;
	for (const Piece& piece : _Pieces(_Position(startOffset), _Position(endOffset))) {
		Styled entry = {piece, BFont(), rgb_color()};
		_StyleAt(piece.start, &entry.font, &entry.color);
		styled.push_back(entry);
	}
	// Formatting adds and removes no characters, so the positions collected above stay right while
	// earlier pieces are restyled, even if Qt joins or splits fragments on the way.
	for (const Styled& entry : styled) {
		BFont newFont = font != NULL ? merged_font(entry.font, *font, mode) : entry.font;
		_StylePiece(entry.piece, newFont, color != NULL ? *color : entry.color);
	}

	// Text typed later takes the new style when the change covers the end
	// of the text, or all of it.
	if (whole || endOffset == length) {
		// Asking at `length` yields the present typing style, onto which the change is merged. An
		// empty range at the end of the text has no pieces but still arrives here, so it sets the
		// style for typing alone.
		BFont typingFont;
		rgb_color typingColor;
		GetFontAndColor(length, &typingFont, &typingColor);
		if (font != NULL)
			typingFont = merged_font(typingFont, *font, mode);
		if (color != NULL) {
			typingColor = *color;
			// fTextColor is the fallback for text without a colour of its own, so a change to part
			// of a stylable text must leave it alone.
			if (whole)
				fTextColor = *color;
		}
		QTextCharFormat format;
		format.setFont(to_qfont(typingFont), QTextCharFormat::FontPropertiesAll);
		format.setForeground(opaque(typingColor));
		format.setProperty(kFontIndexProperty, _FontIndex(typingFont));
		_Widget()->setCurrentCharFormat(format);
	}
}


void
BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	int32 length = TextLength();
	if (length == 0 || offset >= length) {
		// Past the text: the style that typing would use.
		_FormatStyle(_Widget()->currentCharFormat(), kFontIndexProperty,
			QTextFormat::ForegroundBrush, font, color);
		return;
	}
	// A negative offset answers for the first character.
	_StyleAt(_Position(std::max<int32>(offset, 0)), font, color);
}


void
BTextView::SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs)
{
	if (runs == NULL || runs->count <= 0)
		return;
	int32 length = TextLength();
	startOffset = std::clamp<int32>(startOffset, 0, length);
	endOffset = std::clamp<int32>(endOffset, startOffset, length);
	if (!fStylable) {
		_ChangeFormat(0, length, &runs->runs[0].font, B_FONT_ALL, &runs->runs[0].color);
		return;
	}
	for (int32 i = 0; i < runs->count; i++) {
		// Run offsets count from `startOffset`. For the range 10 to 20, runs at 0 and 4 style 10
		// to 14 and 14 to 20.
		int32 start = startOffset + std::max<int32>(runs->runs[i].offset, 0);
		int32 end = i + 1 < runs->count ? startOffset + runs->runs[i + 1].offset : endOffset;
		// The start is limited first, because std::clamp() needs its lower bound to be no greater
		// than its upper one.
		start = std::min(start, endOffset);
		end = std::clamp(end, start, endOffset);
		if (start < end)
			_ChangeFormat(start, end, &runs->runs[i].font, B_FONT_ALL, &runs->runs[i].color);
	}
}


// Returns an array for the caller to free, or NULL if memory runs out. `length` receives the
// array's size in bytes, not the number of runs.
text_run_array*
BTextView::RunArray(int32 startOffset, int32 endOffset, int32* length) const
{
	int32 textLength = TextLength();
	startOffset = std::clamp<int32>(startOffset, 0, textLength);
	endOffset = std::clamp<int32>(endOffset, startOffset, textLength);

	std::vector<text_run> runs;
	for (const Piece& piece : _Pieces(_Position(startOffset), _Position(endOffset))) {
		text_run run;
		run.offset = _Offset(piece.start) - startOffset;
		_StyleAt(piece.start, &run.font, &run.color);
		// A piece styled like the run before it needs no entry, as a run reaches to the next one's
		// offset. Text of one style thus gives a single run, however many lines it has.
		if (!runs.empty() && runs.back().font == run.font && runs.back().color == run.color)
			continue;
		runs.push_back(run);
	}
	// An empty range has no pieces, yet the caller still gets one run with the style at that
	// offset.
	if (runs.empty()) {
		text_run run;
		run.offset = 0;
		GetFontAndColor(startOffset, &run.font, &run.color);
		runs.push_back(run);
	}

	text_run_array* array = AllocRunArray(static_cast<int32>(runs.size()), length);
	if (array == NULL)
		return NULL;
	for (size_t i = 0; i < runs.size(); i++)
		array->runs[i] = runs[i];
	return array;
}


text_run_array*
BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
	if (entryCount <= 0)
		return NULL;
	// text_run_array already holds one run, so space for `entryCount` - 1 more is added: three
	// entries take the struct and two further runs.
	size_t size = sizeof(text_run_array) + (entryCount - 1) * sizeof(text_run);
	void* memory = malloc(size);
	if (memory == NULL)
		return NULL;
	text_run_array* array = static_cast<text_run_array*>(memory);
	array->count = entryCount;
	// The runs hold fonts, which must be constructed to be assigned to.
	for (int32 i = 0; i < entryCount; i++) {
		text_run* run = new (&array->runs[i]) text_run;
		run->offset = 0;
		run->color = default_text_color();
	}
	if (outSize != NULL)
		*outSize = static_cast<int32>(size);
	return array;
}


// Undoes AllocRunArray(): the runs were constructed in place in malloc() memory, so they are
// destroyed one by one before free(). `count` decides how many, so it must still match the runs
// that were constructed.
void
BTextView::FreeRunArray(text_run_array* array)
{
	if (array == NULL)
		return;
	for (int32 i = 0; i < array->count; i++)
		array->runs[i].~text_run();
	free(array);
}


// #pragma mark - behaviour


void
BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
	_ApplyInteraction();
}


void
BTextView::MakeSelectable(bool selectable)
{
	fSelectable = selectable;
	_ApplyInteraction();
}


void
BTextView::_ApplyInteraction()
{
	TextViewWidget* widget = _Widget();
	// setReadOnly() chooses interaction flags of its own, so it has to come before the flags are
	// set below; the other way round it would overwrite them. fSelectable matters for read-only
	// text alone, as an editor's text can be selected anyway.
	widget->setReadOnly(!fEditable);
	// Read-only text is selected with the mouse only: a keyboard caret in
	// it would look like a place to type.
	Qt::TextInteractionFlags flags = Qt::NoTextInteraction;
	if (fEditable)
		flags = Qt::TextEditorInteraction;
	else if (fSelectable)
		flags = Qt::TextSelectableByMouse;
	widget->setTextInteractionFlags(flags);
	// Only editable text takes the focus: read-only text is read out by
	// assistive tools as text, not as a place that the Tab key stops at.
	widget->setFocusPolicy(fEditable ? Qt::StrongFocus : Qt::NoFocus);
}


void
BTextView::SetWordWrap(bool wrap)
{
	fWordWrap = wrap;
	_ApplyTextOption();
}


void
BTextView::SetTabWidth(float width)
{
	fTabWidth = width;
	_ApplyTextOption();
}


void
BTextView::SetAlignment(alignment flag)
{
	fAlignment = flag;
	_ApplyTextOption();
}


void
BTextView::_ApplyTextOption()
{
	TextViewWidget* widget = _Widget();
	QTextOption::WrapMode wrapMode = fWordWrap
		? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
	// The widget keeps its own wrap mode and puts it into the document's
	// option whenever it changes; both must agree.
	widget->setWordWrapMode(wrapMode);

	Qt::Alignment alignment = Qt::AlignLeft;
	if (fAlignment == B_ALIGN_RIGHT)
		alignment = Qt::AlignRight;
	else if (fAlignment == B_ALIGN_CENTER)
		alignment = Qt::AlignHCenter;

	// Every new option lays the whole text out again, so only a change
	// is set.
	QTextDocument* document = widget->document();
	QTextOption option = document->defaultTextOption();
	if (option.tabStopDistance() == fTabWidth && option.alignment() == alignment
		&& option.wrapMode() == wrapMode) {
		return;
	}
	option.setTabStopDistance(fTabWidth);
	option.setAlignment(alignment);
	option.setWrapMode(wrapMode);
	document->setDefaultTextOption(option);
}


// #pragma mark - layout


void
BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	_ApplyTextRect();
}


// Margins take whole pixels and cannot be negative, so a rectangle that starts left of or above
// the view starts at 0.
void
BTextView::_ApplyTextRect()
{
	TextViewWidget* widget = _Widget();
	// The text starts at the rectangle's corner; what lies left of it or
	// above it is margin.
	int left = std::max(0, static_cast<int>(lroundf(fTextRect.left)));
	int top = std::max(0, static_cast<int>(lroundf(fTextRect.top)));
	widget->SetTextOrigin(left, top);
	// A BRect includes its right edge: from 10 to 109 its Width() is 99 but it covers 100 pixels,
	// hence the 1 added. The lower bound keeps an empty or inverted rectangle from giving a width
	// of 0 or less.
	widget->SetWrapWidth(std::max(1, static_cast<int>(lroundf(fTextRect.Width())) + 1));
}


// Collects a box for each line as wrapped, in text order, with tops measured from the start of the
// document and starts given as document positions. Nothing is kept between calls, so each line
// query walks the whole text; a caller with many questions pays for each.
std::vector<BTextView::LineBox>
BTextView::_Lines() const
{
	std::vector<LineBox> lines;
	QTextDocument* document = _Widget()->document();
	QAbstractTextDocumentLayout* layout = document->documentLayout();
	// The widget puts off its first layout until it is needed; without this a view that was never
	// shown would have no wrapped lines to count.
	_Widget()->EnsureLayout();
	// Asking for the size finishes the layout, which Qt otherwise does
	// lazily, only as far as the widget shows.
	layout->documentSize();
	for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
		QRectF box = layout->blockBoundingRect(block);
		QTextLayout* blockLayout = block.layout();
		if (blockLayout == NULL || blockLayout->lineCount() == 0) {
			// A block without lines of its own still counts as one line, so that line numbers do
			// not skip it.
			lines.push_back({static_cast<float>(box.top()),
				static_cast<float>(box.height()), block.position()});
			continue;
		}
		for (int i = 0; i < blockLayout->lineCount(); i++) {
			QTextLine line = blockLayout->lineAt(i);
			// line.y() and textStart() are relative to the block, so the block's top and position
			// are added.
			lines.push_back({static_cast<float>(box.top() + line.y()),
				static_cast<float>(line.height()),
				block.position() + line.textStart()});
		}
	}
	return lines;
}


int32
BTextView::CountLines() const
{
	return static_cast<int32>(_Lines().size());
}


int32
BTextView::LineAt(int32 offset) const
{
	std::vector<LineBox> lines = _Lines();
	int32 position = _Position(std::max<int32>(offset, 0));
	int32 line = 0;
	while (line + 1 < static_cast<int32>(lines.size()) && lines[line + 1].position <= position)
		line++;
	return line;
}


// A negative line answers 0 and one past the last answers the length of the text, so the offset
// after a line's end can be asked for as OffsetAt(line + 1) even on the last line.
int32
BTextView::OffsetAt(int32 line) const
{
	std::vector<LineBox> lines = _Lines();
	if (line < 0)
		return 0;
	if (line >= static_cast<int32>(lines.size()))
		return TextLength();
	return _Offset(lines[line].position);
}


float
BTextView::LineHeight(int32 line) const
{
	std::vector<LineBox> lines = _Lines();
	if (lines.empty())
		return 0;
	line = std::clamp<int32>(line, 0, static_cast<int32>(lines.size()) - 1);
	return lines[line].height;
}


float
BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	std::vector<LineBox> lines = _Lines();
	if (lines.empty())
		return 0;
	int32 last = static_cast<int32>(lines.size()) - 1;
	startLine = std::clamp<int32>(startLine, 0, last);
	endLine = std::clamp<int32>(endLine, 0, last);
	// The test comes after the clamping, so two numbers beyond the text both mean the last line
	// and give its height, while a reversed pair within the text gives 0.
	if (endLine < startLine)
		return 0;
	const LineBox& end = lines[endLine];
	// Rounds outwards to whole pixels: lines from 13.5 to 40.2 give 41 - 13 = 28, enough to hold
	// the partly covered rows at both ends.
	return ceilf(end.top + end.height) - floorf(lines[startLine].top);
}
