#ifndef _BYTE_ORDER_H
#define _BYTE_ORDER_H

#include <SupportDefs.h>

#include <endian.h>
#include <string.h>

// On-disk structures store their numbers little-endian and at any offset,
// so these copy the bytes out before turning them into host order.

inline uint16
read_little_endian_uint16(const void* bytes)
{
	uint16 value;
	memcpy(&value, bytes, sizeof(value));
	return le16toh(value);
}


inline uint32
read_little_endian_uint32(const void* bytes)
{
	uint32 value;
	memcpy(&value, bytes, sizeof(value));
	return le32toh(value);
}


inline uint64
read_little_endian_uint64(const void* bytes)
{
	uint64 value;
	memcpy(&value, bytes, sizeof(value));
	return le64toh(value);
}

#endif
