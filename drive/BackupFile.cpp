#include "BackupFile.h"

#include "BootDrive.h"
#include "MasterBootRecord.h"

#include <DeviceAccess.h>
#include <Entry.h>
#include <ErrnoStatus.h>
#include <File.h>

#include <Message.h>
#include <SettingsMessage.h>
#include <TypeConstants.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Read and write for the owner alone.
static const mode_t kBackupMode = S_IRUSR | S_IWUSR;
// As many links as the kernel follows in one path.
static const int32 kMaxLinks = 40;


BackupFile::BackupFile(const char* path)
	:
	fPath(path)
{
	// A link names the file the user keeps the backup in: that file is
	// replaced, not the link. A link that leads nowhere is replaced like a
	// file.
	if (fPath.Length() == 0)
		return;
	BEntry chosen(fPath.String(), true);
	if (chosen.GetPath(&fTarget) != B_OK)
		fTarget.SetTo(fPath.String());
}


const char*
BackupFile::Target() const
{
	return fTarget.InitCheck() == B_OK ? fTarget.Path() : fPath.String();
}


bool
BackupFile::Exists() const
{
	return fPath.Length() > 0 && BEntry(fPath.String()).Exists();
}


bool
BackupFile::LeadsElsewhere() const
{
	struct stat st;
	if (fPath.Length() == 0 || lstat(fPath.String(), &st) != 0 || !S_ISLNK(st.st_mode))
		return false;
	return stat(fPath.String(), &st) == 0;
}


BackupFile::Kind
BackupFile::TargetKind() const
{
	struct stat st;
	if (fPath.Length() == 0 || lstat(fPath.String(), &st) != 0)
		return kNothing;
	if (stat(fPath.String(), &st) != 0)
		return kOtherKind;
	if (S_ISREG(st.st_mode))
		return kRegularFile;
	if (S_ISDIR(st.st_mode))
		return kDirectory;
	if (S_ISFIFO(st.st_mode))
		return kPipe;
	if (S_ISBLK(st.st_mode) || S_ISCHR(st.st_mode))
		return kDevice;
	return kOtherKind;
}


// The rule the kernel keeps for links in shared directories, applied to
// every link on the way to the file, wherever the link lies.
status_t
BackupFile::CheckLinks() const
{
	BString current(fPath);
	for (int32 link = 0; link < kMaxLinks; link++) {
		struct stat st;
		if (current.Length() == 0 || lstat(current.String(), &st) != 0
			|| !S_ISLNK(st.st_mode))
			return B_OK;
		if (st.st_uid != geteuid() && st.st_uid != 0)
			return B_NOT_ALLOWED;

		char target[PATH_MAX];
		ssize_t length = readlink(current.String(), target, sizeof(target) - 1);
		if (length < 0)
			return B_OK;	// gone meanwhile: nothing is followed
		target[length] = '\0';
		// A relative target is taken in the link's own directory.
		int32 slash = current.FindLast('/');
		if (target[0] == '/' || slash < 0)
			current.SetTo(target);
		else {
			current.Truncate(slash + 1);
			current << target;
		}
	}
	return B_LINK_LIMIT;
}


Refusal
BackupFile::CheckTarget(const BMessage* settings) const
{
	struct stat target;
	// Nothing there, or a link that leads nowhere: a new file is made.
	if (fPath.Length() == 0 || stat(fPath.String(), &target) != 0)
		return kNotRefused;

	if (_IsDisk(target, settings))
		return kRefusedBackupIsDisk;
	if (S_ISDIR(target.st_mode))
		return kRefusedBackupIsFolder;
	if (S_ISBLK(target.st_mode) || S_ISCHR(target.st_mode))
		return kRefusedBackupIsDevice;
	if (!S_ISREG(target.st_mode))
		return kRefusedBackupNotAFile;

	struct stat restored;
	BString restoredPath = SettingsMessage::RestoredFile(settings);
	if (restoredPath.Length() > 0 && stat(restoredPath.String(), &restored) == 0
		&& target.st_dev == restored.st_dev && target.st_ino == restored.st_ino)
		return kRefusedBackupIsRestoreFile;
	return kNotRefused;
}


Refusal
BackupFile::CheckSource(const BMessage* settings) const
{
	struct stat source;
	// Nothing there: opening it fails and says so.
	if (fPath.Length() == 0 || stat(fPath.String(), &source) != 0)
		return kNotRefused;
	return _IsDisk(source, settings) ? kRefusedBackupIsDisk : kNotRefused;
}


// `path` is the disk itself by another name: the device node of a block
// disk, the image file that discovery opened or that the disk's path leads
// to now, or the image file behind a loop device.
bool
BackupFile::_IsDisk(const struct stat& path, const BMessage* settings)
{
	struct stat disk;
	bool haveDisk = SettingsMessage::HasDisk(settings)
		&& stat(SettingsMessage::Disk(settings).String(), &disk) == 0;
	if (S_ISBLK(path.st_mode) || S_ISCHR(path.st_mode))
		return haveDisk && S_ISBLK(disk.st_mode) && path.st_rdev == disk.st_rdev;
	if (!S_ISREG(path.st_mode))
		return false;

	int64 device;
	int64 inode;
	if (SettingsMessage::GetDiskFile(settings, &device, &inode)
		&& (int64)path.st_dev == device && (int64)path.st_ino == inode)
		return true;
	if (haveDisk && path.st_dev == disk.st_dev && path.st_ino == disk.st_ino)
		return true;
	// A loop device's image file is the disk by another name: a backup's
	// rename would leave the device on a file that no name leads to any
	// more, and a restore would read the disk's own bytes.
	dev_t backingDevice;
	ino_t backingInode;
	return haveDisk && S_ISBLK(disk.st_mode)
		&& get_loop_backing_file(SettingsMessage::Disk(settings).String(), &backingDevice,
			&backingInode)
		&& path.st_dev == backingDevice && path.st_ino == backingInode;
}


status_t
BackupFile::Save(BootDrive* drive, BMessage* settings, DriveReport* report)
{
	*report = DriveReport();
	SettingsMessage::ForgetSavedBootArea(settings);
	report->refusal = CheckTarget(settings);
	if (report->refusal != kNotRefused)
		return B_BAD_VALUE;

	BPath directory;
	if (fTarget.InitCheck() != B_OK || fTarget.GetParent(&directory) != B_OK)
		return B_IO_ERROR;
	status_t status = CheckLinks();
	if (status != B_OK) {
		report->cause = status;
		return status;
	}

	BString temporary;
	BFile file;
	int held = -1;
	status = _CreateTemporaryFile(directory, &file, &temporary, &held);
	if (status != B_OK) {
		report->cause = status;
		return status;
	}

	status = drive->SaveMasterBootRecord(settings, &file);
	*report = drive->LastReport();
	status_t synced = status == B_OK ? file.Sync() : B_OK;
	if (synced != B_OK) {
		report->cause = synced;
		status = B_IO_ERROR;
	}

	// What the file holds now is what the install will compare the disk
	// with; and a boot area that is not the one discovery read was
	// written by someone else meanwhile, whose sectors would then be the
	// only ones kept.
	uint8 saved[kBootAreaSize];
	if (status == B_OK && file.ReadAt(0, saved, kBootAreaSize) != (ssize_t)kBootAreaSize) {
		report->cause = B_IO_ERROR;
		status = B_IO_ERROR;
	}
	const void* discovered;
	ssize_t discoveredSize;
	if (status == B_OK
		&& SettingsMessage::GetDiscoveredBootArea(settings, &discovered, &discoveredSize)
		&& (discoveredSize != (ssize_t)kBootAreaSize
			|| memcmp(discovered, saved, kBootAreaSize) != 0)) {
		report->refusal = kRefusedChangedSinceDiscovery;
		status = kErrorDiskChanged;
	}
	file.Unset();

	BEntry entry(temporary.String());
	if (status == B_OK) {
		status_t renamed = entry.Rename(fTarget.Path(), true);
		if (renamed != B_OK) {
			report->cause = renamed;
			status = B_IO_ERROR;
		}
	}
	if (status != B_OK) {
		entry.Remove();
		close(held);
		return status;
	}
	close(held);
	SettingsMessage::SetSavedBootArea(settings, saved);
	// The new name only lasts once the directory that holds it is on disk:
	// until then a crash may bring back the earlier file, or no file at all.
	status = _SyncDirectory(directory.Path());
	if (status != B_OK)
		report->cause = status;
	return status;
}


// A new file beside the target; one left over by an earlier run is never
// reused, since it may be anything. It stays locked while it is written,
// so that another backup of the same name does not take it for a
// leftover.
status_t
BackupFile::_CreateTemporaryFile(const BPath& directory, BFile* file, BString* path,
	int* held) const
{
	_RemoveStaleTemporaryFiles(directory);
	for (int32 attempt = 0; attempt < 100; attempt++) {
		path->SetTo(directory.Path());
		*path << "/" << _TemporaryPrefix() << attempt;
		status_t status = _CreateOwnersFile(path->String(), held);
		if (status == B_FILE_EXISTS)
			continue;
		if (status != B_OK)
			return status;
		status = file->SetTo(path->String(), B_READ_WRITE);
		if (status != B_OK) {
			BEntry(path->String()).Remove();
			close(*held);
			*held = -1;
		}
		return status;
	}
	return B_FILE_EXISTS;
}


BString
BackupFile::_TemporaryPrefix() const
{
	BString prefix(".");
	prefix << fTarget.Leaf() << ".new";
	return prefix;
}


// A backup killed before its rename leaves its copy of the boot area
// behind; those of this name that this user owns, and that no backup is
// writing now, go.
void
BackupFile::_RemoveStaleTemporaryFiles(const BPath& directory) const
{
	DIR* folder = opendir(directory.Path());
	if (folder == NULL)
		return;
	BString prefix = _TemporaryPrefix();
	while (struct dirent* entry = readdir(folder)) {
		const char* name = entry->d_name;
		if (strncmp(name, prefix.String(), prefix.Length()) != 0)
			continue;
		const char* number = name + prefix.Length();
		if (*number == '\0' || strspn(number, "0123456789") != strlen(number))
			continue;
		BString path(directory.Path());
		path << "/" << name;
		int fd = open(path.String(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
		if (fd < 0)
			continue;
		struct stat st;
		// Another backup may have removed it meanwhile and made a new one
		// under its name: only the file that is locked here goes.
		if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()
			&& flock(fd, LOCK_EX | LOCK_NB) == 0 && _NamesFile(path.String(), fd))
			unlink(path.String());
		close(fd);
	}
	closedir(folder);
}


// Born with the owner's rights only, so that nobody else can open it even
// for a moment, whatever the umask. `held` keeps it open and locked.
// B_FILE_EXISTS when the name was lost before the lock was taken.
status_t
BackupFile::_CreateOwnersFile(const char* path, int* held) const
{
	int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kBackupMode);
	// The cause travels on, so that a missing folder is not told as a disk fault.
	if (fd < 0)
		return status_for_last_errno();
	// Until it is locked, another backup of this name may take the new file
	// for a leftover, remove it and make its own under the same name; the
	// name then leads to that one, which is not to be opened, renamed or
	// removed from here.
	if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
		bool taken = errno == EWOULDBLOCK;
		if (!taken && _NamesFile(path, fd))
			unlink(path);
		close(fd);
		if (taken)
			return B_FILE_EXISTS;
		return B_IO_ERROR;
	}
	if (!_NamesFile(path, fd)) {
		close(fd);
		return B_FILE_EXISTS;
	}
	// A umask can take away the owner's own rights too.
	if (fchmod(fd, kBackupMode) != 0) {
		unlink(path);
		close(fd);
		return B_IO_ERROR;
	}
	*held = fd;
	return B_OK;
}


// The name still leads to the file open as `fd`.
bool
BackupFile::_NamesFile(const char* path, int fd)
{
	struct stat named;
	struct stat opened;
	return lstat(path, &named) == 0 && fstat(fd, &opened) == 0
		&& named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}


status_t
BackupFile::_SyncDirectory(const char* path) const
{
	int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return B_IO_ERROR;
	status_t status = fsync(fd) == 0 ? B_OK : B_IO_ERROR;
	close(fd);
	return status;
}


status_t
BackupFile::OpenForRestore(BFile* file) const
{
	Kind kind = TargetKind();
	// A missing file fails to open and so fails the restore, as it should.
	if (kind != kRegularFile && kind != kNothing)
		return B_BAD_TYPE;
	return file->SetTo(fPath.String(), B_READ_ONLY);
}


status_t
BackupFile::ReadSaved(uint8* area) const
{
	BFile file;
	status_t status = OpenForRestore(&file);
	if (status != B_OK)
		return status;
	ssize_t read = file.Read(area, kBootAreaSize);
	if (read < 0)
		return (status_t)read;
	if (read != (ssize_t)kBootAreaSize || !has_boot_signature(area))
		return B_BAD_VALUE;
	return B_OK;
}
