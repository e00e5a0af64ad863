#include "BootSectorReader.h"

#include "BootSector.h"
#include "MasterBootRecord.h"

#include <Message.h>
#include <SettingsMessage.h>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>
#include <Translation.h>


BootSectorReader::BootSectorReader(const char* disk)
	:
	// Read-only: looking at a disk must never be able to change it.
	fFd(open(disk, O_RDONLY | O_CLOEXEC)),
	fStatus(B_OK)
{
}


BootSectorReader::~BootSectorReader()
{
	if (fFd >= 0)
		close(fFd);
}


void
BootSectorReader::Describe(off_t offset, PartitionRecord* record)
{
	uint8 sector[kBlockSize];
	// A partition outside the disk, or a disk that cannot be read, shows
	// nothing that the menu could start. A read that the disk fails makes
	// the whole discovery a reading error.
	errno = 0;
	if (fFd < 0 || offset < 0
		|| pread(fFd, sector, sizeof(sector), offset) != (ssize_t)sizeof(sector)) {
		if (fFd >= 0 && errno == EIO)
			fStatus = B_IO_ERROR;
		record->bootSector = BootSector::kUnreadable;
		return;
	}

	BootSector bootSector(sector, offset / (off_t)kBlockSize);
	record->bootSector = bootSector.GetVerdict();
	record->bootSectorHidden = bootSector.HiddenSectors();
}
