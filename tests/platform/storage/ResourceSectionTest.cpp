#include <Resources.h>

#include <gtest/gtest.h>

#include <elf.h>
#include <stdint.h>
#include <string.h>

#include <functional>
#include <vector>

namespace {

// A small ELF image: header, two section headers (the resource section and
// the name table), the names and eight bytes of resources.
struct Image {
	static constexpr size_t kTable = sizeof(Elf64_Ehdr);
	static constexpr size_t kNames = kTable + 2 * sizeof(Elf64_Shdr);
	static constexpr char kNameTable[] = "\0.rsrc";
	static constexpr size_t kData = kNames + sizeof(kNameTable);

	Image()
	{
		memcpy(header.e_ident, ELFMAG, SELFMAG);
		header.e_ident[EI_CLASS] = ELFCLASS64;
		header.e_ident[EI_DATA] = ELFDATA2LSB;
		header.e_shoff = kTable;
		header.e_shentsize = sizeof(Elf64_Shdr);
		header.e_shnum = 2;
		header.e_shstrndx = 1;
		resources.sh_name = 1;
		resources.sh_offset = kData;
		resources.sh_size = 8;
		names.sh_offset = kNames;
		names.sh_size = sizeof(kNameTable);
	}

	std::vector<uint8> Bytes() const
	{
		std::vector<uint8> bytes(kData + 8, 0);
		memcpy(bytes.data(), &header, sizeof(header));
		memcpy(bytes.data() + kTable, &resources, sizeof(resources));
		memcpy(bytes.data() + kTable + sizeof(Elf64_Shdr), &names, sizeof(names));
		memcpy(bytes.data() + kNames, kNameTable, sizeof(kNameTable));
		return bytes;
	}

	Elf64_Ehdr header = {};
	Elf64_Shdr resources = {};
	Elf64_Shdr names = {};
};

}	// namespace


// Offsets near the top of the 64-bit range wrap around when a size is added
// to them; each must still be taken for what it is, a place outside the file.
TEST(ResourceSectionTest, OffsetsThatWrapAroundAreOutsideTheImage)
{
	size_t offset = 0, size = 0;
	ASSERT_EQ(BResources::FindSection(Image().Bytes(), &offset, &size), B_OK);
	EXPECT_EQ(offset, Image::kData);
	EXPECT_EQ(size, 8u);

	struct Case {
		const char* what;
		std::function<void(Image&)> damage;
	} cases[] = {
		{"section table", [](Image& image) { image.header.e_shoff = UINT64_MAX - 63; }},
		{"name table", [](Image& image) { image.names.sh_offset = UINT64_MAX - 3; }},
		{"resource section", [](Image& image) { image.resources.sh_offset = UINT64_MAX; }},
		{"resource size", [](Image& image) { image.resources.sh_size = UINT64_MAX; }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Image image;
		c.damage(image);
		EXPECT_EQ(BResources::FindSection(image.Bytes(), &offset, &size), B_BAD_DATA);
	}
}
