#ifndef BOOT_DRIVE_H
#define BOOT_DRIVE_H

#include <SupportDefs.h>

#include "Refusal.h"

class BFile;
class BMessage;

// The boot disk has no partition, too little room before its first partition,
// or a layout that a boot menu in its first four sectors would damage.
const status_t kErrorNoSpaceForMenu = B_ERRORS_END + 1;

// The disk that the path reaches now is not the one that discovery read: the
// path was pointed at another device or file in between, or the partitions
// that the menu would start no longer start there.
const status_t kErrorDiskChanged = kErrorNoSpaceForMenu + 1;

// The installer's one door to the boot disk. Every operation reads what it
// needs from the settings message, above all the disk's path under "disk".
class BootDrive {
public:
	virtual ~BootDrive() {}

	virtual bool IsBootMenuInstalled(BMessage* settings) = 0;
	virtual status_t ReadPartitions(BMessage* settings) = 0;
	virtual status_t WriteBootMenu(BMessage* settings) = 0;
	virtual status_t SaveMasterBootRecord(BMessage* settings, BFile* file) = 0;
	virtual status_t RestoreMasterBootRecord(BMessage* settings, BFile* file) = 0;

	// Whether the disk could be written now, so that a refusal can be told
	// from a failed write: opens it for writing and tries its lock without
	// waiting, and writes nothing. B_OK, B_PERMISSION_DENIED, B_READ_ONLY_DEVICE,
	// B_BUSY (another program holds the disk), or another failure.
	virtual status_t CheckWriteAccess(BMessage* settings) = 0;

	// Why the last of ReadPartitions, WriteBootMenu, SaveMasterBootRecord
	// and RestoreMasterBootRecord refused, and whether it wrote to the
	// disk: the pages choose their words from it, not from the status.
	virtual const DriveReport& LastReport() const = 0;
};

#endif
