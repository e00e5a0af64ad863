#include "PartitionTypeNames.h"

#include <string.h>
#include <strings.h>

#include <DiskDeviceTypes.h>

namespace {

struct MbrType {
	int type;
	const char* name;
};

const MbrType kMbrTypes[] = {
	{0x01, "FAT12"},
	{0x04, "FAT16 <32M"},
	{0x05, "Extended"},
	{0x06, "FAT16"},
	{0x07, "HPFS/NTFS/exFAT"},
	{0x0b, "W95 FAT32"},
	{0x0c, "W95 FAT32 (LBA)"},
	{0x0e, "W95 FAT16 (LBA)"},
	{0x0f, "W95 Extended (LBA)"},
	{0x11, "Hidden FAT12"},
	{0x14, "Hidden FAT16 <32M"},
	{0x16, "Hidden FAT16"},
	{0x17, "Hidden HPFS/NTFS"},
	{0x1b, "Hidden W95 FAT32"},
	{0x1c, "Hidden W95 FAT32 (LBA)"},
	{0x1e, "Hidden W95 FAT16 (LBA)"},
	{0x27, "Hidden NTFS WinRE"},
	{0x82, "Linux swap"},
	{0x83, "Linux"},
	{0x85, "Linux extended"},
	{0x8e, "Linux LVM"},
	{0xa5, "FreeBSD"},
	{0xa6, "OpenBSD"},
	{0xa8, "Darwin UFS"},
	{0xa9, "NetBSD"},
	{0xaf, "HFS / HFS+"},
	{0xeb, "BeOS BFS"},
	{0xee, "GPT"},
	{0xef, "EFI (FAT-12/16/32)"},
	{0xfd, "Linux raid autodetect"},
};

struct GptType {
	const char* guid;
	const char* name;
};

const GptType kGptTypes[] = {
	{"c12a7328-f81f-11d2-ba4b-00a0c93ec93b", "EFI System"},
	{"21686148-6449-6e6f-744e-656564454649", "BIOS boot"},
	{"e3c9e316-0b5c-4db8-817d-f92df00215ae", "Microsoft reserved"},
	{"ebd0a0a2-b9e5-4433-87c0-68b6b72699c7", "Microsoft basic data"},
	{"de94bba4-06d1-4d40-a16a-bfd50179d6ac", "Windows recovery environment"},
	{"0fc63daf-8483-4772-8e79-3d69d8477de4", "Linux filesystem"},
	{"0657fd6d-a4ab-43c4-84e5-0933c84b4f4f", "Linux swap"},
	{"e6d6d379-f507-44c2-a23c-238f2a3df928", "Linux LVM"},
	{"a19d880f-05fc-4d3b-a006-743f0f84911e", "Linux RAID"},
	{"933ac7e1-2eb4-4f13-b844-0e14e2aef915", "Linux home"},
	{"42465331-3ba3-10f1-802a-4861696b7521", "Haiku BFS"},
	{"48465300-0000-11aa-aa11-00306543ecac", "Apple HFS/HFS+"},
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


const char*
gpt_partition_type_name(const char* guid)
{
	if (guid == NULL)
		return NULL;
	for (const GptType& entry : kGptTypes) {
		if (strcasecmp(entry.guid, guid) == 0)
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
