#include "ScopedUnprivileged.h"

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
