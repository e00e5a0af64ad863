#ifndef _PATH_H
#define _PATH_H

#include <string>

#include <StorageDefs.h>
#include <SupportDefs.h>
#include <entry_ref.h>

class BEntry;

// An absolute path name. Relative names are taken relative to the current
// working directory. Without normalisation the name is only tidied (doubled
// and trailing slashes dropped, "." and ".." folded by text); with it the
// directory part is resolved through the file system and must exist.
class BPath {
public:
	BPath();
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BEntry* entry);
	BPath(const entry_ref* ref);
	BPath(const BPath& other) = default;
	~BPath();

	BPath& operator=(const BPath& other) = default;
	BPath& operator=(const char* path);

	status_t SetTo(const char* dir, const char* leaf = NULL,
		bool normalize = false);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const entry_ref* ref);
	void Unset();

	status_t InitCheck() const;

	// NULL while uninitialised.
	const char* Path() const;
	// The last component; "" for the root, NULL while uninitialised.
	const char* Leaf() const;

	// Joins `path` to this one with a "/"; `path` must be relative.
	status_t Append(const char* path, bool normalize = false);
	status_t GetParent(BPath* parent) const;

	bool operator==(const BPath& other) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& other) const;
	bool operator!=(const char* path) const;

private:
	std::string fName;
	status_t fStatus;
};

#endif
