#include "PartitionTypeNames.h"

#include <string.h>

#include <DiskDeviceTypes.h>
#include <Translation.h>

namespace {

struct MbrType {
	int type;
	const char* name;
};

// Names in English, marked for the catalogue: who shows one translates it.
const MbrType kMbrTypes[] = {
	{0x01, "FAT12"},
	{0x04, "FAT16 <32M"},
	{0x05, N_("Extended")},
	{0x06, "FAT16"},
	{0x07, "HPFS/NTFS/exFAT"},
	{0x0b, "W95 FAT32"},
	{0x0c, "W95 FAT32 (LBA)"},
	{0x0e, "W95 FAT16 (LBA)"},
	{0x0f, N_("W95 Extended (LBA)")},
	{0x11, N_("Hidden FAT12")},
	{0x14, N_("Hidden FAT16 <32M")},
	{0x16, N_("Hidden FAT16")},
	{0x17, N_("Hidden HPFS/NTFS")},
	{0x1b, N_("Hidden W95 FAT32")},
	{0x1c, N_("Hidden W95 FAT32 (LBA)")},
	{0x1e, N_("Hidden W95 FAT16 (LBA)")},
	{0x27, N_("Hidden NTFS WinRE")},
	{0x82, N_("Linux swap")},
	{0x83, "Linux"},
	{0x85, N_("Linux extended")},
	{0x8e, "Linux LVM"},
	{0xa5, "FreeBSD"},
	{0xa6, "OpenBSD"},
	{0xa8, "Darwin UFS"},
	{0xa9, "NetBSD"},
	{0xaf, "HFS / HFS+"},
	{0xeb, "BeOS BFS"},
	{0xee, "GPT"},
	{0xef, "EFI (FAT-12/16/32)"},
	{0xfd, N_("Linux raid autodetect")},
};

struct ContentName {
	const char* type;
	const char* name;
};

const ContentName kPartitioningSystems[] = {
	{"dos", kPartitionTypeIntel},
	{"gpt", kPartitionTypeEFI},
};

const ContentName kFileSystems[] = {
	{"ntfs", kPartitionTypeNTFS},
	{"exfat", kPartitionTypeExFAT},
	{"ext2", kPartitionTypeEXT2},
	{"ext3", kPartitionTypeEXT3},
	{"ext4", kPartitionTypeEXT4},
	{"befs", kPartitionTypeBFS},
	{"iso9660", kPartitionTypeISO9660},
	{"udf", kPartitionTypeUDF},
};

const ContentName kFatVersions[] = {
	{"FAT12", kPartitionTypeFAT12},
	{"FAT16", kPartitionTypeFAT16},
	{"FAT32", kPartitionTypeFAT32},
};

template<size_t count>
const char*
Lookup(const ContentName (&table)[count], const char* type)
{
	for (const ContentName& entry : table) {
		if (strcmp(entry.type, type) == 0)
			return entry.name;
	}
	return NULL;
}

}	// namespace


const char*
mbr_partition_type_name(int type)
{
	for (const MbrType& entry : kMbrTypes) {
		if (entry.type == type)
			return entry.name;
	}
	return NULL;
}


std::string
partitioning_system_name(const char* type)
{
	if (type == NULL)
		return std::string();
	const char* name = Lookup(kPartitioningSystems, type);
	return name != NULL ? name : type;
}


std::string
content_type_name(const char* type, const char* version, const char* usage)
{
	if (type == NULL || type[0] == '\0')
		return std::string();
	if (strcmp(type, "vfat") == 0) {
		const char* name = version != NULL ? Lookup(kFatVersions, version)
			: NULL;
		return name != NULL ? name : "FAT File System";
	}
	const char* name = Lookup(kFileSystems, type);
	if (name != NULL)
		return name;
	if (usage != NULL && strcmp(usage, "filesystem") == 0)
		return std::string(type) + " File System";
	// Swap, RAID members, encrypted volumes: the probe's own name says it.
	return type;
}
