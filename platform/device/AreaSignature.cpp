#include "AreaSignature.h"

#include <ErrnoStatus.h>

#include <blkid.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The size of the copy that the probes read: larger than the smallest
// volume any of them accepts.
const off_t kCopySize = 64 * 1024 * 1024;

// The maps that the caller judges itself: the MBR, whose signature sits at
// the end of sector 0, and the GUID table, whose header fills sector 1 and
// which is the disk's own map rather than something left in front of it.
const char* const kOwnMaps[] = {"dos", "gpt", NULL};

// libblkid leaves errno at zero when a probe only read past the end of the
// disk; anything else that stops a probe is a failure of its own.
status_t
ProbeFailure()
{
	return errno != 0 ? status_for_last_errno() : B_IO_ERROR;
}


// A file in memory holding `bytes` and zeros behind them; -1 when the
// process may not make one.
int
CopyOf(const uint8* bytes, size_t size)
{
	int fd = memfd_create("tessivar-boot-area", MFD_CLOEXEC);
	if (fd < 0)
		return -1;
	if (write(fd, bytes, size) != (ssize_t)size || ftruncate(fd, kCopySize) != 0) {
		close(fd);
		return -1;
	}
	return fd;
}


bool
MagicInRange(blkid_probe probe, const char* key, off_t probeStart, off_t start, off_t end)
{
	const char* value = NULL;
	if (blkid_probe_lookup_value(probe, key, &value, NULL) != 0 || value == NULL)
		return false;
	off_t offset = probeStart + strtoll(value, NULL, 10);
	return offset >= start && offset < end;
}


// Every match of the probe's chain, one after the other; a match counts
// when its magic lies in [start, end).
status_t
Scan(blkid_probe probe, off_t probeStart, off_t start, off_t end, const char* typeKey,
	const char* magicKey, BString* type, bool* found)
{
	for (;;) {
		errno = 0;
		int result = blkid_do_probe(probe);
		if (result == 1)
			return B_OK;
		if (result < 0)
			return ProbeFailure();
		if (!MagicInRange(probe, magicKey, probeStart, start, end))
			continue;
		const char* value = NULL;
		if (blkid_probe_lookup_value(probe, typeKey, &value, NULL) == 0 && value != NULL) {
			*type = value;
			*found = true;
			return B_OK;
		}
	}
}


status_t
ProbeSuperblocks(blkid_probe probe, int fd, off_t probeStart, off_t start, off_t end,
	BString* type, bool* found)
{
	if (blkid_probe_set_device(probe, fd, probeStart, 0) != 0)
		return ProbeFailure();
	blkid_probe_enable_partitions(probe, 0);
	blkid_probe_enable_superblocks(probe, 1);
	blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_TYPE | BLKID_SUBLKS_MAGIC);
	return Scan(probe, probeStart, start, end, "TYPE", "SBMAGIC_OFFSET", type, found);
}


status_t
ProbePartitionMaps(blkid_probe probe, int fd, off_t start, off_t end, BString* type,
	bool* found)
{
	if (blkid_probe_set_device(probe, fd, 0, 0) != 0)
		return ProbeFailure();
	blkid_probe_enable_superblocks(probe, 0);
	blkid_probe_enable_partitions(probe, 1);
	blkid_probe_set_partitions_flags(probe, BLKID_PARTS_MAGIC);
	if (blkid_probe_filter_partitions_type(probe, BLKID_FLTR_NOTIN,
			const_cast<char**>(kOwnMaps)) != 0)
		return B_NO_MEMORY;
	return Scan(probe, 0, start, end, "PTTYPE", "PTMAGIC_OFFSET", type, found);
}

}	// namespace


status_t
find_area_signature(int fd, const uint8* bytes, size_t size, off_t start, off_t end,
	BString* type, bool* found)
{
	*found = false;
	if (start < 0 || end <= start || (off_t)size < end)
		return B_BAD_VALUE;

	int copy = CopyOf(bytes, size);
	blkid_probe probe = blkid_new_probe();
	if (probe == NULL) {
		if (copy >= 0)
			close(copy);
		return B_NO_MEMORY;
	}
	int probed = copy >= 0 ? copy : fd;

	// Signatures of volumes that start in front of the range, as a
	// leftover superblock of a file system that once filled the disk;
	// volumes that start with the range itself; and partition maps other
	// than the one of sector 0.
	status_t status = ProbeSuperblocks(probe, probed, 0, start, end, type, found);
	if (status == B_OK && !*found)
		status = ProbeSuperblocks(probe, probed, start, start, end, type, found);
	if (status == B_OK && !*found)
		status = ProbePartitionMaps(probe, probed, start, end, type, found);

	blkid_free_probe(probe);
	if (copy >= 0)
		close(copy);
	return status;
}
