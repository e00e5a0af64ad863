#ifndef TESSIVAR_TESTS_SCOPED_ENVIRONMENT_H
#define TESSIVAR_TESTS_SCOPED_ENVIRONMENT_H

#include <optional>
#include <string>

// Sets (or, with a null value, removes) an environment variable for the
// guard's lifetime and puts the old state back afterwards.
class ScopedEnvironment {
public:
	ScopedEnvironment(const char* name, const char* value);
	ScopedEnvironment(const char* name, const std::string& value);
	~ScopedEnvironment();

	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
	std::string fName;
	std::optional<std::string> fOld;
};

#endif
