#ifndef REFUSAL_H
#define REFUSAL_H

#include <String.h>
#include <SupportDefs.h>

// Why the boot drive would not read a disk as one that can carry a menu, or
// would not write it. The status that an operation returns stays the one
// its callers have always known (kErrorNoSpaceForMenu, kErrorDiskChanged,
// B_BAD_VALUE, B_IO_ERROR); the refusal beside it names the one reason, so
// that a text never has to guess it from other keys. A new check is one
// value here, one test and one sentence in each front end.
enum Refusal {
	kNotRefused = 0,

	// The disk, as discovery or the gate at the moment of writing sees it.
	kRefusedDiskTooSmall,			// smaller than the boot area
	kRefusedSectorSize,				// logical sectors are not 512 bytes
	kRefusedOtherPartitionMap,		// a map that keeps data behind sector 0
	kRefusedGuidTable,				// a GUID table, a hybrid MBR included
	kRefusedNoPartition,			// nothing that a menu could start
	kRefusedNoPartitionTable,		// no partition table at all: a volume or nothing
	kRefusedPartitionInBootArea,	// a partition or a logical chain starts before byte 2048
	kRefusedBootAreaInUse,			// sectors 1 to 3 hold a volume's or a map's data
	kRefusedNoBootSignature,		// sector 0 lacks 0x55 0xAA: there is no MBR to keep
	kRefusedOtherDisk,				// the path leads to another disk than discovery read
	kRefusedPartitionsMoved,		// a menu entry no longer starts a partition
	kRefusedChangedSinceBackup,		// someone wrote the boot area after this run's backup
	kRefusedChangedSinceDiscovery,	// the boot area a backup read is not the one discovery read
	kRefusedMenuTooLarge,			// the menu breaks the limits of the boot area

	// The file a restore would write back.
	kRefusedNotABackup,				// shorter than the boot area, or no 0x55 0xAA
	kRefusedBackupOfOtherDisk,		// saved from a disk with another disk signature
	kRefusedBackupHoldsVolumeData,	// its sectors 1 to 3 hold a volume's or a map's data
	kRefusedStaleMenuBackup,		// it holds a menu whose entries start no partition now

	// The path a backup would replace; the first also the file a restore
	// would read.
	kRefusedBackupIsDisk,			// the disk itself, by a link or another name
	kRefusedBackupIsDevice,
	kRefusedBackupIsFolder,
	kRefusedBackupIsRestoreFile,	// the file that a restore of this run read
	kRefusedBackupNotAFile			// a pipe, a socket, a link that leads nowhere usable
};


// What the last operation of a boot drive found, beside the status it
// returned.
struct DriveReport {
	Refusal		refusal = kNotRefused;
	// The system's own reason for a failure that is no refusal (the disk
	// could not be opened, locked, read or written): B_PERMISSION_DENIED,
	// B_READ_ONLY_DEVICE, B_BUSY, B_ENTRY_NOT_FOUND, B_DEVICE_FULL …;
	// B_OK when there was none.
	status_t	cause = B_OK;
	// Set just before the first byte was sent to the disk: false means that
	// the disk is as it was, whatever the status.
	bool		touchedDisk = false;
	// A restore wrote a boot menu that the file held, not boot sectors from
	// before a menu.
	bool		wroteSavedMenu = false;
	// What the refusal found, for its sentence: the kind of data in sectors
	// 1 to 3, in the user's language as BootAreaCheck names it, or the two
	// disk signatures ("0x1234abcd", "0x5678ef01").
	BString		found;
	BString		foundOnDisk;
};

#endif
