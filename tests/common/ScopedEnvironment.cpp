/*
 * Saves a variable before changing it and restores it on destruction, so nested guards on one name
 * must end in reverse order.
 */
#include "ScopedEnvironment.h"

#include <stdlib.h>


ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
	:
	fName(name)
{
	// Copied before setenv, which may invalidate the pointer. An unset variable leaves fOld
	// without a value, unlike one set to "".
	const char* old = getenv(name);
	if (old != nullptr)
		fOld = std::string(old);
	if (value != nullptr)
		setenv(name, value, 1);
	else
		unsetenv(name);
}


ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value)
	:
	ScopedEnvironment(name, value.c_str())
{
}


ScopedEnvironment::~ScopedEnvironment()
{
	if (fOld)
		setenv(fName.c_str(), fOld->c_str(), 1);
	else
		unsetenv(fName.c_str());
}
