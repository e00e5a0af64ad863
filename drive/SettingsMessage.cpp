#include "SettingsMessage.h"

#include <Message.h>

#include <utility>


static BString
StringOf(const BMessage& message, const char* key)
{
	const char* value;
	return message.FindString(key, &value) == B_OK ? BString(value) : BString();
}


// A record is changed on a copy that then takes its place in the list.
template<typename Change>
static status_t
ChangeRecord(BMessage* settings, int32 index, Change change)
{
	BMessage partition;
	status_t status = settings->FindMessage(kPartitionKey, index, &partition);
	if (status == B_OK)
		status = change(partition);
	if (status == B_OK)
		status = settings->ReplaceMessage(kPartitionKey, index, &partition);
	return status;
}


status_t
SettingsMessage::GetPartition(const BMessage* settings, int32 index, PartitionRecord* record)
{
	// B_BAD_INDEX past the end, B_NAME_NOT_FOUND for a list never added.
	const BMessage* found = settings->MessageAt(kPartitionKey, index);
	if (found == NULL) {
		BMessage unused;
		return settings->FindMessage(kPartitionKey, index, &unused);
	}
	const BMessage& partition = *found;

	*record = PartitionRecord();
	partition.FindBool(kShowKey, &record->show);
	record->name = StringOf(partition, kNameKey);
	record->type = StringOf(partition, kTypeKey);
	record->path = StringOf(partition, kPathKey);
	partition.FindInt8(kDriveKey, &record->drive);
	partition.FindInt64(kSizeKey, &record->size);
	partition.FindInt64(kOffsetKey, &record->offset);
	partition.FindInt32(kBootSectorKey, &record->bootSector);
	partition.FindInt64(kBootSectorHiddenKey, &record->bootSectorHidden);
	partition.FindInt32(kNumberKey, &record->number);
	int8 mapType = 0;
	partition.FindInt8(kMapTypeKey, &mapType);
	record->mapType = (uint8)mapType;
	partition.FindBool(kBootableKey, &record->bootable);
	return B_OK;
}


status_t
SettingsMessage::AddPartition(BMessage* settings, const PartitionRecord& record)
{
	// Room for every field at once: growing the list moves all of them.
	const int32 kPartitionFields = 12;
	BMessage partition;
	partition.ReserveFields(kPartitionFields);
	partition.AddBool(kShowKey, record.show);
	partition.AddString(kNameKey, record.name);
	partition.AddString(kTypeKey, record.type);
	partition.AddString(kPathKey, record.path);
	partition.AddInt8(kDriveKey, record.drive);
	partition.AddInt64(kSizeKey, record.size);
	partition.AddInt64(kOffsetKey, record.offset);
	if (record.bootSector != 0)
		partition.AddInt32(kBootSectorKey, record.bootSector);
	if (record.bootSectorHidden >= 0)
		partition.AddInt64(kBootSectorHiddenKey, record.bootSectorHidden);
	partition.AddInt32(kNumberKey, record.number);
	partition.AddInt8(kMapTypeKey, (int8)record.mapType);
	partition.AddBool(kBootableKey, record.bootable);
	return settings->AddMessage(kPartitionKey, std::move(partition));
}


status_t
SettingsMessage::SetShown(BMessage* settings, int32 index, bool show)
{
	return ChangeRecord(settings, index,
		[show](BMessage& partition) { return partition.ReplaceBool(kShowKey, show); });
}


status_t
SettingsMessage::SetName(BMessage* settings, int32 index, const char* name)
{
	return ChangeRecord(settings, index,
		[name](BMessage& partition) { return partition.ReplaceString(kNameKey, name); });
}
