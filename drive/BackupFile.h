#ifndef BACKUP_FILE_H
#define BACKUP_FILE_H

#include <String.h>
#include <SupportDefs.h>

class BMessage;
class BPath;
class BFile;
class BootDrive;

// The file, named by the user, that keeps a copy of the boot area. A new
// copy goes into a file of its own beside it and takes the file's name only
// once it is complete and on disk, so that a backup that fails half way
// leaves an earlier one as it was.
class BackupFile {
public:
	explicit BackupFile(const char* path);

	const char* Path() const { return fPath.String(); }
	// Something, a link included, already stands at the path.
	bool Exists() const;

	// Copies the boot area of the settings' disk into the file.
	status_t Save(BootDrive* drive, BMessage* settings);

private:
	status_t _FindTarget(BPath* target) const;
	status_t _CreateTemporaryFile(const BPath& directory, const char* leaf, BFile* file,
		BString* path) const;
	void _SyncDirectory(const char* path) const;

	BString fPath;
};

#endif
