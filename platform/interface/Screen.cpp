/*
 * Picks a display once, at construction, and answers questions about it from Qt's screen object.
 */
#include "Screen.h"

#include <Window.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "RectConversion.h"


BScreen::BScreen(BWindow* window)
	:
	fScreen(NULL)
{
	// Without an application object there is no display to ask, so fScreen stays NULL and Frame()
	// returns an invalid rectangle.
	if (QGuiApplication::instance() == nullptr)
		return;
	if (window != NULL && window->NativeWidget() != NULL)
		fScreen = window->NativeWidget()->screen();
	if (fScreen == NULL)
		fScreen = QGuiApplication::primaryScreen();
}


BScreen::~BScreen()
{
}


BRect
BScreen::Frame() const
{
	if (fScreen == NULL)
		return BRect();
	return to_brect(fScreen->geometry());
}


color_space
BScreen::ColorSpace() const
{
	if (fScreen == NULL)
		return B_NO_COLOR_SPACE;
	switch (fScreen->depth()) {
		case 8:
			return B_CMAP8;
		case 15:
		case 16:
			return B_RGB16;
		case 24:
		case 32:
			return B_RGB32;
		default:
			return B_NO_COLOR_SPACE;
	}
}
