#include "BootAreaCheck.h"

#include "BootDrive.h"
#include "MasterBootRecord.h"

#include <AreaSignature.h>
#include <BootLoader.h>

#include <string.h>
#include <Translation.h>

namespace {

const uint32 kFirstSectorAfterRecord = kBlockSize;

// Signatures that libblkid does not look for where they would lie in
// sectors 1 to 3. `offset` counts from the start of each of those sectors
// when `eachSector` is set, else from the start of the disk.
struct HandSignature {
	uint32 offset;
	const char* bytes;
	uint32 size;
	bool eachSector;
	const char* content;
	bool inUse;
};

const HandSignature kHandSignatures[] = {
	// An md RAID superblock of any version begins with MD_SB_MAGIC
	// (0xa92b4efc, little-endian), Linux include/uapi/linux/raid/md_p.h.
	{0, "\xfc\x4e\x2b\xa9", 4, true, N_("an md RAID superblock"), true},
	// A BSD disklabel: DISKMAGIC (0x82564557, little-endian) at LABELOFFSET
	// 0 of LABELSECTOR 1, FreeBSD sys/sys/disklabel.h (NetBSD and OpenBSD
	// keep it there on PCs too).
	{512, "\x57\x45\x56\x82", 4, false, N_("a BSD disklabel"), true},
	// GRUB 2's core image starts with diskboot.img, whose messages lie at
	// these offsets (grub-core/boot/i386/pc/diskboot.S, notification_string).
	{512 + 283, "loading", 7, false, N_("GRUB's core image"), false},
};

// libblkid's names for what the user should hear of by name.
struct ProbedName {
	const char* type;
	const char* content;
};

const ProbedName kProbedNames[] = {
	{"LVM2_member", N_("an LVM2 physical volume label")},
	{"linux_raid_member", N_("an md RAID superblock")},
	{"bsd", N_("a BSD disklabel")},
};

const char* const kUnknownContent = N_("data of an unknown kind");
const char* const kGuidTableContent = N_("a GUID partition table");


bool
IsZero(const uint8* bytes, uint32 size)
{
	for (uint32 i = 0; i < size; i++) {
		if (bytes[i] != 0)
			return false;
	}
	return true;
}

}	// namespace


BootAreaCheck::BootAreaCheck()
	:
	fGuidTable(false),
	fEarlyPartition(false),
	fInUse(false),
	fOwnStage1(false),
	fOwnStage2(false),
	fEntryCount(0)
{
}


status_t
BootAreaCheck::Inspect(int fd, const uint8* area)
{
	_ReadSectorZero(area);
	return _ReadSectorsOneToThree(fd, area);
}


status_t
BootAreaCheck::Verdict(Refusal* refusal) const
{
	// The GUID table's header and entries, the start of a partition or of
	// an extended partition's chain, or another volume's or map's data:
	// the menu would overwrite each of them.
	Refusal found = fGuidTable ? kRefusedGuidTable
		: fEarlyPartition ? kRefusedPartitionInBootArea
		: fInUse ? kRefusedBootAreaInUse : kNotRefused;
	if (refusal != NULL)
		*refusal = found;
	return found != kNotRefused ? kErrorNoSpaceForMenu : B_OK;
}


const char*
BootAreaCheck::Content() const
{
	return fContent.Length() > 0 ? fContent.String() : NULL;
}


const char*
BootAreaCheck::RefusedContent() const
{
	return fGuidTable ? _(kGuidTableContent) : Content();
}


bool
BootAreaCheck::SectorsOneToThreeEmpty(const uint8* area)
{
	return IsZero(area + kFirstSectorAfterRecord, kBootAreaSize - kFirstSectorAfterRecord);
}


void
BootAreaCheck::_ReadSectorZero(const uint8* area)
{
	fGuidTable = memcmp(area + kGuidHeaderOffset, kGuidSignature, kGuidSignatureSize) == 0;
	if (!has_boot_signature(area))
		return;

	const MasterBootRecord* record = reinterpret_cast<const MasterBootRecord*>(area);
	for (const MbrPartitionEntry& entry : record->partitionTable) {
		uint8 type = entry.type;
		// An entry of type 0 is unused, whatever else it holds.
		if (type == 0)
			continue;
		// A protective or hybrid MBR marks a GUID table, which stays
		// when its header is damaged.
		if (type == kGuidProtectiveType)
			fGuidTable = true;
		// Logical partitions lie inside their container, so the
		// container's start is the lowest of them all.
		uint32 start = entry.StartSector();
		if ((uint64)start * kBlockSize < kBootAreaSize)
			fEarlyPartition = true;

		Extent& extent = fEntries[fEntryCount++];
		extent.start = (uint64)start * kBlockSize;
		extent.size = (uint64)entry.SectorCount() * kBlockSize;
		extent.extended = is_extended_partition_type(type);
	}
}


bool
BootAreaCheck::MayStartPartition(off_t offset) const
{
	if (offset < 0)
		return false;
	for (int32 i = 0; i < fEntryCount; i++) {
		const Extent& extent = fEntries[i];
		if (extent.extended
			? (uint64)offset > extent.start && (uint64)offset - extent.start < extent.size
			: (uint64)offset == extent.start)
			return true;
	}
	return false;
}


status_t
BootAreaCheck::_ReadSectorsOneToThree(int fd, const uint8* area)
{
	fOwnStage2 = _HoldsOwnProgram(area, kFirstSectorAfterRecord, (uint32)kBootLoaderSize);
	fOwnStage1 = _HoldsOwnProgram(area, 0, kBootCodeSize);
	if (SectorsOneToThreeEmpty(area) || fOwnStage2)
		return B_OK;

	if (_MatchHandChecked(area))
		return B_OK;

	// A probe of these sectors alone does not know a GUID table; the
	// signature of its header in sector 1 names it.
	if (memcmp(area + kGuidHeaderOffset, kGuidSignature, kGuidSignatureSize) == 0) {
		fContent = _(kGuidTableContent);
		return B_OK;
	}

	BString type;
	bool found = false;
	status_t status = find_area_signature(fd, area, kBootAreaSize, kFirstSectorAfterRecord,
		kBootAreaSize, &type, &found);
	if (status != B_OK)
		return status;
	if (!found) {
		fContent = _(kUnknownContent);
		return B_OK;
	}

	// Whatever libblkid recognises there belongs to a volume or a map.
	fInUse = true;
	for (const ProbedName& name : kProbedNames) {
		if (type == name.type) {
			fContent = _(name.content);
			return B_OK;
		}
	}
	// TRANSLATORS: %s is a kind of volume as libblkid names it, such as "xfs".
	fContent.SetToFormat(_("%s data"), type.String());
	return B_OK;
}


bool
BootAreaCheck::_MatchHandChecked(const uint8* area)
{
	for (const HandSignature& signature : kHandSignatures) {
		for (uint32 sector = 1; sector < kBootAreaSize / kBlockSize; sector++) {
			uint32 offset = signature.offset
				+ (signature.eachSector ? sector * kBlockSize : 0);
			if (offset + signature.size <= kBootAreaSize
				&& memcmp(area + offset, signature.bytes, signature.size) == 0) {
				fContent = _(signature.content);
				fInUse = signature.inUse;
				return true;
			}
			if (!signature.eachSector)
				break;
		}
	}
	return false;
}


// Whether bytes [from, to) of the area are those of the boot menu program.
bool
BootAreaCheck::_HoldsOwnProgram(const uint8* area, uint32 from, uint32 to)
{
	return memcmp(area + from, kBootLoader + from, to - from) == 0;
}
