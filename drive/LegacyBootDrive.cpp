#include "LegacyBootDrive.h"

#include "BootAreaCheck.h"
#include <SettingsMessage.h>
#include "BootMenuLimits.h"
#include "BootSectorReader.h"
#include "DiskLock.h"
#include "PartitionRecorder.h"

#include <BootLoader.h>
#include <Buffer.h>
#include <DeviceAccess.h>
#include <DiskDevice.h>
#include <DiskDeviceRoster.h>
#include <DiskDeviceTypes.h>
#include <ErrnoStatus.h>
#include <File.h>
#include <Message.h>
#include <Path.h>
#include <String.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <new>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

// The first BIOS hard disk.
static const uint8 kFirstHardDisk = 0x80;


LegacyBootDrive::LegacyBootDrive()
{
}


LegacyBootDrive::~LegacyBootDrive()
{
}


bool
LegacyBootDrive::IsBootMenuInstalled(BMessage*)
{
	return false;
}


status_t
LegacyBootDrive::ReadPartitions(BMessage* settings)
{
	BDiskDeviceRoster roster;
	_RecordCandidates(settings, roster);

	BDiskDevice device;
	BString chosen;
	if (settings->FindString(kChosenDiskKey, &chosen) == B_OK) {
		// The user knows better than the platform's guess which disk the
		// BIOS starts.
		device.SetTo(chosen.String());
		BPath path;
		status_t status = device.GetPath(&path);
		int8 drive;
		if (status != B_OK || !_GetBiosDrive(path.Path(), &drive))
			return status != B_OK ? status : B_ERROR;
		return _ReadBootDisk(settings, &device, path.Path(), drive);
	}

	while (roster.GetNextDevice(&device) == B_OK) {
		BPath path;
		status_t status = device.GetPath(&path);
		if (status != B_OK)
			return status;

		int8 drive;
		if (!_GetBiosDrive(path.Path(), &drive))
			continue;

		// The first disk the platform lists is the one the BIOS starts.
		return _ReadBootDisk(settings, &device, path.Path(), drive);
	}
	return B_ERROR;
}


void
LegacyBootDrive::_RecordCandidates(BMessage* settings, const BDiskDeviceRoster& roster)
{
	BPath path;
	BString model;
	off_t size;
	for (int32 i = 0; ; i++) {
		status_t status = roster.GetDeviceInfo(i, &path, &model, &size);
		if (status == B_BAD_INDEX)
			break;
		// A disk whose path the platform cannot give cannot be chosen.
		if (status != B_OK)
			continue;
		BMessage candidate;
		candidate.AddString(kPathKey, path.Path());
		candidate.AddString(kModelKey, model.String());
		candidate.AddInt64(kSizeKey, size);
		settings->AddMessage(kDiskCandidateKey, &candidate);
	}
	if (roster.StartedThroughUEFI())
		settings->AddBool(kStartedThroughUEFIKey, true);
}


// A failing status of the platform is kept, so that it can be told apart;
// anything else that is not a plain failure becomes one.
static status_t
ReadingError(status_t status)
{
	return status < B_OK && status != kErrorNoSpaceForMenu ? status : B_ERROR;
}


status_t
LegacyBootDrive::_ReadBootDisk(BMessage* settings, BDiskDevice* device, const char* path,
	int8 drive)
{
	// A disk that could not be read tells nothing about its room for a
	// menu: the user must hear of a reading error, not of an incompatible
	// table.
	status_t status = device->InitCheck();
	if (status != B_OK)
		return ReadingError(status);

	PartitionRecorder recorder(settings, drive);
	BootSectorReader bootSectors(path);
	recorder.SetBootSectorReader(&bootSectors);
	device->VisitEachDescendant(&recorder);
	settings->AddString(kDiskKey, path);
	if (bootSectors.Status() != B_OK)
		return bootSectors.Status();

	return _CheckRoom(settings, device, path, recorder);
}


status_t
LegacyBootDrive::_CheckRoom(BMessage* settings, BDiskDevice* device, const char* path,
	const PartitionRecorder& recorder)
{
	// The menu takes the first 2048 bytes; a smaller disk has no room at all.
	if (device->Size() < (off_t)kBootAreaSize)
		return kErrorNoSpaceForMenu;

	// The menu's sector numbers count 512-byte sectors; a disk with larger
	// logical sectors (4K native) cannot carry it.
	if (device->BlockSize() != kBlockSize)
		return kErrorNoSpaceForMenu;

	BootAreaCheck area;
	status_t status = _InspectBootArea(settings, path, &area);
	if (status != B_OK)
		return status;

	// Only a plain MBR keeps its map in sector 0 alone; every other map
	// lives in the sectors after it too and would be lost to the menu.
	if (device->ContainsPartitioningSystem()) {
		const char* type = device->ContentType();
		if (type == NULL || strcmp(type, kPartitionTypeIntel) != 0)
			return kErrorNoSpaceForMenu;
	}

	// A hybrid MBR looks like a plain one to whoever trusts sector 0; the
	// GUID table behind it must survive all the same.
	if (area.HasGuidTable())
		return kErrorNoSpaceForMenu;

	// Partitions outside the disk, of no size or on top of each other come
	// from a corrupt table: that is a reading error.
	status = recorder.CheckLayout(device->Size());
	if (status != B_OK)
		return status;

	// Nothing that the menu could start.
	if (!recorder.HasPartitions())
		return kErrorNoSpaceForMenu;

	// The menu would overwrite the start of a partition, or the first map
	// sector of an extended one.
	if (recorder.FirstOffset() < (off_t)kBootAreaSize
		|| recorder.LowestStart() < (off_t)kBootAreaSize)
		return kErrorNoSpaceForMenu;

	// Sectors 1 to 3 belong to a volume or a map: which of it and the MBR
	// table is the live one cannot be told.
	if (area.IsInUse())
		return kErrorNoSpaceForMenu;

	return B_OK;
}


// Reads the disk's first 2048 bytes and notes what the wizard needs to know
// of them, and which disk it was, so that the writers can tell whether the
// path still leads to it.
status_t
LegacyBootDrive::_InspectBootArea(BMessage* settings, const char* path, BootAreaCheck* area)
{
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return ReadingError(status_for_last_errno());

	uint8 bytes[kBootAreaSize];
	struct stat st;
	status_t status = fstat(fd, &st) == 0 ? B_OK : status_for_last_errno();
	if (status == B_OK)
		status = _ReadBlocks(fd, bytes, kBootAreaSize);
	if (status == B_OK)
		status = area->Inspect(fd, bytes);
	close(fd);
	if (status != B_OK)
		return ReadingError(status);

	settings->AddInt64(kDiskDeviceKey, (int64)st.st_dev);
	settings->AddInt64(kDiskInodeKey, (int64)st.st_ino);
	settings->AddBool(kInstalledMenuKey, area->HoldsOwnMenu());
	if (area->Content() != NULL) {
		settings->AddString(kBootAreaContentKey, area->Content());
		settings->AddBool(kBootAreaInUseKey, area->IsInUse());
	}
	return B_OK;
}


// Looks at the disk once more through the descriptor that will write it,
// under the lock, right before the write: the path may lead to another
// disk by now, and another program may have changed this one since
// discovery. Leaves the descriptor at the start of the disk.
status_t
LegacyBootDrive::_CheckDiskNow(BMessage* settings, int fd, bool menuEntries)
{
	int64 device;
	int64 inode;
	if (settings->FindInt64(kDiskDeviceKey, &device) == B_OK
		&& settings->FindInt64(kDiskInodeKey, &inode) == B_OK) {
		struct stat st;
		if (fstat(fd, &st) != 0)
			return B_IO_ERROR;
		if ((int64)st.st_dev != device || (int64)st.st_ino != inode)
			return kErrorDiskChanged;
	}

	uint8 bytes[kBootAreaSize];
	if (lseek(fd, 0, SEEK_SET) != 0 || _ReadBlocks(fd, bytes, kBootAreaSize) != B_OK)
		return B_IO_ERROR;
	BootAreaCheck area;
	if (area.Inspect(fd, bytes) != B_OK)
		return B_IO_ERROR;
	status_t status = area.Verdict();
	if (status != B_OK)
		return status;

	// A table rewritten since discovery would leave the menu starting
	// whatever now lies at the old starts. A restore keeps whatever table
	// the disk has.
	if (menuEntries && settings->HasName(kDiskInodeKey)
		&& !_EntriesStillStart(settings, area))
		return kErrorDiskChanged;

	if (lseek(fd, 0, SEEK_SET) != 0)
		return B_IO_ERROR;
	return B_OK;
}


status_t
LegacyBootDrive::SaveMasterBootRecord(BMessage* settings, BFile* file)
{
	BString disk;
	if (settings->FindString(kDiskKey, &disk) != B_OK)
		return B_BAD_VALUE;

	int fd = open(disk.String(), O_RDONLY);
	if (fd < 0)
		return B_IO_ERROR;

	uint8* buffer = new(std::nothrow) uint8[kBootAreaSize];
	if (buffer == NULL) {
		close(fd);
		return B_NO_MEMORY;
	}

	// Only a whole boot area that a BIOS would start is worth keeping, and
	// only when the file took all of it: a short read, a sector 0 without
	// its signature and a short write all fail the backup.
	status_t status = _ReadBlocks(fd, buffer, kBootAreaSize);
	if (status != B_OK)
		status = B_IO_ERROR;
	else if (!_IsValid(reinterpret_cast<const MasterBootRecord*>(buffer)))
		status = B_BAD_VALUE;
	else if (file->Write(buffer, kBootAreaSize) != (ssize_t)kBootAreaSize)
		status = B_IO_ERROR;
	else if (file->Sync() != B_OK) {
		// The backup must be on the disk before the wizard goes on to
		// overwrite the boot area; data still in a cache could be lost.
		status = B_IO_ERROR;
	}

	delete[] buffer;
	close(fd);
	return status;
}


status_t
LegacyBootDrive::RestoreMasterBootRecord(BMessage* settings, BFile* file)
{
	BString disk;
	if (settings->FindString(kDiskKey, &disk) != B_OK)
		return B_BAD_VALUE;

	return _ChangeBootArea(disk.String(),
		[&](int fd, const MasterBootRecord* current) {
			return _RestoreBlocks(settings, fd, current, file);
		});
}


// Opens the disk, takes its lock and reads its sector 0 as it is now, then
// lets the change write; the writers share this so neither writes unlocked
// or over a disk whose MBR is gone.
status_t
LegacyBootDrive::_ChangeBootArea(const char* disk,
	const std::function<status_t(int fd, const MasterBootRecord* current)>& change)
{
	int fd = open(disk, O_RDWR);
	if (fd < 0)
		return B_IO_ERROR;

	status_t status;
	{
		DiskLock lock(fd);
		status = lock.Lock();
		MasterBootRecord current;
		if (status == B_OK)
			status = _ReadCurrentRecord(fd, &current);
		if (status == B_OK)
			status = change(fd, &current);
	}

	close(fd);
	return status;
}


// Reads sector 0 and leaves the descriptor at the start of the disk again.
status_t
LegacyBootDrive::_ReadCurrentRecord(int fd, MasterBootRecord* mbr)
{
	if (read(fd, mbr, sizeof(MasterBootRecord)) != (ssize_t)sizeof(MasterBootRecord))
		return B_IO_ERROR;

	// A disk without a valid MBR is never written.
	if (!_IsValid(mbr))
		return B_BAD_VALUE;

	// Writing anywhere but from sector 0 would shift the whole area.
	if (lseek(fd, 0, SEEK_SET) != 0)
		return B_IO_ERROR;
	return B_OK;
}


status_t
LegacyBootDrive::_RestoreBlocks(BMessage* settings, int fd, const MasterBootRecord* current,
	BFile* file)
{
	uint8* buffer = new(std::nothrow) uint8[kBootAreaSize];
	if (buffer == NULL)
		return B_NO_MEMORY;

	// A file shorter than the boot area, or one whose sector 0 lacks the
	// boot signature (all zeros, say), did not come from a backup of an MBR:
	// nothing of it is written.
	MasterBootRecord* saved = reinterpret_cast<MasterBootRecord*>(buffer);
	status_t status = B_OK;
	if (file->Read(buffer, kBootAreaSize) != (ssize_t)kBootAreaSize)
		status = B_IO_ERROR;
	else if (!_IsValid(saved))
		status = B_BAD_VALUE;
	else if ((status = _CheckDiskNow(settings, fd, false)) == B_OK) {
		_CopyPartitionTable(saved, current);
		status = _WriteBlocks(fd, buffer, kBootAreaSize);
		if (status == B_OK)
			status = _Flush(fd);
	}

	delete[] buffer;
	return status;
}


status_t
LegacyBootDrive::WriteBootMenu(BMessage* settings)
{
	printf("WriteBootMenu:\n");

	BString disk;
	int32 defaultPartition;
	int32 timeout;
	if (settings->FindString(kDiskKey, &disk) != B_OK
		|| settings->FindInt32(kDefaultPartitionKey, &defaultPartition) != B_OK
		|| settings->FindInt32(kTimeoutKey, &timeout) != B_OK)
		return B_BAD_VALUE;	// nothing to say where or what to write

	// A menu that does not fit is refused before the disk is opened, so
	// not a byte of it is ever written.
	BootMenuLimits limits;
	if (limits.Check(settings) != BootMenuLimits::kWithinLimits)
		return B_BAD_VALUE;

	return _ChangeBootArea(disk.String(),
		[&](int fd, const MasterBootRecord* current) {
			return _WriteMenu(settings, fd, current, defaultPartition, timeout);
		});
}


status_t
LegacyBootDrive::_WriteMenu(BMessage* settings, int fd, const MasterBootRecord* current,
	int32 defaultPartition, int32 timeout)
{
	Buffer area;
	status_t status = _BuildBootArea(settings, defaultPartition, timeout, current, &area);
	if (status == B_OK)
		status = _CheckDiskNow(settings, fd, true);
	if (status == B_OK) {
		status = _WriteBlocks(fd, static_cast<const uint8*>(area.BMallocIO::Buffer()),
			(uint32)area.Position());
	}
	if (status == B_OK)
		status = _Flush(fd);
	return status;
}


status_t
LegacyBootDrive::CheckWriteAccess(BMessage* settings)
{
	BString disk;
	if (settings->FindString(kDiskKey, &disk) != B_OK)
		return B_BAD_VALUE;

	// Lacking rights and a read-only medium answer the open itself.
	int fd = open(disk.String(), O_RDWR | O_CLOEXEC);
	if (fd < 0)
		return status_for_last_errno();

	status_t status = B_OK;
	if (is_read_only_device(fd))
		status = B_READ_ONLY_DEVICE;
	else {
		DiskLock lock(fd);
		status = lock.TryLock();
	}
	close(fd);
	return status;
}


bool
LegacyBootDrive::_EntriesStillStart(BMessage* settings, const BootAreaCheck& area)
{
	PartitionRecord partition;
	for (int32 index = 0; SettingsMessage::GetPartition(settings, index, &partition) == B_OK;
			index++) {
		if (partition.show && !area.MayStartPartition(partition.offset))
			return false;
	}
	return true;
}


status_t
LegacyBootDrive::_BuildBootArea(BMessage* settings, int32 defaultPartition, int32 timeout,
	const MasterBootRecord* current, Buffer* area)
{
	// Memory ran out before the program was in the block.
	if (area->Write(kBootLoader, kBootLoaderSize) != (ssize_t)kBootLoaderSize)
		return B_NO_MEMORY;

	// The block is this writer's own memory; the disk's signature and
	// partition table go into its first sector unchanged.
	MasterBootRecord* sector0
		= static_cast<MasterBootRecord*>(const_cast<void*>(area->BMallocIO::Buffer()));
	_CopyPartitionTable(sector0, current);

	_WriteMenuData(settings, defaultPartition, timeout, area);

	// Memory ran out in the padding to whole sectors.
	if (!area->Align(kBlockSize))
		return B_ERROR;
	return B_OK;
}




void
LegacyBootDrive::_WriteMenuData(BMessage* settings, int32 defaultPartition, int32 timeout,
	Buffer* area)
{
	PartitionRecord partition;
	int32 count = 0;
	int32 defaultEntry = 0;
	for (int32 index = 0; SettingsMessage::GetPartition(settings, index, &partition) == B_OK;
			index++) {
		if (!partition.show)
			continue;
		if (index < defaultPartition)
			defaultEntry++;
		count++;
	}
	// A default that names no shown entry falls back on the first one, so
	// that the boot menu never starts past its last entry.
	if (defaultEntry >= count)
		defaultEntry = 0;

	area->WriteInt16((int16)count);
	area->WriteInt16((int16)defaultEntry);
	area->WriteInt16((int16)timeout);

	for (int32 index = 0; SettingsMessage::GetPartition(settings, index, &partition) == B_OK;
			index++) {
		if (!partition.show)
			continue;
		area->WriteString(partition.name.String());
		area->WriteInt8(partition.drive);
		// Integer division rounds toward zero, for a negative offset too.
		area->WriteInt64(partition.offset / (int64)kBlockSize);
	}
}


// A change reported as done must be on the disk.
status_t
LegacyBootDrive::_Flush(int fd)
{
	return fsync(fd) == 0 ? B_OK : B_IO_ERROR;
}


bool
LegacyBootDrive::_GetBiosDrive(const char*, int8* drive)
{
	*drive = (int8)kFirstHardDisk;
	return true;
}


status_t
LegacyBootDrive::_ReadBlocks(int fd, uint8* buffer, uint32 size)
{
	if (size % kBlockSize != 0) {
		fprintf(stderr, "_ReadBlocks buffer size must be a multiple of %d\n",
			(int)kBlockSize);
		return B_BAD_VALUE;
	}
	for (uint32 i = 0; i < size / kBlockSize; i++) {
		if (read(fd, buffer + kBlockSize * i, kBlockSize) != (ssize_t)kBlockSize)
			return B_IO_ERROR;
	}
	return B_OK;
}


status_t
LegacyBootDrive::_WriteBlocks(int fd, const uint8* buffer, uint32 size)
{
	if (size % kBlockSize != 0) {
		fprintf(stderr, "_WriteBlocks buffer size must be a multiple of %d\n",
			(int)kBlockSize);
		return B_BAD_VALUE;
	}
	for (uint32 i = 0; i < size / kBlockSize; i++) {
		if (write(fd, buffer + kBlockSize * i, kBlockSize) != (ssize_t)kBlockSize)
			return B_IO_ERROR;
	}
	return B_OK;
}


void
LegacyBootDrive::_CopyPartitionTable(MasterBootRecord* destination,
	const MasterBootRecord* source)
{
	memcpy(reinterpret_cast<uint8*>(destination) + kKeptRecordOffset,
		reinterpret_cast<const uint8*>(source) + kKeptRecordOffset, kKeptRecordSize);
}


bool
LegacyBootDrive::_IsValid(const MasterBootRecord* mbr)
{
	return has_boot_signature(reinterpret_cast<const uint8*>(mbr));
}
