// Feeds random disk images to partition discovery. Whatever the bytes, it
// must answer with a status: no crash, no hang, no leak, no write to the
// disk; and a disk it accepts must leave the boot area free for the menu.

#include <BootDrive.h>
#include <LegacyBootDrive.h>
#include <MasterBootRecord.h>
#include <Message.h>
#include <SettingsMessage.h>
#include <String.h>

#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Enough for partition tables, extended chains and file system headers to
// point somewhere; larger images only make every run slower.
const size_t kMaxImageSize = 1024 * 1024;

std::string sImagePath;


[[noreturn]] void
Fail(const char* what)
{
	fprintf(stderr, "discovery_fuzzer: %s\n", what);
	abort();
}


void
RemoveImage()
{
	if (!sImagePath.empty())
		unlink(sImagePath.c_str());
}


// An input of a sector or more is repeated, padded to whole sectors, up to
// kMaxImageSize: wherever a table entry or an extended chain points inside
// the image, it meets a copy of the input's own sectors. Smaller inputs stay
// as they are, disks too small for the boot area.
std::vector<uint8_t>
MakeImage(const uint8_t* data, size_t size)
{
	if (size > kMaxImageSize)
		size = kMaxImageSize;
	if (size < (size_t)kBlockSize)
		return std::vector<uint8_t>(data, data + size);

	size_t period = (size + (size_t)kBlockSize - 1) / (size_t)kBlockSize * (size_t)kBlockSize;
	std::vector<uint8_t> image(kMaxImageSize, 0);
	for (size_t start = 0; start < image.size(); start += period) {
		size_t count = start + size <= image.size() ? size : image.size() - start;
		memcpy(image.data() + start, data, count);
	}
	return image;
}


void
WriteImage(const std::vector<uint8_t>& image)
{
	int fd = open(sImagePath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
	if (fd < 0)
		Fail("cannot open the image file");
	bool written = image.empty()
		|| write(fd, image.data(), image.size()) == (ssize_t)image.size();
	close(fd);
	if (!written)
		Fail("cannot write the image file");
}


std::vector<uint8_t>
ReadImage(size_t size)
{
	std::vector<uint8_t> image(size + 1);
	int fd = open(sImagePath.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		Fail("cannot reopen the image file");
	ssize_t got = read(fd, image.data(), image.size());
	close(fd);
	image.resize(got < 0 ? 0 : (size_t)got);
	return image;
}


// What a verdict of B_OK promises: the disk is the image, it has entries,
// and nothing that discovery knows of, nor a GUID table, lies in the boot
// area.
void
CheckAccepted(const BMessage& settings, const std::vector<uint8_t>& image)
{
	BString disk;
	if (settings.FindString(kDiskKey, &disk) != B_OK || sImagePath != disk.String())
		Fail("accepted without naming the image as the disk");
	if (image.size() < (size_t)kBootAreaSize)
		Fail("accepted a disk smaller than the boot area");
	if (memcmp(image.data() + kGuidHeaderOffset, kGuidSignature, kGuidSignatureSize) == 0)
		Fail("accepted a disk with a GUID table header in sector 1");

	BMessage partition;
	int32 index = 0;
	for (; settings.FindMessage(kPartitionKey, index, &partition) == B_OK; index++) {
		int64 offset;
		if (partition.FindInt64(kOffsetKey, &offset) != B_OK)
			Fail("accepted an entry without an offset");
		if (offset < (off_t)kBootAreaSize)
			Fail("accepted a partition inside the boot area");
	}
	if (index == 0)
		Fail("accepted a disk without entries");
}


void
CheckVerdict(status_t status, const BMessage& settings, const std::vector<uint8_t>& image)
{
	if (status == B_OK)
		CheckAccepted(settings, image);
	else if (status > B_OK)
		Fail("answered a positive status");
	else if (status != kErrorNoSpaceForMenu && settings.HasName(kPartitionKey)
		&& !settings.HasName(kDiskKey))
		Fail("recorded partitions without the disk");
}

}	// namespace


extern "C" int
LLVMFuzzerInitialize(int*, char***)
{
	const char* tmp = getenv("TMPDIR");
	std::string pattern = std::string(tmp != NULL && tmp[0] == '/' ? tmp : "/tmp")
		+ "/discovery-fuzzer-XXXXXX";
	int fd = mkstemp(pattern.data());
	if (fd < 0)
		Fail("cannot create the image file");
	close(fd);
	sImagePath = pattern;
	atexit(RemoveImage);
	// The image is the only disk that discovery may see.
	setenv("TESSIVAR_DISKS", sImagePath.c_str(), 1);
	return 0;
}


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<uint8_t> image = MakeImage(data, size);
	WriteImage(image);

	BMessage settings;
	LegacyBootDrive drive;
	status_t status = drive.ReadPartitions(&settings);
	CheckVerdict(status, settings, image);

	if (ReadImage(image.size()) != image)
		Fail("discovery changed the disk");
	return 0;
}
