#include "Path.h"

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

#include <Entry.h>
#include <ErrnoStatus.h>

namespace {

status_t
MakeAbsolute(const char* path, std::string* absolute)
{
	if (path[0] == '/') {
		*absolute = path;
		return B_OK;
	}
	char* cwd = getcwd(NULL, 0);
	if (cwd == NULL)
		return status_for_last_errno();
	*absolute = cwd;
	free(cwd);
	*absolute += "/";
	*absolute += path;
	return B_OK;
}

// True when an absolute path holds nothing to fold: no doubled slash, no
// "." or ".." part, no slash at its end.
bool
IsTidy(const std::string& path)
{
	size_t size = path.size();
	if (size > 1 && path[size - 1] == '/')
		return false;
	for (size_t i = 0; i + 1 < size; i++) {
		if (path[i] != '/')
			continue;
		if (path[i + 1] == '/')
			return false;
		size_t dots = 0;
		while (i + 1 + dots < size && path[i + 1 + dots] == '.' && dots < 3)
			dots++;
		if ((dots == 1 || dots == 2) && (i + 1 + dots == size || path[i + 1 + dots] == '/'))
			return false;
	}
	return true;
}

// Folds doubled slashes, "." and ".." by text alone; ".." above the root
// stays at the root, as the kernel does.
std::string
Tidy(const std::string& path)
{
	// Most paths come tidy; taking them apart only to join them again made
	// listing a disk of many partitions measurably slower.
	if (IsTidy(path))
		return path;
	std::vector<std::string> parts;
	size_t start = 0;
	while (start <= path.size()) {
		size_t end = path.find('/', start);
		if (end == std::string::npos)
			end = path.size();
		std::string part = path.substr(start, end - start);
		if (part == "..") {
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".")
			parts.push_back(part);
		start = end + 1;
	}
	std::string tidy;
	for (const std::string& part : parts)
		tidy += "/" + part;
	return tidy.empty() ? std::string("/") : tidy;
}

// Resolves the directory part through the file system; the leaf itself need
// not exist and is not followed.
status_t
Normalize(const std::string& tidy, std::string* normalized)
{
	char resolved[PATH_MAX];
	if (tidy == "/") {
		*normalized = tidy;
		return B_OK;
	}
	size_t slash = tidy.rfind('/');
	std::string directory = slash == 0 ? "/" : tidy.substr(0, slash);
	// Taken apart first: `normalized` may be `tidy` itself.
	std::string leaf = tidy.substr(slash + 1);
	if (realpath(directory.c_str(), resolved) == NULL)
		return status_for_last_errno();
	*normalized = resolved;
	if (normalized->back() != '/')
		*normalized += "/";
	*normalized += leaf;
	return B_OK;
}

}	// namespace


BPath::BPath()
	:
	fStatus(B_NO_INIT)
{
}


BPath::BPath(const char* dir, const char* leaf, bool normalize)
	:
	fStatus(B_NO_INIT)
{
	SetTo(dir, leaf, normalize);
}


BPath::BPath(const BEntry* entry)
	:
	fStatus(B_NO_INIT)
{
	SetTo(entry);
}


BPath::BPath(const entry_ref* ref)
	:
	fStatus(B_NO_INIT)
{
	SetTo(ref);
}


BPath::~BPath()
{
}


BPath&
BPath::operator=(const char* path)
{
	if (path == NULL)
		Unset();
	else
		SetTo(path);
	return *this;
}


status_t
BPath::SetTo(const char* dir, const char* leaf, bool normalize)
{
	Unset();
	if (dir == NULL || dir[0] == '\0')
		return fStatus = B_BAD_VALUE;
	if (leaf != NULL && leaf[0] == '/')
		return fStatus = B_BAD_VALUE;

	std::string joined;
	status_t status = MakeAbsolute(dir, &joined);
	if (status != B_OK)
		return fStatus = status;
	if (leaf != NULL && leaf[0] != '\0')
		joined += std::string("/") + leaf;

	std::string name = Tidy(joined);
	if (normalize) {
		status = Normalize(name, &name);
		if (status != B_OK)
			return fStatus = status;
	}
	if (name.size() >= B_PATH_NAME_LENGTH)
		return fStatus = B_NAME_TOO_LONG;
	fName = name;
	return fStatus = B_OK;
}


status_t
BPath::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == NULL)
		return fStatus = B_BAD_VALUE;
	status_t status = entry->GetPath(this);
	if (status != B_OK) {
		Unset();
		fStatus = status;
	}
	return status;
}


status_t
BPath::SetTo(const entry_ref* ref)
{
	Unset();
	// A ref names an entry by its directory; one without a directory names
	// nothing that can be found again.
	if (ref == NULL || ref->directory.empty())
		return fStatus = B_BAD_VALUE;
	return SetTo(ref->directory.c_str(), ref->name.c_str());
}


void
BPath::Unset()
{
	fName.clear();
	fStatus = B_NO_INIT;
}


status_t
BPath::InitCheck() const
{
	return fStatus;
}


const char*
BPath::Path() const
{
	return fStatus == B_OK ? fName.c_str() : NULL;
}


const char*
BPath::Leaf() const
{
	if (fStatus != B_OK)
		return NULL;
	return fName.c_str() + fName.rfind('/') + 1;
}


status_t
BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || path[0] == '/')
		return B_BAD_VALUE;
	if (path[0] == '\0' && !normalize)
		return B_OK;
	BPath joined(fName.c_str(), path, normalize);
	if (joined.InitCheck() != B_OK)
		return joined.InitCheck();
	*this = joined;
	return B_OK;
}


status_t
BPath::GetParent(BPath* parent) const
{
	if (parent == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return B_NO_INIT;
	if (fName == "/")
		return B_ENTRY_NOT_FOUND;
	size_t slash = fName.rfind('/');
	std::string directory = slash == 0 ? "/" : fName.substr(0, slash);
	return parent->SetTo(directory.c_str());
}


bool
BPath::operator==(const BPath& other) const
{
	return fStatus == other.fStatus && fName == other.fName;
}


bool
BPath::operator==(const char* path) const
{
	if (path == NULL || fStatus != B_OK)
		return path == NULL && fStatus != B_OK;
	return fName == path;
}


bool
BPath::operator!=(const BPath& other) const
{
	return !(*this == other);
}


bool
BPath::operator!=(const char* path) const
{
	return !(*this == path);
}
