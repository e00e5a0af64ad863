#include "DiskDeviceRoster.h"

#include <DiskDevice.h>
#include <DiskDeviceList.h>

BDiskDeviceRoster::BDiskDeviceRoster()
	:
	fPaths(list_disk_devices()),
	fNext(0)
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
	if (fNext >= fPaths.size())
		return B_ENTRY_NOT_FOUND;
	// A device that fails to read is still the next one: skipping it would
	// make a later disk look like the first.
	device->SetTo(fPaths[fNext++].c_str());
	return B_OK;
}


status_t
BDiskDeviceRoster::RewindDevices()
{
	fNext = 0;
	return B_OK;
}
