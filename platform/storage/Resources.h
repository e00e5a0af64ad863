#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <SupportDefs.h>

#include <string>
#include <vector>

class BFile;

// Typed, numbered and named data stored with a program. On this platform
// they live in a section of the program's ELF image, ".rsrc"; a file that
// holds only resources (as the build writes them before they are put into
// the program) is read as well.
class BResources {
public:
	BResources();
	BResources(const char* path);
	~BResources();

	status_t SetTo(const char* path);
	status_t InitCheck() const { return fStatus; }

	const void* LoadResource(type_code type, int32 id, size_t* outSize) const;
	const void* LoadResource(type_code type, const char* name, size_t* outSize) const;
	bool HasResource(type_code type, int32 id) const;
	bool GetResourceInfo(int32 index, type_code* typeFound, int32* idFound,
		const char** nameFound, size_t* lengthFound) const;
	int32 CountResources() const { return static_cast<int32>(fResources.size()); }

	status_t AddResource(type_code type, int32 id, const void* data, size_t length,
		const char* name = NULL);
	// Writes every resource to a file of resources only.
	status_t WriteTo(BFile* file) const;

	static status_t FindSection(const std::vector<uint8>& image, size_t* offset, size_t* size);

private:
	struct Resource {
		type_code type;
		int32 id;
		std::string name;
		std::vector<uint8> data;
	};

	status_t _Parse(const uint8* data, size_t size);
	const Resource* _Find(type_code type, int32 id, const char* name) const;

	std::vector<Resource> fResources;
	status_t fStatus;
};

#endif
