#ifndef BOOT_DISK_H
#define BOOT_DISK_H

#include <SupportDefs.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

typedef std::array<uint8, 512> Sector;

struct MenuEntry {
	std::string	name;
	uint8		drive = 0x80;
	uint64		startSector = 0;
};

struct Menu {
	std::vector<MenuEntry>	entries;
	uint16					defaultEntry = 0;
	uint16					timeout = 0xFFFF;
};

// A sparse disk for the emulated BIOS: sectors that were never put read as
// zeros, sectors at or behind the size or marked unreadable fail.
class BootDisk {
public:
								BootDisk(uint64 sectorCount = uint64(1) << 40);

	// The boot area of a disk carrying the boot menu: the image, the menu
	// data laid out here by hand, zeros to the sector's end.
	static	std::vector<uint8>	BootArea(const Menu& menu);
	// A disk with that boot area from sector 0 and a bootable marker sector
	// (see MarkerSector) at every entry's start sector on this drive.
	static	BootDisk			WithMenu(const Menu& menu, uint8 drive = 0x80);
	// 512 bytes that tell which sector they were made for, ending in 0x55
	// 0xAA.
	static	Sector				MarkerSector(uint64 sector);

			void				Put(uint64 sector, const Sector& data);
			void				PutBytes(uint64 sector,
									const std::vector<uint8>& bytes);
			void				MakeUnreadable(uint64 sector);
			Sector&				At(uint64 sector);

			bool				Read(uint64 sector, Sector& data) const;

private:
			uint64				fSectorCount;
			std::map<uint64, Sector> fSectors;
			std::set<uint64>	fUnreadable;
};

#endif	// BOOT_DISK_H
