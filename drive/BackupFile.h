#ifndef BACKUP_FILE_H
#define BACKUP_FILE_H

#include <Path.h>
#include <String.h>
#include <SupportDefs.h>

#include "Refusal.h"

class BMessage;
class BFile;
class BootDrive;
struct stat;

// The file, named by the user, that keeps a copy of the boot area. A new
// copy goes into a file of its own beside it and takes the file's name only
// once it is complete and on disk, so that a backup that fails half way
// leaves an earlier one as it was. The copy is the owner's alone (mode
// 0600), since it is written back into sector 0 later, by root.
class BackupFile {
public:
	// What stands at the path, links followed.
	enum Kind {
		kNothing,
		kRegularFile,
		kDirectory,
		kPipe,
		kDevice,
		kOtherKind		// a socket, or a link that leads nowhere
	};

	explicit BackupFile(const char* path);

	const char* Path() const { return fPath.String(); }
	// The file a backup replaces: the one a link leads to, else the path.
	const char* Target() const;
	// Something, a link included, already stands at the path.
	bool Exists() const;
	// The path is a link that leads to another, existing file.
	bool LeadsElsewhere() const;
	Kind TargetKind() const;
	// A link on the way that belongs to neither this user nor root is not
	// followed (B_NOT_ALLOWED): whoever planted it chooses what it replaces.
	status_t CheckLinks() const;

	// Whether the path may take a backup of the settings' disk: nothing
	// stands there yet, or a regular file that is neither the disk itself
	// (by another name or a link) nor the file that a restore of this run
	// read. kNotRefused, or what the path is.
	Refusal CheckTarget(const BMessage* settings) const;
	// Whether a restore onto the settings' disk may read the path:
	// kNotRefused, or kRefusedBackupIsDisk when it is the disk itself, by
	// the same test as CheckTarget's, whose own bytes a restore would only
	// write back over themselves.
	Refusal CheckSource(const BMessage* settings) const;

	// Copies the boot area of the settings' disk into the file, once
	// CheckTarget allowed it, and only when it is the boot area that
	// discovery read. On success the settings keep the saved bytes under
	// "savedBootArea", which the install compares with the disk before it
	// writes; on failure they keep none. `report` tells why it failed.
	status_t Save(BootDrive* drive, BMessage* settings, DriveReport* report);
	// Opens the copy for a restore; anything but a regular file is refused
	// before it is opened, so that a FIFO cannot keep the program waiting.
	status_t OpenForRestore(BFile* file) const;
	// Reads the first kBootAreaSize bytes of the copy into `area`, before
	// the user is asked to restore it: B_OK; B_BAD_TYPE for anything but a
	// regular file; the failure of the open (B_ENTRY_NOT_FOUND,
	// B_PERMISSION_DENIED …); B_BAD_VALUE for a file too short for a
	// backup or one whose sector 0 lacks 0x55 0xAA.
	status_t ReadSaved(uint8* area) const;

private:
	static bool _IsDisk(const struct stat& path, const BMessage* settings);
	static bool _NamesFile(const char* path, int fd);
	status_t _CreateTemporaryFile(const BPath& directory, BFile* file,
		BString* path, int* held) const;
	BString _TemporaryPrefix() const;
	void _RemoveStaleTemporaryFiles(const BPath& directory) const;
	status_t _CreateOwnersFile(const char* path, int* held) const;
	status_t _SyncDirectory(const char* path) const;

	BString fPath;
	BPath fTarget;
};

#endif
