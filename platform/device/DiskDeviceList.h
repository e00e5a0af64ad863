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

// For tests alone: the directory that stands in for / when /sys and /dev
// are read, so that a made-up tree of both can be listed like the
// machine's. Empty, the default, is the machine itself.
void set_machine_root(const char* root);

#endif
