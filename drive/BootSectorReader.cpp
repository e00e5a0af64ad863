#include "BootSectorReader.h"

#include "BootSector.h"
#include "MasterBootRecord.h"

#include <Message.h>
#include <Partition.h>
#include <SettingsMessage.h>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <Translation.h>


BootSectorReader::BootSectorReader(const char* disk)
	:
	fDisk(disk),
	fFd(-1),
	fOpened(false),
	fStatus(B_OK)
{
}


BootSectorReader::~BootSectorReader()
{
	if (fFd >= 0)
		close(fFd);
}


static_assert(BPartition::kFirstSectorSize == kBlockSize,
	"a boot sector is one block");


void
BootSectorReader::Describe(const BPartition* partition, PartitionRecord* record)
{
	off_t offset = partition->Offset();
	const uint8* sector = partition->FirstSector();
	uint8 readHere[kBlockSize];
	if (sector == NULL) {
		if (!fOpened) {
			fOpened = true;
			// Read-only: looking at a disk must never be able to change it.
			fFd = open(fDisk.c_str(), O_RDONLY | O_CLOEXEC);
		}
		// A partition outside the disk, or a disk that cannot be read,
		// shows nothing that the menu could start. A read that the disk
		// fails makes the whole discovery a reading error.
		errno = 0;
		if (fFd < 0 || offset < 0
			|| pread(fFd, readHere, sizeof(readHere), offset) != (ssize_t)sizeof(readHere)) {
			if (fFd >= 0 && errno == EIO)
				fStatus = B_IO_ERROR;
			record->bootSector = BootSector::kUnreadable;
			return;
		}
		sector = readHere;
	}

	BootSector bootSector(sector, offset / (off_t)kBlockSize);
	record->bootSector = bootSector.GetVerdict();
	record->bootSectorHidden = bootSector.HiddenSectors();
}
