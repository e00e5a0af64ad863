/*
 * Forks a child that takes an exclusive flock on the path and answers with one byte, which the
 * constructor waits for before it returns.
 */
#include "LockHolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


LockHolder::LockHolder(const std::string& path)
{
	Subprocess::Options options;
	// Says 'y' once it holds the lock, then holds on until its input ends.
	options.function = [path] {
		int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
		char held = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
		if (write(STDOUT_FILENO, &held, 1) != 1)
			return 1;
		char byte;
		while (read(STDIN_FILENO, &byte, 1) > 0) {
		}
		return 0;
	};
	options.input = Subprocess::kOpenPipe;
	options.error = Subprocess::kInherit;
	if (!fProcess.Start(options))
		return;
	// Ends with the first byte; if the output closes without one, fHeld stays false.
	while (fProcess.Output().empty() && fProcess.Poll(-1)) {
	}
	fHeld = fProcess.Output() == "y";
}


void
LockHolder::Release()
{
	fProcess.CloseInput();
	fProcess.Wait();
}
