/*
 * Answers the kit's named colours from the palette of the running desktop theme. ui_color() looks
 * the name up in a table that pairs it with a palette role, and falls back to fixed_color() when
 * there is no application object or no row for the name.
 */
#include "InterfaceDefs.h"

#include <QApplication>
#include <QPalette>

#include "ColorConversion.h"


namespace {

// One row of the lookup table. Several names may share a role, but a second row for the same name
// would never be reached, since the search stops at the first match.
struct ColorRole {
	color_which which;
	QPalette::ColorRole role;
};

// The desktop's look comes from Qt's palette, so the program takes on the
// colours of the theme it runs under.
const ColorRole kColorRoles[] = {
	{B_PANEL_BACKGROUND_COLOR, QPalette::Window},
	{B_PANEL_TEXT_COLOR, QPalette::WindowText},
	{B_MENU_BACKGROUND_COLOR, QPalette::Window},
	{B_MENU_ITEM_TEXT_COLOR, QPalette::WindowText},
	{B_MENU_SELECTED_BACKGROUND_COLOR, QPalette::Highlight},
	{B_MENU_SELECTED_ITEM_TEXT_COLOR, QPalette::HighlightedText},
	{B_MENU_SELECTED_BORDER_COLOR, QPalette::Highlight},
	{B_DOCUMENT_BACKGROUND_COLOR, QPalette::Base},
	{B_DOCUMENT_TEXT_COLOR, QPalette::Text},
	{B_CONTROL_BACKGROUND_COLOR, QPalette::Base},
	{B_CONTROL_TEXT_COLOR, QPalette::ButtonText},
	{B_CONTROL_BORDER_COLOR, QPalette::Mid},
	{B_CONTROL_HIGHLIGHT_COLOR, QPalette::Highlight},
	{B_KEYBOARD_NAVIGATION_COLOR, QPalette::Highlight},
	{B_NAVIGATION_PULSE_COLOR, QPalette::Highlight},
	{B_WINDOW_TAB_COLOR, QPalette::Highlight},
	{B_WINDOW_TEXT_COLOR, QPalette::HighlightedText},
	{B_WINDOW_INACTIVE_TAB_COLOR, QPalette::Button},
	{B_WINDOW_INACTIVE_TEXT_COLOR, QPalette::ButtonText},
	{B_DESKTOP_COLOR, QPalette::Dark},
	{B_SHINE_COLOR, QPalette::Light},
	{B_SHADOW_COLOR, QPalette::Shadow},
	{B_TOOLTIP_BACKGROUND_COLOR, QPalette::ToolTipBase},
	{B_TOOLTIP_TEXT_COLOR, QPalette::ToolTipText},
};

// Used before the application object exists, and for the colours that no
// palette role stands for.
rgb_color
fixed_color(color_which which)
{
	// Text is black here and document and control backgrounds white, so the two stay readable
	// together before a palette is available.
	switch (which) {
		case B_SUCCESS_COLOR:
			return make_color(0, 150, 0);
		case B_FAILURE_COLOR:
			return make_color(200, 0, 0);
		case B_PANEL_TEXT_COLOR:
		case B_DOCUMENT_TEXT_COLOR:
		case B_CONTROL_TEXT_COLOR:
		case B_MENU_ITEM_TEXT_COLOR:
		case B_TOOLTIP_TEXT_COLOR:
			return make_color(0, 0, 0);
		case B_DOCUMENT_BACKGROUND_COLOR:
		case B_CONTROL_BACKGROUND_COLOR:
		case B_SHINE_COLOR:
			return make_color(255, 255, 255);
		case B_SHADOW_COLOR:
			return make_color(0, 0, 0);
		// Whatever is not listed, such as panel and menu backgrounds, shares one light grey.
		default:
			return make_color(216, 216, 216);
	}
}

}	// namespace


rgb_color
ui_color(color_which which)
{
	if (QApplication::instance() == nullptr)
		return fixed_color(which);
	for (const ColorRole& entry : kColorRoles) {
		if (entry.which == which)
			return to_rgb_color(QApplication::palette().color(QPalette::Active, entry.role));
	}
	// B_SUCCESS_COLOR and B_FAILURE_COLOR have no row and end up here, so they are the same green
	// and red under every theme.
	return fixed_color(which);
}
