#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <dirent.h>

#include <string>

#include <StorageDefs.h>
#include <SupportDefs.h>
#include <entry_ref.h>

class BEntry;
class BPath;

// An open directory: creates entries in it and lists what it holds.
class BDirectory {
public:
	BDirectory();
	BDirectory(const char* path);
	BDirectory(const entry_ref* ref);
	BDirectory(const BEntry* entry);
	~BDirectory();

	BDirectory(const BDirectory&) = delete;
	BDirectory& operator=(const BDirectory&) = delete;

	status_t SetTo(const char* path);
	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	void Unset();
	status_t InitCheck() const;

	status_t GetEntry(BEntry* entry) const;
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;

	// Makes a directory (mode 0755); a relative `path` is taken inside this
	// one. B_FILE_EXISTS when something is there already. `dir`, when given,
	// is opened on the new directory.
	status_t CreateDirectory(const char* path, BDirectory* dir);

	// Lists the entries but "." and ".."; B_ENTRY_NOT_FOUND after the last.
	status_t GetNextRef(entry_ref* ref);
	status_t GetNextEntry(BEntry* entry, bool traverse = false);
	status_t Rewind();
	int32 CountEntries();

private:
	status_t _Resolve(const char* path, std::string* resolved) const;

	int fFd;
	DIR* fListing;
	std::string fPath;
	status_t fStatus;
};

// Makes `path` and every missing directory above it (like mkdir -p).
status_t create_directory(const char* path, mode_t mode);

#endif
