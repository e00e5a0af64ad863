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
	return _Wait(LOCK_EX);
}


status_t
DiskLock::LockShared()
{
	return _Wait(LOCK_SH);
}


status_t
DiskLock::TryLock()
{
	return _Try(LOCK_EX);
}


status_t
DiskLock::_Wait(int operation)
{
	// Polled rather than blocked on: a holder that never lets go must not
	// hang the wizard.
	for (bigtime_t waited = 0;; waited += kPollInterval) {
		status_t status = _Try(operation);
		if (status != B_BUSY || waited >= kWait)
			return status;
		usleep((useconds_t)kPollInterval);
	}
}


status_t
DiskLock::_Try(int operation)
{
	if (flock(fFd, operation | LOCK_NB) == 0) {
		fLocked = true;
		return B_OK;
	}
	if (errno == EWOULDBLOCK || errno == EINTR)
		return B_BUSY;
	return status_for_last_errno();
}
