/*
 * Changes only the effective user for the guard, which lets the destructor return to root, while
 * BecomeNobody() gives up every ID.
 */
#include "ScopedUnprivileged.h"

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>


ScopedUnprivileged::ScopedUnprivileged()
	:
	fWasRoot(geteuid() == 0)
{
	if (fWasRoot)
		fDropped = seteuid(kNobody) == 0;
}


ScopedUnprivileged::~ScopedUnprivileged()
{
	if (fDropped && seteuid(0) != 0)
		abort();
}


bool
ScopedUnprivileged::BecomeNobody()
{
	// The groups go first, because after setuid the process may no longer change them.
	return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}
