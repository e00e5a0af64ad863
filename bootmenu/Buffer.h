#ifndef BUFFER_H
#define BUFFER_H

#include <MallocIO.h>
#include <SupportDefs.h>

// Builds the boot area in memory: little-endian integers, length-prefixed
// strings and zero padding, each written at the current position. Every
// operation answers true when all its bytes were taken.
class Buffer : public BMallocIO {
public:
	Buffer();
	virtual ~Buffer();

	bool WriteInt8(int8 value);
	bool WriteInt16(int16 value);
	bool WriteInt32(int32 value);
	bool WriteInt64(int64 value);
	// A length byte that counts the NUL byte, the string, and its NUL byte.
	bool WriteString(const char* string);
	// Zero bytes up to the next multiple of the alignment.
	bool Align(int16 alignment);
	bool Fill(int16 count, int8 value);
};

#endif
