#include "BackupFile.h"

#include "BootDrive.h"
#include "MasterBootRecord.h"

#include <Entry.h>
#include <ErrnoStatus.h>
#include <File.h>

#include <fcntl.h>
#include <limits.h>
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


status_t
BackupFile::Save(BootDrive* drive, BMessage* settings)
{
	BPath directory;
	if (fTarget.InitCheck() != B_OK || fTarget.GetParent(&directory) != B_OK)
		return B_IO_ERROR;
	status_t status = CheckLinks();
	if (status != B_OK)
		return status;

	BString temporary;
	BFile file;
	status = _CreateTemporaryFile(directory, &file, &temporary);
	if (status != B_OK)
		return status;

	status = drive->SaveMasterBootRecord(settings, &file);
	if (status == B_OK && file.Sync() != B_OK)
		status = B_IO_ERROR;
	file.Unset();

	BEntry entry(temporary.String());
	if (status == B_OK && entry.Rename(fTarget.Path(), true) != B_OK)
		status = B_IO_ERROR;
	if (status != B_OK) {
		entry.Remove();
		return status;
	}
	// The new name only lasts once the directory that holds it is on disk:
	// until then a crash may bring back the earlier file, or no file at all.
	return _SyncDirectory(directory.Path());
}


// A new file beside the target; one left over by an earlier run is never
// reused, since it may be anything.
status_t
BackupFile::_CreateTemporaryFile(const BPath& directory, BFile* file, BString* path) const
{
	for (int32 attempt = 0; attempt < 100; attempt++) {
		path->SetTo(directory.Path());
		*path << "/." << fTarget.Leaf() << ".new" << attempt;
		status_t status = _CreateOwnersFile(path->String());
		if (status == B_FILE_EXISTS)
			continue;
		if (status != B_OK)
			return status;
		status = file->SetTo(path->String(), B_READ_WRITE);
		if (status != B_OK)
			BEntry(path->String()).Remove();
		return status;
	}
	return B_FILE_EXISTS;
}


// Born with the owner's rights only, so that nobody else can open it even
// for a moment, whatever the umask.
status_t
BackupFile::_CreateOwnersFile(const char* path) const
{
	int fd = open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kBackupMode);
	// The cause travels on, so that a missing folder is not told as a disk fault.
	if (fd < 0)
		return status_for_last_errno();
	// A umask can take away the owner's own rights too.
	status_t status = fchmod(fd, kBackupMode) == 0 ? B_OK : B_IO_ERROR;
	close(fd);
	if (status != B_OK)
		unlink(path);
	return status;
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
