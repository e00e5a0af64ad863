#ifndef _SCREEN_H
#define _SCREEN_H

#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BWindow;
class QScreen;

// A display. Without a window, or for a window not yet on a screen, it is
// the primary display.
class BScreen {
public:
	BScreen(BWindow* window = NULL);
	~BScreen();

	bool IsValid() const { return fScreen != NULL; }
	// In the desktop's coordinates: (0, 0, width - 1, height - 1) for a single display.
	BRect Frame() const;
	color_space ColorSpace() const;

private:
	QScreen* fScreen;
};

#endif
