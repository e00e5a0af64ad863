/*
 * Decides which disks are listed: those named in an environment variable, else the machine's own
 * in boot order.
 */
#include "DiskDeviceList.h"

#include <stdlib.h>
#include <string.h>

namespace {

const char kDiskListVariable[] = "TESSIVAR_DISKS";

}	// namespace


std::string gMachineRoot;


std::vector<std::string>
split_disk_list(const char* list)
{
	std::vector<std::string> paths;
	if (list == NULL)
		return paths;
	const char* start = list;
	while (true) {
		const char* end = strchr(start, ':');
		size_t length = end != NULL ? (size_t)(end - start) : strlen(start);
		// For "a::b" the lengths are 1, 0 and 1, so the result is "a" and "b".
		if (length > 0)
			paths.emplace_back(start, length);
		if (end == NULL)
			return paths;
		start = end + 1;
	}
}


std::vector<ListedDisk>
list_disk_devices()
{
	MachineDisks machine(gMachineRoot);
	const char* list = getenv(kDiskListVariable);
	if (list == NULL)
		return machine.BootOrder();

	std::vector<ListedDisk> disks;
	// Entries keep the order given, and a path named twice is listed twice.
	for (const std::string& path : split_disk_list(list))
		disks.push_back(machine.Describe(path));
	return disks;
}


bool
listed_disks_started_through_uefi()
{
	return getenv(kDiskListVariable) == NULL
		&& MachineDisks(gMachineRoot).StartedThroughUEFI();
}

