#include "SysfsAttribute.h"

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

std::string
read_sysfs_line(const std::string& path)
{
	// Attributes are short; a model name has at most 40 characters.
	char buffer[128] = {};
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return std::string();
	ssize_t got = read(fd, buffer, sizeof(buffer) - 1);
	close(fd);
	if (got <= 0)
		return std::string();
	buffer[got] = '\0';
	buffer[strcspn(buffer, "\n")] = '\0';
	return buffer;
}
