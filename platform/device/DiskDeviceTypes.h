/*
 * Gives partition maps and file systems one fixed English name each. Const arrays at namespace
 * scope have internal linkage, so each source file including them gets its own copies: compare the
 * text, not the addresses.
 */
#ifndef _DISK_DEVICE_TYPES_H
#define _DISK_DEVICE_TYPES_H

#include <Translation.h>

// Partitioning systems, as BPartition::ContentType() names them.
const char kPartitionTypeIntel[] = N_("Intel Partition Map");
// DiskScanner sets this as an extended partition's content type; the logical partitions become its
// children.
const char kPartitionTypeIntelExtended[] = N_("Intel Extended Partition");
const char kPartitionTypeEFI[] = N_("EFI GUID Partition Map");

// File systems, as ContentType() and Type() name them.
const char kPartitionTypeFAT12[] = N_("FAT12 File System");
const char kPartitionTypeFAT16[] = N_("FAT16 File System");
const char kPartitionTypeFAT32[] = N_("FAT32 File System");
const char kPartitionTypeExFAT[] = N_("exFAT File System");
const char kPartitionTypeNTFS[] = N_("NTFS File System");
const char kPartitionTypeEXT2[] = N_("ext2 File System");
const char kPartitionTypeEXT3[] = N_("ext3 File System");
const char kPartitionTypeEXT4[] = N_("ext4 File System");
const char kPartitionTypeBFS[] = N_("Be File System");
const char kPartitionTypeISO9660[] = N_("ISO9660 File System");
const char kPartitionTypeUDF[] = N_("UDF File System");

#endif
