#ifndef _DISK_DEVICE_LIST_H
#define _DISK_DEVICE_LIST_H

#include <string>
#include <vector>

#include <MachineDisks.h>

// The disks BDiskDeviceRoster lists, from TESSIVAR_DISKS when it is set,
// else the machine's own in the order in which its BIOS numbers them.
std::vector<ListedDisk> list_disk_devices();

// True when the machine was started through UEFI and the disks listed are
// its own: with TESSIVAR_DISKS they may be meant for any other PC.
bool listed_disks_started_through_uefi();

// The colon-separated entries of `list`; empty entries are dropped.
std::vector<std::string> split_disk_list(const char* list);

// The directory that stands in for / when /sys and /dev are read: empty for
// the machine itself, which only tests change (DiskListTesting.h).
extern std::string gMachineRoot;

#endif
