/*
 * Keeps the state of a boot menu setup in one BMessage and turns its keys into typed values and
 * records. Some keys hold a single value, written through small replace-or-add helpers; others are
 * lists that grow with repeated adds, and partitions and disk candidates are nested messages in
 * such lists. AddDefaults fills a new message, discovery adds what it found on the disk, and
 * StartOver carries a few choices into another message. The functions share no state but the
 * message passed in, and an absent key often has a meaning of its own, such as false or an empty
 * string.
 */
#include "SettingsMessage.h"

#include <BootMenuLayout.h>
#include <Message.h>

#include <utility>


// A missing key and a stored empty string give the same result, so a caller that must tell them
// apart needs a lookup that returns a status. The text is copied into the BString and no longer
// depends on the message.
static BString
StringOf(const BMessage& message, const char* key)
{
	const char* value;
	return message.FindString(key, &value) == B_OK ? BString(value) : BString();
}


// A top-level key holds one value: added once, replaced from then on.
static void
SetBool(BMessage* settings, const char* key, bool value)
{
	// Replacing fails while the key is absent, and only then is it added. Adding alone would
	// append a second value, and a plain lookup would go on finding the first.
	if (settings->ReplaceBool(key, value) != B_OK)
		settings->AddBool(key, value);
}


static void
SetInt32(BMessage* settings, const char* key, int32 value)
{
	if (settings->ReplaceInt32(key, value) != B_OK)
		settings->AddInt32(key, value);
}


static void
SetString(BMessage* settings, const char* key, const char* value)
{
	if (settings->ReplaceString(key, value) != B_OK)
		settings->AddString(key, value);
}


static int32
CountOf(const BMessage* settings, const char* key)
{
	// Stays 0 for a list that was never added, as the status of GetInfo is not looked at.
	int32 count = 0;
	settings->GetInfo(key, NULL, &count);
	return count;
}


// A record is changed on a copy that then takes its place in the list.
template<typename Change>
static status_t
ChangeRecord(BMessage* settings, int32 index, Change change)
{
	// FindMessage fills a separate copy, so a change reaches the settings only through
	// ReplaceMessage. If the lookup or the change fails, the stored record stays as it was and the
	// caller gets that status.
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
		// MessageAt tells only that there is no such record; this second lookup is made for its
		// status, and its message is thrown away.
		BMessage unused;
		return settings->FindMessage(kPartitionKey, index, &unused);
	}
	const BMessage& partition = *found;

	*record = PartitionRecord();
	// The results of these lookups are not checked: a record that lacks a field, as AddPartition
	// may write it, is still read with B_OK.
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
	// The message holds the type as a signed byte, and the cast gets the unsigned value back: 200
	// is stored as -56 and read as 200 again.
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
	// Ten fields are always added and two only on a condition, which makes the twelve reserved. A
	// new field calls for a higher number.
	BMessage partition;
	partition.ReserveFields(kPartitionFields);
	partition.AddBool(kShowKey, record.show);
	partition.AddString(kNameKey, record.name);
	partition.AddString(kTypeKey, record.type);
	partition.AddString(kPathKey, record.path);
	partition.AddInt8(kDriveKey, record.drive);
	partition.AddInt64(kSizeKey, record.size);
	partition.AddInt64(kOffsetKey, record.offset);
	// 0 is not stored, so the key is present only when there is something to tell about the boot
	// sector.
	if (record.bootSector != 0)
		partition.AddInt32(kBootSectorKey, record.bootSector);
	// Here 0 is a real value and is stored; only a negative number leaves the key out.
	if (record.bootSectorHidden >= 0)
		partition.AddInt64(kBootSectorHiddenKey, record.bootSectorHidden);
	partition.AddInt32(kNumberKey, record.number);
	partition.AddInt8(kMapTypeKey, (int8)record.mapType);
	partition.AddBool(kBootableKey, record.bootable);
	// Moving hands the finished record over instead of copying it. Records keep the order of these
	// calls, and that position is the index GetPartition, SetShown and SetName take.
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


void
SettingsMessage::AddExtendedPartition(BMessage* settings, int32 number)
{
	// Numbers collect as a list under one key, apart from the partition records, so a container
	// never becomes a menu entry.
	settings->AddInt32(kExtendedPartitionKey, number);
}


bool
SettingsMessage::IsExtendedPartition(const BMessage* settings, int32 number)
{
	int32 found;
	// The lookup fails past the last number, or at once when none was added, and that ends the
	// loop.
	for (int32 i = 0; settings->FindInt32(kExtendedPartitionKey, i, &found) == B_OK; i++) {
		if (found == number)
			return true;
	}
	return false;
}


void
SettingsMessage::AddDefaults(BMessage* settings, bool install, int32 timeout, const char* file)
{
	// These are plain adds, so the message must not hold the keys yet; a second call would append
	// values that ordinary lookups don't see.
	settings->AddBool(kInstallKey, install);
	settings->AddInt32(kDefaultPartitionKey, 0);
	settings->AddInt32(kTimeoutKey, timeout);
	settings->AddString(kFileKey, file);
}


void
SettingsMessage::StartOver(const BMessage* settings, const char* disk, BMessage* fresh)
{
	// What is not copied here is dropped on purpose of a fresh start: partition records, the facts
	// about the disk, the saved boot area and the confirmation to replace the file. The default
	// partition goes back to 0. `fresh` must be another message than `settings`, or the candidate
	// loop would keep finding the candidates it has just added.
	int32 timeout = -1;
	GetTimeout(settings, &timeout);
	AddDefaults(fresh, Install(settings), timeout, File(settings).String());
	SetChosenDisk(fresh, disk);
	DiskCandidate candidate;
	for (int32 i = 0; GetDiskCandidate(settings, i, &candidate) == B_OK; i++)
		AddDiskCandidate(fresh, candidate);
	if (StartedThroughUEFI(settings))
		SetStartedThroughUEFI(fresh);
}


bool
SettingsMessage::Install(const BMessage* settings)
{
	// Without the key the answer is to install, unlike the other flags here, which read as false.
	return settings->GetBool(kInstallKey, true);
}


void
SettingsMessage::SetInstall(BMessage* settings, bool install)
{
	SetBool(settings, kInstallKey, install);
}


status_t
SettingsMessage::GetDefaultPartition(const BMessage* settings, int32* index)
{
	return settings->FindInt32(kDefaultPartitionKey, index);
}


void
SettingsMessage::SetDefaultPartition(BMessage* settings, int32 index)
{
	SetInt32(settings, kDefaultPartitionKey, index);
}


status_t
SettingsMessage::GetTimeout(const BMessage* settings, int32* seconds)
{
	return settings->FindInt32(kTimeoutKey, seconds);
}


void
SettingsMessage::SetTimeout(BMessage* settings, int32 seconds)
{
	SetInt32(settings, kTimeoutKey, seconds);
}


BString
SettingsMessage::File(const BMessage* settings)
{
	return StringOf(*settings, kFileKey);
}


void
SettingsMessage::SetFile(BMessage* settings, const char* path)
{
	SetString(settings, kFileKey, path);
}


bool
SettingsMessage::FileReplaceConfirmed(const BMessage* settings)
{
	return settings->GetBool(kFileReplaceConfirmedKey, false);
}


void
SettingsMessage::SetFileReplaceConfirmed(BMessage* settings, bool confirmed)
{
	SetBool(settings, kFileReplaceConfirmedKey, confirmed);
}


bool
SettingsMessage::HasDisk(const BMessage* settings)
{
	return settings->HasName(kDiskKey);
}


status_t
SettingsMessage::GetDisk(const BMessage* settings, BString* path)
{
	return settings->FindString(kDiskKey, path);
}


BString
SettingsMessage::Disk(const BMessage* settings)
{
	return StringOf(*settings, kDiskKey);
}


void
SettingsMessage::SetDisk(BMessage* settings, const char* path)
{
	SetString(settings, kDiskKey, path);
}


bool
SettingsMessage::HasChosenDisk(const BMessage* settings)
{
	return settings->HasName(kChosenDiskKey);
}


status_t
SettingsMessage::GetChosenDisk(const BMessage* settings, BString* path)
{
	return settings->FindString(kChosenDiskKey, path);
}


void
SettingsMessage::SetChosenDisk(BMessage* settings, const char* path)
{
	SetString(settings, kChosenDiskKey, path);
}


void
SettingsMessage::AddDiscoveredDisk(BMessage* settings, const DiscoveredDisk& disk)
{
	// Meant for a message without an earlier discovery, since adding would leave the old values
	// first. `disk.bootArea` must point to kBootAreaSize bytes, which are copied into the message.
	settings->AddInt64(kDiskDeviceKey, disk.device);
	settings->AddInt64(kDiskInodeKey, disk.inode);
	settings->AddInt32(kDiskSignatureKey, (int32)disk.signature);
	settings->AddData(kDiscoveredBootAreaKey, B_RAW_TYPE, disk.bootArea, kBootAreaSize);
	settings->AddBool(kInstalledMenuKey, disk.installedMenu);
	if (disk.incompleteMenu)
		settings->AddBool(kIncompleteMenuKey, true);
	// Without content neither key is added, and BootAreaInUse then reads as false.
	if (disk.content != NULL) {
		settings->AddString(kBootAreaContentKey, disk.content);
		settings->AddBool(kBootAreaInUseKey, disk.inUse);
	}
}


bool
SettingsMessage::GetDiskFile(const BMessage* settings, int64* device, int64* inode)
{
	// Both numbers are needed to identify the file; on false neither output may be used, even if
	// the first was found.
	return settings->FindInt64(kDiskDeviceKey, device) == B_OK
		&& settings->FindInt64(kDiskInodeKey, inode) == B_OK;
}


bool
SettingsMessage::GetDiskSignature(const BMessage* settings, uint32* signature)
{
	int32 value;
	if (settings->FindInt32(kDiskSignatureKey, &value) != B_OK)
		return false;
	*signature = (uint32)value;
	return true;
}


bool
SettingsMessage::SavedFromOtherDisk(const BMessage* settings, uint32 saved,
	BString* savedText, BString* diskText)
{
	// False means either equal signatures or no known disk signature; in the second case the texts
	// stay untouched. With 0x1234abcd saved and 0x5678ef01 on the disk, both texts are filled and
	// the result is true.
	uint32 disk;
	if (!GetDiskSignature(settings, &disk))
		return false;
	*savedText = DiskSignatureText(saved);
	*diskText = DiskSignatureText(disk);
	return saved != disk;
}


BString
SettingsMessage::DiskSignatureText(uint32 signature)
{
	BString text;
	// Padded to eight digits, so 0x1a2b becomes "0x00001a2b".
	text.SetToFormat("0x%08x", (unsigned)signature);
	return text;
}


bool
SettingsMessage::GetDiscoveredBootArea(const BMessage* settings, const void** bytes,
	ssize_t* size)
{
	// The bytes are not copied: the pointer leads into the message and holds only while that data
	// stays there. The size is handed on unchecked.
	return settings->FindData(kDiscoveredBootAreaKey, B_RAW_TYPE, bytes, size) == B_OK;
}


bool
SettingsMessage::GetSavedBootArea(const BMessage* settings, const void** bytes, ssize_t* size)
{
	return settings->FindData(kSavedBootAreaKey, B_RAW_TYPE, bytes, size) == B_OK;
}


void
SettingsMessage::SetSavedBootArea(BMessage* settings, const uint8* bytes)
{
	// Removing first keeps a single value under the key. `bytes` must therefore not be the pointer
	// that GetSavedBootArea returned from the same message.
	ForgetSavedBootArea(settings);
	settings->AddData(kSavedBootAreaKey, B_RAW_TYPE, bytes, kBootAreaSize);
}


void
SettingsMessage::ForgetSavedBootArea(BMessage* settings)
{
	settings->RemoveName(kSavedBootAreaKey);
}


BString
SettingsMessage::RestoredFile(const BMessage* settings)
{
	return StringOf(*settings, kRestoredFileKey);
}


void
SettingsMessage::SetRestoredFile(BMessage* settings, const char* path)
{
	SetString(settings, kRestoredFileKey, path);
}


bool
SettingsMessage::RestoreFromOtherDisk(const BMessage* settings)
{
	return settings->GetBool(kRestoreFromOtherDiskKey, false);
}


void
SettingsMessage::SetRestoreFromOtherDisk(BMessage* settings, bool agreed)
{
	// Consent withdrawn removes the key, which reads the same as consent never given.
	if (agreed)
		SetBool(settings, kRestoreFromOtherDiskKey, true);
	else
		settings->RemoveName(kRestoreFromOtherDiskKey);
}


bool
SettingsMessage::InstalledMenu(const BMessage* settings)
{
	return settings->GetBool(kInstalledMenuKey, false);
}


bool
SettingsMessage::IncompleteMenu(const BMessage* settings)
{
	return settings->GetBool(kIncompleteMenuKey, false);
}


BString
SettingsMessage::BootAreaContent(const BMessage* settings)
{
	return StringOf(*settings, kBootAreaContentKey);
}


bool
SettingsMessage::BootAreaInUse(const BMessage* settings)
{
	return settings->GetBool(kBootAreaInUseKey, false);
}


int32
SettingsMessage::CountDiskCandidates(const BMessage* settings)
{
	return CountOf(settings, kDiskCandidateKey);
}


status_t
SettingsMessage::GetDiskCandidate(const BMessage* settings, int32 index,
	DiskCandidate* candidate)
{
	// The candidate is written only after the record was found, so the failing call that ends a
	// loop leaves the last one intact.
	BMessage record;
	status_t status = settings->FindMessage(kDiskCandidateKey, index, &record);
	if (status != B_OK)
		return status;
	*candidate = DiskCandidate();
	candidate->path = StringOf(record, kPathKey);
	candidate->model = StringOf(record, kModelKey);
	record.FindInt64(kSizeKey, &candidate->size);
	return B_OK;
}


status_t
SettingsMessage::AddDiskCandidate(BMessage* settings, const DiskCandidate& candidate)
{
	BMessage record;
	record.AddString(kPathKey, candidate.path);
	record.AddString(kModelKey, candidate.model);
	record.AddInt64(kSizeKey, candidate.size);
	return settings->AddMessage(kDiskCandidateKey, std::move(record));
}


bool
SettingsMessage::StartedThroughUEFI(const BMessage* settings)
{
	return settings->GetBool(kStartedThroughUEFIKey, false);
}


void
SettingsMessage::SetStartedThroughUEFI(BMessage* settings)
{
	SetBool(settings, kStartedThroughUEFIKey, true);
}


int32
SettingsMessage::CountPartitions(const BMessage* settings)
{
	// Hidden entries count too, because SetShown changes a flag and leaves the record in the list.
	return CountOf(settings, kPartitionKey);
}
