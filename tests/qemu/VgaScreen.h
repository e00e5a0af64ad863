/*
 * A snapshot of the 80 x 25 text screen as it lies in VGA memory at 0xB8000:
 * one character byte and one attribute byte per cell.
 */
#ifndef VGA_SCREEN_H
#define VGA_SCREEN_H

#include <cstdint>
#include <string>


class VgaScreen {
public:
	static const int		kColumns = 80;
	static const int		kRows = 25;
	static const int		kBytes = kColumns * kRows * 2;

							VgaScreen();

			uint8_t*		Data() { return fCells; }

			uint8_t			CharAt(int row, int column) const;
			uint8_t			AttributeAt(int row, int column) const;

			// The whole row, every cell as its character byte.
			std::string		Row(int row) const;
			// The characters from column on, length of them.
			std::string		Text(int row, int column, int length) const;
			// True when every cell of text has the given attribute.
			bool			HasAttribute(int row, int column, int length,
								uint8_t attribute) const;
			bool			Contains(const std::string& text) const;

			// Printable rows with trailing blanks cut, for failure messages.
			std::string		Dump() const;

private:
			uint8_t			fCells[kBytes];
};


#endif	// VGA_SCREEN_H
