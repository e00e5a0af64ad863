/*
 * Keeps a font as plain names, a size and face bits, and measures text by turning it into a QFont.
 * A system font starts with fallback values and a pending mark; the first getter, setter or
 * comparison after the application object exists replaces them through _Resolve(), which is why
 * the fields are mutable. Setters resolve first and then clear the mark, so the parts they leave
 * alone keep the values known by then. The style name and the face bits describe the same thing,
 * and a change to one rewrites the other.
 */
#include "Font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <stdio.h>
#include <string.h>

#include "FontConversion.h"
#include "StringConversion.h"

// What a font answers before the desktop can tell the real system fonts.
static const char* kFallbackFamily = "Sans Serif";
static const char* kFallbackFixedFamily = "Monospace";
static const float kFallbackSize = 10;


class BFontSystemAccess {
public:
	static const BFont* Plain()
	{
		// Built on the first call, so the global pointers below can be set during static
		// initialization and stay valid afterwards.
		static const BFont sFont(BFont::kSystemPlain);
		return &sFont;
	}

	static const BFont* Bold()
	{
		static const BFont sFont(BFont::kSystemBold);
		return &sFont;
	}

	static const BFont* Fixed()
	{
		static const BFont sFont(BFont::kSystemFixed);
		return &sFont;
	}
};


const BFont* be_plain_font = BFontSystemAccess::Plain();
const BFont* be_bold_font = BFontSystemAccess::Bold();
const BFont* be_fixed_font = BFontSystemAccess::Fixed();


static void
copy_name(char* target, const char* name, size_t capacity)
{
	// strncpy() leaves no terminator when the name fills the buffer, hence the explicit one; a
	// name longer than 63 bytes is cut there.
	strncpy(target, name, capacity - 1);
	target[capacity - 1] = '\0';
}


static const char*
style_for_face(uint16 face)
{
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	if (bold && italic)
		return "Bold Italic";
	if (bold)
		return "Bold";
	if (italic)
		return "Italic";
	return "Regular";
}


static uint16
face_for_style(const char* style)
{
	// The search is case-sensitive. "Bold Oblique" gives B_BOLD_FACE | B_ITALIC_FACE (0x21), and a
	// name with none of the words gives B_REGULAR_FACE.
	uint16 face = 0;
	if (strstr(style, "Bold") != NULL)
		face |= B_BOLD_FACE;
	if (strstr(style, "Italic") != NULL || strstr(style, "Oblique") != NULL)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : static_cast<uint16>(B_REGULAR_FACE);
}


BFont::BFont()
	:
	BFont(kSystemPlain)
{
}


BFont::BFont(const BFont& font)
{
	*this = font;
}


BFont::BFont(const BFont* font)
	:
	BFont(kSystemPlain)
{
	if (font != NULL)
		*this = *font;
}


BFont::BFont(int32 systemFont)
	:
	fPendingSystemFont(systemFont),
	fSize(kFallbackSize),
	fFace(systemFont == kSystemBold ? B_BOLD_FACE : B_REGULAR_FACE)
{
	copy_name(fFamily, systemFont == kSystemFixed ? kFallbackFixedFamily : kFallbackFamily,
		sizeof(fFamily));
	copy_name(fStyle, style_for_face(fFace), sizeof(fStyle));
}


BFont&
BFont::operator=(const BFont& font)
{
	if (this == &font)
		return *this;
	// The pending mark travels with the values, so a copy taken before the application object
	// exists still picks up the desktop's font later.
	fPendingSystemFont = font.fPendingSystemFont;
	memcpy(fFamily, font.fFamily, sizeof(fFamily));
	memcpy(fStyle, font.fStyle, sizeof(fStyle));
	fSize = font.fSize;
	fFace = font.fFace;
	return *this;
}


bool
BFont::operator==(const BFont& font) const
{
	// Both sides must be resolved first, or a pending system font would differ from an equal one
	// that already has its desktop values.
	_Resolve();
	font._Resolve();
	return strcmp(fFamily, font.fFamily) == 0 && strcmp(fStyle, font.fStyle) == 0
		&& fSize == font.fSize && fFace == font.fFace;
}


void
BFont::_Resolve() const
{
	// The desktop's fonts are asked for only once they are needed, so a
	// program that never measures text never loads the font database.
	if (fPendingSystemFont == kNotSystem || QGuiApplication::instance() == nullptr)
		return;
	QFont font = fPendingSystemFont == kSystemFixed
		? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QGuiApplication::font();
	bool bold = fPendingSystemFont == kSystemBold || font.bold();
	fPendingSystemFont = kNotSystem;
	copy_name(fFamily, font.family().toUtf8().constData(), sizeof(fFamily));
	// pointSizeF() is -1 for a font given in pixels; the fallback size then stays.
	float size = static_cast<float>(font.pointSizeF());
	if (size > 0)
		fSize = size;
	fFace = bold ? B_BOLD_FACE : B_REGULAR_FACE;
	copy_name(fStyle, style_for_face(fFace), sizeof(fStyle));
}


status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	_Resolve();
	// Without an application object _Resolve() leaves the mark set. It has to go here, or a later
	// _Resolve() would overwrite the names just given.
	fPendingSystemFont = kNotSystem;
	if (family != NULL)
		copy_name(fFamily, family, sizeof(fFamily));
	if (style != NULL) {
		copy_name(fStyle, style, sizeof(fStyle));
		// Underscore and strikeout are no part of a style name, so they survive the change: face
		// 0x22 (bold, underscore) with the style "Italic" becomes 0x03. The other bits are derived
		// anew.
		uint16 decorations = fFace & (B_UNDERSCORE_FACE | B_STRIKEOUT_FACE);
		fFace = face_for_style(fStyle) | decorations;
	}
	return B_OK;
}


void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	_Resolve();
	if (family != NULL)
		memcpy(*family, fFamily, sizeof(fFamily));
	if (style != NULL)
		memcpy(*style, fStyle, sizeof(fStyle));
}


void
BFont::SetSize(float size)
{
	_Resolve();
	fPendingSystemFont = kNotSystem;
	if (size > 0)
		fSize = size;
}


float
BFont::Size() const
{
	_Resolve();
	return fSize;
}


void
BFont::SetFace(uint16 face)
{
	_Resolve();
	fPendingSystemFont = kNotSystem;
	// Regular means none of the others; asking for it with others is asking for those.
	if ((face & ~B_REGULAR_FACE) != 0)
		face &= ~B_REGULAR_FACE;
	if (face == 0)
		face = B_REGULAR_FACE;
	fFace = face;
	// The name is rebuilt from the bold and italic bits alone, so an earlier "Oblique" turns into
	// "Italic".
	copy_name(fStyle, style_for_face(face), sizeof(fStyle));
}


uint16
BFont::Face() const
{
	_Resolve();
	return fFace;
}


float
BFont::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0;
	return StringWidth(string, static_cast<int32>(strlen(string)));
}


float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0 || QGuiApplication::instance() == nullptr)
		return 0;
	// Qt's font metrics need the application object, hence the zero width without one.
	QFontMetricsF metrics(to_qfont(*this));
	return static_cast<float>(metrics.horizontalAdvance(to_qstring(string, length)));
}


void
BFont::GetHeight(font_height* height) const
{
	if (height == NULL)
		return;
	if (QGuiApplication::instance() == nullptr) {
		// Rough proportions of a sans-serif face, enough to lay out with.
		height->ascent = Size() * 0.8f;
		height->descent = Size() * 0.2f;
		height->leading = 0;
		return;
	}
	QFontMetricsF metrics(to_qfont(*this));
	height->ascent = static_cast<float>(metrics.ascent());
	height->descent = static_cast<float>(metrics.descent());
	height->leading = static_cast<float>(metrics.leading());
}


void
BFont::PrintToStream() const
{
	_Resolve();
	printf("BFont(family \"%s\", style \"%s\", size %.1f, face 0x%x)\n", fFamily, fStyle,
		fSize, fFace);
}
