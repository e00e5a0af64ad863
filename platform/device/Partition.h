#ifndef _PARTITION_H
#define _PARTITION_H

#include <memory>
#include <string>
#include <vector>

#include <SupportDefs.h>

class BDiskDevice;
class BDiskDeviceVisitor;
class BPath;
class DiskScanner;

// One partition of a disk device, or the device itself (BDiskDevice derives
// from it). Everything is read when the device is set up, so asking a
// partition never touches the disk again.
//
// Children come in disk order: the primary partitions of a partition map as
// the map numbers them, an extended partition holding its logical partitions
// in the order of their chain.
class BPartition {
public:
	virtual ~BPartition();

	BPartition(const BPartition&) = delete;
	BPartition& operator=(const BPartition&) = delete;

	// Byte offset from the start of the device, and length in bytes.
	off_t Offset() const;
	off_t Size() const;
	// The device's logical sector size.
	uint32 BlockSize() const;
	// The number the partition map gives it (1 to 4 for primary, from 5 for
	// logical partitions); 0 for the device.
	int32 Index() const;
	// The type byte and the boot flag that a DOS map gives the partition;
	// 0 and false on any other map, and for the device.
	uint8 MapType() const;
	bool IsBootable() const;

	// True when the content is a partition map: the device's own map, or an
	// extended partition's chain of logical partitions.
	bool ContainsPartitioningSystem() const;
	bool ContainsFileSystem() const;

	// The volume label of the file system on it; NULL when there is none.
	const char* ContentName() const;
	// The name of the partitioning system or file system on it (see
	// DiskDeviceTypes.h); NULL when nothing was recognised.
	const char* ContentType() const;
	// The name that the partition map gives the partition (GUID maps have
	// one); NULL otherwise.
	const char* Name() const;
	// What the partition is, for people: the file system found on it, else
	// the kind that the partition map records; NULL when nothing is known.
	const char* Type() const;

	// The partition's first 512 bytes, which a boot menu would start, as
	// they were when the device was set up; NULL when they could not be
	// read then, or for the device itself.
	static constexpr size_t kFirstSectorSize = 512;
	const uint8* FirstSector() const;

	// For a partition of a block device its own device node, such as
	// /dev/sda1 or /dev/loop0p5. An image file has no such nodes; its
	// partitions are named "<image path>:<index>", e.g. "/tmp/disk.img:5".
	// The device answers with its own path.
	virtual status_t GetPath(BPath* path) const;

	BDiskDevice* Device() const;
	BPartition* Parent() const;
	int32 CountChildren() const;
	BPartition* ChildAt(int32 index) const;

	// Calls the visitor for this partition, then for every partition below
	// it, depth first in disk order. The level is the depth below the
	// device: 1 for the partitions of the device's own map. Stops at the
	// first visit that answers true and returns that partition; NULL when
	// the walk went through.
	BPartition* VisitEachDescendant(BDiskDeviceVisitor* visitor);

protected:
	BPartition();

	// Forgets everything, children included.
	void _Clear();

private:
	friend class DiskScanner;

	virtual bool _AcceptVisitor(BDiskDeviceVisitor* visitor, int32 level);
	BPartition* _Walk(BDiskDeviceVisitor* visitor, int32 level);
	int32 _Level() const;

	BDiskDevice* fDevice;
	BPartition* fParent;
	std::vector<std::unique_ptr<BPartition>> fChildren;
	off_t fOffset;
	off_t fSize;
	uint32 fBlockSize;
	int32 fIndex;
	uint8 fMapType;
	bool fBootable;
	bool fHasPartitioningSystem;
	bool fHasFileSystem;
	bool fHasContentName;
	bool fHasName;
	bool fHasFirstSector;
	uint8 fFirstSector[kFirstSectorSize];
	std::string fContentName;
	std::string fContentType;
	std::string fName;
	std::string fType;
	std::string fPath;
};

#endif
