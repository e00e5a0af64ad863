/*
 * Ties a device path to the outcome of scanning it: SetTo resets the object, keeps the path and
 * has DiskScanner fill in the rest.
 */
#include "DiskDevice.h"

#include <DiskDeviceVisitor.h>
#include <DiskScanner.h>
#include <Path.h>

BDiskDevice::BDiskDevice()
	:
	fStatus(B_NO_INIT),
	fIsFile(false)
{
}


BDiskDevice::~BDiskDevice()
{
}


status_t
BDiskDevice::SetTo(const char* path)
{
	Unset();
	if (path == NULL || path[0] == '\0')
		return fStatus = B_BAD_VALUE;
	// Stored before the scan, so that GetPath still answers after a failed one.
	fDevicePath = path;
	return fStatus = DiskScanner::Scan(this, path);
}


void
BDiskDevice::Unset()
{
	_Clear();
	fDevicePath.clear();
	fStatus = B_NO_INIT;
	fIsFile = false;
}


status_t
BDiskDevice::InitCheck() const
{
	return fStatus;
}


bool
BDiskDevice::IsFile() const
{
	return fIsFile;
}


status_t
BDiskDevice::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fDevicePath.empty())
		return B_NO_INIT;
	return path->SetTo(fDevicePath.c_str());
}


bool
BDiskDevice::_AcceptVisitor(BDiskDeviceVisitor* visitor, int32)
{
	// The level is dropped, as the visitor's overload for whole devices takes none.
	return visitor->Visit(this);
}
