#ifndef LEGACY_BOOT_DRIVE_H
#define LEGACY_BOOT_DRIVE_H

#include "BootDrive.h"
#include "MasterBootRecord.h"
#include "Refusal.h"

#include <stdio.h>

class BDiskDevice;
class BDiskDeviceRoster;
class BootAreaCheck;
class Buffer;
class PartitionRecorder;
class WriteGate;

// A disk that a PC BIOS starts from its Master Boot Record.
class LegacyBootDrive : public BootDrive {
public:
	LegacyBootDrive();
	virtual ~LegacyBootDrive();

	virtual bool IsBootMenuInstalled(BMessage* settings);
	virtual status_t ReadPartitions(BMessage* settings);
	virtual status_t WriteBootMenu(BMessage* settings);
	virtual status_t SaveMasterBootRecord(BMessage* settings, BFile* file);
	virtual status_t RestoreMasterBootRecord(BMessage* settings, BFile* file);
	virtual status_t CheckWriteAccess(BMessage* settings);
	virtual const DriveReport& LastReport() const { return fReport; }

	// Everything WriteBootMenu does but the writing: the disk is opened
	// read-only under a shared lock, judged by the same gate, and the boot
	// area built into `area` (kBootAreaSize bytes) exactly as it would be
	// written; `size` takes its length (3 or 4 blocks). The same statuses
	// as WriteBootMenu; the disk is never written.
	status_t PrepareBootMenu(BMessage* settings, uint8* area, uint32* size);
	// Every check of RestoreMasterBootRecord on the file and the disk as
	// they are, through the same gate opened read-only; nothing is written.
	status_t PrepareRestore(BMessage* settings, BFile* file);

	// Where WriteBootMenu prints its trace line: standard output, as the
	// wizard has always done; NULL for none.
	void SetTrace(FILE* trace) { fTrace = trace; }

private:
	status_t _Restore(BMessage* settings, BFile* file, bool writing);
	bool _GetBiosDrive(const char* device, int8* drive);
	status_t _ReadBlocks(int fd, uint8* buffer, uint32 size);
	status_t _WriteBlocks(int fd, const uint8* buffer, uint32 size);
	void _CopyPartitionTable(MasterBootRecord* destination,
		const MasterBootRecord* source);
	bool _IsValid(const MasterBootRecord* mbr);

	void _RecordCandidates(BMessage* settings, const BDiskDeviceRoster& roster);
	status_t _ReadBootDisk(BMessage* settings, BDiskDevice* device,
		const char* path, int8 drive);
	status_t _CheckRoom(BMessage* settings, BDiskDevice* device, const char* path,
		const PartitionRecorder& recorder);
	status_t _NoRoom(Refusal refusal);
	status_t _InspectBootArea(BMessage* settings, const char* path, BootAreaCheck* area);
	status_t _PrepareMenu(BMessage* settings, WriteGate* gate, bool writing, Buffer* area);
	status_t _BuildBootArea(BMessage* settings, int32 defaultPartition, int32 timeout,
		const MasterBootRecord* current, Buffer* area);
	void _WriteMenuData(BMessage* settings, int32 defaultPartition, int32 timeout,
		Buffer* area);

	// What the last operation found; operations 3 to 6 start it afresh.
	DriveReport fReport;
	FILE* fTrace;
};

#endif
