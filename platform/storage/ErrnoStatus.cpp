/*
 * Maps errno values to platform statuses with one switch; several errnos may share a status, and
 * unlisted ones become B_ERROR.
 */
#include "ErrnoStatus.h"

#include <errno.h>

status_t
status_for_errno(int error)
{
	switch (error) {
		case 0:
			return B_OK;
		case ENOENT:
			return B_ENTRY_NOT_FOUND;
		case EACCES:
		case EPERM:
			return B_PERMISSION_DENIED;
		case EEXIST:
			return B_FILE_EXISTS;
		case ENOTDIR:
			return B_NOT_A_DIRECTORY;
		case EISDIR:
			return B_IS_A_DIRECTORY;
		case ENAMETOOLONG:
			return B_NAME_TOO_LONG;
		case ENOTEMPTY:
			return B_DIRECTORY_NOT_EMPTY;
		case ENOSPC:
		case EDQUOT:
			return B_DEVICE_FULL;
		case EROFS:
			return B_READ_ONLY_DEVICE;
		case EMFILE:
		case ENFILE:
			return B_NO_MORE_FDS;
		case EXDEV:
			return B_CROSS_DEVICE_LINK;
		case ELOOP:
			return B_LINK_LIMIT;
		case EPIPE:
			return B_BUSTED_PIPE;
		case ENOMEM:
			return B_NO_MEMORY;
		case EIO:
			return B_IO_ERROR;
		case EINVAL:
		case EFBIG:
		case EOVERFLOW:
			return B_BAD_VALUE;
		case EBADF:
			return B_FILE_ERROR;
		case EBUSY:
		case ETXTBSY:
			return B_BUSY;
		case EINTR:
			return B_INTERRUPTED;
		// EWOULDBLOCK has the same number on Linux, so a label for it would be a duplicate case.
		case EAGAIN:
			return B_WOULD_BLOCK;
		case ETIMEDOUT:
			return B_TIMED_OUT;
		// EOPNOTSUPP equals ENOTSUP on Linux and is covered by this label.
		case ENOTSUP:
		case ENOSYS:
		case ENOTTY:
			return B_UNSUPPORTED;
		case ENXIO:
		case ENODEV:
			return B_DEV_BAD_DRIVE_NUM;
		case ENOMEDIUM:
			return B_DEV_NO_MEDIA;
		default:
			return B_ERROR;
	}
}

status_t
status_for_last_errno()
{
	// Call it right after the failure, before another library call can overwrite errno; an errno
	// of 0 would come out as B_OK.
	return status_for_errno(errno);
}
