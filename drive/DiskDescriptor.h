#ifndef DISK_DESCRIPTOR_H
#define DISK_DESCRIPTOR_H

#include <SupportDefs.h>

// A descriptor of a disk device or image file that closes itself, so that
// an operation that returns at its first failure leaves nothing open. Opened
// close-on-exec: a program that the wizard starts never holds the disk.
class DiskDescriptor {
public:
	DiskDescriptor() : fFd(-1) {}
	~DiskDescriptor();

	DiskDescriptor(const DiskDescriptor&) = delete;
	DiskDescriptor& operator=(const DiskDescriptor&) = delete;

	// B_OK, or the system's reason (B_PERMISSION_DENIED, B_ENTRY_NOT_FOUND,
	// B_READ_ONLY_DEVICE …).
	status_t Open(const char* path, int flags);

	int Fd() const { return fFd; }

private:
	int fFd;
};

#endif
