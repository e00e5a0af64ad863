#ifndef TESSIVAR_TESTS_DISK_IMAGE_H
#define TESSIVAR_TESTS_DISK_IMAGE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <stddef.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// An image file of a PC disk, partitioned with sfdisk and formatted with the
// real mkfs tools, with raw byte access. Offsets and sizes are in bytes;
// kSector is the sector size of the partition tables the fixture writes.
// Every operation that can fail returns a testing::AssertionResult carrying
// the reason, so a test writes ASSERT_TRUE(image.Partition(script)).
class DiskImage {
public:
	static constexpr uint64_t kSector = 512;
	static constexpr uint64_t kMiB = 1024 * 1024;

	explicit DiskImage(std::string path) : fPath(std::move(path)) {}

	const std::string& Path() const { return fPath; }
	const char* CPath() const { return fPath.c_str(); }

	// Creates (or empties) the file and gives it `size` bytes of zeros.
	testing::AssertionResult Create(uint64_t size);

	// Writes a partition table with sfdisk; `script` is sfdisk's input, e.g.
	// "label: dos\nstart=2048, size=4096, type=c\n".
	testing::AssertionResult Partition(const std::string& script);

	// FAT file system in [offset, offset + size). fatBits 0 lets mkfs.vfat
	// choose 12, 16 or 32.
	testing::AssertionResult FormatFat(uint64_t offset, uint64_t size,
		const char* label, int fatBits = 0);
	// ext4 file system in [offset, offset + size).
	testing::AssertionResult FormatExt4(uint64_t offset, uint64_t size,
		const char* label);
	// NTFS file system in [offset, offset + size).
	testing::AssertionResult FormatNtfs(uint64_t offset, uint64_t size,
		const char* label);

	// Copies the whole of another file into the image at `offset`.
	testing::AssertionResult CopyFileIn(const std::string& source,
		uint64_t offset);

	testing::AssertionResult Write(uint64_t offset, const void* data,
		size_t size);
	testing::AssertionResult Write(uint64_t offset,
		std::initializer_list<uint8_t> bytes);
	testing::AssertionResult Read(uint64_t offset, void* data,
		size_t size) const;

	// The bytes at [offset, offset + size); empty when they cannot be read.
	std::vector<uint8_t> ReadBytes(uint64_t offset, size_t size) const;

	// Writes entry `index` (0 to 3) of the partition table in the sector at
	// `tableSector` (0 for the MBR, the EBR's sector for a logical one) and
	// the 0x55 0xAA signature of that sector. CHS fields are left zero, as
	// every modern reader ignores them.
	testing::AssertionResult WritePartitionEntry(uint64_t tableSector,
		int index, uint8_t type, uint32_t startSector, uint32_t sectorCount,
		uint8_t status = 0);
	// Writes the chain of the extended partition whose first EBR is at
	// `extendedStart`: for each logical partition (absolute start and
	// sector count, in disk order) an EBR `gap` sectors before it, of type
	// `type`, linked to the next one. sfdisk writes no more than 60.
	testing::AssertionResult WriteLogicalChain(uint32_t extendedStart, uint32_t gap,
		const std::vector<std::pair<uint32_t, uint32_t>>& logicals, uint8_t type);
	// Clears entry `index` of the table in `tableSector`.
	testing::AssertionResult ClearPartitionEntry(uint64_t tableSector,
		int index);

	uint64_t Size() const;

private:
	testing::AssertionResult _Transfer(uint64_t offset, void* data,
		size_t size, bool writing) const;
	testing::AssertionResult _Errno(const char* what) const;

	std::string fPath;
};


// Bytes with a recognisable pattern, different for every seed: content for
// a boot area or a backup that no real disk holds.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed);

#endif
