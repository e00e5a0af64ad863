#ifndef BACKUP_FILE_H
#define BACKUP_FILE_H

#include <Path.h>
#include <String.h>
#include <SupportDefs.h>

class BMessage;
class BFile;
class BootDrive;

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

	// Copies the boot area of the settings' disk into the file.
	status_t Save(BootDrive* drive, BMessage* settings);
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
	status_t _CreateTemporaryFile(const BPath& directory, BFile* file,
		BString* path) const;
	status_t _CreateOwnersFile(const char* path) const;
	status_t _SyncDirectory(const char* path) const;

	BString fPath;
	BPath fTarget;
};

#endif
