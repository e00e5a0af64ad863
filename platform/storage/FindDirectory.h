#ifndef _FIND_DIRECTORY_H
#define _FIND_DIRECTORY_H

#include <SupportDefs.h>

class BPath;
class BVolume;

// The directories a program asks for by purpose rather than by name. On
// Linux they follow the XDG base directory rules.
enum directory_which {
	B_DESKTOP_DIRECTORY = 0,
	B_USER_DIRECTORY = 3000,
	B_USER_CONFIG_DIRECTORY = 3001,
	B_USER_SETTINGS_DIRECTORY = 3006,
	B_USER_CACHE_DIRECTORY = 3012,
	B_SYSTEM_TEMP_DIRECTORY = 1011
};

// Fills `path` with the directory; with `createIt` missing directories are
// made. Fails (B_ENTRY_NOT_FOUND) when the environment names no home.
// `volume` is accepted for the platform's sake; there is only one here.
status_t find_directory(directory_which which, BPath* path,
	bool createIt = false, BVolume* volume = NULL);

#endif
