#ifndef _DISK_SCANNER_H
#define _DISK_SCANNER_H

#include <stdint.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include <SupportDefs.h>

class BDiskDevice;
class BPartition;
struct blkid_struct_probe;

// Reads a disk device's partition map and the content of every partition
// through libblkid and fills a BDiskDevice with them. Used by BDiskDevice
// alone; nothing of libblkid shows outside this kit.
class DiskScanner {
public:
	// Fills `device`, whose path is `path`, and closes the device again.
	// The status of the first failure, after which `device` holds no
	// partitions.
	static status_t Scan(BDiskDevice* device, const char* path);

private:
	DiskScanner(BDiskDevice* device, const char* path, int fd);
	~DiskScanner();

	status_t _Run();
	status_t _Open();
	status_t _ReadPartitions();
	status_t _ReadLogicalPartitions();
	status_t _ReadChain(BPartition* container, int32* number);
	BPartition* _NewPartition(off_t offset, off_t size, int32 index, uint8 mapType,
		bool bootable, bool extended, const char* name);
	void _ProbeContent(BPartition* partition);
	void _ProbeDeviceContent();
	// blkid_do_safeprobe's answer: 0 found, 1 nothing, negative failed.
	int _ReadContent(struct blkid_struct_probe* probe,
		BPartition* partition);
	std::string _PartitionPath(int32 index);
	void _ListPartitionNodes();

	BDiskDevice* fDevice;
	std::string fPath;
	int fFd;
	struct stat fStat;
	struct blkid_struct_probe* fProbe;
	struct blkid_struct_probe* fContentProbe;
	struct blkid_struct_probe* fZfsProbe;
	bool fNodesListed;
	std::string fKernelName;
	std::map<int32, std::string> fPartitionNodes;
	// The first failed read of a volume's probe.
	status_t fStatus;
};

#endif
