#ifndef TESSIVAR_TESTS_LOCK_HOLDER_H
#define TESSIVAR_TESTS_LOCK_HOLDER_H

#include "Subprocess.h"

#include <string>

// Another program's hold on a disk: a child process that takes the disk's
// lock (flock, as the drive code takes it) and keeps it until it is let go.
class LockHolder {
public:
	explicit LockHolder(const std::string& path);
	~LockHolder() { Release(); }

	bool IsHeld() const { return fHeld; }
	void Release();

private:
	Subprocess fProcess;
	bool fHeld = false;
};

#endif
