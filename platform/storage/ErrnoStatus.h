#ifndef _ERRNO_STATUS_H
#define _ERRNO_STATUS_H

#include <SupportDefs.h>

// The one place where a Linux errno becomes one of the platform's statuses.
status_t status_for_errno(int error);

// The status for the current errno.
status_t status_for_last_errno();

#endif
