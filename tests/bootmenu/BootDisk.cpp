/*
 * Builds sparse in-memory disk images: a boot area made of the loader image plus serialized menu
 * data, and marker sectors for its entries. Sectors live in a map keyed by number, which writes
 * fill and reads consult without adding to it.
 */
#include "BootDisk.h"

#include <BootLoader.h>
#include <BootMenuLayout.h>

#include <cstring>


static void
AppendLittleEndian(std::vector<uint8>& bytes, uint64 value, int size)
{
	// Lowest byte first: 0x1234 in two bytes gives 0x34, 0x12; bits beyond the size are dropped.
	for (int i = 0; i < size; i++)
		bytes.push_back(uint8(value >> (8 * i)));
}


BootDisk::BootDisk(uint64 sectorCount)
	:
	fSectorCount(sectorCount)
{
}


std::vector<uint8>
BootDisk::BootArea(const Menu& menu)
{
	std::vector<uint8> area(kBootLoader, kBootLoader + kBootLoaderSize);
	AppendLittleEndian(area, menu.entries.size(), 2);
	AppendLittleEndian(area, menu.defaultEntry, 2);
	AppendLittleEndian(area, menu.timeout, 2);
	for (const MenuEntry& entry : menu.entries) {
		// The length counts the closing NUL, so "abc" is stored as 4.
		area.push_back(uint8(entry.name.size() + 1));
		area.insert(area.end(), entry.name.begin(), entry.name.end());
		area.push_back(0);
		area.push_back(entry.drive);
		AppendLittleEndian(area, entry.startSector, 8);
	}
	// Rounds up to whole blocks; an exact multiple gains nothing.
	area.resize((area.size() + kBlockSize - 1) / kBlockSize
		* kBlockSize, 0);
	return area;
}


BootDisk
BootDisk::WithMenu(const Menu& menu, uint8 drive)
{
	BootDisk disk;
	disk.PutBytes(0, BootArea(menu));
	for (const MenuEntry& entry : menu.entries) {
		// Markers go in after the boot area, so a start sector inside it would overwrite it.
		if (entry.drive == drive)
			disk.Put(entry.startSector, MarkerSector(entry.startSector));
	}
	return disk;
}


Sector
BootDisk::MarkerSector(uint64 sector)
{
	Sector data;
	// For sector 0x0102, byte 8 is 0x02 ^ 0x08 = 0x0A.
	for (size_t i = 0; i < data.size(); i++)
		data[i] = uint8(sector >> (8 * (i % 8))) ^ uint8(i);
	// jmp $: a hand-off that runs on past the hook spins harmlessly.
	data[0] = 0xEB;
	data[1] = 0xFE;
	data[510] = 0x55;
	data[511] = 0xAA;
	return data;
}


void
BootDisk::Put(uint64 sector, const Sector& data)
{
	fSectors[sector] = data;
}


void
BootDisk::PutBytes(uint64 sector, const std::vector<uint8>& bytes)
{
	for (size_t done = 0; done < bytes.size(); done += 512, sector++) {
		// A short last piece leaves the rest of its sector as it was.
		Sector& data = At(sector);
		size_t size = std::min<size_t>(512, bytes.size() - done);
		memcpy(data.data(), bytes.data() + done, size);
	}
}


void
BootDisk::MakeUnreadable(uint64 sector)
{
	fUnreadable.insert(sector);
}


Sector&
BootDisk::At(uint64 sector)
{
	auto found = fSectors.find(sector);
	if (found == fSectors.end())
		found = fSectors.emplace(sector, Sector{}).first;
	return found->second;
}


bool
BootDisk::Read(uint64 sector, Sector& data) const
{
	// Checked before the lookup, so stored data does not make such a sector readable; the caller's
	// buffer stays untouched.
	if (sector >= fSectorCount || fUnreadable.count(sector) != 0)
		return false;
	auto found = fSectors.find(sector);
	if (found == fSectors.end())
		data.fill(0);
	else
		data = found->second;
	return true;
}
