#ifndef BOOT_SCREEN_H
#define BOOT_SCREEN_H

#include <BootMenuLayout.h>
#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BMessage;

// The text screen that the boot menu draws for a menu when it starts, cell by
// cell: character byte and BIOS attribute, as the program computes them,
// 8-bit sums and all. The title, the prompt and the entry colours come from
// the image itself. Nothing on that screen shows the countdown, so its first
// state is the same for every timeout.
class BootScreen {
public:
	struct Cell {
		uint8					character;
		uint8					attribute;
	};

	static const int32			kRows = kBootScreenRows;
	static const int32			kColumns = kBootScreenColumns;

								BootScreen();

	// The menu the writer would put on the disk for these settings: the shown
	// partitions in list order, the default as a position among them.
			void				SetMenu(const BMessage* settings);
			void				SetMenu(const std::vector<BString>& names,
									int32 defaultEntry);

			const Cell&			At(int32 row, int32 column) const;
	// The row's characters as bytes, for a plain-text rendering.
			BString				RowText(int32 row) const;
	// Cells that the program would write beyond the screen's edges; none for
	// a menu within the limits.
			int32				CellsOffScreen() const { return fCellsOffScreen; }

	// The colour of a BIOS attribute nibble in the standard text palette.
	static	void				PaletteColor(uint8 nibble, uint8* red, uint8* green,
									uint8* blue);

private:
			void				_Draw();
			void				_DrawEntry(int32 row, int32 position,
									const BString& name);
			void				_PutText(int32 row, uint8* column, const char* text,
									uint8 attribute);
			void				_Put(int32 row, int32 column, uint8 character,
									uint8 attribute);

			std::vector<BString> fNames;
			int32				fDefaultEntry;
			Cell				fCells[kRows][kColumns];
			int32				fCellsOffScreen;
};

#endif
