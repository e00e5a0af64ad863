#ifndef _DISK_DEVICE_LIST_H
#define _DISK_DEVICE_LIST_H

#include <string>
#include <vector>

// The paths BDiskDeviceRoster lists, from TESSIVAR_DISKS when it is set,
// else from the kernel's block devices.
std::vector<std::string> list_disk_devices();

// The colon-separated entries of `list`; empty entries are dropped.
std::vector<std::string> split_disk_list(const char* list);

// The device nodes of the whole disks in `sysBlock` (normally /sys/block),
// named under `devDirectory` (normally /dev), in natural order of their
// kernel names.
std::vector<std::string> list_whole_disks(const char* sysBlock,
	const char* devDirectory);

#endif
