/*
 * Makes a uniquely named directory and, on destruction, walks it twice: first to restore the
 * owner's access, then to delete.
 */
#include "TempDirectory.h"

#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>


namespace {

int
RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
	remove(path);
	return 0;
}


int
OpenUp(const char* path, const struct stat* st, int flag, struct FTW*)
{
	// A test may have taken the rights away to provoke a failure.
	if (flag == FTW_D || flag == FTW_DNR)
		chmod(path, (st->st_mode & 07777) | S_IRWXU);
	return 0;
}

}	// namespace


TempDirectory::TempDirectory(const char* prefix)
{
	std::string pattern = Base() + "/" + prefix + "-XXXXXX";
	// On failure fPath stays empty, which IsValid() reports and the destructor skips.
	if (mkdtemp(pattern.data()) != nullptr)
		fPath = pattern;
}


TempDirectory::~TempDirectory()
{
	if (fPath.empty())
		return;
	nftw(fPath.c_str(), OpenUp, 16, FTW_PHYS);
	// FTW_DEPTH visits the contents before their directory, which must be empty to be removed;
	// FTW_PHYS keeps the walk from following symbolic links out of the tree.
	nftw(fPath.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}


std::string
TempDirectory::Base()
{
	const char* tmp = getenv("TMPDIR");
	return (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
}
