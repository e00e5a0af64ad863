/*
 * Asks the kernel for a block device's read-only flag; any failure reads as false.
 */
#include "DeviceAccess.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

bool
is_read_only_device(int fd)
{
	struct stat st;
	if (fstat(fd, &st) != 0 || !S_ISBLK(st.st_mode))
		return false;
	int readOnly = 0;
	return ioctl(fd, BLKROGET, &readOnly) == 0 && readOnly != 0;
}
