#ifndef _PARTITION_TYPE_NAMES_H
#define _PARTITION_TYPE_NAMES_H

#include <string>

// Names for people of what partition maps and file system probes report.

// The kind an MBR partition entry records by its type byte; NULL for a byte
// with no well-known meaning.
const char* mbr_partition_type_name(int type);

// The kind a GUID partition entry records by its type GUID, as text in
// either case ("c12a7328-f81f-11d2-ba4b-00a0c93ec93b"); NULL for one with
// no well-known meaning.
const char* gpt_partition_type_name(const char* type);

// The name of a partitioning system ("dos", "gpt", ...) as ContentType()
// gives it.
std::string partitioning_system_name(const char* type);

// The name of a probed file system or other content from its type, version
// and usage ("vfat", "FAT16", "filesystem"); empty for no type.
std::string content_type_name(const char* type, const char* version,
	const char* usage);

#endif
