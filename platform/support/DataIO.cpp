/*
 * Builds sequential transfers from the subclass's ReadAt, WriteAt, Position and Seek.
 */
#include "DataIO.h"

#include <stdio.h>

BDataIO::~BDataIO() {}

BPositionIO::~BPositionIO() {}

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t result = ReadAt(position, buffer, size);
	// Advances by the bytes actually moved: 3 read at 10 gives 13; errors move nothing.
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
	off_t position = Position();
	ssize_t result = WriteAt(position, buffer, size);
	if (result > 0)
		Seek(position + result, SEEK_SET);
	return result;
}

status_t BPositionIO::SetSize(off_t)
{
	return B_ERROR;
}
