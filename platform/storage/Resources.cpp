#include "Resources.h"

#include <File.h>

#include <elf.h>
#include <string.h>

#include <functional>

namespace {

// A resource file: the magic, the number of resources, then per resource its
// type, id, name length, name, data length and data. Little-endian.
const uint8 kMagic[4] = {'T', 'R', 'S', 'C'};
const char kSectionName[] = ".rsrc";
// More than any program carries; a larger count is a damaged file.
const uint32 kMaxResources = 4096;

void
PutUInt32(std::vector<uint8>& out, uint32 value)
{
	for (int i = 0; i < 4; i++)
		out.push_back(static_cast<uint8>(value >> (8 * i)));
}


bool
GetUInt32(const uint8*& cursor, const uint8* end, uint32* value)
{
	if (end - cursor < 4)
		return false;
	*value = cursor[0] | (cursor[1] << 8) | (cursor[2] << 16) | ((uint32)cursor[3] << 24);
	cursor += 4;
	return true;
}


// Whether `size` bytes from `offset` lie inside an image of `imageSize` bytes.
// Offsets come from the file and may be anything, so nothing is added that
// could wrap around.
bool
LiesInside(size_t imageSize, uint64 offset, uint64 size)
{
	return offset <= imageSize && size <= imageSize - offset;
}


// Finds the resource section of a 64-bit little-endian ELF image of
// `imageSize` bytes, which `read` copies from, checking every offset against
// the image before it is used. Only the header, the section table and the
// section names are read: a program's image is mostly code and debugging
// data that nobody here needs.
status_t
find_section(uint64 imageSize,
	const std::function<bool(uint64 offset, void* data, size_t size)>& read,
	size_t* offset, size_t* size)
{
	Elf64_Ehdr header;
	// Not an ELF image of the kind this platform runs.
	if (imageSize < sizeof(header) || !read(0, &header, sizeof(header))
		|| memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
		|| header.e_ident[EI_CLASS] != ELFCLASS64
		|| header.e_ident[EI_DATA] != ELFDATA2LSB)
		return B_BAD_DATA;
	uint64 tableSize = (uint64)header.e_shnum * sizeof(Elf64_Shdr);
	// A section table outside the file, or one without its name table.
	if (header.e_shentsize != sizeof(Elf64_Shdr)
		|| !LiesInside(imageSize, header.e_shoff, tableSize)
		|| header.e_shstrndx >= header.e_shnum)
		return B_BAD_DATA;
	std::vector<Elf64_Shdr> sections(header.e_shnum);
	if (!read(header.e_shoff, sections.data(), tableSize))
		return B_BAD_DATA;
	const Elf64_Shdr& names = sections[header.e_shstrndx];
	// Section names that lie outside the file.
	if (!LiesInside(imageSize, names.sh_offset, names.sh_size))
		return B_BAD_DATA;
	std::vector<char> nameTable(names.sh_size);
	if (!read(names.sh_offset, nameTable.data(), nameTable.size()))
		return B_BAD_DATA;
	for (const Elf64_Shdr& section : sections) {
		if (section.sh_name >= names.sh_size)
			continue;
		const char* name = nameTable.data() + section.sh_name;
		size_t room = names.sh_size - section.sh_name;
		if (strnlen(name, room) == room || strcmp(name, kSectionName) != 0)
			continue;
		// The resource section claims bytes the file does not have.
		if (!LiesInside(imageSize, section.sh_offset, section.sh_size))
			return B_BAD_DATA;
		*offset = section.sh_offset;
		*size = section.sh_size;
		return B_OK;
	}
	return B_NAME_NOT_FOUND;
}

}	// namespace


BResources::BResources()
	:
	fStatus(B_NO_INIT)
{
}


BResources::BResources(const char* path)
	:
	fStatus(B_NO_INIT)
{
	SetTo(path);
}


BResources::~BResources()
{
}


status_t
BResources::SetTo(const char* path)
{
	fResources.clear();
	if (path == NULL)
		return fStatus = B_ENTRY_NOT_FOUND;
	BFile file(path, B_READ_ONLY);
	off_t fileSize;
	if (file.InitCheck() != B_OK || file.GetSize(&fileSize) != B_OK || fileSize < 0)
		return fStatus = B_ENTRY_NOT_FOUND;
	auto read = [&file](uint64 at, void* data, size_t length) {
		return file.ReadAt((off_t)at, data, length) == (ssize_t)length;
	};

	uint8 magic[sizeof(kMagic)];
	bool resourcesOnly = fileSize >= (off_t)sizeof(magic) && read(0, magic, sizeof(magic))
		&& memcmp(magic, kMagic, sizeof(magic)) == 0;
	size_t offset = 0;
	size_t size = (size_t)fileSize;
	if (!resourcesOnly) {
		fStatus = find_section((uint64)fileSize, read, &offset, &size);
		if (fStatus != B_OK)
			return fStatus;
	}
	std::vector<uint8> data(size);
	if (!read(offset, data.data(), size))
		return fStatus = B_ENTRY_NOT_FOUND;
	return fStatus = _Parse(data.data(), data.size());
}


status_t
BResources::FindSection(const std::vector<uint8>& image, size_t* offset, size_t* size)
{
	return find_section(image.size(), [&image](uint64 at, void* data, size_t length) {
		memcpy(data, image.data() + at, length);
		return true;
	}, offset, size);
}


status_t
BResources::_Parse(const uint8* data, size_t size)
{
	const uint8* cursor = data + 4;
	const uint8* end = data + size;
	uint32 count;
	// Not a resource file, or one that claims more than any program has.
	if (size < 4 || memcmp(data, kMagic, 4) != 0 || !GetUInt32(cursor, end, &count)
		|| count > kMaxResources)
		return B_BAD_DATA;
	for (uint32 i = 0; i < count; i++) {
		uint32 type, id, nameLength, length;
		if (!GetUInt32(cursor, end, &type) || !GetUInt32(cursor, end, &id)
			|| !GetUInt32(cursor, end, &nameLength) || (size_t)(end - cursor) < nameLength)
			return B_BAD_DATA;
		std::string name(reinterpret_cast<const char*>(cursor), nameLength);
		cursor += nameLength;
		if (!GetUInt32(cursor, end, &length) || (size_t)(end - cursor) < length)
			return B_BAD_DATA;
		fResources.push_back(
			Resource{type, (int32)id, name, std::vector<uint8>(cursor, cursor + length)});
		cursor += length;
	}
	return B_OK;
}


const BResources::Resource*
BResources::_Find(type_code type, int32 id, const char* name) const
{
	for (const Resource& resource : fResources) {
		if (resource.type != type)
			continue;
		if (name != NULL ? resource.name == name : resource.id == id)
			return &resource;
	}
	return NULL;
}


const void*
BResources::LoadResource(type_code type, int32 id, size_t* outSize) const
{
	const Resource* resource = _Find(type, id, NULL);
	if (resource == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = resource->data.size();
	return resource->data.data();
}


const void*
BResources::LoadResource(type_code type, const char* name, size_t* outSize) const
{
	if (name == NULL)
		return NULL;
	const Resource* resource = _Find(type, 0, name);
	if (resource == NULL)
		return NULL;
	if (outSize != NULL)
		*outSize = resource->data.size();
	return resource->data.data();
}


bool
BResources::HasResource(type_code type, int32 id) const
{
	return _Find(type, id, NULL) != NULL;
}


bool
BResources::GetResourceInfo(int32 index, type_code* typeFound, int32* idFound,
	const char** nameFound, size_t* lengthFound) const
{
	if (index < 0 || index >= CountResources())
		return false;
	const Resource& resource = fResources[index];
	if (typeFound != NULL)
		*typeFound = resource.type;
	if (idFound != NULL)
		*idFound = resource.id;
	if (nameFound != NULL)
		*nameFound = resource.name.c_str();
	if (lengthFound != NULL)
		*lengthFound = resource.data.size();
	return true;
}


status_t
BResources::AddResource(type_code type, int32 id, const void* data, size_t length, const char* name)
{
	if (data == NULL && length > 0)
		return B_BAD_VALUE;
	if (_Find(type, id, NULL) != NULL)
		return B_NAME_IN_USE;
	const uint8* bytes = static_cast<const uint8*>(data);
	fResources.push_back(
		Resource{type, id, name != NULL ? name : "", std::vector<uint8>(bytes, bytes + length)});
	fStatus = B_OK;
	return B_OK;
}


status_t
BResources::WriteTo(BFile* file) const
{
	if (file == NULL || file->InitCheck() != B_OK)
		return B_BAD_VALUE;
	std::vector<uint8> out(kMagic, kMagic + 4);
	PutUInt32(out, fResources.size());
	for (const Resource& resource : fResources) {
		PutUInt32(out, resource.type);
		PutUInt32(out, resource.id);
		PutUInt32(out, resource.name.size());
		out.insert(out.end(), resource.name.begin(), resource.name.end());
		PutUInt32(out, resource.data.size());
		out.insert(out.end(), resource.data.begin(), resource.data.end());
	}
	if (file->Write(out.data(), out.size()) != (ssize_t)out.size())
		return B_IO_ERROR;
	return file->Sync();
}
