#ifndef _DISK_DEVICE_H
#define _DISK_DEVICE_H

#include <Partition.h>

// A whole disk, or an image file of one, with its partitions. SetTo reads
// the partition map and every volume label at once and closes the device
// again; image files are only ever opened for reading.
class BDiskDevice : public BPartition {
public:
	BDiskDevice();
	virtual ~BDiskDevice();

	// A device that cannot be opened or read still keeps its path, so that
	// the caller can say which disk failed; InitCheck tells why.
	status_t SetTo(const char* path);
	void Unset();
	status_t InitCheck() const;

	// True for an image file, false for a block device.
	bool IsFile() const;

	virtual status_t GetPath(BPath* path) const;

private:
	friend class DiskScanner;

	virtual bool _AcceptVisitor(BDiskDeviceVisitor* visitor, int32 level);

	std::string fDevicePath;
	status_t fStatus;
	bool fIsFile;
};

#endif
