#ifndef TESSIVAR_TESTS_SCOPED_DISKS_H
#define TESSIVAR_TESTS_SCOPED_DISKS_H

#include "ScopedEnvironment.h"

#include <string>
#include <vector>

// Points the disk device kit at exactly the given images or devices, instead
// of the disks of this machine, while it lives.
class ScopedDisks : public ScopedEnvironment {
public:
	explicit ScopedDisks(const std::vector<std::string>& paths);

	// The paths as TESSIVAR_DISKS lists them.
	static std::string Join(const std::vector<std::string>& paths);
};

#endif
