/*
 * Gives regular files an open, read, write, seek and resize interface over a Linux descriptor.
 * SetTo() translates the open mode, opens the path and accepts the descriptor only once it proves
 * to be a regular file; the other methods answer with the stored status until that has worked.
 * Read and write calls loop until the whole request is done, the file ends or an error stops them.
 * Results and errors share one return value, so callers must check for a status before using it as
 * a count or an offset.
 */
#include "File.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ErrnoStatus.h>
#include <Path.h>

namespace {

// The low two bits hold the access mode as one value, so they are compared as a whole and not
// tested bit by bit.
const uint32 kAccessMask = 0x0003;
const uint32 kKnownModes = kAccessMask | B_FAIL_IF_EXISTS | B_CREATE_FILE
	| B_ERASE_FILE | B_OPEN_AT_END;

// The platform's open mode as Linux open flags; false for a mode that asks
// for something this file cannot do.
bool
OpenFlags(uint32 openMode, int* flags)
{
	// Unknown bits are refused instead of ignored, so a caller learns that a requested behaviour
	// is not available.
	if ((openMode & ~kKnownModes) != 0)
		return false;
	switch (openMode & kAccessMask) {
		case B_READ_ONLY:
			*flags = O_RDONLY;
			break;
		case B_WRITE_ONLY:
			*flags = O_WRONLY;
			break;
		case B_READ_WRITE:
			*flags = O_RDWR;
			break;
		default:
			return false;
	}
	if ((openMode & B_CREATE_FILE) != 0)
		*flags |= O_CREAT;
	if ((openMode & B_FAIL_IF_EXISTS) != 0)
		*flags |= O_EXCL;
	if ((openMode & B_ERASE_FILE) != 0)
		*flags |= O_TRUNC;
	if ((openMode & B_OPEN_AT_END) != 0)
		*flags |= O_APPEND;
	*flags |= O_CLOEXEC;
	return true;
}

}	// namespace


BFile::BFile()
	:
	fFd(-1),
	fMode(0),
	fStatus(B_NO_INIT)
{
}


BFile::BFile(const char* path, uint32 openMode)
	:
	BFile()
{
	SetTo(path, openMode);
}


BFile::BFile(const entry_ref* ref, uint32 openMode)
	:
	BFile()
{
	SetTo(ref, openMode);
}


BFile::BFile(const BEntry* entry, uint32 openMode)
	:
	BFile()
{
	SetTo(entry, openMode);
}


BFile::~BFile()
{
	Unset();
}


status_t
BFile::SetTo(const char* path, uint32 openMode)
{
	Unset();
	// Set only when OpenFlags() succeeds; the test below returns before it could be read
	// otherwise.
	int flags;
	if (path == NULL || path[0] == '\0' || !OpenFlags(openMode, &flags))
		return fStatus = B_BAD_VALUE;
	// Without O_NONBLOCK a FIFO would keep the caller waiting in open()
	// for the other end, for ever if nobody comes.
	int fd = open(path, flags | O_NONBLOCK, 0666);
	if (fd < 0)
		return fStatus = status_for_last_errno();
	// Checked on the open descriptor and not on the path, so the answer is about the very file
	// that was opened.
	status_t status = _CheckRegularFile(fd);
	// O_NONBLOCK was wanted for open() alone. F_SETFL replaces the status flags as a set, so
	// passing `flags` keeps O_APPEND; it ignores the access mode and the creation flags.
	if (status == B_OK && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
		status = status_for_last_errno();
	if (status != B_OK) {
		// fFd is assigned only after every check, so a rejected descriptor has to be closed here.
		close(fd);
		return fStatus = status;
	}
	fFd = fd;
	fMode = openMode;
	return fStatus = B_OK;
}


// Linux lets a directory, a FIFO or a device be opened like a file; none of
// them is one.
status_t
BFile::_CheckRegularFile(int fd)
{
	struct stat st;
	if (fstat(fd, &st) != 0)
		return status_for_last_errno();
	if (S_ISDIR(st.st_mode))
		return B_IS_A_DIRECTORY;
	if (!S_ISREG(st.st_mode))
		return B_BAD_TYPE;
	return B_OK;
}


status_t
BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	// A failed conversion still drops the file opened before, so that the object does not go on
	// using it under an error status.
	BPath path(ref);
	if (path.InitCheck() != B_OK) {
		Unset();
		return fStatus = path.InitCheck();
	}
	return SetTo(path.Path(), openMode);
}


status_t
BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	BPath path(entry);
	if (path.InitCheck() != B_OK) {
		Unset();
		return fStatus = path.InitCheck();
	}
	return SetTo(path.Path(), openMode);
}


void
BFile::Unset()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fMode = 0;
	fStatus = B_NO_INIT;
}


status_t
BFile::InitCheck() const
{
	return fStatus;
}


bool
BFile::IsReadable() const
{
	// Tests for "not write-only" because both read-only and read-write files can be read.
	return fStatus == B_OK && (fMode & kAccessMask) != B_WRITE_ONLY;
}


bool
BFile::IsWritable() const
{
	return fStatus == B_OK && (fMode & kAccessMask) != B_READ_ONLY;
}


ssize_t
BFile::Read(void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	size_t done = 0;
	while (done < size) {
		ssize_t got = read(fFd, (uint8*)buffer + done, size - done);
		// A signal arrived before any byte was transferred; the same part is asked for again.
		if (got < 0 && errno == EINTR)
			continue;
		// Bytes already read are reported rather than lost: if 100 of 300 arrive before an error,
		// the result is 100. A lasting error shows up on the next call.
		if (got < 0)
			return done > 0 ? (ssize_t)done : status_for_last_errno();
		// End of file: the result is shorter than asked, and 0 when nothing was left.
		if (got == 0)
			break;
		done += got;
	}
	return done;
}


ssize_t
BFile::Write(const void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	size_t done = 0;
	while (done < size) {
		// write() may take only part of the data, so each round goes on behind the bytes already
		// accepted.
		ssize_t put = write(fFd, (const uint8*)buffer + done, size - done);
		if (put < 0 && errno == EINTR)
			continue;
		if (put <= 0)
			return done > 0 ? (ssize_t)done : status_for_last_errno();
		done += put;
	}
	return done;
}


ssize_t
BFile::ReadAt(off_t position, void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (position < 0)
		return B_BAD_VALUE;
	size_t done = 0;
	while (done < size) {
		// pread() leaves the file position alone, so this can be mixed with Read() and Seek(). The
		// offset moves with `done` because the position does not.
		ssize_t got = pread(fFd, (uint8*)buffer + done, size - done,
			position + done);
		if (got < 0 && errno == EINTR)
			continue;
		if (got < 0)
			return done > 0 ? (ssize_t)done : status_for_last_errno();
		if (got == 0)
			break;
		done += got;
	}
	return done;
}


ssize_t
BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (position < 0)
		return B_BAD_VALUE;
	size_t done = 0;
	while (done < size) {
		// Like ReadAt(), this does not move the position that Read() and Write() use.
		ssize_t put = pwrite(fFd, (const uint8*)buffer + done, size - done,
			position + done);
		if (put < 0 && errno == EINTR)
			continue;
		if (put <= 0)
			return done > 0 ? (ssize_t)done : status_for_last_errno();
		done += put;
	}
	return done;
}


off_t
BFile::Seek(off_t position, uint32 seekMode)
{
	if (fStatus != B_OK)
		return fStatus;
	// An unsigned mode outside the three known ones is stopped before the cast to int. Seeking
	// beyond the end is allowed and does not by itself enlarge the file.
	if (seekMode != SEEK_SET && seekMode != SEEK_CUR && seekMode != SEEK_END)
		return B_BAD_VALUE;
	off_t result = lseek(fFd, position, (int)seekMode);
	return result < 0 ? status_for_last_errno() : result;
}


off_t
BFile::Position() const
{
	if (fStatus != B_OK)
		return fStatus;
	// Moving by 0 from the current place changes nothing and returns the position.
	off_t result = lseek(fFd, 0, SEEK_CUR);
	return result < 0 ? status_for_last_errno() : result;
}


status_t
BFile::SetSize(off_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (size < 0)
		return B_BAD_VALUE;
	// Cuts the file or extends it with zero bytes; the file position stays, even when it now lies
	// beyond the end.
	return ftruncate(fFd, size) == 0 ? B_OK : status_for_last_errno();
}


status_t
BFile::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	struct stat st;
	// Asks the descriptor, so the size is right even if the path was renamed or removed meanwhile.
	if (fstat(fFd, &st) != 0)
		return status_for_last_errno();
	*size = st.st_size;
	return B_OK;
}


status_t
BFile::Sync()
{
	if (fStatus != B_OK)
		return fStatus;
	// Any failure is reported as B_IO_ERROR, without going through the errno mapping the other
	// methods use.
	return fsync(fFd) == 0 ? B_OK : B_IO_ERROR;
}
