/*
 * Records a disk's partitions in a settings message, then backs up, restores or rewrites its boot
 * area from that message. ReadPartitions stores the disk path and identity that the later calls
 * look up. Both writers pass _ChangeBootArea a callback, which runs with the lock held and sector
 * 0 already read.
 */
#ifndef LEGACY_BOOT_DRIVE_H
#define LEGACY_BOOT_DRIVE_H

#include "BootDrive.h"
#include "MasterBootRecord.h"

#include <functional>

class BDiskDevice;
class BDiskDeviceRoster;
class BootAreaCheck;
class Buffer;
class PartitionRecorder;

// A disk that a PC BIOS starts from its Master Boot Record.
class LegacyBootDrive : public BootDrive {
public:
	LegacyBootDrive();
	virtual ~LegacyBootDrive();

	// Always false; ReadPartitions notes an installed menu in the settings instead.
	virtual bool IsBootMenuInstalled(BMessage* settings);
	virtual status_t ReadPartitions(BMessage* settings);
	virtual status_t WriteBootMenu(BMessage* settings);
	virtual status_t SaveMasterBootRecord(BMessage* settings, BFile* file);
	virtual status_t RestoreMasterBootRecord(BMessage* settings, BFile* file);
	virtual status_t CheckWriteAccess(BMessage* settings);

private:
	bool _GetBiosDrive(const char* device, int8* drive);
	// Starts at the descriptor's current position; 2048 bytes take four reads, while 1000 is
	// refused before any.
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
	status_t _InspectBootArea(BMessage* settings, const char* path, BootAreaCheck* area);
	// Skips the identity comparison when the settings hold no device and inode numbers.
	status_t _CheckDiskNow(BMessage* settings, int fd, bool menuEntries);
	bool _EntriesStillStart(BMessage* settings, const BootAreaCheck& area);
	status_t _ChangeBootArea(const char* disk,
		const std::function<status_t(int fd, const MasterBootRecord* current)>& change);
	status_t _ReadCurrentRecord(int fd, MasterBootRecord* mbr);
	status_t _RestoreBlocks(BMessage* settings, int fd, const MasterBootRecord* current,
		BFile* file);
	status_t _WriteMenu(BMessage* settings, int fd, const MasterBootRecord* current,
		int32 defaultPartition, int32 timeout);
	status_t _BuildBootArea(BMessage* settings, int32 defaultPartition, int32 timeout,
		const MasterBootRecord* current, Buffer* area);
	// Hidden partitions count in `defaultPartition` but not in the menu: with 0 hidden and 1 and 2
	// shown, default 2 becomes entry 1.
	void _WriteMenuData(BMessage* settings, int32 defaultPartition, int32 timeout,
		Buffer* area);
	status_t _Flush(int fd);
};

#endif
