// The text view: wrapping at the text rectangle, line counts and heights,
// styled runs in byte offsets, editing calls, tabs and alignment.

#include <gtest/gtest.h>

#include <ControlTesting.h>
#include <Font.h>
#include <TextView.h>
#include <WindowTesting.h>

#include <QImage>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <ostream>
#include <string>
#include <string.h>

#include "ControlFixture.h"


namespace {

// Has no newline, so each line break seen in it comes from wrapping.
const char* kLongText = "The boot menu lists the partitions that you chose, under the "
	"names that you gave them, and starts the one you pick with the arrow keys.";


// Run arrays come from BTextView's own allocator and must go back through FreeRunArray(), not
// delete. Holding them in a unique_ptr frees them even when an ASSERT leaves the test early.
struct RunArrayDeleter {
	void operator()(text_run_array* array) const { BTextView::FreeRunArray(array); }
};
typedef std::unique_ptr<text_run_array, RunArrayDeleter> RunArrayPointer;


// Starts from a copy of the system's plain font, so fonts made here differ only in size and face
// and can be compared with ==.
BFont
PlainFont(float size)
{
	BFont font(be_plain_font);
	font.SetSize(size);
	return font;
}


BFont
BoldFont(float size)
{
	BFont font = PlainFont(size);
	font.SetFace(B_BOLD_FACE);
	return font;
}


class TextViewTest : public ControlTest {
protected:
	// The width is in pixels, hence the - 1 for the inclusive right edge. The frame starts at (0,
	// 0), so the same rectangle also serves as the text rectangle in the view's own coordinates.
	BTextView* AddTextView(const char* text, float width = 300)
	{
		BRect frame(0, 0, width - 1, 199);
		BTextView* view = Add(new BTextView(frame, "text", frame,
			B_FOLLOW_NONE, B_WILL_DRAW));
		view->SetText(text);
		return view;
	}

	// Gives tests the Qt side of the view, to check what is shown and not only what the view
	// reports. The cast yields null if the native widget is not a QTextEdit.
	static QTextEdit* EditOf(BTextView* view)
	{
		return qobject_cast<QTextEdit*>(view->NativeWidget());
	}
};


TEST_F(TextViewTest, NarrowerTextRectMeansMoreLinesAndMoreHeight)
{
	BTextView* view = AddTextView(kLongText, 400);
	int32 wideLines = view->CountLines();
	float wideHeight = view->TextHeight(0, 32000);

	view->SetTextRect(BRect(0, 0, 119, 199));
	int32 narrowLines = view->CountLines();
	float narrowHeight = view->TextHeight(0, 32000);

	EXPECT_GE(wideLines, 2);
	EXPECT_GT(narrowLines, wideLines);
	EXPECT_GT(narrowHeight, wideHeight);
	// Line numbers past the end count as the last line.
	EXPECT_FLOAT_EQ(narrowHeight, view->TextHeight(0, narrowLines - 1));

	// Lines of one font are equally high and add up.
	float line = view->LineHeight(0);
	EXPECT_GT(line, 5);
	// Both line numbers are inclusive: (0, 1) covers two lines, (1, 1) just the second.
	EXPECT_NEAR(view->TextHeight(0, 1), 2 * line, 1);
	EXPECT_NEAR(view->TextHeight(1, 1), line, 1);
	// The tolerance grows with the line count, allowing one pixel of rounding for each line.
	EXPECT_NEAR(narrowHeight, narrowLines * line, narrowLines);

	// Wrapping follows the text rectangle, not the view's frame.
	EXPECT_EQ(view->Bounds().Width(), 399);
}


TEST_F(TextViewTest, WithoutWordWrapOnlyNewlinesBreakLines)
{
	BTextView* view = AddTextView(kLongText, 100);
	view->SetWordWrap(false);
	EXPECT_FALSE(view->DoesWordWrap());
	EXPECT_EQ(view->CountLines(), 1);
	view->SetWordWrap(true);
	EXPECT_GT(view->CountLines(), 3);
}


struct LineCase {
	const char* text;
	int32 lines;
	int32 lineOfLastByte;
};


class TextViewLineTest : public TextViewTest,
	public testing::WithParamInterface<LineCase> {
};


TEST_P(TextViewLineTest, CountsLinesAsShown)
{
	BTextView* view = AddTextView(GetParam().text);
	EXPECT_EQ(view->CountLines(), GetParam().lines);
	EXPECT_EQ(view->LineAt(view->TextLength()), GetParam().lineOfLastByte);
	// Every line has its height, the empty ones too.
	EXPECT_NEAR(view->TextHeight(0, 32000), GetParam().lines * view->LineHeight(0),
		GetParam().lines);
}


INSTANTIATE_TEST_SUITE_P(Texts, TextViewLineTest, testing::Values(
	LineCase{"", 1, 0},
	LineCase{"one line", 1, 0},
	// A final newline starts one more, empty line.
	LineCase{"one line\n", 2, 1},
	LineCase{"Title\n\nBody\n", 4, 3},
	LineCase{"a\nb", 2, 1}));


TEST_F(TextViewTest, TextHeightOfABiggerRunIsTaller)
{
	BTextView* view = AddTextView("");
	view->SetStylable(true);
	view->SetText("Heading\nbody");
	float plain = view->TextHeight(0, 0);
	BFont big = BoldFont(PlainFont(12).Size() * 2);
	// Bytes 0 to 6 are "Heading"; the second line must keep its old height.
	view->SetFontAndColor(0, 7, &big);
	EXPECT_GT(view->TextHeight(0, 0), plain * 1.5);
	EXPECT_NEAR(view->TextHeight(1, 1), plain, 1);
}


TEST_F(TextViewTest, RunsGiveEachStretchItsFontAndColour)
{
	BTextView* view = AddTextView("");
	view->SetStylable(true);
	RunArrayPointer runs(BTextView::AllocRunArray(2));
	ASSERT_NE(runs, nullptr);
	rgb_color red = make_color(200, 0, 0);
	rgb_color black = make_color(0, 0, 0);
	// Offsets are bytes from the start of the text. The second run begins at 5, the newline after
	// "Title", and reaches to the end because no run follows it.
	runs->runs[0] = {0, BoldFont(18), red};
	runs->runs[1] = {5, PlainFont(10), black};
	view->SetText("Title\nThe body.", runs.get());

	for (int32 offset : {0, 4}) {
		BFont font;
		rgb_color color;
		view->GetFontAndColor(offset, &font, &color);
		EXPECT_EQ(font, BoldFont(18)) << offset;
		EXPECT_EQ(color, red) << offset;
	}
	// The newline, the first byte after it, and the final full stop: the text is 15 bytes long, so
	// 14 is its last byte.
	for (int32 offset : {5, 6, 14}) {
		BFont font;
		rgb_color color;
		view->GetFontAndColor(offset, &font, &color);
		EXPECT_EQ(font, PlainFont(10)) << offset;
		EXPECT_EQ(color, black) << offset;
	}

	int32 size = 0;
	// RunArray() hands back a new array that the caller must free. Stretches of one style come
	// back as one run, so the two that went in are the two expected here.
	RunArrayPointer back(view->RunArray(0, view->TextLength(), &size));
	ASSERT_NE(back, nullptr);
	ASSERT_EQ(back->count, 2);
	EXPECT_GT(size, 0);
	EXPECT_EQ(back->runs[0].offset, 0);
	EXPECT_EQ(back->runs[0].font, BoldFont(18));
	EXPECT_EQ(back->runs[1].offset, 5);
	EXPECT_EQ(back->runs[1].font, PlainFont(10));

	// The desktop shows the run's face and size.
	QTextCursor cursor(EditOf(view)->document());
	// charFormat() describes the character before the cursor, so position 1 asks about the "T" of
	// "Title" and position 8 about the "h" of "The".
	cursor.setPosition(1);
	EXPECT_TRUE(cursor.charFormat().font().bold());
	cursor.setPosition(8);
	EXPECT_FALSE(cursor.charFormat().font().bold());
}


TEST_F(TextViewTest, RangesAreBytesOfUtf8Text)
{
	// "Ä" and "ö" take two bytes each, "€" three.
	const char* text = "\xC3\x84h \xC3\xB6 \xE2\x82\xAC!";
	// Byte offsets: "Ä" 0 and 1, "h" 2, space 3, "ö" 4 and 5, space 6, "€" 7 to 9, "!" 10; 11
	// bytes in all.
	BTextView* view = AddTextView(text);
	view->SetStylable(true);
	BFont bold = BoldFont(12);
	// Up to byte 4: "Äh " ; an end inside "ö" does not take it.
	view->SetFontAndColor(0, 3, &bold);

	BFont font;
	view->GetFontAndColor(0, &font);
	EXPECT_EQ(font.Face() & B_BOLD_FACE, B_BOLD_FACE);
	view->GetFontAndColor(2, &font);
	EXPECT_EQ(font.Face() & B_BOLD_FACE, B_BOLD_FACE);
	view->GetFontAndColor(4, &font);
	EXPECT_EQ(font.Face() & B_BOLD_FACE, 0);

	EXPECT_STREQ(view->Text(), text);
	EXPECT_EQ(view->TextLength(), static_cast<int32>(strlen(text)));
	// Exactly the three bytes of "€". Counted in characters it would be number 5, so a mix-up of
	// bytes and characters would show in the selection or in what Delete() leaves.
	view->Select(7, 10);
	int32 start = -1;
	int32 end = -1;
	view->GetSelection(&start, &end);
	EXPECT_EQ(start, 7);
	EXPECT_EQ(end, 10);
	view->Delete();
	EXPECT_STREQ(view->Text(), "\xC3\x84h \xC3\xB6 !");
}


TEST_F(TextViewTest, InsertPlacesItsRunsAtTheInsertion)
{
	BTextView* view = AddTextView("abcdef");
	view->SetStylable(true);
	RunArrayPointer runs(BTextView::AllocRunArray(1));
	runs->runs[0] = {0, BoldFont(14), make_color(0, 0, 255)};
	// The run's offset counts from the start of the inserted text, so 0 here means byte 3 of the
	// view. The loop below checks that bytes 3 to 5 are bold and the old text on both sides is
	// not.
	view->Insert(3, "XYZ", 3, runs.get());

	EXPECT_STREQ(view->Text(), "abcXYZdef");
	for (int32 offset = 0; offset < 9; offset++) {
		BFont font;
		view->GetFontAndColor(offset, &font);
		bool inserted = offset >= 3 && offset < 6;
		EXPECT_EQ((font.Face() & B_BOLD_FACE) != 0, inserted) << offset;
	}

	// Plain insertion continues the style before it.
	view->Insert(6, "-", 1);
	BFont font;
	view->GetFontAndColor(6, &font);
	EXPECT_EQ(font, BoldFont(14));
	view->Delete(0, 3);
	EXPECT_STREQ(view->Text(), "XYZ-def");
}


TEST_F(TextViewTest, ViewThatIsNotStylableKeepsOneStyle)
{
	BTextView* view = AddTextView("Title\nBody");
	BFont bold = BoldFont(20);
	// The range names only "Title", yet a view that is not stylable applies the font to
	// everything, so offset 8, in "Body", has it too.
	view->SetFontAndColor(0, 5, &bold);
	BFont font;
	view->GetFontAndColor(8, &font);
	EXPECT_EQ(font, bold);

	// The view's font applies to all of it, also after SetStylable.
	view->SetStylable(true);
	BFont plain = PlainFont(11);
	view->SetFont(&plain);
	view->GetFontAndColor(0, &font);
	EXPECT_EQ(font, plain);
}


TEST_F(TextViewTest, PartialFontModeChangesOnlyThatPart)
{
	BTextView* view = AddTextView("Heading");
	view->SetStylable(true);
	BFont start = PlainFont(12);
	view->SetFontAndColor(0, 7, &start);
	BFont face;
	face.SetFace(B_BOLD_FACE);
	// Must have no effect: the B_FONT_FACE mask below takes only the face from this font, and the
	// size stays 12.
	face.SetSize(30);
	view->SetFontAndColor(0, 7, &face, B_FONT_FACE);

	BFont font;
	view->GetFontAndColor(3, &font);
	EXPECT_EQ(font.Size(), 12);
	EXPECT_EQ(font.Face(), B_BOLD_FACE);
}


TEST_F(TextViewTest, TabStopsFollowTheTabWidth)
{
	BTextView* view = AddTextView("a\tb");
	QTextEdit* edit = EditOf(view);
	view->SetTabWidth(85);
	EXPECT_EQ(view->TabWidth(), 85);
	QTextCursor cursor(edit->document());
	// Between the tab and the "b", so the caret's left edge is the tab stop itself. The text
	// rectangle starts at 0, which makes the stop equal to the tab width.
	cursor.setPosition(2);
	EXPECT_NEAR(edit->cursorRect(cursor).left(), 85, 2);

	// Changes the width after the text has been laid out, so the existing layout must be updated.
	view->SetTabWidth(40);
	EXPECT_NEAR(edit->cursorRect(cursor).left(), 40, 2);
}


TEST_F(TextViewTest, TextStartsAtTheTextRectCorner)
{
	BTextView* view = AddTextView("x");
	QTextEdit* edit = EditOf(view);
	view->SetTextRect(BRect(12, 7, 200, 100));
	EXPECT_EQ(view->TextRect(), BRect(12, 7, 200, 100));
	QRect caret = edit->cursorRect(QTextCursor(edit->document()));
	// cursorRect() is in viewport coordinates, while the text rectangle is in the view's; mapTo()
	// adds the viewport's place inside the widget.
	QPoint inView = edit->viewport()->mapTo(edit, caret.topLeft());
	EXPECT_NEAR(inView.x(), 12, 2);
	EXPECT_NEAR(inView.y(), 7, 2);
}


// A view is laid out only when first measured or shown, so whatever it is
// told before then must still count, as much as what it is told after.
struct SettingsCase {
	const char* name;
	// A plain function pointer, so the lambdas in the case list must not capture anything.
	void (*apply)(BTextView* view);
};


// googletest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void
PrintTo(const SettingsCase& settings, std::ostream* stream)
{
	*stream << settings.name;
}


class TextViewSettingsOrderTest : public TextViewTest,
	public testing::WithParamInterface<SettingsCase> {
protected:
	// Gives each setting something to act on: a heading, an empty line, a paragraph that wraps,
	// and tabs. It is plain ASCII, so byte offsets in the view equal cursor positions in Qt, which
	// CaretAt() relies on.
	static constexpr const char* kText = "Heading\n\nThe boot menu lists the partitions "
		"that you chose, under the names that you gave them.\n\tDisk\t/dev/sda\n";

	void SetUp() override
	{
		TextViewTest::SetUp();
		fHiddenWindow = new BWindow(BRect(100, 100, 499, 399), "hidden", B_TITLED_WINDOW, 0);
	}

	void TearDown() override
	{
		fHiddenWindow->Quit();
		TextViewTest::TearDown();
	}

	// Read only, so that no caret blinks in what is compared.
	static BTextView* Build(BRect frame, const char* name)
	{
		// The frame is in the parent's coordinates but the text rectangle in the view's own, so it
		// is moved to the origin. For the view at (200, 0, 389, 139) it becomes (0, 0, 189, 139).
		BTextView* view = new BTextView(frame, name, frame.OffsetToCopy(0, 0),
			B_FOLLOW_NONE, B_WILL_DRAW);
		view->MakeEditable(false);
		view->SetText(kText);
		return view;
	}

	static QRect CaretAt(BTextView* view, int32 offset)
	{
		QTextEdit* edit = EditOf(view);
		QTextCursor cursor(edit->document());
		cursor.setPosition(offset);
		return edit->cursorRect(cursor);
	}

	static QImage Picture(BTextView* view)
	{
		return view->NativeWidget()->grab().toImage();
	}

	// qGray() runs from 0 for black to 255 for white; a single pixel under 100 is enough.
	static bool HasDarkPixels(const QImage& image)
	{
		for (int y = 0; y < image.height(); y++) {
			for (int x = 0; x < image.width(); x++) {
				if (qGray(image.pixel(x, y)) < 100)
					return true;
			}
		}
		return false;
	}

	BWindow* fHiddenWindow = NULL;
};


TEST_P(TextViewSettingsOrderTest, SettingsBeforeTheFirstLayoutCountAsAfterIt)
{
	BRect frame(0, 0, 189, 139);
	// Told everything while its window is hidden, then measured.
	BTextView* measured = Build(frame, "measured");
	GetParam().apply(measured);
	fHiddenWindow->AddChild(measured);
	// Told everything while hidden, never measured before it is shown.
	BTextView* drawn = Build(frame.OffsetByCopy(200, 0), "drawn");
	GetParam().apply(drawn);
	fHiddenWindow->AddChild(drawn);
	// Laid out on a shown window first, then told the same.
	BTextView* late = Add(Build(frame, "late"));
	ProcessEvents();
	// Measuring here makes sure the layout exists before the settings are applied; otherwise this
	// view would be no different from the early ones.
	ASSERT_GT(late->CountLines(), 1);
	GetParam().apply(late);

	// The first measurement of this view, and its window is still hidden. These checks must stay
	// ahead of Show(), or the case of measuring before showing is lost.
	EXPECT_EQ(measured->CountLines(), late->CountLines());
	EXPECT_EQ(measured->TextHeight(0, 32000), late->TextHeight(0, 32000));
	int32 length = late->TextLength();
	// Start, near the end, and end. In kText the offset length - 5 is the slash before "sda",
	// after both tabs of the last line, so a wrong tab width moves it.
	for (int32 offset : {int32(0), length - 5, length})
		EXPECT_EQ(CaretAt(measured, offset), CaretAt(late, offset)) << "offset " << offset;

	fHiddenWindow->Show();
	ProcessEvents();
	QImage picture = Picture(late);
	EXPECT_EQ(Picture(drawn), picture);
	EXPECT_EQ(Picture(measured), picture);
	// Equal pictures prove nothing if neither shows the text.
	EXPECT_TRUE(HasDarkPixels(picture));
}


INSTANTIATE_TEST_SUITE_P(Settings, TextViewSettingsOrderTest, testing::Values(
	SettingsCase{"TextAlone", [](BTextView*) {}},
	SettingsCase{"TabWidth", [](BTextView* view) { view->SetTabWidth(85); }},
	SettingsCase{"Centred", [](BTextView* view) { view->SetAlignment(B_ALIGN_CENTER); }},
	SettingsCase{"NoWordWrap", [](BTextView* view) { view->SetWordWrap(false); }},
	SettingsCase{"TextRect", [](BTextView* view) {
		view->SetTextRect(BRect(12, 7, 120, 130));
	}},
	SettingsCase{"WordWrapOffAndOnAgain", [](BTextView* view) {
		// On the early views both calls precede the first layout, so the later one must win.
		view->SetWordWrap(false);
		view->SetWordWrap(true);
	}},
	SettingsCase{"BoldHeadingRun", [](BTextView* view) {
		// Must come first: without it the font would apply to the whole text instead of the
		// heading.
		view->SetStylable(true);
		BFont bold = BoldFont(16);
		view->SetFontAndColor(0, 7, &bold);
	}},
	SettingsCase{"NewText", [](BTextView* view) { view->SetText(kLongText); }}),
	[](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });


struct AlignmentCase {
	alignment flag;
	// Bounds, in pixels, for the caret before the first letter, which is the left edge of the
	// line.
	int minimumX;
	int maximumX;
};


class TextViewAlignmentTest : public TextViewTest,
	public testing::WithParamInterface<AlignmentCase> {
};


TEST_P(TextViewAlignmentTest, LineStandsWhereTheAlignmentSays)
{
	BTextView* view = AddTextView("short", 300);
	view->SetAlignment(GetParam().flag);
	EXPECT_EQ(view->Alignment(), GetParam().flag);
	QTextEdit* edit = EditOf(view);
	int x = edit->cursorRect(QTextCursor(edit->document())).left();
	EXPECT_GE(x, GetParam().minimumX);
	EXPECT_LE(x, GetParam().maximumX);
}


// In a view 300 wide, centred text starts half its width left of 150 and right-aligned text its
// full width left of 300. A 40 pixel word would start at 130 and 260.
INSTANTIATE_TEST_SUITE_P(Flags, TextViewAlignmentTest, testing::Values(
	AlignmentCase{B_ALIGN_LEFT, 0, 2},
	AlignmentCase{B_ALIGN_CENTER, 100, 150},
	AlignmentCase{B_ALIGN_RIGHT, 200, 300}));


struct InteractionCase {
	bool editable;
	bool selectable;
	// What the user can really do, as opposed to the two flags above, which are what the test
	// sets.
	bool acceptsEditing;
	bool acceptsSelection;
};


class TextViewInteractionTest : public TextViewTest,
	public testing::WithParamInterface<InteractionCase> {
};


TEST_P(TextViewInteractionTest, UserMayDoWhatTheViewAllows)
{
	BTextView* view = AddTextView("text");
	view->MakeEditable(GetParam().editable);
	view->MakeSelectable(GetParam().selectable);
	EXPECT_EQ(text_view_accepts_editing(view), GetParam().acceptsEditing);
	EXPECT_EQ(text_view_accepts_selection(view), GetParam().acceptsSelection);
}


INSTANTIATE_TEST_SUITE_P(Combinations, TextViewInteractionTest, testing::Values(
	InteractionCase{true, true, true, true},
	// Editable text can always be selected.
	InteractionCase{true, false, true, true},
	InteractionCase{false, true, false, true},
	InteractionCase{false, false, false, false}));


TEST_F(TextViewTest, TypingIntoAnEditableViewChangesItsText)
{
	BTextView* view = AddTextView("");
	// Keys are sent to the window, so the view needs the focus to get them.
	view->MakeFocus(true);
	for (char key : {'o', 'k'})
		ASSERT_EQ(press_window_key(fWindow, key), B_OK);
	EXPECT_STREQ(view->Text(), "ok");

	view->MakeEditable(false);
	// The key press still succeeds; it is the text that must stay as it was.
	ASSERT_EQ(press_window_key(fWindow, '!'), B_OK);
	EXPECT_STREQ(view->Text(), "ok");
}

}	// namespace
