#ifndef WRITE_GATE_H
#define WRITE_GATE_H

#include <SupportDefs.h>

#include "BootAreaCheck.h"
#include "DiskDescriptor.h"
#include "DiskLock.h"
#include "MasterBootRecord.h"
#include "Refusal.h"

class BMessage;

// The one place where the boot area is judged at the moment of writing.
// Minutes pass between discovery and the write, and another program may
// write the disk in between: so the gate opens the disk, takes its lock,
// reads the 2048 bytes once and judges those very bytes; the table that a
// writer keeps is copied from the same buffer. Every writer, and a dry run
// that builds the area without writing, go through it. The descriptor and
// the lock go with the gate.
class WriteGate {
public:
	enum Access {
		kForWriting,	// read-write, exclusive lock
		kForReading		// read-only, shared lock: a dry run
	};

	WriteGate(const BMessage* settings, DriveReport* report);
	~WriteGate();

	// Opens the disk named by "disk", locks it, reads its boot area and
	// judges it: a sector 0 with its signature, the disk that discovery
	// read (device, inode and disk signature, where discovery noted them)
	// and nothing in the area that writing over it would destroy. B_OK;
	// B_BAD_VALUE for a missing "disk" or signature; B_IO_ERROR when the
	// disk cannot be opened, locked (B_BUSY) or read; kErrorDiskChanged,
	// kErrorNoSpaceForMenu. The report names the refusal or the cause.
	status_t Open(Access access);

	// The disk's first 2048 bytes as Open read them.
	const uint8* Current() const { return fCurrent; }
	const BootAreaCheck& Check() const { return fCheck; }

	// Before a menu is written: each shown entry still starts a partition,
	// and the disk holds what this run's backup saved, when it saved one.
	status_t CheckMenu();

	// Before `saved`, the 2048 bytes of a backup, is written back: it comes
	// from this disk (or the user agreed that it need not), its sectors 1
	// to 3 hold no volume's or map's data, and a menu in it starts
	// partitions of the table on the disk now. B_BAD_VALUE when refused.
	status_t CheckSaved(const uint8* saved);

	// Bytes 440 to 509 of the disk into `area`, which is then written.
	void KeepTable(uint8* area) const;

	// Writes the 512-byte blocks of `area` (`size` bytes) at their places,
	// in two steps with a flush after each: first the blocks behind sector
	// 0 and then sector 0, or, with `sectorZeroFirst`, the other way round.
	// Until the second step the disk starts whatever it started before.
	status_t Write(const uint8* area, uint32 size, bool sectorZeroFirst);

private:
	status_t _Refuse(Refusal refusal, status_t status);
	status_t _Fail(status_t cause);
	status_t _SameFile();
	status_t _SameSignature();
	bool _EntriesStillStart() const;
	status_t _CheckSinceBackup();
	bool _SavedMenuStartsPartitions(const uint8* saved) const;
	status_t _WriteRange(const uint8* area, uint32 from, uint32 to);

	const BMessage* fSettings;
	DriveReport* fReport;
	DiskDescriptor fDisk;
	DiskLock* fLock;
	uint8 fCurrent[kBootAreaSize];
	BootAreaCheck fCheck;
};

#endif
