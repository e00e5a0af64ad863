#ifndef _CONTROL_FONTS_H
#define _CONTROL_FONTS_H

// Private to the interface kit: how a BFont looks to the desktop's widgets.

#include <Font.h>

#include <QFont>

// The desktop font that shows `font`: family, pixel size and face.
QFont qt_font_from(const BFont& font);

#endif
