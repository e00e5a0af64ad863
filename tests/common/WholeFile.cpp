/*
 * Reads and writes files in one call and lists directories, on plain POSIX calls. Failures show
 * only as an empty result or false, without a reason.
 */
#include "WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>


std::vector<uint8_t>
ReadWholeFile(const std::string& path)
{
	std::vector<uint8_t> bytes;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return bytes;
	uint8_t buffer[4096];
	ssize_t got;
	// A read error ends the loop as the end of the file does, so the bytes read until then are
	// returned.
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
	// A short write counts as failure, and what was written stays in the file.
	bool done = write(fd, bytes.data(), bytes.size()) == (ssize_t)bytes.size();
	close(fd);
	return done;
}


bool
FileExists(const std::string& path)
{
	struct stat st;
	// Follows links, so a link to nothing counts as missing.
	return stat(path.c_str(), &st) == 0;
}


std::vector<std::string>
DirectoryEntries(const std::string& path)
{
	std::vector<std::string> names;
	DIR* directory = opendir(path.c_str());
	if (directory == nullptr)
		return names;
	while (struct dirent* entry = readdir(directory)) {
		std::string name = entry->d_name;
		if (name != "." && name != "..")
			names.push_back(name);
	}
	closedir(directory);
	std::sort(names.begin(), names.end());
	return names;
}
