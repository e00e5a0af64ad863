/*
 * Paints a boot menu as a PC text screen, scaled to the view's size. The constructor has the
 * screen model lay out the menu from the settings, then reads its cells to build the accessible
 * description. Draw walks the same cells, so picture and description come from one source.
 */
#include "BootScreenView.h"

#include <CodePage437.h>
#include <Font.h>
#include <String.h>
#include <Translation.h>

#include <math.h>

// A VGA text cell is 8 by 16 pixels, so the screen is 640 by 400.
static const float kScreenAspect = 400.0f / 640.0f;


BootScreenView::BootScreenView(BRect frame, const char* name, const BMessage* settings)
	:
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
	fScreen.SetMenu(settings);
	SetViewColor(0, 0, 0);

	// Assistive tools cannot see the picture: they are told its text, one
	// line a row, as the PC will show it.
	BString rows;
	for (int32 row = 0; row < BootScreen::kRows; row++) {
		BString line;
		for (int32 column = 0; column < BootScreen::kColumns; column++) {
			uint8 character = fScreen.At(row, column).character;
			CodePage437::AppendUtf8(&line, character == 0 ? ' ' : character);
		}
		// Padding goes at both ends, and a row left empty adds no line to the description.
		while (line.Length() > 0 && line.String()[line.Length() - 1] == ' ')
			line.Truncate(line.Length() - 1);
		const char* start = line.String();
		while (*start == ' ')
			start++;
		if (*start != '\0')
			rows << start << "\n";
	}
	SetAccessibleName(_("Boot screen"));
	SetAccessibleDescription(rows.String());
}


float
BootScreenView::HeightForWidth(float width)
{
	// Rounded down: width 500 gives 312, and WidthForHeight(312) gives 499, so a round trip can
	// lose a pixel.
	return floorf(width * kScreenAspect);
}


float
BootScreenView::WidthForHeight(float height)
{
	return floorf(height / kScreenAspect);
}


void
BootScreenView::Draw(BRect /*updateRect*/)
{
	BFont font(be_fixed_font);
	float cellHeight = (Bounds().Height() + 1) / BootScreen::kRows;
	font.SetSize(cellHeight * 0.8f);
	SetFont(&font);
	font_height height;
	font.GetHeight(&height);

	for (int32 row = 0; row < BootScreen::kRows; row++) {
		for (int32 column = 0; column < BootScreen::kColumns; column++) {
			const BootScreen::Cell& cell = fScreen.At(row, column);
			BRect frame = _CellFrame(row, column);
			// The upper four bits pick the background, the lower four the glyph: 0x1F is colour 15
			// on colour 1. Filling comes before the blank test, so empty cells keep their
			// background.
			_SetColor(cell.attribute >> 4);
			FillRect(frame);
			if (cell.character == ' ' || cell.character == 0)
				continue;
			BString glyph;
			CodePage437::AppendUtf8(&glyph, cell.character);
			_SetColor(cell.attribute & 0x0F);
			// Centres ascent plus descent in the cell: height 16, ascent 10 and descent 3 put the
			// baseline 11.5 below the top.
			float baseline = frame.top + (frame.Height() + 1 + height.ascent - height.descent) / 2;
			DrawString(glyph.String(), BPoint(frame.left, baseline));
		}
	}
}


BRect
BootScreenView::_CellFrame(int32 row, int32 column) const
{
	float width = Bounds().Width() + 1;
	float height = Bounds().Height() + 1;
	// Each edge is rounded from the whole width, so cells meet without gaps though their sizes may
	// differ by a pixel. BRect includes its right and bottom edges, hence the -1.
	float left = floorf(column * width / BootScreen::kColumns);
	float right = floorf((column + 1) * width / BootScreen::kColumns) - 1;
	float top = floorf(row * height / BootScreen::kRows);
	float bottom = floorf((row + 1) * height / BootScreen::kRows) - 1;
	return BRect(left, top, right, bottom);
}


void
BootScreenView::_SetColor(uint8 nibble)
{
	uint8 red, green, blue;
	BootScreen::PaletteColor(nibble, &red, &green, &blue);
	rgb_color color = {red, green, blue, 255};
	SetHighColor(color);
}
