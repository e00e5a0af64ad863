#include "MallocIO.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

BMallocIO::BMallocIO()
	:
	fBlockSize(256),
	fMallocSize(0),
	fLength(0),
	fData(NULL),
	fPosition(0),
	fAllocationLimit(0)
{
}


BMallocIO::~BMallocIO()
{
	free(fData);
}


ssize_t
BMallocIO::ReadAt(off_t position, void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if ((size_t)position >= fLength)
		return 0;
	size_t available = fLength - (size_t)position;
	if (size > available)
		size = available;
	memcpy(buffer, fData + position, size);
	return size;
}


ssize_t
BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	if (size == 0)
		return 0;
	if (size > SIZE_MAX - (size_t)position)
		return B_BAD_VALUE;
	size_t end = (size_t)position + size;
	if (!_Reserve(end)) {
		// Take what still fits, so that a caller sees a short write.
		if ((size_t)position >= fMallocSize)
			return 0;
		size = fMallocSize - (size_t)position;
		end = fMallocSize;
	}
	if ((size_t)position > fLength)
		memset(fData + fLength, 0, position - fLength);
	memcpy(fData + position, buffer, size);
	if (end > fLength)
		fLength = end;
	return size;
}


off_t
BMallocIO::Seek(off_t position, uint32 seekMode)
{
	off_t base;
	switch (seekMode) {
		case SEEK_SET:
			base = 0;
			break;
		case SEEK_CUR:
			base = fPosition;
			break;
		case SEEK_END:
			base = fLength;
			break;
		default:
			return B_BAD_VALUE;
	}
	off_t newPosition;
	if (__builtin_add_overflow(base, position, &newPosition) || newPosition < 0)
		return B_BAD_VALUE;
	fPosition = newPosition;
	return fPosition;
}


off_t
BMallocIO::Position() const
{
	return fPosition;
}


status_t
BMallocIO::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	if ((size_t)size > fLength) {
		if (!_Reserve(size))
			return B_NO_MEMORY;
		memset(fData + fLength, 0, size - fLength);
	}
	fLength = size;
	return B_OK;
}


void
BMallocIO::SetBlockSize(size_t blockSize)
{
	fBlockSize = blockSize > 0 ? blockSize : 1;
}


bool
BMallocIO::_Reserve(size_t size)
{
	if (size <= fMallocSize)
		return true;
	// Rounding up to whole blocks must not wrap to a tiny block: realloc()
	// to 0 bytes would free the data this object still points to.
	size_t newSize = size;
	if (size <= SIZE_MAX - (fBlockSize - 1))
		newSize = (size + fBlockSize - 1) / fBlockSize * fBlockSize;
	// The limit caps the rounded block too; a request beyond it gets what
	// fits, which the caller sees as a short write.
	if (fAllocationLimit != 0 && newSize > fAllocationLimit) {
		newSize = fAllocationLimit;
		if (newSize <= fMallocSize)
			return false;
	}
	char* data = static_cast<char*>(realloc(fData, newSize));
	if (data == NULL)
		return false;
	fData = data;
	fMallocSize = newSize;
	return newSize >= size;
}
