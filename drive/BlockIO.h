#ifndef BLOCK_IO_H
#define BLOCK_IO_H

#include <SupportDefs.h>

// Whole 512-byte blocks to and from a disk, each by its own call, from the
// descriptor's current position. A size that is not a multiple of 512 is
// told on standard error under `caller`'s name and is B_BAD_VALUE; a failed
// or short transfer is B_IO_ERROR, with the blocks before it already moved,
// and `cause` (when given) takes the system's reason for it.
status_t read_blocks(const char* caller, int fd, uint8* buffer, uint32 size,
	status_t* cause = NULL);
status_t write_blocks(const char* caller, int fd, const uint8* buffer, uint32 size,
	status_t* cause = NULL);

#endif
