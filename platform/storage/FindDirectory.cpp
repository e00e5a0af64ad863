/*
 * Turns a directory constant into a path built from environment variables, read afresh on each
 * call. DirectoryFor picks the variable and its fallback, and find_directory optionally creates
 * the result before handing it to the caller's BPath.
 */
#include "FindDirectory.h"

#include <stdlib.h>

#include <string>

#include <Directory.h>
#include <Path.h>

namespace {

// An environment variable that names a directory: the XDG rules ignore a
// relative one.
bool
AbsoluteVariable(const char* name, std::string* value)
{
	const char* text = getenv(name);
	if (text == NULL || text[0] != '/')
		return false;
	*value = text;
	return true;
}

// $<variable>, else $HOME/<fallback>.
bool
XdgDirectory(const char* variable, const char* fallback, std::string* path)
{
	if (AbsoluteVariable(variable, path))
		return true;
	// An unset or relative variable lands here: HOME=/home/u with ".config" gives /home/u/.config.
	if (!AbsoluteVariable("HOME", path))
		return false;
	if (fallback[0] != '\0')
		*path += std::string("/") + fallback;
	return true;
}

bool
DirectoryFor(directory_which which, std::string* path)
{
	switch (which) {
		case B_DESKTOP_DIRECTORY:
			if (!AbsoluteVariable("HOME", path))
				return false;
			*path += "/Desktop";
			return true;
		case B_USER_DIRECTORY:
			return AbsoluteVariable("HOME", path);
		case B_USER_CONFIG_DIRECTORY:
		case B_USER_SETTINGS_DIRECTORY:
			return XdgDirectory("XDG_CONFIG_HOME", ".config", path);
		case B_USER_CACHE_DIRECTORY:
			return XdgDirectory("XDG_CACHE_HOME", ".cache", path);
		case B_SYSTEM_TEMP_DIRECTORY:
			// Cannot fail: a rejected TMPDIR leaves the string unwritten, and /tmp takes its
			// place.
			if (!AbsoluteVariable("TMPDIR", path))
				*path = "/tmp";
			return true;
	}
	return false;
}

}	// namespace


status_t
find_directory(directory_which which, BPath* path, bool createIt, BVolume*)
{
	if (path == NULL)
		return B_BAD_VALUE;
	std::string directory;
	if (!DirectoryFor(which, &directory))
		return B_ENTRY_NOT_FOUND;
	if (createIt) {
		// Creation comes before SetTo, so when it fails the caller's `path` is left as it was.
		status_t status = create_directory(directory.c_str(), 0755);
		if (status != B_OK)
			return status;
	}
	return path->SetTo(directory.c_str());
}
