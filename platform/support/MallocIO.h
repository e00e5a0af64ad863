#ifndef _MALLOC_IO_H
#define _MALLOC_IO_H

#include <DataIO.h>

// A block of memory that grows as it is written. A growth that the allocator
// refuses ends the write short; it never throws.
class BMallocIO : public BPositionIO {
public:
	BMallocIO();
	virtual ~BMallocIO();

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size);
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size);
	virtual off_t Seek(off_t position, uint32 seekMode);
	virtual off_t Position() const;
	virtual status_t SetSize(off_t size);

	void SetBlockSize(size_t blockSize);
	const void* Buffer() const { return fData; }
	size_t BufferLength() const { return fLength; }

	// Lets a test stand in for an allocator that runs out: every growth of the
	// block beyond this many bytes is refused. 0 means no limit.
	void SetAllocationLimit(size_t limit) { fAllocationLimit = limit; }

private:
	BMallocIO(const BMallocIO&) = delete;
	BMallocIO& operator=(const BMallocIO&) = delete;

	bool _Reserve(size_t size);

	size_t fBlockSize;
	size_t fMallocSize;
	size_t fLength;
	char* fData;
	off_t fPosition;
	size_t fAllocationLimit;
};

#endif
