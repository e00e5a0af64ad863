#ifndef _APP_FILE_INFO_H
#define _APP_FILE_INFO_H

#include <Resources.h>
#include <SupportDefs.h>

class BMessage;

#define B_MIME_TYPE_LENGTH 256

enum {
	B_SINGLE_LAUNCH = 0x0,
	B_MULTIPLE_LAUNCH = 0x1,
	B_EXCLUSIVE_LAUNCH = 0x2,
	B_LAUNCH_MASK = 0x3,
	B_BACKGROUND_APP = 0x4,
	B_ARGV_ONLY = 0x8
};

enum version_kind {
	B_APP_VERSION_KIND = 0,
	B_SYSTEM_VERSION_KIND = 1
};

enum {
	B_DEVELOPMENT_VERSION = 0,
	B_ALPHA_VERSION,
	B_BETA_VERSION,
	B_GAMMA_VERSION,
	B_GOLDEN_MASTER_VERSION,
	B_FINAL_VERSION
};

// One version record as a program stores it: numbers, then two texts.
struct version_info {
	uint32 major;
	uint32 middle;
	uint32 minor;
	uint32 variety;
	uint32 internal;
	char short_info[64];
	char long_info[256];
};

// The application attributes among a program's resources.
class BAppFileInfo {
public:
	BAppFileInfo(const char* path);

	status_t InitCheck() const { return fResources.InitCheck(); }
	status_t GetSignature(char* signature) const;
	status_t GetAppFlags(uint32* flags) const;
	status_t GetVersionInfo(version_info* info, version_kind kind) const;
	status_t GetSupportedTypes(BMessage* types) const;

	// The names and types under which the attributes are stored.
	static const char* const kSignatureName;
	static const char* const kFlagsName;
	static const char* const kFileTypesName;
	static const char* const kVersionName;
	static const type_code kSignatureType = 'MIMS';
	static const type_code kFlagsType = 'APPF';
	static const type_code kFileTypesType = 'MSGG';
	static const type_code kVersionType = 'APPV';

private:
	BResources fResources;
};

#endif
