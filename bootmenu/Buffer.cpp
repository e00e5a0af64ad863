/*
 * Turns integers, strings and padding into bytes at the current position, with every integer
 * passing through WriteInt8 low byte first, so the machine's own byte order plays no part; a
 * failure midway leaves the bytes already written in place.
 */
#include "Buffer.h"

#include <string.h>


Buffer::Buffer()
{
}


Buffer::~Buffer()
{
}


bool
Buffer::WriteInt8(int8 value)
{
	return Write(&value, 1) == 1;
}


bool
Buffer::WriteInt16(int16 value)
{
	uint16 bits = (uint16)value;
	return WriteInt8((int8)(bits & 0xff)) && WriteInt8((int8)(bits >> 8));
}


bool
Buffer::WriteInt32(int32 value)
{
	uint32 bits = (uint32)value;
	for (int shift = 0; shift < 32; shift += 8) {
		if (!WriteInt8((int8)((bits >> shift) & 0xff)))
			return false;
	}
	return true;
}


bool
Buffer::WriteInt64(int64 value)
{
	uint64 bits = (uint64)value;
	return WriteInt32((int32)(uint32)(bits & 0xffffffff))
		&& WriteInt32((int32)(uint32)(bits >> 32));
}


bool
Buffer::WriteString(const char* string)
{
	// NULL is written like an empty string: a length byte of 1, then the NUL.
	if (string == NULL)
		string = "";
	size_t length = strlen(string) + 1;
	if (!WriteInt8((int8)(uint8)length))
		return false;
	return Write(string, length) == (ssize_t)length;
}


bool
Buffer::Align(int16 alignment)
{
	// Every position is a multiple of 1; 0 and below align to nothing.
	if (alignment <= 1)
		return true;
	int64 remainder = (int64)Position() % (int64)alignment;
	if (remainder == 0)
		return true;
	// At position 1031 with an alignment of 4 the remainder is 3, so one zero byte is added.
	return Fill((int16)(alignment - remainder), 0);
}


bool
Buffer::Fill(int16 count, int8 value)
{
	for (int16 i = 0; i < count; i++) {
		if (!WriteInt8(value))
			return false;
	}
	return true;
}
