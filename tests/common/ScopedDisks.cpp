/*
 * Joins paths with colons, {"a", "b"} giving "a:b", and has ScopedEnvironment set them as
 * TESSIVAR_DISKS.
 */
#include "ScopedDisks.h"


ScopedDisks::ScopedDisks(const std::vector<std::string>& paths)
	:
	ScopedEnvironment("TESSIVAR_DISKS", Join(paths))
{
}


std::string
ScopedDisks::Join(const std::vector<std::string>& paths)
{
	std::string list;
	for (size_t i = 0; i < paths.size(); i++)
		list += (i > 0 ? ":" : "") + paths[i];
	return list;
}
