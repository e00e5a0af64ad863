#include "BootSectorReader.h"

#include "BootSector.h"
#include "MasterBootRecord.h"

#include <Message.h>

#include <fcntl.h>
#include <unistd.h>


BootSectorReader::BootSectorReader(const char* disk)
	:
	// Read-only: looking at a disk must never be able to change it.
	fFd(open(disk, O_RDONLY | O_CLOEXEC))
{
}


BootSectorReader::~BootSectorReader()
{
	if (fFd >= 0)
		close(fFd);
}


void
BootSectorReader::Describe(off_t offset, BMessage* record)
{
	uint8 sector[kBlockSize];
	// A partition outside the disk, or a disk that cannot be read, shows
	// nothing that the menu could start.
	if (fFd < 0 || offset < 0
		|| pread(fFd, sector, sizeof(sector), offset) != (ssize_t)sizeof(sector)) {
		record->AddString("bootSector", BootSector::kUnreadable);
		record->AddString("bootSectorProblem", "Its first sector cannot be read.");
		return;
	}

	BootSector bootSector(sector, offset / (off_t)kBlockSize);
	record->AddString("bootSector", bootSector.Verdict());
	if (bootSector.Problem().Length() > 0)
		record->AddString("bootSectorProblem", bootSector.Problem());
}
