#ifndef _DISK_DEVICE_ROSTER_H
#define _DISK_DEVICE_ROSTER_H

#include <vector>

#include <SupportDefs.h>

class BDiskDevice;
class BPath;
class BString;
struct ListedDisk;

// Lists the disk devices, one after the other.
//
// Without TESSIVAR_DISKS in the environment these are the machine's whole
// disks, the one its BIOS starts as its first hard disk first: the disk
// that the firmware's EDD data names, else the first fixed disk. Removable
// and USB disks come after every fixed one. Loop, RAM and optical devices
// devices with no hardware behind them (device mapper, software RAID) and
// readers with no medium in them are left out. With TESSIVAR_DISKS set, exactly the image files or block
// devices it names, separated by colons, in that order; set but empty,
// there are none.
class BDiskDeviceRoster {
public:
	BDiskDeviceRoster();
	~BDiskDeviceRoster();

	// Sets `device` to the next device and answers B_OK, even when that
	// device cannot be read (its InitCheck tells); B_ENTRY_NOT_FOUND after
	// the last one.
	status_t GetNextDevice(BDiskDevice* device);
	status_t RewindDevices();

	// What the list knows of the device at `index` without reading the
	// device: its path, the model the hardware names (empty when it names
	// none, as for an image file) and its size in bytes (0 when unknown).
	// B_BAD_INDEX past the last one.
	status_t GetDeviceInfo(int32 index, BPath* path, BString* model,
		off_t* size) const;

	// True when the devices listed are the machine's own and its firmware
	// started it through UEFI.
	bool StartedThroughUEFI() const;

private:
	std::vector<ListedDisk> fDisks;
	size_t fNext;
	bool fStartedThroughUEFI;
};

#endif
