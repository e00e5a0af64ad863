#ifndef BOOT_SCREEN_VIEW_H
#define BOOT_SCREEN_VIEW_H

#include <View.h>

#include "BootScreen.h"

class BMessage;

// The boot screen that the PC will show for the menu in the settings,
// scaled into the view: each cell in its BIOS colours, each byte drawn as
// the PC's font draws it.
class BootScreenView : public BView {
public:
								BootScreenView(BRect frame, const char* name,
									const BMessage* settings);

	virtual	void				Draw(BRect updateRect);

			const BootScreen&	Screen() const { return fScreen; }
	// The height that keeps the screen's shape (80 by 25 cells of 8 by 16
	// pixels) at the given width.
	static	float				HeightForWidth(float width);
	// The width that keeps that shape at the given height.
	static	float				WidthForHeight(float height);

private:
			BRect				_CellFrame(int32 row, int32 column) const;
			void				_SetColor(uint8 nibble);

			BootScreen			fScreen;
};

#endif
