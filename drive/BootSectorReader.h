#ifndef BOOT_SECTOR_READER_H
#define BOOT_SECTOR_READER_H

#include <SupportDefs.h>

#include <string>

class BPartition;
struct PartitionRecord;

// Notes in each partition's record what the boot menu would meet in the
// partition's first sector: the one that discovery read, or else the one
// read here, through one descriptor held for the whole walk.
class BootSectorReader {
public:
	explicit BootSectorReader(const char* disk);
	~BootSectorReader();

	// Fills in what the first sector of the partition holds, and why the
	// menu would not start it, if it would not.
	void Describe(const BPartition* partition, PartitionRecord* record);

	// B_IO_ERROR once the disk failed a read, else B_OK.
	status_t Status() const { return fStatus; }

private:
	BootSectorReader(const BootSectorReader&) = delete;
	BootSectorReader& operator=(const BootSectorReader&) = delete;

	std::string fDisk;
	// Opened at the first sector that discovery could not read; -1 when
	// that failed.
	int fFd;
	bool fOpened;
	status_t fStatus;
};

#endif
