/*
 * Owns one descriptor at a time: Open closes the previous one first, even if the new open fails.
 */
#include "DiskDescriptor.h"

#include <ErrnoStatus.h>

#include <fcntl.h>
#include <unistd.h>


DiskDescriptor::~DiskDescriptor()
{
	if (fFd >= 0)
		close(fFd);
}


status_t
DiskDescriptor::Open(const char* path, int flags)
{
	if (fFd >= 0)
		close(fFd);
	fFd = open(path, flags | O_CLOEXEC);
	return fFd >= 0 ? B_OK : status_for_last_errno();
}
