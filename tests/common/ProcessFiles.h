#ifndef TESSIVAR_TESTS_PROCESS_FILES_H
#define TESSIVAR_TESTS_PROCESS_FILES_H

// The machine's processes and the files they hold open, as /proc tells
// them: for tests that check what a program (or one it started) may do
// with a disk.

#include <sys/types.h>

#include <string>
#include <vector>

// The processes whose command line, its words joined by spaces, holds
// `text`; the test's own process is never among them.
std::vector<pid_t> ProcessesWith(const std::string& text);

// The access modes (O_RDONLY, O_WRONLY or O_RDWR) of the descriptors that
// `pid` holds on `path`, one per descriptor.
std::vector<int> AccessModes(pid_t pid, const std::string& path);

// True for a folder with nothing in it.
bool IsEmptyDirectory(const std::string& path);

#endif
