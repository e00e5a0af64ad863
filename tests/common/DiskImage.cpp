/*
 * Builds disk images for tests by running partitioning and formatting tools on an ordinary file
 * and by patching raw bytes into it. Raw access goes through _Transfer, which opens the file by
 * path for one transfer and closes it again, so no descriptor is held while a tool works on the
 * same file. Create has to come first, since _Transfer does not create a missing file. The
 * partition table writers sit on top of Write and add single entries to sectors already there.
 */
#include "DiskImage.h"

#include "RunTool.h"
#include "WholeFile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

// Stores the lowest byte first whatever the host's byte order: 2048 (0x800) becomes 00 08 00 00.
void
PutLE32(uint8_t* at, uint32_t value)
{
	for (int i = 0; i < 4; i++)
		at[i] = (uint8_t)(value >> (8 * i));
}

}	// namespace


testing::AssertionResult
DiskImage::Create(uint64_t size)
{
	int fd = open(fPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		return _Errno("create");
	// The open has already cut the file to nothing, so growing it here makes all of it read as
	// zeros, even where an older image stood.
	int result = ftruncate(fd, (off_t)size);
	close(fd);
	if (result != 0)
		return _Errno("ftruncate");
	return testing::AssertionSuccess();
}


testing::AssertionResult
DiskImage::Partition(const std::string& script)
{
	// The image is a plain file, so there is no kernel view of its partitions to check or refresh.
	// "--wipe never" keeps signatures that are already in the image.
	return RunTool({"sfdisk", "--no-reread", "--no-tell-kernel", "-q",
		"--wipe", "never", fPath}, script);
}


testing::AssertionResult
DiskImage::FormatFat(uint64_t offset, uint64_t size, const char* label,
	int fatBits)
{
	// mkfs.vfat counts its offset in sectors: 1 MiB is passed as 2048.
	std::vector<std::string> argv = {"mkfs.vfat",
		"--offset=" + std::to_string(offset / kSector), "-S", "512"};
	if (fatBits != 0) {
		argv.push_back("-F");
		argv.push_back(std::to_string(fatBits));
	}
	if (label != nullptr) {
		argv.push_back("-n");
		argv.push_back(label);
	}
	argv.push_back(fPath);
	// The size is given in blocks of 1024 bytes, so an odd last sector is left out.
	argv.push_back(std::to_string(size / 1024));
	return RunTool(argv);
}


testing::AssertionResult
DiskImage::FormatExt4(uint64_t offset, uint64_t size, const char* label)
{
	// Unlike mkfs.vfat, mkfs.ext4 takes the offset in bytes. -F lets it work on something that is
	// not a block device.
	std::vector<std::string> argv = {"mkfs.ext4", "-F", "-q",
		"-E", "offset=" + std::to_string(offset), "-b", "1024"};
	if (label != nullptr) {
		argv.push_back("-L");
		argv.push_back(label);
	}
	argv.push_back(fPath);
	argv.push_back(std::to_string(size / 1024) + "k");
	return RunTool(argv);
}


testing::AssertionResult
DiskImage::FormatNtfs(uint64_t offset, uint64_t size, const char* label)
{
	// mkntfs cannot write at an offset: it makes a file of its own, which is
	// then copied in.
	std::string scratch = fPath + ".ntfs";
	int fd = open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
		0644);
	if (fd < 0)
		return _Errno("create scratch");
	int truncated = ftruncate(fd, (off_t)size);
	close(fd);
	if (truncated != 0) {
		unlink(scratch.c_str());
		return _Errno("ftruncate scratch");
	}
	// A plain file has no partition start or geometry for mkntfs to find, so they are given here;
	// the start must be that of the final place in the image, not of the scratch file.
	std::vector<std::string> argv = {"mkntfs", "-F", "-Q", "-q",
		"-s", "512", "-p", std::to_string(offset / kSector), "-H", "255",
		"-S", "63"};
	if (label != nullptr) {
		argv.push_back("-L");
		argv.push_back(label);
	}
	argv.push_back(scratch);
	argv.push_back(std::to_string(size / kSector));
	testing::AssertionResult result = RunTool(argv);
	// The scratch file has the full size of the partition, so the copy also overwrites old bytes
	// in areas that mkntfs left zero.
	if (result)
		result = CopyFileIn(scratch, offset);
	unlink(scratch.c_str());
	return result;
}


testing::AssertionResult
DiskImage::CopyFileIn(const std::string& source, uint64_t offset)
{
	std::vector<uint8_t> data = ReadWholeFile(source);
	// An empty source is refused just like an unreadable one.
	if (data.empty())
		return testing::AssertionFailure() << "cannot read " << source;
	return Write(offset, data.data(), data.size());
}


testing::AssertionResult
DiskImage::Write(uint64_t offset, const void* data, size_t size)
{
	// Dropping the const is sound because _Transfer only hands the buffer to pwrite when `writing`
	// is true.
	return _Transfer(offset, const_cast<void*>(data), size, true);
}


testing::AssertionResult
DiskImage::Write(uint64_t offset, std::initializer_list<uint8_t> bytes)
{
	std::vector<uint8_t> data(bytes);
	return Write(offset, data.data(), data.size());
}


testing::AssertionResult
DiskImage::Read(uint64_t offset, void* data, size_t size) const
{
	return _Transfer(offset, data, size, false);
}


std::vector<uint8_t>
DiskImage::ReadBytes(uint64_t offset, size_t size) const
{
	std::vector<uint8_t> data(size);
	// A failed read drops the whole buffer, so a caller never gets partly filled bytes.
	if (!Read(offset, data.data(), size))
		data.clear();
	return data;
}


testing::AssertionResult
DiskImage::WritePartitionEntry(uint64_t tableSector, int index, uint8_t type,
	uint32_t startSector, uint32_t sectorCount, uint8_t status)
{
	if (index < 0 || index > 3)
		return testing::AssertionFailure() << "bad entry index " << index;
	uint8_t entry[16] = {};
	entry[0] = status;
	entry[4] = type;
	PutLE32(entry + 8, startSector);
	PutLE32(entry + 12, sectorCount);
	uint64_t base = tableSector * kSector;
	// The four entries of 16 bytes start at byte 446 and end at the signature: entry 2 goes to 446
	// + 32 = 478.
	testing::AssertionResult result = Write(base + 446 + 16 * index, entry,
		sizeof(entry));
	if (!result)
		return result;
	return Write(base + 510, {0x55, 0xAA});
}


// The two entries of an EBR count from different origins: entry 0 from the EBR itself, entry 1
// from the start of the extended partition. With extendedStart 4096, gap 2048 and logicals {6144,
// 1000} and {10240, 2000}, the EBRs are at 4096 and 8192. The first holds (2048, 1000) and the
// link (4096, 4048), whose length covers the next gap and its partition.
testing::AssertionResult
DiskImage::WriteLogicalChain(uint32_t extendedStart, uint32_t gap,
	const std::vector<std::pair<uint32_t, uint32_t>>& logicals, uint8_t type)
{
	for (size_t i = 0; i < logicals.size(); i++) {
		uint32_t table = logicals[i].first - gap;
		if (i == 0 && table != extendedStart)
			return testing::AssertionFailure() << "the first EBR is not the extended partition's start";
		testing::AssertionResult result = WritePartitionEntry(table, 0, type, gap,
			logicals[i].second);
		// The last EBR gets no link, and its entry 1 is not touched, so the chain ends there if
		// that slot is already zero.
		if (result && i + 1 < logicals.size()) {
			uint32_t next = logicals[i + 1].first - gap;
			result = WritePartitionEntry(table, 1, 0x05, next - extendedStart,
				logicals[i + 1].first + logicals[i + 1].second - next);
		}
		if (!result)
			return result;
	}
	return testing::AssertionSuccess();
}


testing::AssertionResult
DiskImage::ClearPartitionEntry(uint64_t tableSector, int index)
{
	// Only these 16 bytes change; the signature and the other entries stay, so the sector still
	// counts as a table.
	uint8_t zeros[16] = {};
	return Write(tableSector * kSector + 446 + 16 * index, zeros,
		sizeof(zeros));
}


uint64_t
DiskImage::Size() const
{
	struct stat st;
	// A file that cannot be examined gives 0, the same as an empty one.
	if (stat(fPath.c_str(), &st) != 0)
		return 0;
	return (uint64_t)st.st_size;
}


testing::AssertionResult
DiskImage::_Transfer(uint64_t offset, void* data, size_t size,
	bool writing) const
{
	int fd = open(fPath.c_str(), (writing ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
	if (fd < 0)
		return _Errno(writing ? "open for writing" : "open for reading");
	ssize_t moved = writing ? pwrite(fd, data, size, (off_t)offset)
		: pread(fd, data, size, (off_t)offset);
	close(fd);
	// A short transfer is a failure too, so reading past the end of the image fails, while writing
	// there makes the file longer.
	if (moved != (ssize_t)size)
		return _Errno(writing ? "pwrite" : "pread");
	return testing::AssertionSuccess();
}


testing::AssertionResult
DiskImage::_Errno(const char* what) const
{
	return testing::AssertionFailure() << fPath << ": " << what << ": "
		<< strerror(errno);
}


std::vector<uint8_t>
Pattern(size_t size, uint8_t seed)
{
	std::vector<uint8_t> bytes(size);
	// i * 7 alone would repeat every 256 bytes; adding i >> 8 shifts each block by one, so the
	// pattern repeats only after 65536. With seed 1, byte 0 is 1, byte 1 is 8 and byte 256 is 2.
	for (size_t i = 0; i < size; i++)
		bytes[i] = (uint8_t)(seed + i * 7 + (i >> 8));
	return bytes;
}
