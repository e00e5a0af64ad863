#ifndef _DISK_SCANNER_H
#define _DISK_SCANNER_H

#include <pthread.h>
#include <stdint.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include <SupportDefs.h>

class BDiskDevice;
class BPartition;
struct blkid_struct_probe;
struct blkid_struct_partlist;
struct blkid_struct_parttable;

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
	status_t _ReadDosPartitions();
	status_t _ReadOtherPartitions(struct blkid_struct_partlist* list,
		struct blkid_struct_parttable* table);
	status_t _ReadLogicalPartitions();
	status_t _ReadChain(BPartition* container, int32* number);
	uint64_t _MapSectorSize() const;
	BPartition* _NewPartition(off_t offset, off_t size, int32 index, uint8 mapType,
		bool bootable, bool extended, const char* name);

	// What reads the content of partitions: a descriptor of the device and
	// a libblkid probe on it. A probe moves its descriptor's offset as it
	// reads, so probers that work side by side each have a descriptor of
	// their own. The probe looks in stages (the usual file systems, the
	// rest, ZFS), each where the ones before found nothing; it keeps what
	// it read of a partition from one stage to the next, and each stage's
	// filter from one partition to the next.
	struct Prober {
		Prober() = default;
		~Prober();
		Prober(const Prober&) = delete;
		Prober& operator=(const Prober&) = delete;

		int fd = -1;
		bool ownsFd = false;
		struct blkid_struct_probe* probe = NULL;
		// The stage whose filter is set, -1 before the first.
		int stage = -1;
		// The first failed read, or allocation.
		status_t status = B_OK;
		DiskScanner* scanner = NULL;
	};

	static constexpr size_t kMaxProbers = 4;

	void _Publish();
	bool _StartHelper();
	status_t _ProbeContents(status_t mapStatus);
	void _StopHelpers();
	static void* _RunHelper(void* prober);
	void _ProbeQueued(Prober* prober);
	static void _NameByMap(BPartition* partition);
	status_t _SetUpProber(Prober* prober, int fd, bool ownsFd);
	int _ReopenDevice() const;
	static void _ProbeContent(Prober* prober, BPartition* partition);
	void _ProbeDeviceContent();
	// blkid_do_safeprobe's answer: 0 found, 1 nothing, negative failed;
	// a read that failed sets `status`.
	static int _ReadContent(struct blkid_struct_probe* probe,
		BPartition* partition, status_t* status);
	std::string _PartitionPath(int32 index);
	void _ListPartitionNodes();

	BDiskDevice* fDevice;
	std::string fPath;
	int fFd;
	struct stat fStat;
	// The device's first sector, read before libblkid looks at it.
	uint8 fMapSector[512];
	bool fHasMapSector;
	struct blkid_struct_probe* fProbe;
	// Every partition whose content is still to be read, in disk order.
	// Its room is reserved before the map is read, so that it never moves
	// while probers take partitions from it.
	std::vector<BPartition*> fUnprobed;
	// The probers take partitions as the map's walk hands them over
	// (fPublished of fUnprobed), fTaken of them so far; while the walk
	// goes on, helpers on threads of their own probe what it found.
	pthread_mutex_t fQueueLock;
	pthread_cond_t fQueueChanged;
	size_t fPublished;
	size_t fTaken;
	bool fQueueClosed;
	bool fQueueAbandoned;
	size_t fMaxProbers;
	// fProbers[0] is this thread's; 1 to fHelpers are the helpers'.
	Prober fProbers[kMaxProbers];
	pthread_t fThreads[kMaxProbers];
	bool fRunning[kMaxProbers];
	size_t fHelpers;
	bool fNodesListed;
	std::string fKernelName;
	std::map<int32, std::string> fPartitionNodes;
	// The first failed read of the device's own content probe.
	status_t fStatus;
};

#endif
