#ifndef TESSIVAR_TESTS_SCOPED_UNPRIVILEGED_H
#define TESSIVAR_TESTS_SCOPED_UNPRIVILEGED_H

#include <sys/types.h>

// Takes the right to read files away for the guard's lifetime. Root reads
// any file whatever its mode, so for root the effective user becomes
// nobody; others need only the mode bits, which the test clears itself.
class ScopedUnprivileged {
public:
	ScopedUnprivileged();
	~ScopedUnprivileged();

	ScopedUnprivileged(const ScopedUnprivileged&) = delete;
	ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

	// False when root could not become nobody: the test cannot make a file
	// unreadable then and should skip.
	bool IsEffective() const { return !fWasRoot || fDropped; }

	// For a child process of root's: gives up root for nobody for good,
	// groups included, so that file permissions bind it. False on failure.
	static bool BecomeNobody();

private:
	static constexpr uid_t kNobody = 65534;

	bool fWasRoot;
	bool fDropped = false;
};

#endif
