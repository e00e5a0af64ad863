#ifndef _ENTRY_REF_H
#define _ENTRY_REF_H

#include <string>

// Names an entry of the file system by its directory and its leaf name.
// Where the platform kept a device and an inode number for the directory,
// this one keeps the directory's absolute path, which is what Linux can
// resolve again later.
struct entry_ref {
	entry_ref() {}
	entry_ref(const char* directoryPath, const char* leaf)
		:
		directory(directoryPath != nullptr ? directoryPath : ""),
		name(leaf != nullptr ? leaf : "")
	{
	}

	bool operator==(const entry_ref& other) const
	{
		return directory == other.directory && name == other.name;
	}
	bool operator!=(const entry_ref& other) const { return !(*this == other); }

	bool IsSet() const { return !directory.empty() || !name.empty(); }

	std::string directory;
	std::string name;
};

#endif
