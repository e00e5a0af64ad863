#ifndef _MACHINE_DISKS_H
#define _MACHINE_DISKS_H

#include <string>
#include <vector>

#include <SupportDefs.h>

// A disk as a list shows it, read from the kernel's tables without opening
// the disk itself, so that it can be offered to choose from.
struct ListedDisk {
	std::string path;
	// What the hardware calls itself; empty when it says nothing, as image
	// files and virtio disks do.
	std::string model;
	// Bytes; 0 when unknown.
	off_t size;
};

// The machine's whole disks as the kernel shows them under /sys, in the
// order in which the BIOS most likely numbers them. First the disk whose MBR
// signature the firmware's EDD data gives for drive 0x80, then the fixed
// disks, then removable and USB ones; within each group by their place on
// the machine's buses, which the firmware scans in that order, not by the
// names the kernel handed out.
class MachineDisks {
public:
	// `root` stands before /sys and /dev: empty for the machine itself.
	explicit MachineDisks(const std::string& root);

	std::vector<ListedDisk> BootOrder() const;
	bool StartedThroughUEFI() const;

	// What the kernel tells of the block device or image file at `path`.
	ListedDisk Describe(const std::string& path) const;

private:
	struct Disk {
		ListedDisk listed;
		std::string busPath;
		bool removable;
		bool bootDisk;
	};

	std::vector<Disk> _WholeDisks() const;
	bool _IsWholeDisk(const char* name) const;
	Disk _ReadDisk(const char* name) const;
	void _Describe(const std::string& sysDirectory, ListedDisk* disk) const;
	bool _IsRemovable(const std::string& sysDirectory,
		const std::string& busPath) const;
	void _MarkBootDisk(std::vector<Disk>& disks) const;

	std::string fRoot;
};

#endif
