/*
 * Turns paths into a pair of resolved directory and leaf name, and answers questions about,
 * renames or removes what the pair names. RefForPath() does the conversion for get_ref_for_path()
 * and for BEntry::SetTo(), which the constructors and a successful Rename() also go through.
 * Resolving the directory but not the leaf lets an entry name something that does not exist yet,
 * or a link itself. The queries consult the file system anew on each call, so their answers follow
 * changes on disk.
 */
#include "Entry.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <Directory.h>
#include <ErrnoStatus.h>
#include <Path.h>

namespace {

// The full path of a ref, without consulting the file system.
std::string
RefPath(const entry_ref& ref)
{
	// "." stands for the directory itself, which is how the root is stored: "/" and "." give "/".
	if (ref.name.empty() || ref.name == ".")
		return ref.directory;
	// Avoids a double slash below the root: "/" and "tmp" give "/tmp".
	if (!ref.directory.empty() && ref.directory.back() == '/')
		return ref.directory + ref.name;
	return ref.directory + "/" + ref.name;
}

status_t
RefForResolved(const char* resolved, entry_ref* ref)
{
	// The root has no directory of its own; it is named as "." in itself.
	if (strcmp(resolved, "/") == 0) {
		*ref = entry_ref("/", ".");
		return B_OK;
	}
	const char* slash = strrchr(resolved, '/');
	// Keeps the slash when it is the only one: "/tmp" splits into "/" and "tmp", "/a/b" into "/a"
	// and "b". The input must be absolute, or there would be no slash to find.
	std::string directory(resolved, slash == resolved ? 1 : slash - resolved);
	*ref = entry_ref(directory.c_str(), slash + 1);
	return B_OK;
}

bool
HasParentStep(const std::string& path)
{
	// Compares whole components, so names such as "..." or "a..b" do not count. Each round starts
	// just behind a slash and the last one ends at the end of the text.
	for (size_t start = 0; start <= path.size();) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		if (path.compare(start, end - start, "..") == 0)
			return true;
		start = end + 1;
	}
	return false;
}

// ".." behind a link climbs out of the link's target, as open() reads the
// path; folded by text, it would name another file than the one that the
// same path opens. So the directory part of such a path is left to the file
// system; where it cannot resolve it, the path is folded by text as before.
std::string
WithParentStepsResolved(const char* path)
{
	std::string whole(path);
	if (!HasParentStep(whole))
		return whole;
	if (whole[0] != '/') {
		// With a NULL buffer getcwd() allocates the result, hence the free() below.
		char* cwd = getcwd(NULL, 0);
		if (cwd == NULL)
			return std::string(path);
		whole = std::string(cwd) + "/" + whole;
		free(cwd);
	}
	// Trailing slashes would leave an empty leaf, so they go first; a lone "/" stays.
	while (whole.size() > 1 && whole.back() == '/')
		whole.pop_back();
	size_t slash = whole.rfind('/');
	std::string directory = slash == 0 ? "/" : whole.substr(0, slash);
	std::string leaf = whole.substr(slash + 1);
	// A final "." or ".." names a directory and not an entry in one, so the whole path is resolved
	// and no leaf is put back.
	if (leaf == "." || leaf == "..") {
		directory = whole;
		leaf.clear();
	}
	char resolved[PATH_MAX];
	// With "/home/link/../x" and a link to "/var/log", "/home/link/.." resolves to "/var" and the
	// result is "/var/x". The leaf stays out of realpath() because it may be missing or be a link.
	if (realpath(directory.c_str(), resolved) == NULL)
		return std::string(path);
	std::string result(resolved);
	if (!leaf.empty())
		result += (result == "/" ? "" : "/") + leaf;
	return result;
}

status_t
RefForPath(const char* path, bool traverse, entry_ref* ref)
{
	BPath absolute(WithParentStepsResolved(path).c_str());
	if (absolute.InitCheck() != B_OK)
		return absolute.InitCheck();

	char resolved[PATH_MAX];
	struct stat st;
	bool isLink = lstat(absolute.Path(), &st) == 0 && S_ISLNK(st.st_mode);
	// Only a leaf that is a link needs following; its target must exist, or realpath() fails.
	// Other leaves take the path below, where they may be missing.
	if (traverse && isLink) {
		if (realpath(absolute.Path(), resolved) == NULL)
			return status_for_last_errno();
		return RefForResolved(resolved, ref);
	}

	BPath parent;
	// A path without a parent is taken as the root.
	if (absolute.GetParent(&parent) != B_OK)
		return RefForResolved("/", ref);
	// Resolving links in the parent gives one spelling of the directory, which lets operator==
	// compare refs as plain text.
	if (realpath(parent.Path(), resolved) == NULL)
		return status_for_last_errno();
	if (stat(resolved, &st) != 0)
		return status_for_last_errno();
	// A parent may exist and still be a file: "/etc/passwd/x" ends here.
	if (!S_ISDIR(st.st_mode))
		return B_NOT_A_DIRECTORY;
	*ref = entry_ref(resolved, absolute.Leaf());
	return B_OK;
}

}	// namespace


status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == NULL || path[0] == '\0' || ref == NULL)
		return B_BAD_VALUE;
	return RefForPath(path, false, ref);
}


BEntry::BEntry()
	:
	fStatus(B_NO_INIT)
{
}


BEntry::BEntry(const char* path, bool traverse)
	:
	fStatus(B_NO_INIT)
{
	SetTo(path, traverse);
}


BEntry::BEntry(const entry_ref* ref, bool traverse)
	:
	fStatus(B_NO_INIT)
{
	SetTo(ref, traverse);
}


BEntry::~BEntry()
{
}


status_t
BEntry::SetTo(const char* path, bool traverse)
{
	Unset();
	if (path == NULL || path[0] == '\0')
		return fStatus = B_BAD_VALUE;
	entry_ref ref;
	status_t status = RefForPath(path, traverse, &ref);
	if (status != B_OK)
		return fStatus = status;
	fRef = ref;
	return fStatus = B_OK;
}


status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	Unset();
	// An empty name is allowed and means the directory itself; an empty directory gives no place
	// to start from.
	if (ref == NULL || ref->directory.empty())
		return fStatus = B_BAD_VALUE;
	return SetTo(RefPath(*ref).c_str(), traverse);
}


void
BEntry::Unset()
{
	fRef = entry_ref();
	fStatus = B_NO_INIT;
}


status_t
BEntry::InitCheck() const
{
	return fStatus;
}


status_t
BEntry::_Mode(mode_t* mode) const
{
	if (fStatus != B_OK)
		return fStatus;
	struct stat st;
	// lstat() does not follow a link, so for an entry naming a link IsSymLink() is true while
	// IsFile() and IsDirectory() are false, and a dangling link still exists.
	if (lstat(RefPath(fRef).c_str(), &st) != 0)
		return status_for_last_errno();
	*mode = st.st_mode;
	return B_OK;
}


bool
BEntry::Exists() const
{
	mode_t mode;
	return _Mode(&mode) == B_OK;
}


bool
BEntry::IsFile() const
{
	mode_t mode;
	return _Mode(&mode) == B_OK && S_ISREG(mode);
}


bool
BEntry::IsDirectory() const
{
	mode_t mode;
	return _Mode(&mode) == B_OK && S_ISDIR(mode);
}


bool
BEntry::IsSymLink() const
{
	mode_t mode;
	return _Mode(&mode) == B_OK && S_ISLNK(mode);
}


status_t
BEntry::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return path->SetTo(RefPath(fRef).c_str());
}


status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	*ref = fRef;
	return B_OK;
}


status_t
BEntry::GetParent(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	// The root is the one entry without a parent, recognised by the form that RefForResolved()
	// gives it.
	if (fRef.directory == "/" && fRef.name == ".")
		return B_ENTRY_NOT_FOUND;
	return entry->SetTo(fRef.directory.c_str());
}


status_t
BEntry::GetParent(BDirectory* directory) const
{
	if (directory == NULL)
		return B_BAD_VALUE;
	BEntry parent;
	status_t status = GetParent(&parent);
	if (status != B_OK)
		return status;
	return directory->SetTo(&parent);
}


status_t
BEntry::GetName(char* buffer) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	// For the root the stored "." is replaced by its directory, so the name reported is "/".
	const std::string& name = fRef.name == "." ? fRef.directory : fRef.name;
	// A name of exactly B_FILE_NAME_LENGTH bytes is refused too, since the terminator needs a
	// place.
	if (name.size() >= B_FILE_NAME_LENGTH)
		return B_NAME_TOO_LONG;
	memcpy(buffer, name.c_str(), name.size() + 1);
	return B_OK;
}


status_t
BEntry::Rename(const char* path, bool clobber)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;

	// A relative path is joined to the entry's directory, not to the current one: "b" for "/a/x"
	// means "/a/b".
	BPath target(path[0] == '/' ? path : fRef.directory.c_str(),
		path[0] == '/' ? NULL : path);
	if (target.InitCheck() != B_OK)
		return target.InitCheck();
	std::string source = RefPath(fRef);

	// RENAME_NOREPLACE has the kernel check and move in one step and fail with EEXIST, reported as
	// B_FILE_EXISTS.
	int result = renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.Path(),
		clobber ? 0 : RENAME_NOREPLACE);
	if (result != 0 && !clobber && (errno == EINVAL || errno == ENOSYS)) {
		// This file system cannot refuse by itself; look first instead.
		struct stat st;
		// lstat() makes a dangling link count as an existing target.
		if (lstat(target.Path(), &st) == 0)
			return B_FILE_EXISTS;
		result = rename(source.c_str(), target.Path());
	}
	if (result != 0)
		return status_for_last_errno();
	// The entry follows the file to its new place; after a failed move it still names the old one.
	return SetTo(target.Path());
}


status_t
BEntry::Remove()
{
	if (fStatus != B_OK)
		return fStatus;
	std::string path = RefPath(fRef);
	// IsDirectory() does not follow links, so a link to a directory is unlinked and its target
	// stays. rmdir() takes empty directories only. The entry keeps its ref either way.
	int result = IsDirectory() ? rmdir(path.c_str()) : unlink(path.c_str());
	return result == 0 ? B_OK : status_for_last_errno();
}


bool
BEntry::operator==(const BEntry& other) const
{
	// Two unset entries are equal, whatever their error codes; a set and an unset one are not.
	if (fStatus != B_OK || other.fStatus != B_OK)
		return fStatus != B_OK && other.fStatus != B_OK;
	return fRef == other.fRef;
}


bool
BEntry::operator!=(const BEntry& other) const
{
	return !(*this == other);
}
