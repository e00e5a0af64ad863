/*
 * Asks the kernel about block devices by descriptor or path, checking the node's type before any
 * ioctl; a step that fails comes back as plain false.
 */
#include "DeviceAccess.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

bool
is_read_only_device(int fd)
{
	struct stat st;
	if (fstat(fd, &st) != 0 || !S_ISBLK(st.st_mode))
		return false;
	int readOnly = 0;
	return ioctl(fd, BLKROGET, &readOnly) == 0 && readOnly != 0;
}


bool
get_loop_backing_file(const char* path, dev_t* device, ino_t* inode)
{
	struct stat st;
	if (stat(path, &st) != 0 || !S_ISBLK(st.st_mode))
		return false;
	int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct loop_info64 info;
	memset(&info, 0, sizeof(info));
	// An unbound loop device, or another driver's block device, fails this request, and the
	// outputs stay untouched.
	bool bound = ioctl(fd, LOOP_GET_STATUS64, &info) == 0;
	close(fd);
	if (!bound)
		return false;
	*device = (dev_t)info.lo_device;
	*inode = (ino_t)info.lo_inode;
	return true;
}
