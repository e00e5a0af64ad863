#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <View.h>

#include <vector>

class QTextFormat;
class TextViewWidget;

// One stretch of styled text: from byte `offset` up to the next run's
// offset (or the end of the text) the text has this font and colour.
struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

// Runs in ascending offsets. Allocate with BTextView::AllocRunArray so that
// `runs` has room for `count` entries.
struct text_run_array {
	int32 count;
	text_run runs[1];
};

// A block of UTF-8 text, editable or read only, plain or with font runs.
// Offsets are byte offsets into Text(). The text wraps at the width of the
// text rectangle, which lies in the view's own coordinates; lines are the
// wrapped lines as shown.
class BTextView : public BView {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
		uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
		const rgb_color* initialColor, uint32 resizingMode, uint32 flags);
	virtual ~BTextView();

	virtual void MakeFocus(bool focus = true);
	virtual void SetViewColor(rgb_color color);
	using BView::SetViewColor;
	// The font for the whole text and for text typed later.
	virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
	virtual void GetPreferredSize(float* width, float* height);

	// Text
	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	// Inserts at the start of the selection (the caret); the run offsets
	// count from the start of `text`.
	void Insert(const char* text, const text_run_array* runs = NULL);
	void Insert(const char* text, int32 length, const text_run_array* runs = NULL);
	void Insert(int32 offset, const char* text, int32 length,
		const text_run_array* runs = NULL);
	// Deletes the selection, or the given range.
	void Delete();
	void Delete(int32 startOffset, int32 endOffset);
	// The whole text, valid until the next change.
	const char* Text() const;
	int32 TextLength() const;

	// Selection, in byte offsets; the caret is an empty selection.
	void Select(int32 startOffset, int32 endOffset);
	void SelectAll();
	void GetSelection(int32* startOffset, int32* endOffset) const;

	// Styles. A view that is not stylable keeps one font and colour for its
	// whole text, so ranged changes apply to all of it.
	void SetStylable(bool stylable);
	bool IsStylable() const { return fStylable; }
	// Applies to the selection; with an empty selection to the whole text
	// and to text typed later. A NULL font or colour leaves that unchanged.
	void SetFontAndColor(const BFont* font, uint32 mode = B_FONT_ALL,
		const rgb_color* color = NULL);
	void SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
		uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = NULL) const;
	void SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs);
	// The runs from `startOffset` to `endOffset`; free with FreeRunArray.
	text_run_array* RunArray(int32 startOffset, int32 endOffset,
		int32* length = NULL) const;
	static text_run_array* AllocRunArray(int32 entryCount, int32* outSize = NULL);
	static void FreeRunArray(text_run_array* array);

	// Behaviour
	void MakeEditable(bool editable = true);
	bool IsEditable() const { return fEditable; }
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const { return fSelectable; }
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const { return fWordWrap; }
	void SetTabWidth(float width);
	float TabWidth() const { return fTabWidth; }
	void SetAlignment(alignment flag);
	alignment Alignment() const { return fAlignment; }

	// Layout
	void SetTextRect(BRect rect);
	BRect TextRect() const { return fTextRect; }
	// Wrapped lines as shown. A text always has at least one line, and a
	// final newline starts one more, empty line.
	int32 CountLines() const;
	// The line that holds the byte at `offset`.
	int32 LineAt(int32 offset) const;
	// The byte offset at which `line` begins.
	int32 OffsetAt(int32 line) const;
	float LineHeight(int32 line = 0) const;
	// The height of lines `startLine` to `endLine`, both included; line
	// numbers beyond the text are clamped to its last line.
	float TextHeight(int32 startLine, int32 endLine) const;

private:
	friend class TextViewWidget;

	struct LineBox {
		float top;
		float height;
		int32 position;
	};

	// A stretch of document positions of one style: part of a fragment, or
	// the newline that ends a block, whose style its block keeps.
	struct Piece {
		int32 start;
		int32 end;
		bool newline;
	};

	void _InitData(BRect textRect, const BFont* font, const rgb_color* color);
	TextViewWidget* _Widget() const;
	void _ApplyTextRect();
	void _ApplyTextOption();
	void _ApplyInteraction();
	void _InsertAt(int32 offset, const char* text, int32 length,
		const text_run_array* runs);
	void _ChangeFormat(int32 startOffset, int32 endOffset, const BFont* font,
		uint32 mode, const rgb_color* color);
	int32 _FontIndex(const BFont& font);
	std::vector<Piece> _Pieces(int32 firstPosition, int32 lastPosition) const;
	void _StyleAt(int32 position, BFont* font, rgb_color* color) const;
	void _FormatStyle(const QTextFormat& format, int fontProperty, int colorProperty,
		BFont* font, rgb_color* color) const;
	void _StylePiece(const Piece& piece, const BFont& font, rgb_color color);
	int32 _Position(int32 offset) const;
	int32 _Offset(int32 position) const;
	std::vector<LineBox> _Lines() const;

	BRect fTextRect;
	mutable char* fTextCache;
	mutable bool fTextCacheValid;
	// Every font a run has used; a run's format names its font by index so
	// that reading a run back answers exactly the font that was set.
	std::vector<BFont> fFonts;
	rgb_color fTextColor;
	float fTabWidth;
	alignment fAlignment;
	bool fStylable;
	bool fEditable;
	bool fSelectable;
	bool fWordWrap;
};

#endif
