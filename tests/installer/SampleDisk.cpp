/*
 * Builds the disk image and, separately, computes the bytes its boot area should hold once a menu
 * is written. Make() partitions and formats by the table in Partitions(), then lays patterns over
 * the boot area. ExpectedBootArea() works from the old bytes, so they have to be read before the
 * menu goes over them.
 */
#include "SampleDisk.h"

#include <BootLoader.h>
#include <BootMenuLayout.h>

#include <gtest/gtest.h>


SampleDisk::SampleDisk(const std::string& path)
	:
	fImage(path)
{
}


const std::vector<SamplePartition>&
SampleDisk::Partitions()
{
	static const std::vector<SamplePartition> kPartitions = {
		{"ALPHA", 1 * kMiB, 3 * kMiB},
		{"BETA", 4 * kMiB, 3 * kMiB},
		{"GAMMA", 7 * kMiB, 3 * kMiB},
	};
	return kPartitions;
}


testing::AssertionResult
SampleDisk::Make()
{
	testing::AssertionResult result = fImage.Create(kSize);
	if (!result)
		return result;

	std::string script = "label: dos\nlabel-id: 0x5eed1e55\n";
	for (const SamplePartition& partition : Partitions()) {
		script += "start=" + std::to_string(partition.offset / DiskImage::kSector)
			+ ", size=" + std::to_string(partition.size / DiskImage::kSector)
			+ ", type=c\n";
	}
	result = fImage.Partition(script);
	for (const SamplePartition& partition : Partitions()) {
		// After a failure the remaining partitions are skipped and the first error is kept.
		if (result)
			result = fImage.FormatFat(partition.offset, partition.size, partition.label);
	}
	if (!result)
		return result;

	// Boot code and sectors 1 to 3 that an ordinary MBR would not have, so
	// that a copy of them cannot come about by chance.
	std::vector<uint8_t> code = TestPattern(440, 0x21);
	// Stops at byte 440, short of the disk signature and the partition table that share this
	// sector.
	result = fImage.Write(0, code.data(), code.size());
	if (!result)
		return result;
	std::vector<uint8_t> sectors = TestPattern(1536, 0x63);
	return fImage.Write(512, sectors.data(), sectors.size());
}


std::vector<uint8_t>
SampleDisk::Contents() const
{
	return fImage.ReadBytes(0, (size_t)fImage.Size());
}


std::vector<uint8_t>
SampleDisk::BootArea() const
{
	return fImage.ReadBytes(0, 2048);
}


static void
PutLittleEndian(std::vector<uint8_t>& bytes, uint64_t value, int size)
{
	for (int i = 0; i < size; i++)
		bytes.push_back((uint8_t)(value >> (8 * i)));
}


std::vector<uint8_t>
ExpectedBootArea(const std::vector<uint8_t>& original, const std::vector<MenuEntry>& entries,
	uint16_t defaultEntry, int16_t timeout)
{
	std::vector<uint8_t> area(kBootLoader, kBootLoader + kBootLoaderSize);
	std::copy(original.begin() + kKeptRecordOffset,
		original.begin() + kKeptRecordOffset + kKeptRecordSize,
		area.begin() + kKeptRecordOffset);

	PutLittleEndian(area, entries.size(), 2);
	PutLittleEndian(area, defaultEntry, 2);
	PutLittleEndian(area, (uint16_t)timeout, 2);
	for (const MenuEntry& entry : entries) {
		// ALPHA at 1 MiB takes 16 bytes: the length 6, which counts the closing zero, the name
		// with that zero, the drive, and sector 2048 in eight bytes.
		area.push_back((uint8_t)(entry.name.size() + 1));
		area.insert(area.end(), entry.name.begin(), entry.name.end());
		area.push_back(0);
		area.push_back(kBootDriveNumber);
		PutLittleEndian(area, entry.offset / 512, 8);
	}
	while (area.size() % 512 != 0)
		area.push_back(0);
	// The copy resumes at the offset where the area ends so far. The menu must end by byte 2048,
	// or this range would run backwards.
	area.insert(area.end(), original.begin() + area.size(), original.begin() + 2048);
	return area;
}


std::vector<uint8_t>
TestPattern(size_t size, uint8_t seed)
{
	std::vector<uint8_t> bytes(size);
	// Steps of 13 alone would repeat every 256 bytes; the shifted index adds 2 per 256, so
	// neighbouring sectors differ by 4 at the same place.
	for (size_t i = 0; i < size; i++)
		bytes[i] = (uint8_t)(seed + i * 13 + (i >> 7));
	return bytes;
}


void
ExpectDiskContents(const std::vector<uint8_t>& after, const std::vector<uint8_t>& expected)
{
	ASSERT_EQ(after.size(), expected.size());
	for (size_t i = 0; i < 2048; i++) {
		SCOPED_TRACE(i);
		ASSERT_EQ(after[i], expected[i]);
	}
	// Compared as a single truth value, so a mismatch does not print both disks.
	EXPECT_TRUE(after == expected) << "bytes past the boot area changed";
}
