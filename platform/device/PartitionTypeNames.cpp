/*
 * Turns the identifiers that partition maps and content probes report into names for people, by
 * linear search through constant tables. The two functions for map entries answer NULL for an
 * unknown kind and leave the fallback to their caller. The two for probed content return a string
 * and fall back on the probe's own word, so an unlisted type still gets a name. Nothing here is
 * translated or kept between calls.
 */
#include "PartitionTypeNames.h"

#include <string.h>
#include <strings.h>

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

struct GptType {
	const char* guid;
	const char* name;
};

// The kinds of partition a PC's GUID disk holds most often, named as fdisk
// names them.
const GptType kGptTypes[] = {
	{"C12A7328-F81F-11D2-BA4B-00A0C93EC93B", N_("EFI System")},
	{"21686148-6449-6E6F-744E-656564454649", N_("BIOS boot")},
	{"E3C9E316-0B5C-4DB8-817D-F92DF00215AE", N_("Microsoft reserved")},
	{"EBD0A0A2-B9E5-4433-87C0-68B6B72699C7", N_("Microsoft basic data")},
	{"DE94BBA4-06D1-4D40-A16A-BFD50179D6AC", N_("Windows recovery environment")},
	{"0FC63DAF-8483-4772-8E79-3D69D8477DE4", N_("Linux filesystem")},
	{"0657FD6D-A4AB-43C4-84E5-0933C84B4F4F", N_("Linux swap")},
	{"4F68BCE3-E8CD-4DB1-96E7-FBCAF984B709", N_("Linux root (x86-64)")},
	{"933AC7E1-2EB4-4F13-B844-0E14E2AEF915", N_("Linux home")},
	{"BC13C2FF-59E6-4262-A352-B275FD6F7172", N_("Linux extended boot")},
	{"E6D6D379-F507-44C2-A23C-238F2A3DF928", "Linux LVM"},
	{"A19D880F-05FC-4D3B-A006-743F0F84911E", "Linux RAID"},
	{"516E7CB4-6ECF-11D6-8FF8-00022D09712B", N_("FreeBSD data")},
	{"48465300-0000-11AA-AA11-00306543ECAC", "Apple HFS/HFS+"},
	{"7C3457EF-0000-11AA-AA11-00306543ECAC", "Apple APFS"},
	{"42465331-3BA3-10F1-802A-4861696B7521", kPartitionTypeBFS},
};

// Pairs a probe's word with the name shown for it. The word is matched exactly, case included, so
// entries must be spelled as the probe reports them.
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

// Searched by the probe's version, not its type: the three FAT variants share the type "vfat".
const ContentName kFatVersions[] = {
	{"FAT12", kPartitionTypeFAT12},
	{"FAT16", kPartitionTypeFAT16},
	{"FAT32", kPartitionTypeFAT32},
};

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to update. Neither argument of strcmp may be NULL, so callers check before they call.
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
gpt_partition_type_name(const char* type)
{
	if (type == NULL)
		return NULL;
	for (const GptType& entry : kGptTypes) {
		// The table holds upper case GUIDs; ignoring case lets lower case text match too.
		if (strcasecmp(entry.guid, type) == 0)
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
	// An unlisted system keeps its own word: "dos" gives kPartitionTypeIntel, but "sun" stays
	// "sun".
	return name != NULL ? name : type;
}


std::string
content_type_name(const char* type, const char* version, const char* usage)
{
	if (type == NULL || type[0] == '\0')
		return std::string();
	// FAT must be settled before the general table, which has no "vfat" entry. Without this branch
	// it would come out as "vfat File System".
	if (strcmp(type, "vfat") == 0) {
		const char* name = version != NULL ? Lookup(kFatVersions, version)
			: NULL;
		// Reached with NULL for a missing version as well as for an unlisted one.
		return name != NULL ? name : "FAT File System";
	}
	const char* name = Lookup(kFileSystems, type);
	if (name != NULL)
		return name;
	// For example, "xfs" with usage "filesystem" becomes "xfs File System", while "swap" with
	// usage "other" stays "swap".
	if (usage != NULL && strcmp(usage, "filesystem") == 0)
		return std::string(type) + " File System";
	// Swap, RAID members, encrypted volumes: the probe's own name says it.
	return type;
}
