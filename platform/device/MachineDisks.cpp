#include "MachineDisks.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include <SysfsAttribute.h>

namespace {

// Kernel names of block devices that are not hard disks a BIOS starts as
// its first drive. A floppy drive has hardware behind it and its short name
// sorts before every hard disk, so it would be taken for the boot disk.
const char* const kNotDisks[] = {"loop", "ram", "zram", "sr", "fd"};

// sysfs counts sizes in 512-byte units whatever the disk's sector size.
const off_t kSysfsSector = 512;

// Where sector 0 keeps the disk signature that EDD reports.
const off_t kSignatureOffset = 440;

bool
StartsWith(const char* name, const char* prefix)
{
	return strncmp(name, prefix, strlen(prefix)) == 0;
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

std::vector<std::string>
Components(const std::string& path)
{
	std::vector<std::string> parts;
	std::istringstream stream(path);
	std::string part;
	while (std::getline(stream, part, '/')) {
		if (!part.empty())
			parts.push_back(part);
	}
	return parts;
}

// "0000:00:1f.2": fixed-width hexadecimal, so plain text order is bus order.
bool
IsPciAddress(const std::string& part)
{
	return part.size() == 12 && part[4] == ':' && part[7] == ':'
		&& part[10] == '.';
}

// Natural order of device paths, one level at a time: ata2 before ata10,
// and PCI addresses as the numbers they are.
bool
BusOrder(const std::string& a, const std::string& b)
{
	std::vector<std::string> aParts = Components(a);
	std::vector<std::string> bParts = Components(b);
	size_t common = std::min(aParts.size(), bParts.size());
	for (size_t i = 0; i < common; i++) {
		const std::string& x = aParts[i];
		const std::string& y = bParts[i];
		if (x == y)
			continue;
		if (IsPciAddress(x) && IsPciAddress(y))
			return x < y;
		return strverscmp(x.c_str(), y.c_str()) < 0;
	}
	return aParts.size() < bParts.size();
}

// A disk reached through a USB host controller, as sticks and disks in
// external cases are: the kernel names such a controller usbN.
bool
IsBehindUsb(const std::string& busPath)
{
	for (const std::string& part : Components(busPath)) {
		if (part.size() > 3 && part.compare(0, 3, "usb") == 0
			&& strspn(part.c_str() + 3, "0123456789") == part.size() - 3)
			return true;
	}
	return false;
}

// Bytes 440 to 443 of the disk, little-endian as EDD reports them; false
// when the disk cannot be read, for want of rights for instance.
bool
ReadSignature(const std::string& node, uint32* signature)
{
	int fd = open(node.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	uint8 bytes[4];
	bool read = pread(fd, bytes, sizeof(bytes), kSignatureOffset)
		== (ssize_t)sizeof(bytes);
	close(fd);
	*signature = (uint32)bytes[0] | (uint32)bytes[1] << 8
		| (uint32)bytes[2] << 16 | (uint32)bytes[3] << 24;
	return read;
}

std::string
Trimmed(const std::string& text)
{
	size_t start = text.find_first_not_of(' ');
	if (start == std::string::npos)
		return std::string();
	return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}	// namespace


MachineDisks::MachineDisks(const std::string& root)
	:
	fRoot(root)
{
}


std::vector<ListedDisk>
MachineDisks::BootOrder() const
{
	std::vector<Disk> disks = _WholeDisks();
	_MarkBootDisk(disks);
	std::stable_sort(disks.begin(), disks.end(),
		[](const Disk& a, const Disk& b) {
			if (a.bootDisk != b.bootDisk)
				return a.bootDisk;
			if (a.removable != b.removable)
				return b.removable;
			if (a.busPath != b.busPath)
				return BusOrder(a.busPath, b.busPath);
			return false;
		});

	std::vector<ListedDisk> listed;
	for (const Disk& disk : disks)
		listed.push_back(disk.listed);
	return listed;
}


bool
MachineDisks::StartedThroughUEFI() const
{
	struct stat st;
	std::string efi = fRoot + "/sys/firmware/efi";
	return stat(efi.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}


ListedDisk
MachineDisks::Describe(const std::string& path) const
{
	ListedDisk disk = {path, std::string(), 0};
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return disk;
	if (S_ISREG(st.st_mode)) {
		disk.size = st.st_size;
		return disk;
	}
	if (S_ISBLK(st.st_mode)) {
		_Describe(fRoot + "/sys/dev/block/" + std::to_string(major(st.st_rdev))
			+ ":" + std::to_string(minor(st.st_rdev)), &disk);
	}
	return disk;
}


// Sorted by kernel name first, so that disks the bus order cannot tell apart
// keep the order the kernel gave them.
std::vector<MachineDisks::Disk>
MachineDisks::_WholeDisks() const
{
	std::vector<std::string> names;
	std::string sysBlock = fRoot + "/sys/block";
	DIR* directory = opendir(sysBlock.c_str());
	if (directory == NULL)
		return std::vector<Disk>();
	while (struct dirent* item = readdir(directory)) {
		if (_IsWholeDisk(item->d_name))
			names.push_back(item->d_name);
	}
	closedir(directory);

	std::sort(names.begin(), names.end(), KernelOrder);
	std::vector<Disk> disks;
	for (const std::string& name : names)
		disks.push_back(_ReadDisk(name.c_str()));
	return disks;
}


bool
MachineDisks::_IsWholeDisk(const char* name) const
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
	std::string directory = fRoot + "/sys/block/" + name;
	if (stat((directory + "/device").c_str(), &st) != 0)
		return false;
	// A card reader with no card in it has nothing to start.
	return read_sysfs_line(directory + "/size") != "0";
}


MachineDisks::Disk
MachineDisks::_ReadDisk(const char* name) const
{
	std::string sysDirectory = fRoot + "/sys/block/" + name;
	Disk disk;
	disk.listed = {fRoot + "/dev/" + NodeName(name), std::string(), 0};
	_Describe(sysDirectory, &disk.listed);

	// The device behind the disk sits in /sys/devices, along the buses that
	// lead to it. Namespaces of one NVMe drive share it.
	char* resolved = realpath((sysDirectory + "/device").c_str(), NULL);
	if (resolved != NULL) {
		disk.busPath = resolved;
		free(resolved);
	}
	disk.removable = _IsRemovable(sysDirectory, disk.busPath);
	disk.bootDisk = false;
	return disk;
}


void
MachineDisks::_Describe(const std::string& sysDirectory, ListedDisk* disk) const
{
	std::string size = read_sysfs_line(sysDirectory + "/size");
	if (!size.empty())
		disk->size = (off_t)strtoll(size.c_str(), NULL, 10) * kSysfsSector;
	// SCSI, ATA, USB and NVMe disks give a model; MMC cards a name.
	disk->model = Trimmed(read_sysfs_line(sysDirectory + "/device/model"));
	if (disk->model.empty())
		disk->model = Trimmed(read_sysfs_line(sysDirectory + "/device/name"));
}


bool
MachineDisks::_IsRemovable(const std::string& sysDirectory,
	const std::string& busPath) const
{
	if (read_sysfs_line(sysDirectory + "/removable") == "1")
		return true;
	// A card in an SD slot counts as fixed to the kernel, an eMMC chip
	// soldered to the board is one.
	if (read_sysfs_line(sysDirectory + "/device/type") == "SD")
		return true;
	return IsBehindUsb(busPath);
}


// EDD tells only a signature; one that no disk or several disks carry
// names no disk, and the order of the others decides.
void
MachineDisks::_MarkBootDisk(std::vector<Disk>& disks) const
{
	std::string text = read_sysfs_line(fRoot
		+ "/sys/firmware/edd/int13_dev80/mbr_signature");
	if (text.empty())
		return;
	char* end = NULL;
	unsigned long wanted = strtoul(text.c_str(), &end, 16);
	if (end == text.c_str() || wanted == 0 || wanted > UINT32_MAX)
		return;

	Disk* match = NULL;
	for (Disk& disk : disks) {
		uint32 signature;
		if (!ReadSignature(disk.listed.path, &signature)
			|| signature != wanted)
			continue;
		if (match != NULL)
			return;
		match = &disk;
	}
	if (match != NULL)
		match->bootDisk = true;
}
