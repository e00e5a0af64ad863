/*
 * Walks /proc to find processes by command line and to see how one of them holds a file open, and
 * checks folders for entries. A directory that cannot be opened gives an empty list, so a process
 * that has gone looks like one without matches.
 */
#include "ProcessFiles.h"

#include "WholeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>


std::vector<pid_t>
ProcessesWith(const std::string& text)
{
	std::vector<pid_t> found;
	DIR* proc = opendir("/proc");
	if (proc == NULL)
		return found;
	while (dirent* entry = readdir(proc)) {
		// atoi gives 0 for names that are not numbers, such as "self", and the next test drops
		// them.
		pid_t pid = atoi(entry->d_name);
		if (pid <= 0 || pid == getpid())
			continue;
		std::vector<uint8_t> bytes = ReadWholeFile("/proc/" + std::to_string(pid) + "/cmdline");
		std::string line(bytes.begin(), bytes.end());
		for (char& c : line)
			c = c == '\0' ? ' ' : c;
		if (line.find(text) != std::string::npos)
			found.push_back(pid);
	}
	closedir(proc);
	return found;
}


std::vector<int>
AccessModes(pid_t pid, const std::string& path)
{
	std::vector<int> modes;
	std::string base = "/proc/" + std::to_string(pid);
	DIR* fds = opendir((base + "/fd").c_str());
	if (fds == NULL)
		return modes;
	while (dirent* entry = readdir(fds)) {
		if (entry->d_name[0] == '.')
			continue;
		char target[4096];
		ssize_t length = readlink((base + "/fd/" + entry->d_name).c_str(), target,
			sizeof(target) - 1);
		// The link's text is compared as it stands, so `path` must be absolute and free of
		// symbolic links.
		if (length <= 0 || std::string(target, length) != path)
			continue;
		std::ifstream info(base + "/fdinfo/" + entry->d_name);
		std::string key;
		std::string value;
		while (info >> key >> value) {
			// The flags are printed in octal: 0100002 masked with O_ACCMODE leaves 2, which is
			// O_RDWR.
			if (key == "flags:")
				modes.push_back((int)(std::stoul(value, nullptr, 8) & O_ACCMODE));
		}
	}
	closedir(fds);
	return modes;
}


bool
IsEmptyDirectory(const std::string& path)
{
	DIR* directory = opendir(path.c_str());
	if (directory == NULL)
		return false;
	int entries = 0;
	while (dirent* entry = readdir(directory))
		entries += entry->d_name[0] == '.' ? 0 : 1;
	closedir(directory);
	return entries == 0;
}
