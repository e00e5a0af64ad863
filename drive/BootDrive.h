#ifndef BOOT_DRIVE_H
#define BOOT_DRIVE_H

#include <SupportDefs.h>

class BFile;
class BMessage;

// The boot disk has no partition, too little room before its first partition,
// or a layout that a boot menu in its first four sectors would damage.
const status_t kErrorNoSpaceForMenu = B_ERRORS_END + 1;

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
};

#endif
