#ifndef SAMPLE_DISK_H
#define SAMPLE_DISK_H

// The disk image the installer tests walk the wizard on: an MBR disk with
// three labelled FAT partitions from 1 MiB on, and recognisable bytes in the
// boot code and in sectors 1 to 3, so that every byte a backup, a boot menu
// or a restore puts in its place can be told from the one it replaced.

#include "DiskImage.h"

#include <stdint.h>

#include <string>
#include <vector>

struct SamplePartition {
	const char*	label;
	uint64_t	offset;
	uint64_t	size;
};

class SampleDisk {
public:
	static constexpr uint64_t kMiB = DiskImage::kMiB;
	static constexpr uint64_t kSize = 12 * kMiB;

	explicit					SampleDisk(const std::string& path);

	// Partitions and formats the image and fills its boot area.
	testing::AssertionResult	Make();

	DiskImage&					Image() { return fImage; }
	const std::string&			Path() const { return fImage.Path(); }

	// The partitions as discovery lists them.
	static const std::vector<SamplePartition>& Partitions();

	// The whole image as it is now.
	std::vector<uint8_t>		Contents() const;
	std::vector<uint8_t>		BootArea() const;

private:
			DiskImage			fImage;
};


struct MenuEntry {
	std::string	name;
	uint64_t	offset;
};

// The first 2048 bytes of a disk whose boot area was `original` after the
// given menu was written over it: the program with the disk's own bytes 440
// to 509, the menu data, zero bytes to the end of the sector, and the
// original bytes behind that.
std::vector<uint8_t> ExpectedBootArea(const std::vector<uint8_t>& original,
	const std::vector<MenuEntry>& entries, uint16_t defaultEntry, int16_t timeout);

// Checks a whole disk against what it should hold, naming the first byte
// of the boot area that differs; use under ASSERT_NO_FATAL_FAILURE.
void ExpectDiskContents(const std::vector<uint8_t>& after,
	const std::vector<uint8_t>& expected);

// Bytes with a pattern that differs for every seed.
std::vector<uint8_t> TestPattern(size_t size, uint8_t seed);

#endif
