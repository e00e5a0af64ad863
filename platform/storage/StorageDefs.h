#ifndef _STORAGE_DEFS_H
#define _STORAGE_DEFS_H

#include <SupportDefs.h>

// Longest leaf name and longest path, terminating null included.
#define B_FILE_NAME_LENGTH 256
#define B_PATH_NAME_LENGTH 1024

// Open modes of BFile. The values are the platform's own (they match its
// fcntl flags), so they are translated to Linux's O_ flags when a file is
// opened rather than passed through.
enum {
	B_READ_ONLY = 0x0000,
	B_WRITE_ONLY = 0x0001,
	B_READ_WRITE = 0x0002,
	B_FAIL_IF_EXISTS = 0x0100,
	B_CREATE_FILE = 0x0200,
	B_ERASE_FILE = 0x0400,
	B_OPEN_AT_END = 0x0800
};

// The kinds of node a caller is willing to accept, as a mask.
enum node_flavor {
	B_FILE_NODE = 0x01,
	B_SYMLINK_NODE = 0x02,
	B_DIRECTORY_NODE = 0x04,
	B_ANY_NODE = 0x07
};

#endif
