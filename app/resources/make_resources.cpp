// Writes Tessivar's application resources to a file of resources, which the
// build then stores in a section of the tessivar program.

#include <AppFileInfo.h>
#include <File.h>
#include <Message.h>
#include <Resources.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "AppSignature.h"
#include "TessivarVersion.h"

static version_info MakeVersion(uint32 major, uint32 middle, uint32 minor, uint32 variety,
	uint32 internal, const char* shortInfo)
{
	version_info info;
	memset(&info, 0, sizeof(info));
	info.major = major;
	info.middle = middle;
	info.minor = minor;
	info.variety = variety;
	info.internal = internal;
	// At most size - 1 bytes are copied over the zeroed field, so a longer text is cut but still
	// ends in NUL.
	strncpy(info.short_info, shortInfo, sizeof(info.short_info) - 1);
	return info;
}

static status_t AddResources(BResources& resources)
{
	// The + 1 stores the terminating NUL along with the signature.
	status_t status = resources.AddResource(BAppFileInfo::kSignatureType, 1, kSignature,
		strlen(kSignature) + 1, BAppFileInfo::kSignatureName);

	uint8 flags[4] = {B_SINGLE_LAUNCH, 0, 0, 0};
	// Each later step runs only while the status is B_OK, so the first error skips the rest and is
	// the one returned.
	if (status == B_OK) {
		status = resources.AddResource(BAppFileInfo::kFlagsType, 1, flags, sizeof(flags),
			BAppFileInfo::kFlagsName);
	}

	// The program opens no documents: its list of file types is empty.
	BMessage fileTypes;
	std::vector<char> flat(fileTypes.FlattenedSize());
	if (status == B_OK)
		status = fileTypes.Flatten(flat.data(), flat.size());
	if (status == B_OK) {
		status = resources.AddResource(BAppFileInfo::kFileTypesType, 1, flat.data(),
			flat.size(), BAppFileInfo::kFileTypesName);
	}

	// Both records go into one resource, back to back, so their order matters: BAppFileInfo reads
	// the first as the application's version and the second as the system's.
	version_info versions[2] = {
		MakeVersion(kTessivarVersionMajor, kTessivarVersionMiddle, kTessivarVersionMinor,
			B_FINAL_VERSION, 0, ""),
		MakeVersion(1, 0, 0, B_ALPHA_VERSION, 1, "Developer Build"),
	};
	if (status == B_OK) {
		status = resources.AddResource(BAppFileInfo::kVersionType, 1, versions,
			sizeof(versions), BAppFileInfo::kVersionName);
	}
	return status;
}

int main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
		return 2;
	}
	BResources resources;
	// Opening already empties an existing file, so a failure in AddResources still costs its
	// former content. Whether the opening worked is checked only after the resources are built,
	// and before anything is written.
	BFile file(argv[1], B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
	status_t status = AddResources(resources);
	if (status == B_OK)
		status = file.InitCheck();
	if (status == B_OK)
		status = resources.WriteTo(&file);
	if (status != B_OK) {
		fprintf(stderr, "%s: cannot write the resources to %s (0x%08x)\n", argv[0], argv[1],
			(unsigned)status);
		return 1;
	}
	return 0;
}
