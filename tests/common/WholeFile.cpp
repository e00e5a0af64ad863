/*
 * Moves whole files between disk and memory through plain descriptors, reading in pieces of 4096
 * bytes and writing in one call.
 */
#include "WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


std::vector<uint8_t>
ReadWholeFile(const std::string& path)
{
	std::vector<uint8_t> bytes;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	// A missing file and an empty one give the same result; FileExists() tells these two apart.
	if (fd < 0)
		return bytes;
	uint8_t buffer[4096];
	ssize_t got;
	while ((got = read(fd, buffer, sizeof(buffer))) > 0)
		bytes.insert(bytes.end(), buffer, buffer + got);
	close(fd);
	return bytes;
}


bool
WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	if (fd < 0)
		return false;
	bool done = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
	close(fd);
	return done;
}


bool
FileExists(const std::string& path)
{
	struct stat st;
	// stat follows symbolic links, so a dangling link counts as absent.
	return stat(path.c_str(), &st) == 0;
}
