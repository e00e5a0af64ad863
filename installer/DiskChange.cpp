#include "DiskChange.h"

#include <Message.h>
#include <String.h>

#include "BootDrive.h"
#include "SettingsMessage.h"


DiskChange::DiskChange(const BMessage* shown)
	:
	fShown(shown)
{
}


status_t
DiskChange::Check(BootDrive* drive, bool compareStarts) const
{
	// Discovery reads the disk the user chose, when there is a choice.
	BMessage now;
	BString chosen;
	if (fShown->FindString(kChosenDiskKey, &chosen) == B_OK)
		now.AddString(kChosenDiskKey, chosen.String());
	status_t status = drive->ReadPartitions(&now);
	if (status == B_PERMISSION_DENIED)
		return status;
	// A disk that cannot be read again tells nothing of whether it changed.
	if (status != B_OK && status != kErrorNoSpaceForMenu)
		return B_DEV_READ_ERROR;
	if (!_SameDisk(now))
		return kErrorDiskChanged;
	// A table that discovery would refuse now (one that became GUID, a
	// partition moved into the boot area) is not the table the user chose
	// from.
	if (compareStarts && (status != B_OK || !_ShownStartsKept(now)))
		return kErrorDiskChanged;
	return B_OK;
}


// The path may have been pointed at another device or file meanwhile; what
// discovery opened is known by its device and inode numbers.
bool
DiskChange::_SameDisk(const BMessage& now) const
{
	BString shownDisk;
	BString disk;
	if (fShown->FindString(kDiskKey, &shownDisk) != B_OK
		|| now.FindString(kDiskKey, &disk) != B_OK || shownDisk != disk)
		return false;

	int64 shownDevice;
	int64 shownInode;
	if (fShown->FindInt64(kDiskDeviceKey, &shownDevice) != B_OK
		|| fShown->FindInt64(kDiskInodeKey, &shownInode) != B_OK)
		return true;	// discovery named the disk by its path alone
	int64 device;
	int64 inode;
	return now.FindInt64(kDiskDeviceKey, &device) == B_OK
		&& now.FindInt64(kDiskInodeKey, &inode) == B_OK
		&& device == shownDevice && inode == shownInode;
}


// The menu boots the start sectors that the pages showed; a partition that
// moved would be booted at its old place.
bool
DiskChange::_ShownStartsKept(const BMessage& now) const
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fShown, i, &partition) == B_OK; i++) {
		if (partition.show && !_StartsPartition(now, partition.offset))
			return false;
	}
	return true;
}


bool
DiskChange::_StartsPartition(const BMessage& now, int64 offset)
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(&now, i, &partition) == B_OK; i++) {
		if (partition.offset == offset)
			return true;
	}
	return false;
}
