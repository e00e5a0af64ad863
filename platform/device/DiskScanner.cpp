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
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include <ByteOrder.h>
#include <DiskDevice.h>
#include <DiskDeviceTypes.h>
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
const char* const kUnprobedFileSystems[] = {
	"sysv", "xenix", "ufs", "nss", "nilfs2"
};

bool
IsProbed(const char* name)
{
	for (const char* unprobed : kUnprobedFileSystems) {
		if (strcmp(name, unprobed) == 0)
			return false;
	}
	return true;
}

// Every file system that libblkid knows, less the ones above; it ends in
// NULL, as the filter wants it. RAID members, encrypted containers and
// swap hold no file system that could be booted: the map's type already
// says what they are, and their probes would read all over the partition.
char**
ProbedFileSystems()
{
	static std::vector<char*> names = [] {
		std::vector<char*> list;
		const char* name = NULL;
		int usage = 0;
		for (size_t i = 0;
				blkid_superblocks_get_name(i, &name, &usage) == 0; i++) {
			if ((usage & BLKID_USAGE_FILESYSTEM) != 0 && IsProbed(name))
				list.push_back(const_cast<char*>(name));
		}
		list.push_back(NULL);
		return list;
	}();
	return names.data();
}


// An extended boot record's partition entry: 16 bytes, numbers little-endian.
const uint32_t kEntrySize = 16;
const uint32_t kEntryTypeOffset = 4;
const uint32_t kEntryStartOffset = 8;
const uint32_t kEntryCountOffset = 12;


uint64_t
EntryStart(const uint8_t* entry)
{
	return read_little_endian_uint32(entry + kEntryStartOffset);
}


uint64_t
EntryCount(const uint8_t* entry)
{
	return read_little_endian_uint32(entry + kEntryCountOffset);
}


// The MBR types of an extended partition: CHS, LBA and Linux's own.
bool
IsExtendedType(uint8_t type)
{
	return type == 0x05 || type == 0x0f || type == 0x85;
}

}	// namespace


status_t
DiskScanner::Scan(BDiskDevice* device, const char* path)
{
	device->fDevice = device;
	device->fPath = path;
	// Read-only, always: listing disks must never be able to change one.
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return status_for_last_errno();
	DiskScanner scanner(device, path, fd);
	status_t status = scanner._Run();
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
	fProbe(NULL),
	fContentProbe(NULL),
	fNodesListed(false),
	fStatus(B_OK)
{
}


DiskScanner::~DiskScanner()
{
	if (fContentProbe != NULL)
		blkid_free_probe(fContentProbe);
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
	// map; reading its first sector here tells the two apart.
	char sector[kBlkidSector];
	if (pread(fFd, sector, sizeof(sector), 0) < 0)
		return status_for_last_errno();

	fProbe = blkid_new_probe();
	fContentProbe = blkid_new_probe();
	if (fProbe == NULL || fContentProbe == NULL)
		return B_NO_MEMORY;
	errno = 0;
	if (blkid_probe_set_device(fProbe, fFd, 0, 0) != 0)
		return errno != 0 ? status_for_last_errno() : B_IO_ERROR;

	// Set up once for all partitions: a probe keeps its chains, flags and
	// filter when it moves on to another part of the device, and rebuilding
	// the filter for every partition made listing a disk of many labelled
	// ones a fifth slower. A filter that cannot be set failed to allocate.
	blkid_probe_enable_partitions(fContentProbe, 0);
	blkid_probe_enable_superblocks(fContentProbe, 1);
	blkid_probe_set_superblocks_flags(fContentProbe, kContentValues);
	if (blkid_probe_filter_superblocks_type(fContentProbe, BLKID_FLTR_ONLYIN,
			ProbedFileSystems()) != 0)
		return B_NO_MEMORY;
	return B_OK;
}


status_t
DiskScanner::_ReadPartitions()
{
	// A map probe whose read fails gives way to the next probe, which may
	// well read the same sector again; only errno tells of the failure.
	errno = 0;
	blkid_partlist list = blkid_probe_get_partitions(fProbe);
	if (errno == EIO)
		return B_IO_ERROR;
	blkid_parttable table = list != NULL ? blkid_partlist_get_table(list)
		: NULL;
	if (table == NULL) {
		_ProbeDeviceContent();
		return fStatus;
	}

	const char* tableType = blkid_parttable_get_type(table);
	fDevice->fHasPartitioningSystem = true;
	fDevice->fContentType = partitioning_system_name(tableType);

	int count = blkid_partlist_numof_partitions(list);
	if (count > kMaxPartitions)
		return B_BAD_DATA;

	// Primary and extended partitions first, so that every logical one
	// finds its container already in place. Partitions of maps nested in
	// a primary one (a BSD disklabel in its slice) are left out: the slice
	// itself is what a boot menu starts.
	for (int pass = 0; pass < 2; pass++) {
		bool logicalPass = pass == 1;
		for (int i = 0; i < count; i++) {
			blkid_partition entry = blkid_partlist_get_partition(list, i);
			if (blkid_partition_get_table(entry) != table
				|| (blkid_partition_is_logical(entry) != 0) != logicalPass)
				continue;
			std::unique_ptr<BPartition> partition(
				_NewPartition(entry, tableType));
			if (!partition)
				return B_NO_MEMORY;
			BPartition* parent = logicalPass
				? _ContainerOf(partition.get()) : fDevice;
			partition->fParent = parent;
			parent->fChildren.push_back(std::move(partition));
		}
	}
	if (fStatus != B_OK)
		return fStatus;
	return strcmp(tableType, "dos") == 0 ? _CheckLogicalChains() : B_OK;
}


// libblkid ends an extended partition's chain quietly where a read of it
// fails, and so gives fewer logical partitions than the disk holds. The
// chain is followed once more here, as libblkid follows it, and a read
// that fails or a count that differs is a reading error.
status_t
DiskScanner::_CheckLogicalChains()
{
	for (const std::unique_ptr<BPartition>& container : fDevice->fChildren) {
		if (!container->fHasPartitioningSystem)
			continue;
		int32 count = 0;
		status_t status = _CountLogical(container->fOffset / kBlkidSector,
			container->fSize / kBlkidSector, &count);
		if (status != B_OK)
			return status;
		if (count != (int32)container->fChildren.size())
			return B_IO_ERROR;
	}
	return B_OK;
}


status_t
DiskScanner::_CountLogical(uint64_t extendedStart, uint64_t extendedSize, int32* count)
{
	const uint32_t kEntries = 446;
	// The map counts the device's own sectors, libblkid 512-byte units.
	const uint64_t unit = fDevice->fBlockSize >= kBlkidSector
		? fDevice->fBlockSize / kBlkidSector : 1;
	uint64_t current = extendedStart;
	uint64_t currentSize = extendedSize;
	std::vector<uint64_t> starts;
	for (int32 links = 0; extendedStart != 0 && links <= kMaxPartitions; links++) {
		uint8_t sector[kBlkidSector];
		errno = 0;
		if (pread(fFd, sector, sizeof(sector), (off_t)(current * kBlkidSector))
				!= (ssize_t)sizeof(sector))
			return errno != 0 ? status_for_last_errno() : B_IO_ERROR;
		if (sector[510] != 0x55 || sector[511] != 0xAA)
			break;

		for (int i = 0; i < 4; i++) {
			const uint8_t* entry = sector + kEntries + kEntrySize * i;
			uint64_t start = EntryStart(entry) * unit;
			uint64_t size = EntryCount(entry) * unit;
			uint64_t absolute = current + start;
			if (size == 0 || IsExtendedType(entry[kEntryTypeOffset]))
				continue;
			// Entries 3 and 4 count only inside the chain's bounds.
			if (i >= 2 && (start + size > currentSize || absolute < extendedStart
					|| absolute + size > extendedStart + extendedSize))
				continue;
			if (std::find(starts.begin(), starts.end(), absolute) == starts.end())
				starts.push_back(absolute);
		}

		int link = 0;
		while (link < 4 && (EntryCount(sector + kEntries + kEntrySize * link) == 0
				|| !IsExtendedType(sector[kEntries + kEntrySize * link + kEntryTypeOffset])))
			link++;
		if (link == 4)
			break;
		const uint8_t* extended = sector + kEntries + kEntrySize * link;
		uint64_t next = EntryStart(extended) * unit;
		if (next == 0)
			break;
		current = extendedStart + next;
		currentSize = EntryCount(extended) * unit;
	}
	*count = (int32)starts.size();
	return B_OK;
}


BPartition*
DiskScanner::_NewPartition(blkid_partition entry, const char* tableType)
{
	BPartition* partition = new(std::nothrow) BPartition;
	if (partition == NULL)
		return NULL;
	partition->fDevice = fDevice;
	partition->fOffset = Bytes(blkid_partition_get_start(entry));
	partition->fSize = Bytes(blkid_partition_get_size(entry));
	partition->fBlockSize = fDevice->fBlockSize;
	partition->fIndex = blkid_partition_get_partno(entry);
	partition->fPath = _PartitionPath(partition->fIndex);

	const char* name = blkid_partition_get_name(entry);
	if (name != NULL) {
		partition->fHasName = true;
		partition->fName = name;
	}

	if (blkid_partition_is_extended(entry)) {
		partition->fHasPartitioningSystem = true;
		partition->fContentType = kPartitionTypeIntelExtended;
	} else
		_ProbeContent(partition);

	// The file system found says more than the map's entry, which may
	// well be stale. A GUID map's entries stay unnamed, as an unknown type
	// byte does: a disk with such a map is always refused, so no name of
	// theirs would ever reach a person.
	const char* kind = strcmp(tableType, "dos") == 0
		? mbr_partition_type_name(blkid_partition_get_type(entry)) : NULL;
	if (partition->fType.empty() && kind != NULL)
		partition->fType = kind;
	return partition;
}


// The extended partition that holds a logical one. libblkid does not link
// them, but a logical partition lies inside its container; should a corrupt
// chain put one elsewhere, it still goes into the first container rather
// than among the primaries.
BPartition*
DiskScanner::_ContainerOf(const BPartition* logical) const
{
	BPartition* first = NULL;
	for (const std::unique_ptr<BPartition>& child : fDevice->fChildren) {
		if (!child->fHasPartitioningSystem)
			continue;
		if (first == NULL)
			first = child.get();
		if (logical->fOffset >= child->fOffset
			&& logical->fOffset - child->fOffset < child->fSize)
			return child.get();
	}
	return first != NULL ? first : fDevice;
}


void
DiskScanner::_ProbeContent(BPartition* partition)
{
	off_t offset = partition->fOffset;
	off_t size = partition->fSize;
	// Only the part that lies on the device can be probed.
	if (offset < 0 || size <= 0 || offset >= fDevice->fSize)
		return;
	size = std::min(size, fDevice->fSize - offset);

	if (blkid_probe_set_device(fContentProbe, fFd, offset, size) != 0)
		return;
	_ReadContent(fContentProbe, partition);
}


// The device has no map: whatever lies on it is its content, and may be
// anything libblkid knows, a RAID member or an encrypted volume as well.
void
DiskScanner::_ProbeDeviceContent()
{
	blkid_reset_probe(fProbe);
	blkid_probe_enable_partitions(fProbe, 0);
	blkid_probe_enable_superblocks(fProbe, 1);
	blkid_probe_set_superblocks_flags(fProbe, kContentValues);
	_ReadContent(fProbe, fDevice);
}


void
DiskScanner::_ReadContent(blkid_probe probe, BPartition* partition)
{
	// Anything but one clear answer (nothing, two candidates) leaves the
	// content unknown; a read that failed leaves the whole disk unread.
	errno = 0;
	int result = blkid_do_safeprobe(probe);
	if (result < 0 && errno == EIO)
		fStatus = B_IO_ERROR;
	if (result != 0)
		return;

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
