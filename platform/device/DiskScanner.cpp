#include "DiskScanner.h"

#include <blkid.h>
#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sysmacros.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include <ByteOrder.h>
#include <DiskDevice.h>
#include <DiskDeviceTypes.h>
#include <MbrLayout.h>
#include <ErrnoStatus.h>
#include <PartitionTypeNames.h>
#include <SysfsAttribute.h>

namespace {

// libblkid counts partition starts and sizes in 512-byte units whatever the
// device's sector size.
const off_t kBlkidSector = 512;

const int kContentValues = BLKID_SUBLKS_LABEL | BLKID_SUBLKS_TYPE
	| BLKID_SUBLKS_VERSION | BLKID_SUBLKS_USAGE;

const char*
ProbeValue(blkid_probe probe, const char* name)
{
	const char* value = NULL;
	if (blkid_probe_lookup_value(probe, name, &value, NULL) != 0)
		return NULL;
	return value;
}

// A map may hold any 64-bit number; one that no disk can reach becomes the
// farthest byte count there is, so that it stays outside every disk and
// nothing that compares it overflows.
off_t
Bytes(blkid_loff_t sectors)
{
	const blkid_loff_t kLimit = INT64_MAX / kBlkidSector;
	if (sectors < 0 || sectors > kLimit)
		sectors = kLimit;
	return sectors * kBlkidSector;
}

// File systems whose probes are left out on partitions. Each of them reads
// blocks of its own, and on a partition that holds no file system every
// probe reads in vain: these five made two thirds of what listing a disk of
// empty partitions read. None of them is what a PC boot menu starts: System
// V and Xenix volumes are relics, a UFS volume sits in a BSD slice that the
// map names ("FreeBSD"), NSS pools and NILFS volumes hold data. A partition
// holding one is named by its map's type.
//
// The second group lives on shared or special storage, never on a PC's boot
// disk as something to start: cluster file systems (OCFS, GFS), Oracle ASM
// and DRBD's proxy log, VMware's datastores, zoned and flash devices'
// own (zonefs, UBIFS) and Micron's mpool.
const char* const kUnprobedFileSystems[] = {
	"sysv", "xenix", "ufs", "nss", "nilfs2",
	"ocfs", "ocfs2", "gfs", "gfs2", "oracleasm", "drbdproxy_datalog", "VMFS",
	"zonefs", "ubifs", "mpool"
};

// The file systems of the PCs a boot menu serves, Windows' and Linux' (and
// a Mac's, which a PC may share a disk with), whose superblocks all lie in
// a partition's first 2 KiB. After a first file system is found, libblkid
// still runs every other probe, to tell a partition with two of them apart;
// on partitions of a real size each probe whose block lies elsewhere (ISO
// 9660 and UDF at 32 KiB, Btrfs at 64 KiB, ...) costs a read of its own.
// So these are probed first, among themselves, and the rest only where
// none of these was found: a partition that holds one of these over the
// remains of a rarer one is named by the one it holds.
const char* const kCommonFileSystems[] = {
	"vfat", "exfat", "ntfs", "ReFS", "ext2", "ext3", "ext4", "xfs", "f2fs",
	"hfs", "hfsplus"
};

// A ZFS member's probe reads four labels of 256 KiB each, two of them at
// the partition's end: on partitions of a real size that was most of what
// listing a disk read. No other file system shares a partition with a ZFS
// member, so its probe runs apart and only where the others found nothing.
const char kZfsMember[] = "zfs_member";

template <size_t count>
bool
IsNamed(const char* name, const char* const (&names)[count])
{
	for (const char* named : names) {
		if (strcmp(name, named) == 0)
			return true;
	}
	return false;
}

// The file systems of one stage of a partition's probe, out of every file
// system that libblkid knows but those left out and ZFS; each list ends in
// NULL, as the filter wants it. RAID members, encrypted containers and swap
// hold no file system that could be booted: the map's type already says
// what they are, and their probes would read all over the partition.
char**
StageFileSystems(bool common)
{
	static std::vector<char*> lists[2];
	static bool made = [] {
		const char* name = NULL;
		int usage = 0;
		for (size_t i = 0;
				blkid_superblocks_get_name(i, &name, &usage) == 0; i++) {
			if ((usage & BLKID_USAGE_FILESYSTEM) == 0
				|| IsNamed(name, kUnprobedFileSystems)
				|| strcmp(name, kZfsMember) == 0)
				continue;
			bool isCommon = IsNamed(name, kCommonFileSystems);
			lists[isCommon ? 1 : 0].push_back(const_cast<char*>(name));
		}
		lists[0].push_back(NULL);
		lists[1].push_back(NULL);
		return true;
	}();
	(void)made;
	return lists[common ? 1 : 0].data();
}

char**
ZfsOnly()
{
	static char* names[] = {const_cast<char*>(kZfsMember), NULL};
	return names;
}

// A probe that reads content, the device's or that of one partition after
// another: its chains and flags stay when it moves on, so they are set once.
void
SetUpContentProbe(blkid_probe probe)
{
	blkid_probe_enable_partitions(probe, 0);
	blkid_probe_enable_superblocks(probe, 1);
	blkid_probe_set_superblocks_flags(probe, kContentValues);
}


}	// namespace


status_t
DiskScanner::Scan(BDiskDevice* device, const char* path)
{
	device->fDevice = device;
	device->fPath = path;
	// Read-only, always: listing disks must never be able to change one.
	// Without waiting: a named pipe would hold the open until a writer
	// came; it is refused by its type right after. Disks and files ignore
	// the flag for their reads.
	int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd < 0)
		return status_for_last_errno();
	status_t status;
	{
		// Gone, and its helpers joined, before the partitions that they
		// probe may go.
		DiskScanner scanner(device, path, fd);
		status = scanner._Run();
	}
	if (status != B_OK) {
		// Half a map is worse than none: a caller could take it for all.
		device->fChildren.clear();
		device->fHasPartitioningSystem = false;
		device->fContentType.clear();
	}
	return status;
}


DiskScanner::DiskScanner(BDiskDevice* device, const char* path, int fd)
	:
	fDevice(device),
	fPath(path),
	fFd(fd),
	fStat(),
	fHasMapSector(false),
	fProbe(NULL),
	fPublished(0),
	fTaken(0),
	fQueueClosed(false),
	fQueueAbandoned(false),
	fMaxProbers(1),
	fRunning(),
	fHelpers(0),
	fNodesListed(false),
	fStatus(B_OK)
{
	pthread_mutex_init(&fQueueLock, NULL);
	pthread_cond_init(&fQueueChanged, NULL);
}


DiskScanner::~DiskScanner()
{
	_StopHelpers();
	pthread_cond_destroy(&fQueueChanged);
	pthread_mutex_destroy(&fQueueLock);
	if (fProbe != NULL)
		blkid_free_probe(fProbe);
	close(fFd);
}


status_t
DiskScanner::_Run()
{
	status_t status = _Open();
	if (status != B_OK)
		return status;

	fDevice->fIsFile = S_ISREG(fStat.st_mode);
	blkid_loff_t size = blkid_probe_get_size(fProbe);
	fDevice->fSize = size > 0 ? size : 0;
	fDevice->fBlockSize = blkid_probe_get_sectorsize(fProbe);
	return _ReadPartitions();
}


status_t
DiskScanner::_Open()
{
	if (fstat(fFd, &fStat) != 0)
		return status_for_last_errno();
	if (S_ISDIR(fStat.st_mode))
		return B_IS_A_DIRECTORY;
	if (!S_ISREG(fStat.st_mode) && !S_ISBLK(fStat.st_mode))
		return B_BAD_TYPE;

	// libblkid answers an unreadable device as one without a partition
	// map; reading its first sector here tells the two apart. A DOS map's
	// primary partitions are read from it.
	ssize_t read = pread(fFd, fMapSector, sizeof(fMapSector), 0);
	if (read < 0)
		return status_for_last_errno();
	fHasMapSector = read == (ssize_t)sizeof(fMapSector);

	fProbe = blkid_new_probe();
	if (fProbe == NULL)
		return B_NO_MEMORY;
	errno = 0;
	if (blkid_probe_set_device(fProbe, fFd, 0, 0) != 0)
		return errno != 0 ? status_for_last_errno() : B_IO_ERROR;
	return B_OK;
}


status_t
DiskScanner::_ReadPartitions()
{
	// The map's kind first, without its partitions: of a DOS map libblkid
	// would list every logical partition too, reading each sector of the
	// extended partitions' chains that are walked here anyway. A map probe
	// whose read fails gives way to the next probe, which may well read the
	// same sector again; only errno tells of the failure.
	blkid_probe_enable_superblocks(fProbe, 0);
	blkid_probe_enable_partitions(fProbe, 1);
	errno = 0;
	int found = blkid_do_safeprobe(fProbe);
	if (errno == EIO)
		return B_IO_ERROR;
	const char* kind = found == 0 ? ProbeValue(fProbe, "PTTYPE") : NULL;
	if (kind == NULL) {
		_ProbeDeviceContent();
		return fStatus;
	}
	std::string tableType(kind);
	bool dos = tableType == "dos";
	blkid_partlist list = NULL;
	blkid_parttable table = NULL;
	if (!dos) {
		errno = 0;
		list = blkid_probe_get_partitions(fProbe);
		if (errno == EIO)
			return B_IO_ERROR;
		table = list != NULL ? blkid_partlist_get_table(list) : NULL;
		if (table == NULL) {
			_ProbeDeviceContent();
			return fStatus;
		}
	}
	fDevice->fHasPartitioningSystem = true;
	fDevice->fContentType = partitioning_system_name(tableType.c_str());

	try {
		fUnprobed.reserve(kMbrPartitionEntryCount + kMaxPartitions);
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	long processors = sysconf(_SC_NPROCESSORS_ONLN);
	fMaxProbers = std::min(kMaxProbers, (size_t)std::max(processors, 1L));
	return _ProbeContents(dos ? _ReadDosPartitions() : _ReadOtherPartitions(list, table));
}


// The primary partitions of a DOS map, from the MBR as libblkid takes them:
// numbered by their slot, an empty slot left out, starts and sizes counted
// in the device's sectors. Logical partitions come from the chains below.
status_t
DiskScanner::_ReadDosPartitions()
{
	// libblkid found the map in the sector that was read at the start.
	if (!fHasMapSector)
		return B_IO_ERROR;
	const uint64_t sectorSize = _MapSectorSize();
	for (uint32 i = 0; i < kMbrPartitionEntryCount; i++) {
		const MbrPartitionEntry* entry = mbr_partition_entry(fMapSector, i);
		if (entry->SectorCount() == 0)
			continue;
		std::unique_ptr<BPartition> partition(_NewPartition(
			(off_t)(entry->StartSector() * sectorSize),
			(off_t)(entry->SectorCount() * sectorSize), (int32)i + 1, entry->type,
			entry->IsActive(), is_extended_partition_type(entry->type), NULL));
		if (!partition)
			return B_NO_MEMORY;
		partition->fParent = fDevice;
		fDevice->fChildren.push_back(std::move(partition));
	}
	_Publish();
	return _ReadLogicalPartitions();
}


// The partitions of any other map, as libblkid lists them; partitions of
// maps nested in one of them (a BSD disklabel in its slice) are left out:
// the slice itself is what a boot menu starts.
status_t
DiskScanner::_ReadOtherPartitions(blkid_partlist list, blkid_parttable table)
{
	int count = blkid_partlist_numof_partitions(list);
	if (count > kMaxPartitions)
		return B_BAD_DATA;
	for (int i = 0; i < count; i++) {
		blkid_partition entry = blkid_partlist_get_partition(list, i);
		if (blkid_partition_get_table(entry) != table
			|| blkid_partition_is_logical(entry) != 0)
			continue;
		std::unique_ptr<BPartition> partition(_NewPartition(
			Bytes(blkid_partition_get_start(entry)), Bytes(blkid_partition_get_size(entry)),
			blkid_partition_get_partno(entry), 0, false,
			blkid_partition_is_extended(entry) != 0, blkid_partition_get_name(entry)));
		if (!partition)
			return B_NO_MEMORY;
		// A GUID entry's type names the partition until a file system
		// found says more, as a type byte does.
		const char* kind = gpt_partition_type_name(blkid_partition_get_type_string(entry));
		if (kind != NULL)
			partition->fType = kind;
		partition->fParent = fDevice;
		fDevice->fChildren.push_back(std::move(partition));
	}
	_Publish();
	return B_OK;
}


// libblkid follows an extended partition's chain with 32-bit sector
// numbers, so that a logical partition past 2 TiB comes out at the wrong
// start or not at all, and it ends the chain quietly where a read fails.
// The chain is walked here instead, with 64-bit sector numbers, as Linux
// walks it and numbers its partitions: from 5 on, in chain order, over every
// extended partition of the map.
status_t
DiskScanner::_ReadLogicalPartitions()
{
	int32 number = kFirstLogicalPartitionNumber;
	for (const std::unique_ptr<BPartition>& container : fDevice->fChildren) {
		if (!container->fHasPartitioningSystem)
			continue;
		status_t status = _ReadChain(container.get(), &number);
		if (status != B_OK)
			return status;
	}
	return fStatus;
}


status_t
DiskScanner::_ReadChain(BPartition* container, int32* number)
{
	const uint64_t sectorSize = _MapSectorSize();
	const uint64_t extendedStart = (uint64_t)container->fOffset / sectorSize;
	const uint64_t extendedSize = (uint64_t)container->fSize / sectorSize;
	uint64_t current = extendedStart;
	uint64_t currentSize = extendedSize;
	std::unordered_set<uint64_t> visited;
	std::unordered_set<uint64_t> starts;
	while (extendedStart != 0) {
		// A chain that leads back into itself, or on past any real map,
		// ends where it would repeat.
		if ((int32)visited.size() > kMaxPartitions || !visited.insert(current).second)
			break;

		uint8_t sector[kMbrSectorSize];
		errno = 0;
		if (pread(fFd, sector, sizeof(sector), (off_t)(current * sectorSize))
				!= (ssize_t)sizeof(sector))
			return errno != 0 ? status_for_last_errno() : B_IO_ERROR;
		if (!mbr_has_signature(sector))
			break;

		for (uint32 i = 0; i < kMbrPartitionEntryCount; i++) {
			const MbrPartitionEntry* entry = mbr_partition_entry(sector, i);
			uint64_t start = entry->StartSector();
			uint64_t size = entry->SectorCount();
			uint64_t absolute = current + start;
			if (size == 0 || is_extended_partition_type(entry->type))
				continue;
			// Entries 3 and 4 often hold garbage: they count only inside
			// the chain's bounds.
			if (i >= 2 && (start + size > currentSize || absolute < extendedStart
					|| absolute + size > extendedStart + extendedSize))
				continue;
			if (!starts.insert(absolute).second)
				continue;
			if (*number - kFirstLogicalPartitionNumber >= kMaxPartitions)
				return B_BAD_DATA;
			std::unique_ptr<BPartition> partition(_NewPartition(
				(off_t)(absolute * sectorSize), (off_t)(size * sectorSize), (*number)++,
				entry->type, entry->IsActive(), false, NULL));
			if (!partition)
				return B_NO_MEMORY;
			partition->fParent = container;
			container->fChildren.push_back(std::move(partition));
		}

		_Publish();

		const MbrPartitionEntry* link = NULL;
		for (uint32 i = 0; i < kMbrPartitionEntryCount && link == NULL; i++) {
			const MbrPartitionEntry* entry = mbr_partition_entry(sector, i);
			if (entry->SectorCount() != 0 && is_extended_partition_type(entry->type))
				link = entry;
		}
		if (link == NULL || link->StartSector() == 0)
			break;
		current = extendedStart + link->StartSector();
		currentSize = link->SectorCount();
	}
	return B_OK;
}


// A DOS map counts the device's own sectors; each of its sectors holds its
// table in the first 512 bytes.
uint64_t
DiskScanner::_MapSectorSize() const
{
	return std::max<uint64_t>(fDevice->fBlockSize, kMbrSectorSize);
}


BPartition*
DiskScanner::_NewPartition(off_t offset, off_t size, int32 index, uint8 mapType,
	bool bootable, bool extended, const char* name)
{
	BPartition* partition = new(std::nothrow) BPartition;
	if (partition == NULL)
		return NULL;
	partition->fDevice = fDevice;
	partition->fOffset = offset;
	partition->fSize = size;
	partition->fBlockSize = fDevice->fBlockSize;
	partition->fIndex = index;
	partition->fMapType = mapType;
	partition->fBootable = bootable;
	partition->fPath = _PartitionPath(partition->fIndex);

	if (name != NULL) {
		partition->fHasName = true;
		partition->fName = name;
	}

	if (extended) {
		partition->fHasPartitioningSystem = true;
		partition->fContentType = kPartitionTypeIntelExtended;
		_NameByMap(partition);
	} else {
		// The list may not move: probers may be reading it.
		if (fUnprobed.size() == fUnprobed.capacity()) {
			delete partition;
			return NULL;
		}
		fUnprobed.push_back(partition);
	}
	return partition;
}


// The stages of a partition's probe: the usual file systems, the rest, ZFS.
const int kProbeStages = 3;
const int kZfsStage = 2;

// Partitions per prober when there are many: a prober of its own costs a
// descriptor, a probe and a thread with its own heap, as much as probing a
// few dozen partitions of the usual file systems.
const size_t kPartitionsPerProber = 32;


DiskScanner::Prober::~Prober()
{
	if (probe != NULL)
		blkid_free_probe(probe);
	if (ownsFd)
		close(fd);
}


// Hands the partitions that the map's walk has found so far to the probers.
// While it walks, this thread reads no content, so on a disk of many
// partitions helpers start early, side by side: on partitions of a real
// size every partition costs a few reads of its own, and probing them as
// the chain is walked hides most of the walk. One helper comes for every
// 32 partitions beyond the first 32, as many probers in all as when the
// whole map was known first.
void
DiskScanner::_Publish()
{
	size_t count = fUnprobed.size();
	pthread_mutex_lock(&fQueueLock);
	bool more = count > fPublished;
	fPublished = count;
	pthread_mutex_unlock(&fQueueLock);
	if (!more)
		return;
	pthread_cond_broadcast(&fQueueChanged);
	while (fHelpers + 1 < fMaxProbers && count >= (fHelpers + 2) * kPartitionsPerProber) {
		if (!_StartHelper())
			fMaxProbers = fHelpers + 1;
	}
}


// False when no helper could be had; the others take its share, since a
// helper takes partitions from the queue only once it runs. So a helper
// left without a probe fails nothing, as one left without a thread does.
bool
DiskScanner::_StartHelper()
{
	int fd = _ReopenDevice();
	if (fd < 0)
		return false;
	Prober* prober = &fProbers[++fHelpers];
	prober->scanner = this;
	if (_SetUpProber(prober, fd, true) != B_OK)
		return false;
	fRunning[fHelpers] = pthread_create(&fThreads[fHelpers], NULL, _RunHelper, prober) == 0;
	return fRunning[fHelpers];
}


void*
DiskScanner::_RunHelper(void* data)
{
	Prober* prober = static_cast<Prober*>(data);
	prober->scanner->_ProbeQueued(prober);
	return NULL;
}


// Takes partitions until the walk has ended and every one was taken.
void
DiskScanner::_ProbeQueued(Prober* prober)
{
	for (;;) {
		pthread_mutex_lock(&fQueueLock);
		while (fTaken >= fPublished && !fQueueClosed && !fQueueAbandoned)
			pthread_cond_wait(&fQueueChanged, &fQueueLock);
		BPartition* partition = NULL;
		if (!fQueueAbandoned && fTaken < fPublished)
			partition = fUnprobed.data()[fTaken++];
		pthread_mutex_unlock(&fQueueLock);
		if (partition == NULL)
			return;
		_ProbeContent(prober, partition);
	}
}


// Ends the helpers' work: what they still wait for comes no more.
void
DiskScanner::_StopHelpers()
{
	pthread_mutex_lock(&fQueueLock);
	fQueueAbandoned = true;
	pthread_mutex_unlock(&fQueueLock);
	pthread_cond_broadcast(&fQueueChanged);
	for (size_t i = 1; i <= fHelpers; i++) {
		if (fRunning[i])
			pthread_join(fThreads[i], NULL);
		fRunning[i] = false;
	}
}


// Each partition's content, once the walk of the map (whose status comes
// in) has ended: this thread probes what the helpers have not taken yet.
status_t
DiskScanner::_ProbeContents(status_t mapStatus)
{
	status_t status = mapStatus;
	// A map of extended partitions alone leaves nothing to probe.
	if (status == B_OK && !fUnprobed.empty())
		status = _SetUpProber(&fProbers[0], fFd, false);
	if (status != B_OK) {
		_StopHelpers();
		return status;
	}

	pthread_mutex_lock(&fQueueLock);
	fQueueClosed = true;
	pthread_mutex_unlock(&fQueueLock);
	pthread_cond_broadcast(&fQueueChanged);
	if (fProbers[0].probe != NULL)
		_ProbeQueued(&fProbers[0]);
	_StopHelpers();
	for (size_t i = 0; i <= fHelpers; i++) {
		if (fProbers[i].status != B_OK)
			return fProbers[i].status;
	}

	for (BPartition* partition : fUnprobed)
		_NameByMap(partition);
	return B_OK;
}


// The file system found says more than the map's entry, which may well be
// stale; the entry names the partitions where none was found. A GUID map's
// entries are named by their type as they are read.
void
DiskScanner::_NameByMap(BPartition* partition)
{
	const char* kind = partition->fMapType != 0
		? mbr_partition_type_name(partition->fMapType) : NULL;
	if (partition->fType.empty() && kind != NULL)
		partition->fType = kind;
}


status_t
DiskScanner::_SetUpProber(Prober* prober, int fd, bool ownsFd)
{
	prober->fd = fd;
	prober->ownsFd = ownsFd;
	prober->probe = blkid_new_probe();
	if (prober->probe == NULL)
		return B_NO_MEMORY;
	SetUpContentProbe(prober->probe);
	return B_OK;
}


// Another descriptor of the device that is open; -1 when its path names
// something else by now.
int
DiskScanner::_ReopenDevice() const
{
	int fd = open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return -1;
	struct stat status;
	if (fstat(fd, &status) != 0 || status.st_dev != fStat.st_dev
		|| status.st_ino != fStat.st_ino || status.st_rdev != fStat.st_rdev) {
		close(fd);
		return -1;
	}
	return fd;
}


void
DiskScanner::_ProbeContent(Prober* prober, BPartition* partition)
{
	off_t offset = partition->fOffset;
	off_t size = partition->fSize;
	off_t deviceSize = partition->fDevice->fSize;
	// Only the part that lies on the device can be probed.
	if (offset < 0 || size <= 0 || offset >= deviceSize)
		return;
	size = std::min(size, deviceSize - offset);

	// The sector that a boot menu would start, read here, side by side with
	// the other probers, rather than once more for every partition in turn
	// when the partitions are recorded.
	errno = 0;
	ssize_t read = pread(prober->fd, partition->fFirstSector, sizeof(partition->fFirstSector),
		offset);
	partition->fHasFirstSector = read == (ssize_t)sizeof(partition->fFirstSector);
	if (read < 0 && errno == EIO && prober->status == B_OK)
		prober->status = B_IO_ERROR;

	if (blkid_probe_set_device(prober->probe, prober->fd, offset, size) != 0)
		return;
	for (int stage = 0; stage < kProbeStages; stage++) {
		// Only a partition that holds none of the usual file systems makes
		// the filter change, and the next one change it back.
		if (stage != prober->stage) {
			char** names = stage == kZfsStage ? ZfsOnly() : StageFileSystems(stage == 0);
			if (blkid_probe_filter_superblocks_type(prober->probe, BLKID_FLTR_ONLYIN,
					names) != 0) {
				prober->stage = -1;
				if (prober->status == B_OK)
					prober->status = B_NO_MEMORY;
				return;
			}
			prober->stage = stage;
		}
		if (_ReadContent(prober->probe, partition, &prober->status) != 1)
			return;
	}
}


// The device has no map: whatever lies on it is its content, and may be
// anything libblkid knows, a RAID member or an encrypted volume as well.
void
DiskScanner::_ProbeDeviceContent()
{
	blkid_reset_probe(fProbe);
	SetUpContentProbe(fProbe);
	_ReadContent(fProbe, fDevice, &fStatus);
}


int
DiskScanner::_ReadContent(blkid_probe probe, BPartition* partition, status_t* status)
{
	// Anything but one clear answer (nothing, two candidates) leaves the
	// content unknown; a read that failed leaves the whole disk unread.
	// libblkid takes a read that fails in one file system's probe for "not
	// this one" and goes on, so that the answer may well be nothing, or
	// another file system: only errno tells.
	errno = 0;
	int result = blkid_do_safeprobe(probe);
	if (errno == EIO && *status == B_OK)
		*status = B_IO_ERROR;
	if (result != 0)
		return result;

	const char* usage = ProbeValue(probe, "USAGE");
	std::string type = content_type_name(ProbeValue(probe, "TYPE"),
		ProbeValue(probe, "VERSION"), usage);
	partition->fContentType = type;
	partition->fType = type;
	partition->fHasFileSystem = usage != NULL
		&& strcmp(usage, "filesystem") == 0;
	const char* label = ProbeValue(probe, "LABEL");
	if (label != NULL) {
		partition->fHasContentName = true;
		partition->fContentName = label;
	}
	return result;
}


std::string
DiskScanner::_PartitionPath(int32 index)
{
	if (!S_ISBLK(fStat.st_mode))
		return fPath + ":" + std::to_string(index);

	if (!fNodesListed)
		_ListPartitionNodes();
	auto found = fPartitionNodes.find(index);
	if (found != fPartitionNodes.end())
		return found->second;

	// The kernel has not (yet) made nodes for the partitions; the usual
	// name is still right if udev or a later scan makes one.
	if (fKernelName.empty())
		return std::string();
	bool endsInDigit = isdigit((unsigned char)fKernelName.back()) != 0;
	std::string node = "/dev/" + fKernelName + (endsInDigit ? "p" : "")
		+ std::to_string(index);
	return access(node.c_str(), F_OK) == 0 ? node : std::string();
}


// The kernel keeps the disk's partitions as subdirectories of the disk's
// own sysfs directory, each telling its number in a file "partition".
void
DiskScanner::_ListPartitionNodes()
{
	fNodesListed = true;
	char directory[64];
	snprintf(directory, sizeof(directory), "/sys/dev/block/%u:%u",
		major(fStat.st_rdev), minor(fStat.st_rdev));
	char* resolved = realpath(directory, NULL);
	if (resolved == NULL)
		return;
	std::string disk(resolved);
	free(resolved);
	fKernelName = disk.substr(disk.rfind('/') + 1);
	std::replace(fKernelName.begin(), fKernelName.end(), '!', '/');

	DIR* listing = opendir(disk.c_str());
	if (listing == NULL)
		return;
	while (struct dirent* item = readdir(listing)) {
		if (item->d_name[0] == '.')
			continue;
		std::string number = read_sysfs_line(disk + "/" + item->d_name
			+ "/partition");
		if (number.empty())
			continue;
		std::string node = std::string("/dev/") + item->d_name;
		std::replace(node.begin() + 5, node.end(), '!', '/');
		fPartitionNodes[atoi(number.c_str())] = node;
	}
	closedir(listing);
}
