#include "BackupFile.h"

#include "BootDrive.h"

#include <Entry.h>
#include <File.h>
#include <Path.h>

#include <fcntl.h>
#include <unistd.h>


BackupFile::BackupFile(const char* path)
	:
	fPath(path)
{
}


bool
BackupFile::Exists() const
{
	return fPath.Length() > 0 && BEntry(fPath.String()).Exists();
}


status_t
BackupFile::Save(BootDrive* drive, BMessage* settings)
{
	BPath target;
	BPath directory;
	if (_FindTarget(&target) != B_OK || target.GetParent(&directory) != B_OK)
		return B_IO_ERROR;

	BString temporary;
	BFile file;
	if (_CreateTemporaryFile(directory, target.Leaf(), &file, &temporary) != B_OK)
		return B_IO_ERROR;

	status_t status = drive->SaveMasterBootRecord(settings, &file);
	if (status == B_OK && file.Sync() != B_OK)
		status = B_IO_ERROR;
	file.Unset();

	BEntry entry(temporary.String());
	if (status == B_OK && entry.Rename(target.Path(), true) != B_OK)
		status = B_IO_ERROR;
	if (status != B_OK) {
		entry.Remove();
		return status;
	}
	_SyncDirectory(directory.Path());
	return B_OK;
}


// A link names the file the user keeps the backup in: that file is
// replaced, not the link. A link that leads nowhere is replaced like a file.
status_t
BackupFile::_FindTarget(BPath* target) const
{
	if (fPath.Length() == 0)
		return B_BAD_VALUE;
	BEntry chosen(fPath.String(), true);
	if (chosen.GetPath(target) != B_OK)
		target->SetTo(fPath.String());
	return target->InitCheck();
}


// A new file beside the target; one left over by an earlier run is never
// reused, since it may be anything.
status_t
BackupFile::_CreateTemporaryFile(const BPath& directory, const char* leaf, BFile* file,
	BString* path) const
{
	for (int32 attempt = 0; attempt < 100; attempt++) {
		path->SetTo(directory.Path());
		*path << "/." << leaf << ".new" << attempt;
		status_t status = file->SetTo(path->String(),
			B_READ_WRITE | B_CREATE_FILE | B_FAIL_IF_EXISTS);
		if (status != B_FILE_EXISTS)
			return status;
	}
	return B_FILE_EXISTS;
}


// The new name only lasts once the directory that holds it is on disk. Until
// then a crash brings back the earlier file, which is a backup all the same,
// so a failure here is no failure of the backup.
void
BackupFile::_SyncDirectory(const char* path) const
{
	int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd < 0)
		return;
	fsync(fd);
	close(fd);
}
