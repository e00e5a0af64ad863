#ifndef _FONT_CONVERSION_H
#define _FONT_CONVERSION_H

// Private to the kits. A BFont's size is the Qt font's point size; faces
// map onto Qt's bold, italic, underline and strike-out.

#include <Font.h>

#include <QFont>

QFont to_qfont(const BFont& font);
BFont to_bfont(const QFont& font);

#endif
