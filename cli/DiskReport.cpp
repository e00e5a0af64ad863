/*
 * Copies what the settings message holds about the disk into plain fields, one row for each
 * partition record, for the renderers to read. The constructor does all the reading, and the
 * member Warnings() then works from its rows alone. The static Warnings() reads the records
 * itself, so it needs no report and can leave out partitions that are not shown. Both word their
 * lines through _Warning.
 */
#include "DiskReport.h"

#include <BootMenuLayout.h>
#include <BootSector.h>
#include <CodePage437.h>
#include <Message.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <Translation.h>

#include <utility>


// Inside the initialisers `reason` is the parameter, not the field, so `room` does not depend on
// the order of the fields. An empty reason is what marks a disk with room.
DiskReport::DiskReport(const BMessage& settings, const BString& reason, const char* refusal)
	:
	hasDisk(SettingsMessage::HasDisk(&settings)),
	disk(PageTexts(&settings).ReadDisk()),
	room(reason.Length() == 0),
	reason(reason),
	refusal(refusal != NULL ? refusal : ""),
	installedMenu(SettingsMessage::InstalledMenu(&settings)),
	incompleteMenu(SettingsMessage::IncompleteMenu(&settings)),
	bootAreaContent(SettingsMessage::BootAreaContent(&settings))
{
	PartitionRecord record;
	// The record count is not asked for: the first index that GetPartition does not answer with
	// B_OK ends the list.
	for (int32 i = 0; SettingsMessage::GetPartition(&settings, i, &record) == B_OK; i++) {
		partitions.emplace_back();
		Partition& partition = partitions.back();
		partition.number = record.number;
		// Records count in bytes, the report in 512-byte sectors: an offset of 1048576 becomes
		// sector 2048.
		partition.start = record.offset / (int64)kBlockSize;
		partition.sectors = record.size / (int64)kBlockSize;
		partition.bytes = record.size;
		partition.mapType = record.mapType;
		partition.bootable = record.bootable;
		partition.shownAtBoot = CodePage437::ShownAtBoot(record.name.String());
		// This comparison and the call to Problem below need the record whole, so they must stay
		// ahead of the moves that empty its strings.
		partition.changesAtBoot = partition.shownAtBoot != record.name;
		const char* verdict = BootSector::VerdictName(record.bootSector);
		partition.bootSector = verdict != NULL ? verdict : "";
		partition.problem = BootSector::Problem(record);
		// The next read sets the record anew.
		partition.type = std::move(record.type);
		partition.name = std::move(record.name);
		partition.path = std::move(record.path);
	}
}


std::vector<BString>
DiskReport::Warnings() const
{
	// From the rows already read: the records are not read again.
	std::vector<BString> lines;
	// Partitions that are not shown are warned of too; only the static form can leave them out.
	for (const Partition& partition : partitions) {
		if (partition.problem.Length() > 0)
			lines.push_back(_Warning(partition.number, partition.name, partition.problem));
	}
	return lines;
}


std::vector<BString>
DiskReport::Warnings(const BMessage& settings, bool shownOnly)
{
	std::vector<BString> lines;
	PartitionRecord record;
	for (int32 i = 0; SettingsMessage::GetPartition(&settings, i, &record) == B_OK; i++) {
		BString problem = BootSector::Problem(record);
		// An empty problem means there is nothing to warn of.
		if (problem.Length() > 0 && (record.show || !shownOnly))
			lines.push_back(_Warning(record.number, record.name, problem));
	}
	return lines;
}


BString
DiskReport::_Warning(int32 number, const BString& name, const BString& problem)
{
	// TRANSLATORS: %1$d is the partition's number, %2$s its name, %3$s why
	// the boot menu would not start it.
	return BString().SetToFormat(_("partition %1$d (%2$s): %3$s"), (int)number, name.String(),
		problem.String());
}


const char*
DiskReport::RefusalName(Refusal refusal)
{
	switch (refusal) {
		case kRefusedDiskTooSmall:
			return "disk-too-small";
		case kRefusedSectorSize:
			return "sector-size";
		case kRefusedOtherPartitionMap:
			return "other-partition-map";
		case kRefusedGuidTable:
			return "guid-partition-table";
		case kRefusedNoPartition:
			return "no-partition";
		case kRefusedNoPartitionTable:
			return "no-partition-table";
		case kRefusedPartitionInBootArea:
			return "partition-in-boot-area";
		case kRefusedBootAreaInUse:
			return "boot-area-in-use";
		// A refusal added without a case of its own ends up here, with no error to point it out.
		default:
			return "no-room";
	}
}
