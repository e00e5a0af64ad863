#ifndef _SYSFS_ATTRIBUTE_H
#define _SYSFS_ATTRIBUTE_H

#include <string>

// The first line of a small kernel attribute file such as
// /sys/block/sda/size, without its newline; empty when it cannot be read.
std::string read_sysfs_line(const std::string& path);

#endif
