#include "DiskLock.h"

#include <ErrnoStatus.h>

#include <errno.h>
#include <sys/file.h>
#include <unistd.h>

// Short enough that the user does not notice it once the other holder lets go.
static const bigtime_t kPollInterval = 50000;


DiskLock::DiskLock(int fd)
	:
	fFd(fd),
	fLocked(false)
{
}


DiskLock::~DiskLock()
{
	if (fLocked)
		flock(fFd, LOCK_UN);
}


status_t
DiskLock::Lock()
{
	// Polled rather than blocked on: a holder that never lets go must not
	// hang the wizard.
	for (bigtime_t waited = 0;; waited += kPollInterval) {
		status_t status = _Try();
		if (status != B_BUSY || waited >= kWait)
			return status;
		usleep((useconds_t)kPollInterval);
	}
}


status_t
DiskLock::TryLock()
{
	return _Try();
}


status_t
DiskLock::_Try()
{
	if (flock(fFd, LOCK_EX | LOCK_NB) == 0) {
		fLocked = true;
		return B_OK;
	}
	if (errno == EWOULDBLOCK || errno == EINTR)
		return B_BUSY;
	return status_for_last_errno();
}
