#include "LegacyBootDrive.h"

#include "BlockIO.h"
#include "BootAreaCheck.h"
#include <SettingsMessage.h>
#include "BootMenuLimits.h"
#include "BootSectorReader.h"
#include "DiskDescriptor.h"
#include "CodePage437.h"
#include "DiskLock.h"
#include "PartitionRecorder.h"
#include "WriteGate.h"

#include <BootLoader.h>
#include <Buffer.h>
#include <ByteOrder.h>
#include <DeviceAccess.h>
#include <DiskDevice.h>
#include <DiskDeviceRoster.h>
#include <DiskDeviceTypes.h>
#include <ErrnoStatus.h>
#include <File.h>
#include <Message.h>
#include <Path.h>
#include <String.h>
#include <TypeConstants.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <new>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

// The first BIOS hard disk.
static const uint8 kFirstHardDisk = 0x80;


LegacyBootDrive::LegacyBootDrive()
	:
	fTrace(stdout)
{
}


LegacyBootDrive::~LegacyBootDrive()
{
}


// Always false, so that the backup step is always offered: whether the disk
// holds a menu is told to the pages by discovery ("installedMenu"), and they
// ask before a backup of a menu replaces an earlier one.
bool
LegacyBootDrive::IsBootMenuInstalled(BMessage*)
{
	return false;
}


status_t
LegacyBootDrive::ReadPartitions(BMessage* settings)
{
	fReport = DriveReport();
	BDiskDevice device;
	BString chosen;
	bool hasChosen = SettingsMessage::GetChosenDisk(settings, &chosen) == B_OK;
	// Listing the disks reads every disk of the machine: not when the
	// caller has said which disks there are.
	bool listed = SettingsMessage::CountDiskCandidates(settings) > 0;
	if (!listed || !hasChosen) {
		BDiskDeviceRoster roster;
		if (!listed)
			_RecordCandidates(settings, roster);
		// The first disk the platform lists is the one the BIOS starts.
		if (!hasChosen && roster.GetNextDevice(&device) != B_OK)
			return B_ERROR;
	}
	// The user knows better than the platform's guess which disk the BIOS
	// starts.
	if (hasChosen)
		device.SetTo(chosen.String());

	BPath path;
	status_t status = device.GetPath(&path);
	if (status != B_OK)
		return status;
	int8 drive;
	_GetBiosDrive(path.Path(), &drive);
	return _ReadBootDisk(settings, &device, path.Path(), drive);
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
		DiskCandidate candidate;
		candidate.path = path.Path();
		candidate.model = model;
		candidate.size = size;
		SettingsMessage::AddDiskCandidate(settings, candidate);
	}
	if (roster.StartedThroughUEFI())
		SettingsMessage::SetStartedThroughUEFI(settings);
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
	SettingsMessage::SetDisk(settings, path);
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
		return _NoRoom(kRefusedDiskTooSmall);

	// The menu's sector numbers count 512-byte sectors; a disk with larger
	// logical sectors (4K native) cannot carry it.
	if (device->BlockSize() != kBlockSize) {
		fReport.found << device->BlockSize();
		return _NoRoom(kRefusedSectorSize);
	}

	BootAreaCheck area;
	status_t status = _InspectBootArea(settings, path, &area);
	if (status != B_OK)
		return status;

	// Only a plain MBR keeps its map in sector 0 alone; every other map
	// lives in the sectors after it too and would be lost to the menu.
	if (device->ContainsPartitioningSystem()) {
		const char* type = device->ContentType();
		if (type == NULL || strcmp(type, kPartitionTypeIntel) != 0)
			return _NoRoom(area.HasGuidTable() ? kRefusedGuidTable : kRefusedOtherPartitionMap);
	}

	// A hybrid MBR looks like a plain one to whoever trusts sector 0; the
	// GUID table behind it must survive all the same.
	if (area.HasGuidTable())
		return _NoRoom(kRefusedGuidTable);

	// Partitions outside the disk, of no size or on top of each other come
	// from a corrupt table: that is a reading error.
	status = recorder.CheckLayout(device->Size());
	if (status != B_OK)
		return status;

	// Nothing that the menu could start.
	if (!recorder.HasPartitions()) {
		return _NoRoom(device->ContainsPartitioningSystem() ? kRefusedNoPartition
			: kRefusedNoPartitionTable);
	}

	// The menu would overwrite the start of a partition, or the first map
	// sector of an extended one.
	if (recorder.FirstOffset() < (off_t)kBootAreaSize
		|| recorder.LowestStart() < (off_t)kBootAreaSize)
		return _NoRoom(kRefusedPartitionInBootArea);

	// Sectors 1 to 3 belong to a volume or a map: which of it and the MBR
	// table is the live one cannot be told.
	if (area.IsInUse())
		return _NoRoom(kRefusedBootAreaInUse);

	return B_OK;
}


status_t
LegacyBootDrive::_NoRoom(Refusal refusal)
{
	fReport.refusal = refusal;
	return kErrorNoSpaceForMenu;
}


// Reads the disk's first 2048 bytes and notes what the wizard needs to know
// of them, and which disk it was, so that the writers can tell whether the
// path still leads to it.
status_t
LegacyBootDrive::_InspectBootArea(BMessage* settings, const char* path, BootAreaCheck* area)
{
	DiskDescriptor disk;
	status_t status = disk.Open(path, O_RDONLY);
	if (status != B_OK)
		return ReadingError(status);

	uint8 bytes[kBootAreaSize];
	struct stat st;
	status = fstat(disk.Fd(), &st) == 0 ? B_OK : status_for_last_errno();
	if (status == B_OK)
		status = _ReadBlocks(disk.Fd(), bytes, kBootAreaSize);
	if (status == B_OK)
		status = area->Inspect(disk.Fd(), bytes);
	if (status != B_OK)
		return ReadingError(status);

	DiscoveredDisk found;
	found.device = (int64)st.st_dev;
	found.inode = (int64)st.st_ino;
	found.signature = read_little_endian_uint32(bytes + kDiskSignatureOffset);
	found.bootArea = bytes;
	// Half a menu is a menu too: what the area held before it is gone.
	found.installedMenu = area->HoldsAnyOwnStage();
	found.incompleteMenu = area->HoldsAnyOwnStage() && !area->HoldsOwnMenu();
	found.content = area->Content();
	found.inUse = area->IsInUse();
	SettingsMessage::AddDiscoveredDisk(settings, found);
	return B_OK;
}


status_t
LegacyBootDrive::SaveMasterBootRecord(BMessage* settings, BFile* file)
{
	fReport = DriveReport();
	BString disk;
	if (SettingsMessage::GetDisk(settings, &disk) != B_OK)
		return B_BAD_VALUE;

	DiskDescriptor device;
	fReport.cause = device.Open(disk.String(), O_RDONLY);
	if (fReport.cause != B_OK)
		return B_IO_ERROR;

	// Allocated without throwing, so that memory running out is a status
	// like any other failure of the operation, B_NO_MEMORY, with the disk
	// closed and untouched; the tests make the allocation fail to see it.
	uint8* buffer = new(std::nothrow) uint8[kBootAreaSize];
	if (buffer == NULL)
		return B_NO_MEMORY;

	// Read while no writer is half way through the area: a backup of a
	// half-written menu would be the only copy of nothing.
	status_t status;
	{
		DiskLock lock(device.Fd());
		status = lock.LockShared();
		if (status != B_OK)
			fReport.cause = status;
		else {
			status = read_blocks("_ReadBlocks", device.Fd(), buffer, kBootAreaSize,
				&fReport.cause);
		}
	}

	// Only a whole boot area that a BIOS would start is worth keeping, and
	// only when the file took all of it: a short read, a sector 0 without
	// its signature and a short write all fail the backup.
	if (status != B_OK)
		status = B_IO_ERROR;
	else if (!_IsValid(reinterpret_cast<const MasterBootRecord*>(buffer))) {
		fReport.refusal = kRefusedNoBootSignature;
		status = B_BAD_VALUE;
	} else {
		ssize_t written = file->Write(buffer, kBootAreaSize);
		if (written != (ssize_t)kBootAreaSize) {
			fReport.cause = written < 0 ? (status_t)written : B_DEVICE_FULL;
			status = B_IO_ERROR;
		} else if ((status = file->Sync()) != B_OK) {
			// The backup must be on the disk before the wizard goes on to
			// overwrite the boot area; data still in a cache could be lost.
			fReport.cause = status;
			status = B_IO_ERROR;
		}
	}

	delete[] buffer;
	return status;
}


status_t
LegacyBootDrive::RestoreMasterBootRecord(BMessage* settings, BFile* file)
{
	return _Restore(settings, file, true);
}


status_t
LegacyBootDrive::PrepareRestore(BMessage* settings, BFile* file)
{
	return _Restore(settings, file, false);
}


status_t
LegacyBootDrive::_Restore(BMessage* settings, BFile* file, bool writing)
{
	fReport = DriveReport();
	WriteGate gate(settings, &fReport);
	status_t status = gate.Open(writing ? WriteGate::kForWriting : WriteGate::kForReading);
	if (status != B_OK)
		return status;

	// Allocated without throwing, so that memory running out is a status
	// like any other failure of the operation, B_NO_MEMORY, with the disk
	// closed and untouched; the tests make the allocation fail to see it.
	uint8* buffer = new(std::nothrow) uint8[kBootAreaSize];
	if (buffer == NULL)
		return B_NO_MEMORY;

	// A file shorter than the boot area, or one whose sector 0 lacks the
	// boot signature (all zeros, say), did not come from a backup of an MBR:
	// nothing of it is written.
	ssize_t read = file->Read(buffer, kBootAreaSize);
	if (read != (ssize_t)kBootAreaSize) {
		fReport.refusal = read >= 0 ? kRefusedNotABackup : kNotRefused;
		fReport.cause = read < 0 ? (status_t)read : B_OK;
		status = B_IO_ERROR;
	} else if (!_IsValid(reinterpret_cast<const MasterBootRecord*>(buffer))) {
		fReport.refusal = kRefusedNotABackup;
		status = B_BAD_VALUE;
	} else
		status = gate.CheckSaved(buffer);

	if (status == B_OK && writing) {
		gate.KeepTable(buffer);
		// A saved program that cannot need sectors 1 to 3 goes first, so
		// that the disk starts it at once; any other keeps the program on
		// the disk whole until its sector 0 is replaced last.
		status = gate.Write(buffer, kBootAreaSize,
			BootAreaCheck::SectorsOneToThreeEmpty(buffer));
	}

	delete[] buffer;
	return status;
}


status_t
LegacyBootDrive::WriteBootMenu(BMessage* settings)
{
	if (fTrace != NULL)
		fprintf(fTrace, "WriteBootMenu:\n");
	fReport = DriveReport();

	WriteGate gate(settings, &fReport);
	Buffer area;
	status_t status = _PrepareMenu(settings, &gate, true, &area);
	if (status != B_OK)
		return status;

	// The second stage and the menu data go first: until sector 0 is
	// replaced the disk starts the program it started before, and the
	// new sector 0 never jumps into sectors it has not got.
	return gate.Write(static_cast<const uint8*>(area.BMallocIO::Buffer()),
		(uint32)area.Position(), false);
}


status_t
LegacyBootDrive::PrepareBootMenu(BMessage* settings, uint8* bytes, uint32* size)
{
	fReport = DriveReport();
	WriteGate gate(settings, &fReport);
	Buffer area;
	status_t status = _PrepareMenu(settings, &gate, false, &area);
	if (status != B_OK)
		return status;
	*size = (uint32)area.Position();
	memcpy(bytes, area.BMallocIO::Buffer(), *size);
	return B_OK;
}


// Every check of an install, and the area built from the disk's bytes as
// the gate read them.
status_t
LegacyBootDrive::_PrepareMenu(BMessage* settings, WriteGate* gate, bool writing,
	Buffer* area)
{
	BString disk;
	int32 defaultPartition;
	int32 timeout;
	if (SettingsMessage::GetDisk(settings, &disk) != B_OK
		|| SettingsMessage::GetDefaultPartition(settings, &defaultPartition) != B_OK
		|| SettingsMessage::GetTimeout(settings, &timeout) != B_OK)
		return B_BAD_VALUE;	// nothing to say where or what to write

	// A menu that does not fit is refused before the disk is opened, so
	// not a byte of it is ever written.
	BootMenuLimits limits;
	if (limits.Check(settings) != BootMenuLimits::kWithinLimits) {
		fReport.refusal = kRefusedMenuTooLarge;
		return B_BAD_VALUE;
	}

	status_t status = gate->Open(writing ? WriteGate::kForWriting : WriteGate::kForReading);
	if (status == B_OK)
		status = gate->CheckMenu();
	if (status == B_OK) {
		status = _BuildBootArea(settings, defaultPartition, timeout,
			reinterpret_cast<const MasterBootRecord*>(gate->Current()), area);
	}
	return status;
}


status_t
LegacyBootDrive::CheckWriteAccess(BMessage* settings)
{
	BString disk;
	if (SettingsMessage::GetDisk(settings, &disk) != B_OK)
		return B_BAD_VALUE;

	// Lacking rights and a read-only medium answer the open itself.
	DiskDescriptor device;
	status_t status = device.Open(disk.String(), O_RDWR);
	if (status != B_OK)
		return status;
	if (is_read_only_device(device.Fd()))
		return B_READ_ONLY_DEVICE;
	DiskLock lock(device.Fd());
	return lock.TryLock();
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
		area->WriteString(CodePage437::FromUtf8(partition.name.String()).String());
		area->WriteInt8(partition.drive);
		// Integer division rounds toward zero, for a negative offset too.
		area->WriteInt64(partition.offset / (int64)kBlockSize);
	}
}


// Every disk is taken for the first BIOS hard disk: the answer is always true.
bool
LegacyBootDrive::_GetBiosDrive(const char*, int8* drive)
{
	*drive = (int8)kFirstHardDisk;
	return true;
}


status_t
LegacyBootDrive::_ReadBlocks(int fd, uint8* buffer, uint32 size)
{
	return read_blocks("_ReadBlocks", fd, buffer, size);
}


status_t
LegacyBootDrive::_WriteBlocks(int fd, const uint8* buffer, uint32 size)
{
	return write_blocks("_WriteBlocks", fd, buffer, size);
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
