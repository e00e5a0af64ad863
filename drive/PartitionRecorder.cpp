#include "PartitionRecorder.h"

#include <Translation.h>

#include "BootSectorReader.h"

#include <MbrLayout.h>
#include <Message.h>
#include <Partition.h>
#include <Path.h>
#include <SettingsMessage.h>
#include <String.h>

#include <algorithm>
#include <new>
#include <utility>

static const off_t kNothingRecorded = INT64_MAX;


PartitionRecorder::PartitionRecorder(BMessage* settings, int8 drive)
	:
	fSettings(settings),
	fDrive(drive),
	fUnnamedCount(0),
	fFirstOffset(kNothingRecorded),
	fBootSectors(NULL),
	fLowestStart(kNothingRecorded),
	fTooMany(false)
{
}


PartitionRecorder::~PartitionRecorder()
{
}


bool
PartitionRecorder::Visit(BDiskDevice*)
{
	return false;
}


bool
PartitionRecorder::Visit(BPartition* partition, int32 level)
{
	// A chain that never ends is a corrupt table: stop walking it.
	if ((int32)fExtents.size() >= kMaxPartitions) {
		fTooMany = true;
		return true;
	}
	_Remember(partition, level);
	return _Record(partition);
}


void
PartitionRecorder::SetBootSectorReader(BootSectorReader* reader)
{
	fBootSectors = reader;
}


bool
PartitionRecorder::HasPartitions() const
{
	return fFirstOffset != kNothingRecorded;
}


off_t
PartitionRecorder::FirstOffset() const
{
	return fFirstOffset;
}


off_t
PartitionRecorder::LowestStart() const
{
	return fLowestStart;
}


status_t
PartitionRecorder::CheckLayout(off_t diskSize) const
{
	if (fTooMany)
		return B_BAD_DATA;

	for (const Extent& extent : fExtents) {
		// A partition of no size, or one that reaches outside the disk,
		// comes from a table that cannot be trusted.
		if (extent.offset < 0 || extent.size <= 0 || extent.offset > diskSize
			|| extent.size > diskSize - extent.offset)
			return B_BAD_DATA;
	}
	if (_Overlap(fExtents))
		return B_BAD_DATA;
	return B_OK;
}


bool
PartitionRecorder::_Record(BPartition* partition)
{
	if (partition->ContainsPartitioningSystem()) {
		SettingsMessage::AddExtendedPartition(fSettings, partition->Index());
		return false;
	}

	PartitionRecord record;
	record.show = true;
	if (partition->ContentName() != NULL)
		record.name = partition->ContentName();
	else {
		fUnnamedCount++;
		// TRANSLATORS: the name a partition without a label gets in the boot
		// menu, %d its number among those; the boot screen shows only the
		// characters of code page 437, so best keep to ASCII.
		record.name.SetToFormat(_("Unnamed %d"), (int)fUnnamedCount);
	}
	record.type = partition->Type() != NULL ? partition->Type() : N_("Unknown");
	BPath path;
	partition->GetPath(&path);
	record.path = path.Path() != NULL ? path.Path() : "";
	record.drive = fDrive;
	record.size = partition->Size();
	record.offset = partition->Offset();
	record.number = partition->Index();
	record.mapType = partition->MapType();
	record.bootable = partition->IsBootable();
	if (fBootSectors != NULL)
		fBootSectors->Describe(partition, &record);
	SettingsMessage::AddPartition(fSettings, record);

	if (partition->Offset() < fFirstOffset)
		fFirstOffset = partition->Offset();
	return false;
}


void
PartitionRecorder::_Remember(BPartition* partition, int32 level)
{
	Extent extent = { partition->Offset(), partition->Size(), level };
	fExtents.push_back(extent);

	// Containers count too: an extended partition keeps its first map
	// sector at its start, which a boot menu must not overwrite either.
	if (extent.offset < fLowestStart)
		fLowestStart = extent.offset;
}


// Partitions at one level are siblings (or lie in distinct containers that
// were checked one level up), so none of them may share a byte.
bool
PartitionRecorder::_Overlap(std::vector<Extent> extents)
{
	std::sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) {
		if (a.level != b.level)
			return a.level < b.level;
		return a.offset < b.offset;
	});
	for (size_t i = 1; i < extents.size(); i++) {
		const Extent& previous = extents[i - 1];
		const Extent& current = extents[i];
		if (previous.level == current.level
			&& current.offset - previous.offset < previous.size)
			return true;
	}
	return false;
}
