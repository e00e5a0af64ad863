#ifndef MASTER_BOOT_RECORD_H
#define MASTER_BOOT_RECORD_H

#include <SupportDefs.h>

#include <stddef.h>

// Every raw transfer to and from the disk moves whole blocks of this size.
const uint32 kBlockSize = 512;

// The first 2048 bytes of the disk: the MBR and the three sectors after it,
// the area that a boot menu occupies and that a backup copies.
const uint32 kBootAreaSize = 2048;

// Offsets inside sector 0.
const uint32 kBootCodeOffset = 0;
const uint32 kBootCodeSize = 440;
const uint32 kDiskSignatureOffset = 440;
const uint32 kPartitionTableOffset = 446;
const uint32 kSignatureOffset = 510;

// Bytes 440 to 509: disk signature, the two bytes after it and the four
// partition entries. This system never replaces them on a disk.
const uint32 kKeptTableOffset = kDiskSignatureOffset;
const uint32 kKeptTableSize = kSignatureOffset - kDiskSignatureOffset;

// The four partition entries and the fields of theirs that the system looks
// at: their type, to tell a GUID table's protective entry, and their start
// sector and sector count (little-endian), to see that none starts inside
// the boot area and that the menu's entries still start partitions.
const uint32 kPartitionEntryCount = 4;
const uint32 kPartitionEntrySize = 16;
const uint32 kPartitionTypeField = 4;
const uint32 kPartitionStartField = 8;
const uint32 kPartitionSizeField = 12;
const uint8 kGuidProtectiveType = 0xEE;

// A GUID partition table's header starts sector 1 with this signature.
const uint32 kGuidHeaderOffset = kBlockSize;
const char kGuidSignature[] = "EFI PART";
const uint32 kGuidSignatureSize = sizeof(kGuidSignature) - 1;

const uint8 kSignature0 = 0x55;
const uint8 kSignature1 = 0xAA;

// The 512-byte first sector of a BIOS disk, laid over raw bytes. Beyond the
// signature the system reads only the entries' types, to tell a GUID table's
// protective entry; the table itself it copies as one block.
struct MasterBootRecord {
	uint8 bootCode[kBootCodeSize];
	uint8 diskSignature[4];
	uint8 reserved[2];
	uint8 partitionTable[64];
	uint8 signature[2];
};

static_assert(sizeof(MasterBootRecord) == kBlockSize, "an MBR is one block");
static_assert(offsetof(MasterBootRecord, diskSignature) == kDiskSignatureOffset, "layout");
static_assert(offsetof(MasterBootRecord, partitionTable) == kPartitionTableOffset, "layout");
static_assert(offsetof(MasterBootRecord, signature) == kSignatureOffset, "layout");

#endif
