/*
 * Converts fonts both ways between BFont and QFont, with the size taken as points. Style names do
 * not cross over; bold and italic travel as face bits.
 */
#include "FontConversion.h"

#include <QGuiApplication>

#include "StringConversion.h"


QFont
to_qfont(const BFont& font)
{
	font_family family;
	font.GetFamilyAndStyle(&family, NULL);
	// Starting from the desktop's font keeps its hinting and fallbacks.
	QFont result = QGuiApplication::instance() != nullptr ? QGuiApplication::font() : QFont();
	QString familyName = to_qstring(family);
	if (result.family() != familyName)
		result.setFamily(familyName);
	result.setPointSizeF(font.Size());
	uint16 face = font.Face();
	result.setBold((face & B_BOLD_FACE) != 0);
	result.setItalic((face & B_ITALIC_FACE) != 0);
	result.setUnderline((face & B_UNDERSCORE_FACE) != 0);
	result.setStrikeOut((face & B_STRIKEOUT_FACE) != 0);
	return result;
}


BFont
to_bfont(const QFont& font)
{
	BFont result;
	// The string has to be kept in a variable, as SetFamilyAndStyle() reads the pointer into it.
	std::string family = to_utf8(font.family());
	result.SetFamilyAndStyle(family.c_str(), NULL);

	float size = static_cast<float>(font.pointSizeF());
	// A font of 16 pixels becomes 16 * 72 / 96 = 12 points.
	if (size <= 0) {
		// A font given in pixels: points at the desktop's usual 96 per inch.
		size = font.pixelSize() * 72.0f / 96.0f;
	}
	result.SetSize(size);

	uint16 face = 0;
	if (font.bold())
		face |= B_BOLD_FACE;
	if (font.italic())
		face |= B_ITALIC_FACE;
	if (font.underline())
		face |= B_UNDERSCORE_FACE;
	if (font.strikeOut())
		face |= B_STRIKEOUT_FACE;
	// SetFace() turns an empty face into B_REGULAR_FACE and names the style to match, which the
	// NULL style above left undone.
	result.SetFace(face);
	return result;
}
