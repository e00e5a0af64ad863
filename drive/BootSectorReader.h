#ifndef BOOT_SECTOR_READER_H
#define BOOT_SECTOR_READER_H

#include <SupportDefs.h>

struct PartitionRecord;

// Reads the first sector of each partition of one disk, through one
// descriptor held for the whole walk, and notes in the partition's record
// what the boot menu would meet there.
class BootSectorReader {
public:
	explicit BootSectorReader(const char* disk);
	~BootSectorReader();

	// Fills in what the first sector of the partition that starts at byte
	// `offset` holds, and why the menu would not start it, if it would not.
	void Describe(off_t offset, PartitionRecord* record);

	// B_IO_ERROR once the disk failed a read, else B_OK.
	status_t Status() const { return fStatus; }

private:
	BootSectorReader(const BootSectorReader&) = delete;
	BootSectorReader& operator=(const BootSectorReader&) = delete;

	int fFd;
	status_t fStatus;
};

#endif
