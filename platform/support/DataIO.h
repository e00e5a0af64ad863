#ifndef _DATA_IO_H
#define _DATA_IO_H

#include <SupportDefs.h>

// A stream of bytes.
class BDataIO {
public:
	virtual ~BDataIO();
	virtual ssize_t Read(void* buffer, size_t size) = 0;
	virtual ssize_t Write(const void* buffer, size_t size) = 0;
};

// A stream of bytes with a position that can be moved.
class BPositionIO : public BDataIO {
public:
	virtual ~BPositionIO();

	virtual ssize_t Read(void* buffer, size_t size);
	virtual ssize_t Write(const void* buffer, size_t size);

	virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
	virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;
	virtual off_t Seek(off_t position, uint32 seekMode) = 0;
	virtual off_t Position() const = 0;
	virtual status_t SetSize(off_t size);
};

#endif
