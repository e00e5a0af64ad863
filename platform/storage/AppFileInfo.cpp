/*
 * Reads an application's signature, flags, version records and supported types from the resources
 * of the program at a given path. Each getter checks its output pointer, loads one resource by
 * type and name, checks the size and only then writes the result. A missing resource gives
 * B_ENTRY_NOT_FOUND, a malformed one an error of its own.
 */
#include "AppFileInfo.h"

#include <Message.h>

#include <string.h>

const char* const BAppFileInfo::kSignatureName = "BEOS:APP_SIG";
const char* const BAppFileInfo::kFlagsName = "BEOS:APP_FLAGS";
const char* const BAppFileInfo::kFileTypesName = "BEOS:FILE_TYPES";
const char* const BAppFileInfo::kVersionName = "BEOS:APP_VERSION";

BAppFileInfo::BAppFileInfo(const char* path) : fResources(path) {}

status_t BAppFileInfo::GetSignature(char* signature) const
{
	if (signature == NULL)
		return B_BAD_VALUE;
	size_t size;
	const char* data = static_cast<const char*>(
		fResources.LoadResource(kSignatureType, kSignatureName, &size));
	// A signature must be a terminated string that fits the caller's buffer.
	if (data == NULL || size == 0 || size > B_MIME_TYPE_LENGTH || data[size - 1] != '\0')
		return data == NULL ? (status_t)B_ENTRY_NOT_FOUND : (status_t)B_BAD_DATA;
	// The size limit counts the terminator, so the longest accepted signature has 255 characters
	// and fills a buffer of B_MIME_TYPE_LENGTH bytes exactly.
	memcpy(signature, data, size);
	return B_OK;
}

status_t BAppFileInfo::GetAppFlags(uint32* flags) const
{
	if (flags == NULL)
		return B_BAD_VALUE;
	size_t size;
	const uint8* data = static_cast<const uint8*>(
		fResources.LoadResource(kFlagsType, kFlagsName, &size));
	if (data == NULL)
		return B_ENTRY_NOT_FOUND;
	// The value is put together byte by byte, lowest first, whatever the host's byte order: 05 00
	// 00 00 gives 5, which is B_MULTIPLE_LAUNCH with B_BACKGROUND_APP.
	if (size != 4)
		return B_BAD_DATA;
	*flags = data[0] | (data[1] << 8) | (data[2] << 16) | ((uint32)data[3] << 24);
	return B_OK;
}

status_t BAppFileInfo::GetVersionInfo(version_info* info, version_kind kind) const
{
	// `kind` is used below as an offset multiplier, so any value but 0 and 1 has to be refused
	// here.
	if (info == NULL || (kind != B_APP_VERSION_KIND && kind != B_SYSTEM_VERSION_KIND))
		return B_BAD_VALUE;
	size_t size;
	const uint8* data = static_cast<const uint8*>(
		fResources.LoadResource(kVersionType, kVersionName, &size));
	if (data == NULL)
		return B_ENTRY_NOT_FOUND;
	// The resource holds the application's record, then the system's.
	if (size != 2 * sizeof(version_info))
		return B_BAD_DATA;
	// A record takes 5 * 4 + 64 + 256 = 340 bytes, so the application's starts at 0 and the
	// system's at 340.
	memcpy(info, data + kind * sizeof(version_info), sizeof(version_info));
	// The stored texts may fill their arrays to the last byte; ending them here lets callers treat
	// both as C strings.
	info->short_info[sizeof(info->short_info) - 1] = '\0';
	info->long_info[sizeof(info->long_info) - 1] = '\0';
	return B_OK;
}

status_t BAppFileInfo::GetSupportedTypes(BMessage* types) const
{
	if (types == NULL)
		return B_BAD_VALUE;
	size_t size;
	const char* data = static_cast<const char*>(
		fResources.LoadResource(kFileTypesType, kFileTypesName, &size));
	if (data == NULL)
		return B_ENTRY_NOT_FOUND;
	return types->Unflatten(data, size);
}
