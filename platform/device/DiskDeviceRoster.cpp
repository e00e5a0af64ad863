/*
 * Walks a list of disks taken once, at construction; later changes to the machine's disks need a
 * new roster. GetNextDevice scans the disk at a cursor, which RewindDevices sets back without
 * listing anew. GetDeviceInfo answers by index from the list alone and leaves the cursor where it
 * is.
 */
#include "DiskDeviceRoster.h"

#include <DiskDevice.h>
#include <DiskDeviceList.h>
#include <Path.h>
#include <String.h>

BDiskDeviceRoster::BDiskDeviceRoster()
	:
	fDisks(list_disk_devices()),
	fNext(0),
	fStartedThroughUEFI(listed_disks_started_through_uefi())
{
}


BDiskDeviceRoster::~BDiskDeviceRoster()
{
}


status_t
BDiskDeviceRoster::GetNextDevice(BDiskDevice* device)
{
	if (device == NULL)
		return B_BAD_VALUE;
	if (fNext >= fDisks.size())
		return B_ENTRY_NOT_FOUND;
	// A device that fails to read is still the next one: skipping it would
	// make a later disk look like the first.
	device->SetTo(fDisks[fNext++].path.c_str());
	return B_OK;
}


status_t
BDiskDeviceRoster::RewindDevices()
{
	fNext = 0;
	return B_OK;
}


status_t
BDiskDeviceRoster::GetDeviceInfo(int32 index, BPath* path, BString* model,
	off_t* size) const
{
	if (path == NULL || model == NULL || size == NULL)
		return B_BAD_VALUE;
	if (index < 0 || (size_t)index >= fDisks.size())
		return B_BAD_INDEX;
	const ListedDisk& disk = fDisks[index];
	// The path comes first because it can fail; model and size then keep their old values.
	status_t status = path->SetTo(disk.path.c_str());
	if (status != B_OK)
		return status;
	model->SetTo(disk.model.c_str());
	*size = disk.size;
	return B_OK;
}


bool
BDiskDeviceRoster::StartedThroughUEFI() const
{
	return fStartedThroughUEFI;
}
