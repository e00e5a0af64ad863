#ifndef _MBR_LAYOUT_H
#define _MBR_LAYOUT_H

// The on-disk layout of a DOS partition map: the sector that holds a table
// of four entries (the MBR, and every extended boot record of a chain), its
// entries and its signature. Every reader of such a sector, in this kit and
// above it, takes the layout from here.

#include <ByteOrder.h>
#include <SupportDefs.h>

#include <stddef.h>

// A map sector is 512 bytes whatever the device's sector size; the table
// lies at the same place in every one of them.
const uint32 kMbrSectorSize = 512;
const uint32 kMbrPartitionTableOffset = 446;
const uint32 kMbrPartitionEntryCount = 4;
const uint32 kMbrSignatureOffset = 510;
const uint8 kMbrSignature0 = 0x55;
const uint8 kMbrSignature1 = 0xAA;

// More than any real partition map holds: a chain that long is corrupt, and
// walking or probing every entry of it would only take time.
const int32 kMaxPartitions = 1024;

// The first number that Linux gives a logical partition; the primary ones
// are 1 to 4, by their slot in the MBR.
const int32 kFirstLogicalPartitionNumber = 5;

// The boot flag of an entry that the BIOS-era loaders start.
const uint8 kMbrActiveFlag = 0x80;

// One entry of a table, laid over its 16 raw bytes. The multi-byte fields
// are kept as bytes and read little-endian, whatever the host's byte order.
struct MbrPartitionEntry {
	uint8 status;
	uint8 firstSectorChs[3];
	uint8 type;
	uint8 lastSectorChs[3];
	uint8 startSector[4];
	uint8 sectorCount[4];

	uint32 StartSector() const { return read_little_endian_uint32(startSector); }
	uint32 SectorCount() const { return read_little_endian_uint32(sectorCount); }
	bool IsActive() const { return (status & kMbrActiveFlag) != 0; }
};

static_assert(sizeof(MbrPartitionEntry) == 16, "a partition entry is 16 bytes");
static_assert(offsetof(MbrPartitionEntry, type) == 4, "layout");
static_assert(offsetof(MbrPartitionEntry, startSector) == 8, "layout");
static_assert(offsetof(MbrPartitionEntry, sectorCount) == 12, "layout");
static_assert(kMbrPartitionTableOffset + kMbrPartitionEntryCount * sizeof(MbrPartitionEntry)
	== kMbrSignatureOffset, "the table ends where the signature starts");

// Entry `index` (0 to 3) of the table in a map sector.
inline const MbrPartitionEntry*
mbr_partition_entry(const uint8* sector, uint32 index)
{
	return reinterpret_cast<const MbrPartitionEntry*>(sector + kMbrPartitionTableOffset)
		+ index;
}

// Whether a 512-byte sector ends in 0x55 0xAA, as a BIOS wants of any
// sector it starts and as every map sector carries.
inline bool
mbr_has_signature(const uint8* sector)
{
	return sector[kMbrSignatureOffset] == kMbrSignature0
		&& sector[kMbrSignatureOffset + 1] == kMbrSignature1;
}

// The types of an extended partition, whose content is a chain of logical
// ones: CHS, LBA and Linux's own.
inline bool
is_extended_partition_type(uint8 type)
{
	return type == 0x05 || type == 0x0f || type == 0x85;
}

#endif
