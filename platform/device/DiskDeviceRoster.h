#ifndef _DISK_DEVICE_ROSTER_H
#define _DISK_DEVICE_ROSTER_H

#include <string>
#include <vector>

#include <SupportDefs.h>

class BDiskDevice;

// Lists the disk devices, one after the other.
//
// Without TESSIVAR_DISKS in the environment these are the machine's whole
// disks, by kernel name in natural order (sda before sdb before sdaa,
// nvme0n1 before nvme1n1); loop, RAM and optical devices and devices with no
// hardware behind them (device mapper, software RAID) are left out. With
// TESSIVAR_DISKS set, exactly the image files or block devices it names,
// separated by colons, in that order; set but empty, there are none.
class BDiskDeviceRoster {
public:
	BDiskDeviceRoster();
	~BDiskDeviceRoster();

	// Sets `device` to the next device and answers B_OK, even when that
	// device cannot be read (its InitCheck tells); B_ENTRY_NOT_FOUND after
	// the last one.
	status_t GetNextDevice(BDiskDevice* device);
	status_t RewindDevices();

private:
	std::vector<std::string> fPaths;
	size_t fNext;
};

#endif
