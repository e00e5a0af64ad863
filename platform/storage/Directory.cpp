/*
 * Opens a directory, lists its entries, tests for and creates entries in it, and builds whole
 * directory chains. SetTo() opens a descriptor and remembers the path; the path serves to build
 * the names of entries, the descriptor serves the listing. The first GetNextRef() turns the
 * descriptor into a DIR stream, which all later listing calls share as one position. Any SetTo()
 * first drops the previous directory and its listing.
 */
#include "Directory.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Entry.h>
#include <ErrnoStatus.h>
#include <Path.h>

BDirectory::BDirectory()
	:
	fFd(-1),
	fListing(NULL),
	fStatus(B_NO_INIT)
{
}


BDirectory::BDirectory(const char* path)
	:
	BDirectory()
{
	SetTo(path);
}


BDirectory::BDirectory(const entry_ref* ref)
	:
	BDirectory()
{
	SetTo(ref);
}


BDirectory::BDirectory(const BEntry* entry)
	:
	BDirectory()
{
	SetTo(entry);
}


BDirectory::~BDirectory()
{
	Unset();
}


status_t
BDirectory::SetTo(const char* path)
{
	Unset();
	BPath absolute(path);
	if (absolute.InitCheck() != B_OK)
		return fStatus = absolute.InitCheck();
	fFd = open(absolute.Path(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fFd < 0)
		return fStatus = status_for_last_errno();
	// Kept as text because refs and relative names are built by joining onto it.
	fPath = absolute.Path();
	return fStatus = B_OK;
}


status_t
BDirectory::SetTo(const entry_ref* ref)
{
	// The path is worked out before anything is released, as SetTo() and Unset() clear this
	// object's state.
	BPath path(ref);
	if (path.InitCheck() != B_OK) {
		Unset();
		return fStatus = path.InitCheck();
	}
	return SetTo(path.Path());
}


status_t
BDirectory::SetTo(const BEntry* entry)
{
	BPath path(entry);
	if (path.InitCheck() != B_OK) {
		Unset();
		return fStatus = path.InitCheck();
	}
	return SetTo(path.Path());
}


void
BDirectory::Unset()
{
	// After fdopendir() the stream owns the descriptor and closedir() closes it too. Closing both
	// would close the number twice, perhaps after it was given to another file.
	if (fListing != NULL)
		closedir(fListing);
	else if (fFd >= 0)
		close(fFd);
	fListing = NULL;
	fFd = -1;
	fPath.clear();
	fStatus = B_NO_INIT;
}


status_t
BDirectory::InitCheck() const
{
	return fStatus;
}


status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return entry->SetTo(fPath.c_str());
}


status_t
BDirectory::_Resolve(const char* path, std::string* resolved) const
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	// Absolute paths do not depend on this directory, so they work even on an object that was
	// never set.
	if (path[0] == '/') {
		*resolved = path;
		return B_OK;
	}
	// A relative name needs a directory to be relative to.
	if (fStatus != B_OK)
		return B_NO_INIT;
	*resolved = fPath + "/" + path;
	return B_OK;
}


bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	std::string resolved;
	struct stat st;
	// lstat() judges a link by itself, so a link to a directory matches B_SYMLINK_NODE and not
	// B_DIRECTORY_NODE.
	if (_Resolve(path, &resolved) != B_OK || lstat(resolved.c_str(), &st) != 0)
		return false;
	// Whatever is neither a directory nor a link counts as a file here, devices and sockets
	// included.
	int32 flavor = S_ISDIR(st.st_mode) ? B_DIRECTORY_NODE
		: S_ISLNK(st.st_mode) ? B_SYMLINK_NODE : B_FILE_NODE;
	return (flavor & nodeFlags) != 0;
}


status_t
BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	std::string resolved;
	status_t status = _Resolve(path, &resolved);
	if (status != B_OK)
		return status;
	// Makes one level only: a missing parent fails with B_ENTRY_NOT_FOUND. The process umask can
	// take bits away from 0755.
	if (mkdir(resolved.c_str(), 0755) != 0)
		return status_for_last_errno();
	// `resolved` is a separate copy, so `dir` may be this very object.
	if (dir != NULL)
		return dir->SetTo(resolved.c_str());
	return B_OK;
}


status_t
BDirectory::GetNextRef(entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (fListing == NULL) {
		fListing = fdopendir(fFd);
		// On failure the descriptor still belongs to fFd, and Unset() will close it.
		if (fListing == NULL)
			return status_for_last_errno();
	}
	while (true) {
		// readdir() returns NULL both at the end and on error; only an errno cleared beforehand
		// tells them apart.
		errno = 0;
		struct dirent* item = readdir(fListing);
		if (item == NULL)
			return errno != 0 ? status_for_last_errno() : B_ENTRY_NOT_FOUND;
		if (strcmp(item->d_name, ".") == 0 || strcmp(item->d_name, "..") == 0)
			continue;
		*ref = entry_ref(fPath.c_str(), item->d_name);
		return B_OK;
	}
}


status_t
BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == NULL)
		return B_BAD_VALUE;
	entry_ref ref;
	status_t status = GetNextRef(&ref);
	if (status != B_OK)
		return status;
	return entry->SetTo(&ref, traverse);
}


status_t
BDirectory::Rewind()
{
	if (fStatus != B_OK)
		return fStatus;
	// Without a stream nothing has been read yet, so the listing will start at the first entry
	// anyway.
	if (fListing != NULL)
		rewinddir(fListing);
	return B_OK;
}


int32
BDirectory::CountEntries()
{
	// Shares the position with GetNextRef(), so counting in the middle of a listing sends that
	// listing back to the start.
	if (Rewind() != B_OK)
		return 0;
	int32 count = 0;
	entry_ref ref;
	while (GetNextRef(&ref) == B_OK)
		count++;
	Rewind();
	return count;
}


status_t
create_directory(const char* path, mode_t mode)
{
	BPath absolute(path);
	if (absolute.InitCheck() != B_OK)
		return absolute.InitCheck();
	std::string name = absolute.Path();
	// Starting the search at 1 skips the root slash. "/a/b/c" gives the prefixes "/a", "/a/b" and,
	// when no slash is left, the whole path.
	for (size_t slash = name.find('/', 1);; slash = name.find('/', slash + 1)) {
		std::string prefix = name.substr(0, slash);
		struct stat st;
		// stat() follows links, so a link to a directory is accepted as a step of the path.
		if (stat(prefix.c_str(), &st) == 0) {
			if (!S_ISDIR(st.st_mode))
				return B_NOT_A_DIRECTORY;
		} else if (mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST)
			return status_for_last_errno();
		if (slash == std::string::npos)
			return B_OK;
	}
}
