#ifndef DISK_CHANGE_H
#define DISK_CHANGE_H

#include <SupportDefs.h>

class BMessage;
class BootDrive;

// Minutes pass between discovery and the write. Reads the disk again just
// before it is written and tells whether it is still the one that the pages
// showed: the same device or file, and, for a boot menu, every shown entry
// still the start of one of its partitions.
class DiskChange {
public:
	explicit DiskChange(const BMessage* shown);

	// B_OK when nothing changed that matters, kErrorDiskChanged when
	// something did, B_PERMISSION_DENIED or B_DEV_READ_ERROR when the disk
	// cannot be read again.
	status_t Check(BootDrive* drive, bool compareStarts) const;

private:
	bool _SameDisk(const BMessage& now) const;
	bool _ShownStartsKept(const BMessage& now) const;
	static bool _StartsPartition(const BMessage& now, int64 offset);

	const BMessage* fShown;
};

#endif
