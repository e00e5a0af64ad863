#ifndef DISK_LOCK_H
#define DISK_LOCK_H

#include <SupportDefs.h>

// The exclusive BSD lock on a whole-disk device or image file that the
// partitioning tools and udev agree on: while one program holds it, no other
// writes the disk's map and udev does not probe a half-written disk. Held
// from the reading of sector 0 until the written sectors are flushed, so
// that nobody changes the table in between. The lock goes with the
// descriptor's last close at the latest.
class DiskLock {
public:
	explicit DiskLock(int fd);
	~DiskLock();

	// Waits a few seconds at most for another holder to let go. B_OK,
	// B_BUSY when the lock stayed taken, or the failure of the lock call.
	status_t Lock();

	// The same without waiting.
	status_t TryLock();

	// A shared lock, as Lock() waits for it: enough to read the disk while
	// no writer is half way through it.
	status_t LockShared();

	// Another program holding a disk that long is busy with it.
	static const bigtime_t kWait = 3000000;

private:
	status_t _Try(int operation);
	status_t _Wait(int operation);

	int fFd;
	bool fLocked;
};

#endif
