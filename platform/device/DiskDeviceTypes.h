/*
 * Holds the names that stand for partition maps and file systems. Being const at namespace scope,
 * each array is separate in every source file that includes it, so names must be compared by their
 * text and not by address.
 */
#ifndef _DISK_DEVICE_TYPES_H
#define _DISK_DEVICE_TYPES_H

// Partitioning systems, as BPartition::ContentType() names them.
const char kPartitionTypeIntel[] = "Intel Partition Map";
// DiskScanner gives this to the container of logical partitions, whose contents it does not probe.
const char kPartitionTypeIntelExtended[] = "Intel Extended Partition";
const char kPartitionTypeEFI[] = "EFI GUID Partition Map";

// File systems, as ContentType() and Type() name them.
const char kPartitionTypeFAT12[] = "FAT12 File System";
const char kPartitionTypeFAT16[] = "FAT16 File System";
const char kPartitionTypeFAT32[] = "FAT32 File System";
const char kPartitionTypeExFAT[] = "exFAT File System";
const char kPartitionTypeNTFS[] = "NTFS File System";
const char kPartitionTypeEXT2[] = "ext2 File System";
const char kPartitionTypeEXT3[] = "ext3 File System";
const char kPartitionTypeEXT4[] = "ext4 File System";
const char kPartitionTypeBFS[] = "Be File System";
const char kPartitionTypeISO9660[] = "ISO9660 File System";
const char kPartitionTypeUDF[] = "UDF File System";

#endif
