#ifndef _DEVICE_ACCESS_H
#define _DEVICE_ACCESS_H

#include <SupportDefs.h>

// Whether the block device behind `fd` refuses every write because its
// read-only flag is set (a write-protected card, a loop device set up
// read-only). Such a device still opens for writing; only its writes fail.
// False for a file, and for a device that cannot be asked.
bool is_read_only_device(int fd);

#endif
