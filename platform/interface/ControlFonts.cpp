/*
 * Translates a BFont into the QFont that shows it on a widget.
 */
#include "ControlFonts.h"

#include <QtGlobal>

#include <cmath>


QFont
qt_font_from(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);

	QFont qtFont(QString::fromUtf8(family));
	// Sizes are pixels, as on the platform; Qt only takes whole ones.
	qtFont.setPixelSize(qMax(1, static_cast<int>(std::lround(font.Size()))));

	uint16 face = font.Face();
	QString styleName = QString::fromUtf8(style);
	// The style name counts only while the regular bit is clear: a font styled "Bold" but faced
	// B_REGULAR_FACE is shown plain, and B_BOLD_FACE wins whatever the name says.
	bool bold = (face & B_BOLD_FACE) != 0
		|| ((face & B_REGULAR_FACE) == 0 && styleName.contains("Bold", Qt::CaseInsensitive));
	bool italic = (face & B_ITALIC_FACE) != 0
		|| ((face & B_REGULAR_FACE) == 0
			&& (styleName.contains("Italic", Qt::CaseInsensitive)
				|| styleName.contains("Oblique", Qt::CaseInsensitive)));
	qtFont.setBold(bold);
	qtFont.setItalic(italic);
	qtFont.setUnderline((face & B_UNDERSCORE_FACE) != 0);
	qtFont.setStrikeOut((face & B_STRIKEOUT_FACE) != 0);
	return qtFont;
}
