#ifndef _ENTRY_H
#define _ENTRY_H

#include <StorageDefs.h>
#include <SupportDefs.h>
#include <entry_ref.h>

class BDirectory;
class BPath;

// A named place in the file system: an existing directory and a leaf name
// in it. The leaf need not exist (Exists() tells); its directory must.
class BEntry {
public:
	BEntry();
	BEntry(const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const BEntry& other) = default;
	~BEntry();

	BEntry& operator=(const BEntry& other) = default;

	status_t SetTo(const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	void Unset();
	status_t InitCheck() const;

	bool Exists() const;
	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetPath(BPath* path) const;
	status_t GetRef(entry_ref* ref) const;
	status_t GetParent(BEntry* entry) const;
	status_t GetParent(BDirectory* directory) const;
	// `buffer` must hold B_FILE_NAME_LENGTH bytes.
	status_t GetName(char* buffer) const;

	// Moves the entry; a relative `path` is taken inside the entry's own
	// directory. Without `clobber` an existing target is refused with
	// B_FILE_EXISTS and left alone; with it the target is replaced in one
	// step, so that no moment exists in which neither is there.
	status_t Rename(const char* path, bool clobber = false);
	status_t Remove();

	bool operator==(const BEntry& other) const;
	bool operator!=(const BEntry& other) const;

private:
	status_t _Mode(mode_t* mode) const;

	entry_ref fRef;
	status_t fStatus;
};

// Makes a ref for `path`. Its directory must exist (else B_ENTRY_NOT_FOUND);
// the leaf need not.
status_t get_ref_for_path(const char* path, entry_ref* ref);

#endif
