#include "WriteGate.h"

#include "BlockIO.h"
#include "BootDrive.h"
#include "SettingsMessage.h"

#include <BootMenuLayout.h>
#include <ByteOrder.h>
#include <DeviceAccess.h>
#include <ErrnoStatus.h>
#include <Message.h>
#include <String.h>
#include <Translation.h>
#include <TypeConstants.h>

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <Translation.h>

WriteGate::WriteGate(const BMessage* settings, DriveReport* report)
	:
	fSettings(settings),
	fReport(report),
	fLock(NULL)
{
	memset(fCurrent, 0, sizeof(fCurrent));
}


WriteGate::~WriteGate()
{
	// The lock goes before the descriptor it was taken on.
	delete fLock;
}


status_t
WriteGate::_Refuse(Refusal refusal, status_t status)
{
	fReport->refusal = refusal;
	return status;
}


// The disk let the gate down; the status stays the one the writers have
// always given for it.
status_t
WriteGate::_Fail(status_t cause)
{
	fReport->cause = cause;
	return B_IO_ERROR;
}


status_t
WriteGate::Open(Access access)
{
	BString disk;
	if (SettingsMessage::GetDisk(fSettings, &disk) != B_OK)
		return B_BAD_VALUE;

	bool writing = access == kForWriting;
	status_t opened = fDisk.Open(disk.String(), writing ? O_RDWR : O_RDONLY);
	if (opened != B_OK)
		return _Fail(opened);
	if (writing && is_read_only_device(fDisk.Fd()))
		return _Fail(B_READ_ONLY_DEVICE);

	fLock = new(std::nothrow) DiskLock(fDisk.Fd());
	if (fLock == NULL)
		return B_NO_MEMORY;
	// Another program that holds the disk is told apart from a failure.
	status_t status = writing ? fLock->Lock() : fLock->LockShared();
	if (status != B_OK) {
		fReport->cause = status;
		return status;
	}

	status_t cause = B_OK;
	if (read_blocks("_ReadBlocks", fDisk.Fd(), fCurrent, kBootAreaSize, &cause) != B_OK)
		return _Fail(cause);
	// A disk without a valid MBR is never written.
	if (!has_boot_signature(fCurrent))
		return _Refuse(kRefusedNoBootSignature, B_BAD_VALUE);

	status = _SameFile();
	if (status != B_OK)
		return status;

	if (fCheck.Inspect(fDisk.Fd(), fCurrent) != B_OK)
		return _Fail(B_IO_ERROR);
	Refusal refusal;
	status = fCheck.Verdict(&refusal);
	if (status != B_OK)
		return _Refuse(refusal, status);

	// A table that changed kind tells more than the new signature it came
	// with; only a disk that still looks fit is compared by its signature.
	return _SameSignature();
}


// The path may lead to another device or file than discovery opened.
status_t
WriteGate::_SameFile()
{
	int64 device;
	int64 inode;
	if (SettingsMessage::GetDiskFile(fSettings, &device, &inode)) {
		struct stat st;
		if (fstat(fDisk.Fd(), &st) != 0)
			return _Fail(status_for_last_errno());
		if ((int64)st.st_dev != device || (int64)st.st_ino != inode)
			return _Refuse(kRefusedOtherDisk, kErrorDiskChanged);
	}
	return B_OK;
}


// A loop device may have been bound to another image since discovery: the
// same node with another disk behind it shows in the disk signature.
status_t
WriteGate::_SameSignature()
{
	uint32 signature;
	if (SettingsMessage::GetDiskSignature(fSettings, &signature)
		&& read_little_endian_uint32(fCurrent + kDiskSignatureOffset) != signature) {
		fReport->found = SettingsMessage::DiskSignatureText(signature);
		fReport->foundOnDisk = SettingsMessage::DiskSignatureText(
			read_little_endian_uint32(fCurrent + kDiskSignatureOffset));
		return _Refuse(kRefusedOtherDisk, kErrorDiskChanged);
	}
	return B_OK;
}


status_t
WriteGate::CheckMenu()
{
	// A table rewritten since discovery would leave the menu starting
	// whatever now lies at the old starts.
	int64 device;
	int64 inode;
	if (SettingsMessage::GetDiskFile(fSettings, &device, &inode) && !_EntriesStillStart())
		return _Refuse(kRefusedPartitionsMoved, kErrorDiskChanged);
	return _CheckSinceBackup();
}


bool
WriteGate::_EntriesStillStart() const
{
	PartitionRecord partition;
	for (int32 index = 0; SettingsMessage::GetPartition(fSettings, index, &partition) == B_OK;
			index++) {
		if (partition.show && !fCheck.MayStartPartition(partition.offset))
			return false;
	}
	return true;
}


// Another install that ran at the same time may have written its menu
// after this run's backup: the backup would then hold boot sectors that
// this write does not replace, and the ones it does replace would be in no
// file. Without a backup there is nothing to compare, as the confirmation
// said.
status_t
WriteGate::_CheckSinceBackup()
{
	const void* saved;
	ssize_t size;
	if (!SettingsMessage::GetSavedBootArea(fSettings, &saved, &size))
		return B_OK;
	if (size != (ssize_t)kBootAreaSize || memcmp(saved, fCurrent, kBootAreaSize) != 0)
		return _Refuse(kRefusedChangedSinceBackup, kErrorDiskChanged);
	return B_OK;
}


status_t
WriteGate::CheckSaved(const uint8* saved)
{
	// Judged as the area that would be on the disk: the saved boot code and
	// sectors under the disk's own table.
	uint8 area[kBootAreaSize];
	memcpy(area, saved, kBootAreaSize);
	KeepTable(area);
	BootAreaCheck check;
	// Only the saved bytes are probed; the disk's descriptor would show
	// libblkid the disk instead, should it read past them.
	if (check.Inspect(-1, area) != B_OK)
		return _Fail(B_IO_ERROR);
	// What may never stand in front of an MBR disk's first partition goes
	// first: no agreement of the user lets it through.
	if (check.HasGuidTable() || check.IsInUse()) {
		// In the check's own words, which are the user's language already.
		fReport->found = check.RefusedContent();
		return _Refuse(kRefusedBackupHoldsVolumeData, B_BAD_VALUE);
	}
	if (check.HoldsOwnStage2() && !_SavedMenuStartsPartitions(saved))
		return _Refuse(kRefusedStaleMenuBackup, B_BAD_VALUE);

	// The disk's signature is the one discovery noted (Open saw to it); a
	// caller that never ran discovery knows the disk by its path alone and
	// keeps whatever table and signature it has.
	uint32 savedSignature = read_little_endian_uint32(saved + kDiskSignatureOffset);
	uint32 diskSignature = read_little_endian_uint32(fCurrent + kDiskSignatureOffset);
	uint32 discovered;
	if (savedSignature != diskSignature
		&& SettingsMessage::GetDiskSignature(fSettings, &discovered)
		&& !SettingsMessage::RestoreFromOtherDisk(fSettings)) {
		fReport->found = SettingsMessage::DiskSignatureText(savedSignature);
		fReport->foundOnDisk = SettingsMessage::DiskSignatureText(diskSignature);
		return _Refuse(kRefusedBackupOfOtherDisk, B_BAD_VALUE);
	}
	fReport->wroteSavedMenu = check.HoldsOwnStage2();
	return B_OK;
}


// A saved menu starts the sectors that its disk's partitions started then;
// each must still be the start of a partition here.
bool
WriteGate::_SavedMenuStartsPartitions(const uint8* saved) const
{
	// Each entry: name length (with its NUL), name, drive and start sector.
	uint32 count = read_little_endian_uint16(saved + kEntryCountOffset);
	if (count == 0)
		return false;
	uint32 at = kFirstEntryOffset;
	for (uint32 entry = 0; entry < count; entry++) {
		if (at >= kBootAreaSize || at + 1 + saved[at] + kEntryTailSize > kBootAreaSize)
			return false;
		at += 1 + saved[at];
		uint64 start = read_little_endian_uint64(saved + at + 1);
		at += kEntryTailSize;
		if (start > (uint64)INT64_MAX / kBlockSize
			|| !fCheck.MayStartPartition((off_t)(start * kBlockSize)))
			return false;
	}
	return true;
}


void
WriteGate::KeepTable(uint8* area) const
{
	memcpy(area + kKeptRecordOffset, fCurrent + kKeptRecordOffset, kKeptRecordSize);
}


status_t
WriteGate::Write(const uint8* area, uint32 size, bool sectorZeroFirst)
{
	if (size % kBlockSize != 0 || size < kBlockSize || size > kBootAreaSize)
		return B_BAD_VALUE;
	status_t status = sectorZeroFirst
		? _WriteRange(area, 0, kBlockSize) : _WriteRange(area, kBlockSize, size);
	if (status == B_OK) {
		status = sectorZeroFirst
			? _WriteRange(area, kBlockSize, size) : _WriteRange(area, 0, kBlockSize);
	}
	return status;
}


// Writes bytes [from, to) of the area at the same offsets of the disk and
// flushes them: a change reported as done must be on the disk, and the
// second step must not reach it before the first.
status_t
WriteGate::_WriteRange(const uint8* area, uint32 from, uint32 to)
{
	if (from == to)
		return B_OK;
	if (lseek(fDisk.Fd(), from, SEEK_SET) != (off_t)from)
		return _Fail(status_for_last_errno());
	fReport->touchedDisk = true;
	status_t cause = B_OK;
	status_t status = write_blocks("_WriteBlocks", fDisk.Fd(), area + from, to - from, &cause);
	if (status != B_OK) {
		fReport->cause = cause;
		return status;
	}
	if (fsync(fDisk.Fd()) != 0)
		return _Fail(status_for_last_errno());
	return B_OK;
}
