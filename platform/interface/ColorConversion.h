#ifndef _COLOR_CONVERSION_H
#define _COLOR_CONVERSION_H

// Private to the kits.

#include <GraphicsDefs.h>

#include <QColor>

QColor to_qcolor(const rgb_color& color);
rgb_color to_rgb_color(const QColor& color);

#endif
