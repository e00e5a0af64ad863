#ifndef TESSIVAR_TESTS_WHOLE_FILE_H
#define TESSIVAR_TESTS_WHOLE_FILE_H

// Whole files in and out, for tests that prepare a backup or look at what
// the program left behind.

#include <stdint.h>

#include <string>
#include <vector>

// The bytes of the file; empty when it cannot be read.
std::vector<uint8_t> ReadWholeFile(const std::string& path);
// Creates or empties the file (mode 0644) and writes the bytes; true when
// every byte was written.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);
// The names in a directory, "." and ".." left out, sorted: what a backup or
// an install left beside its files. Empty when it cannot be read.
std::vector<std::string> DirectoryEntries(const std::string& path);

#endif
