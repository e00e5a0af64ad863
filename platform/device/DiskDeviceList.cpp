#include "DiskDeviceList.h"

#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

const char kDiskListVariable[] = "TESSIVAR_DISKS";

// Kernel names of block devices that are not hard disks a BIOS starts as
// its first drive. A floppy drive has hardware behind it and its short name
// sorts before every hard disk, so it would be taken for the boot disk.
const char* const kNotDisks[] = {"loop", "ram", "zram", "sr", "fd"};

bool
StartsWith(const char* name, const char* prefix)
{
	return strncmp(name, prefix, strlen(prefix)) == 0;
}

bool
IsWholeDisk(const std::string& sysBlock, const char* name)
{
	if (name[0] == '.')
		return false;
	for (const char* prefix : kNotDisks) {
		if (StartsWith(name, prefix))
			return false;
	}
	// Hardware disks have a device behind them; device mapper and software
	// RAID volumes, made of other disks, do not.
	struct stat st;
	std::string device = sysBlock + "/" + name + "/device";
	return stat(device.c_str(), &st) == 0;
}

// Kernel names keep '/' as '!' in sysfs (cciss!c0d0 is /dev/cciss/c0d0).
std::string
NodeName(const char* name)
{
	std::string node(name);
	std::replace(node.begin(), node.end(), '!', '/');
	return node;
}

// Natural order, with shorter letter runs first so that sdz comes before
// sdaa as the kernel hands them out.
bool
KernelOrder(const std::string& a, const std::string& b)
{
	size_t aLetters = strcspn(a.c_str(), "0123456789");
	size_t bLetters = strcspn(b.c_str(), "0123456789");
	if (aLetters != bLetters)
		return aLetters < bLetters;
	return strverscmp(a.c_str(), b.c_str()) < 0;
}

}	// namespace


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
		if (length > 0)
			paths.emplace_back(start, length);
		if (end == NULL)
			return paths;
		start = end + 1;
	}
}


std::vector<std::string>
list_whole_disks(const char* sysBlock, const char* devDirectory)
{
	std::vector<std::string> names;
	DIR* directory = opendir(sysBlock);
	if (directory == NULL)
		return names;
	while (struct dirent* item = readdir(directory)) {
		if (IsWholeDisk(sysBlock, item->d_name))
			names.push_back(NodeName(item->d_name));
	}
	closedir(directory);

	std::sort(names.begin(), names.end(), KernelOrder);
	for (std::string& name : names)
		name = std::string(devDirectory) + "/" + name;
	return names;
}


std::vector<std::string>
list_disk_devices()
{
	const char* list = getenv(kDiskListVariable);
	if (list != NULL)
		return split_disk_list(list);
	return list_whole_disks("/sys/block", "/dev");
}
