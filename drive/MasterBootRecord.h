#ifndef MASTER_BOOT_RECORD_H
#define MASTER_BOOT_RECORD_H

#include <BootMenuLayout.h>
#include <ByteOrder.h>
#include <SupportDefs.h>

#include <stddef.h>

// Every raw transfer to and from the disk moves whole blocks of kBlockSize
// bytes; the boot area is the first kBootAreaSize bytes of the disk, the MBR
// and the three sectors after it, that a boot menu occupies and that a
// backup copies (both in BootMenuLayout.h).

// Offsets inside sector 0.
const uint32 kBootCodeOffset = 0;
const uint32 kBootCodeSize = 440;
const uint32 kDiskSignatureOffset = 440;
const uint32 kPartitionTableOffset = 446;

// Bytes 440 to 509, kKeptRecordOffset and kKeptRecordSize in
// BootMenuLayout.h: the disk signature, the two bytes after it and the four
// partition entries. This system never replaces them on a disk.

// The partition table holds four entries. A GUID table's protective entry
// has this type.
const uint32 kPartitionEntryCount = 4;
const uint8 kGuidProtectiveType = 0xEE;

// A GUID partition table's header starts sector 1 with this signature.
const uint32 kGuidHeaderOffset = kBlockSize;
const char kGuidSignature[] = "EFI PART";
const uint32 kGuidSignatureSize = sizeof(kGuidSignature) - 1;

const uint8 kSignature0 = 0x55;
const uint8 kSignature1 = 0xAA;

// Whether a 512-byte sector ends in 0x55 0xAA, as a BIOS wants of any
// sector it starts: an MBR and a partition's boot sector alike.
inline bool
has_boot_signature(const uint8* sector)
{
	return sector[kBootSignatureOffset] == kSignature0
		&& sector[kBootSignatureOffset + 1] == kSignature1;
}

// One entry of the partition table, laid over its 16 raw bytes. The
// system looks at the type, to tell a GUID table's protective entry, and at
// the start sector and sector count, to see that no partition starts inside
// the boot area and that the menu's entries still start partitions. The
// multi-byte fields are kept as bytes and read little-endian, whatever the
// host's byte order.
struct MbrPartitionEntry {
	uint8 status;
	uint8 firstSectorChs[3];
	uint8 type;
	uint8 lastSectorChs[3];
	uint8 startSector[4];
	uint8 sectorCount[4];

	uint32 StartSector() const { return read_little_endian_uint32(startSector); }
	uint32 SectorCount() const { return read_little_endian_uint32(sectorCount); }
};

static_assert(sizeof(MbrPartitionEntry) == 16, "a partition entry is 16 bytes");
static_assert(offsetof(MbrPartitionEntry, type) == 4, "layout");
static_assert(offsetof(MbrPartitionEntry, startSector) == 8, "layout");
static_assert(offsetof(MbrPartitionEntry, sectorCount) == 12, "layout");

// The 512-byte first sector of a BIOS disk, laid over raw bytes. Beyond the
// signature the system reads only the partition entries; the table itself it
// copies as one block.
struct MasterBootRecord {
	uint8 bootCode[kBootCodeSize];
	uint8 diskSignature[4];
	uint8 reserved[2];
	MbrPartitionEntry partitionTable[kPartitionEntryCount];
	uint8 signature[2];
};

static_assert(sizeof(MasterBootRecord) == kBlockSize, "an MBR is one block");
static_assert(offsetof(MasterBootRecord, diskSignature) == kDiskSignatureOffset, "layout");
static_assert(offsetof(MasterBootRecord, partitionTable) == kPartitionTableOffset, "layout");
static_assert(offsetof(MasterBootRecord, signature) == kBootSignatureOffset, "layout");
static_assert(kDiskSignatureOffset == kKeptRecordOffset, "the kept record starts with the signature");

#endif
