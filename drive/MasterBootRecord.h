#ifndef MASTER_BOOT_RECORD_H
#define MASTER_BOOT_RECORD_H

#include <BootMenuLayout.h>
#include <ByteOrder.h>
#include <MbrLayout.h>
#include <SupportDefs.h>

#include <stddef.h>

// Every raw transfer to and from the disk moves whole blocks of kBlockSize
// bytes; the boot area is the first kBootAreaSize bytes of the disk, the MBR
// and the three sectors after it, that a boot menu occupies and that a
// backup copies (both in BootMenuLayout.h).

// Offsets inside sector 0; the partition table's place, its entries and the
// signature are the disk device kit's (MbrLayout.h).
const uint32 kBootCodeOffset = 0;
const uint32 kBootCodeSize = 440;
const uint32 kDiskSignatureOffset = 440;

// Bytes 440 to 509, kKeptRecordOffset and kKeptRecordSize in
// BootMenuLayout.h: the disk signature, the two bytes after it and the four
// partition entries. This system never replaces them on a disk.

// A GUID table's protective entry has this type.
const uint8 kGuidProtectiveType = 0xEE;

// A GUID partition table's header starts sector 1 with this signature.
const uint32 kGuidHeaderOffset = kBlockSize;
const char kGuidSignature[] = "EFI PART";
const uint32 kGuidSignatureSize = sizeof(kGuidSignature) - 1;

// Whether a 512-byte sector ends in 0x55 0xAA, as a BIOS wants of any
// sector it starts: an MBR and a partition's boot sector alike.
inline bool
has_boot_signature(const uint8* sector)
{
	return mbr_has_signature(sector);
}

// The 512-byte first sector of a BIOS disk, laid over raw bytes. Beyond the
// signature the system reads only the partition entries; the table itself it
// copies as one block.
struct MasterBootRecord {
	uint8 bootCode[kBootCodeSize];
	uint8 diskSignature[4];
	uint8 reserved[2];
	MbrPartitionEntry partitionTable[kMbrPartitionEntryCount];
	uint8 signature[2];
};

static_assert(sizeof(MasterBootRecord) == kBlockSize, "an MBR is one block");
static_assert(offsetof(MasterBootRecord, diskSignature) == kDiskSignatureOffset, "layout");
static_assert(offsetof(MasterBootRecord, partitionTable) == kMbrPartitionTableOffset, "layout");
static_assert(offsetof(MasterBootRecord, signature) == kBootSignatureOffset, "layout");
static_assert(kDiskSignatureOffset == kKeptRecordOffset, "the kept record starts with the signature");
static_assert(kBootSignatureOffset == kMbrSignatureOffset, "the image ends its sector 0 as a map does");
static_assert(kBlockSize == kMbrSectorSize, "the menu counts in the map's sectors");

#endif
