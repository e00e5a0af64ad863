/*
 * Moves a buffer with one system call per block and stops at the first call that does not move a
 * whole one. Both directions share the size check, made before any transfer.
 */
#include "BlockIO.h"

#include "MasterBootRecord.h"

#include <ErrnoStatus.h>

#include <stdio.h>
#include <unistd.h>

namespace {

bool
WholeBlocks(const char* caller, uint32 size)
{
	if (size % kBlockSize == 0)
		return true;
	fprintf(stderr, "%s buffer size must be a multiple of %d\n", caller, (int)kBlockSize);
	return false;
}


// A short transfer has no errno of its own: the disk ended, or gave up.
status_t
Failed(ssize_t result, status_t* cause)
{
	// errno must still be that of the failed transfer, so nothing may run in between.
	if (cause != NULL)
		*cause = result < 0 ? status_for_last_errno() : B_IO_ERROR;
	return B_IO_ERROR;
}

}	// namespace


status_t
read_blocks(const char* caller, int fd, uint8* buffer, uint32 size, status_t* cause)
{
	if (!WholeBlocks(caller, size))
		return B_BAD_VALUE;
	// A size of 2048 takes four reads, at buffer offsets 0, 512, 1024 and 1536; size 0 takes none
	// and is B_OK.
	for (uint32 i = 0; i < size / kBlockSize; i++) {
		ssize_t result = read(fd, buffer + kBlockSize * i, kBlockSize);
		if (result != (ssize_t)kBlockSize)
			return Failed(result, cause);
	}
	return B_OK;
}


status_t
write_blocks(const char* caller, int fd, const uint8* buffer, uint32 size, status_t* cause)
{
	if (!WholeBlocks(caller, size))
		return B_BAD_VALUE;
	for (uint32 i = 0; i < size / kBlockSize; i++) {
		ssize_t result = write(fd, buffer + kBlockSize * i, kBlockSize);
		if (result != (ssize_t)kBlockSize)
			return Failed(result, cause);
	}
	return B_OK;
}
