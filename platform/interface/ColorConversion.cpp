/*
 * Converts colors between rgb_color and QColor, alpha included; a QColor in another model, such as
 * HSV, becomes RGB first.
 */
#include "ColorConversion.h"


QColor
to_qcolor(const rgb_color& color)
{
	return QColor(color.red, color.green, color.blue, color.alpha);
}


rgb_color
to_rgb_color(const QColor& color)
{
	QColor rgb = color.toRgb();
	return make_color(static_cast<uint8>(rgb.red()), static_cast<uint8>(rgb.green()),
		static_cast<uint8>(rgb.blue()), static_cast<uint8>(rgb.alpha()));
}
