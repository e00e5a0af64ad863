#ifndef _DEVICE_ACCESS_H
#define _DEVICE_ACCESS_H

#include <SupportDefs.h>

#include <sys/types.h>

// Whether the block device behind `fd` refuses every write because its
// read-only flag is set (a write-protected card, a loop device set up
// read-only). Such a device still opens for writing; only its writes fail.
// False for a file, and for a device that cannot be asked.
bool is_read_only_device(int fd);

// The file that the loop device at `path` reads and writes: the device of
// its file system and its inode, as stat() gives them. Replacing that file
// replaces the disk. False for anything but a bound loop device, and for one
// that cannot be asked.
bool get_loop_backing_file(const char* path, dev_t* device, ino_t* inode);

#endif
