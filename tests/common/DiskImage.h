#ifndef TESSIVAR_TESTS_DISK_IMAGE_H
#define TESSIVAR_TESTS_DISK_IMAGE_H

// Small disk images for tests: a temporary directory that cleans up after
// itself, image files partitioned with sfdisk and formatted with the real
// mkfs tools, raw byte access, loop devices, and guards for the environment
// variables that point the platform at test data instead of this machine.
//
// Every operation that can fail returns a testing::AssertionResult carrying
// the tool's output, so a test writes ASSERT_TRUE(image.Partition(script)).

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace disk_image_detail {

inline int
RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
	remove(path);
	return 0;
}

inline int
OpenUp(const char* path, const struct stat* st, int flag, struct FTW*)
{
	// A test may have taken the rights away to provoke a failure.
	if (flag == FTW_D || flag == FTW_DNR)
		chmod(path, (st->st_mode & 07777) | S_IRWXU);
	return 0;
}

inline std::string
ReadWholeFile(const std::string& path)
{
	std::string text;
	int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return text;
	char buffer[4096];
	ssize_t got;
	while ((got = read(fd, buffer, sizeof(buffer))) > 0)
		text.append(buffer, got);
	close(fd);
	return text;
}

}	// namespace disk_image_detail


// Finds a system tool in the places where Debian keeps them; the sbin
// directories are often missing from a test's PATH.
inline std::string
FindTool(const char* name)
{
	static const char* const kDirectories[]
		= {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/", "/usr/local/sbin/",
			"/usr/local/bin/"};
	for (const char* directory : kDirectories) {
		std::string path = std::string(directory) + name;
		if (access(path.c_str(), X_OK) == 0)
			return path;
	}
	return std::string();
}


// Runs a tool with the given arguments (argv[0] is looked up with FindTool
// unless it is a path), feeding it `input` on standard input. Succeeds when
// the tool exits with 0; the failure message holds its command line and
// output. `output`, when given, receives standard output and error.
inline testing::AssertionResult
RunTool(const std::vector<std::string>& argv, const std::string& input = "",
	std::string* output = nullptr)
{
	if (argv.empty())
		return testing::AssertionFailure() << "RunTool: no command";

	std::string tool = argv[0];
	if (tool.find('/') == std::string::npos)
		tool = FindTool(argv[0].c_str());
	std::string commandLine;
	for (const std::string& argument : argv)
		commandLine += (commandLine.empty() ? "" : " ") + argument;
	if (tool.empty())
		return testing::AssertionFailure() << "tool not found: " << argv[0];

	const char* tmp = getenv("TMPDIR");
	std::string base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
	std::string inPath = base + "/tessivar-in-XXXXXX";
	std::string outPath = base + "/tessivar-out-XXXXXX";
	int inFd = mkstemp(inPath.data());
	if (inFd < 0)
		return testing::AssertionFailure() << "mkstemp: " << strerror(errno);
	int outFd = mkstemp(outPath.data());
	if (outFd < 0) {
		close(inFd);
		unlink(inPath.c_str());
		return testing::AssertionFailure() << "mkstemp: " << strerror(errno);
	}
	bool written = write(inFd, input.data(), input.size())
		== (ssize_t)input.size();
	lseek(inFd, 0, SEEK_SET);

	std::vector<char*> args;
	for (const std::string& argument : argv)
		args.push_back(const_cast<char*>(argument.c_str()));
	args[0] = const_cast<char*>(tool.c_str());
	args.push_back(nullptr);

	pid_t child = written ? fork() : -1;
	if (child == 0) {
		dup2(inFd, 0);
		dup2(outFd, 1);
		dup2(outFd, 2);
		execv(tool.c_str(), args.data());
		_exit(127);
	}
	int status = -1;
	if (child > 0) {
		while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
		}
	}
	close(inFd);
	close(outFd);
	std::string text = disk_image_detail::ReadWholeFile(outPath);
	unlink(inPath.c_str());
	unlink(outPath.c_str());
	if (output != nullptr)
		*output = text;

	if (child < 0)
		return testing::AssertionFailure() << "cannot start " << commandLine;
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		return testing::AssertionFailure() << commandLine << " failed ("
			<< (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << "):\n" << text;
	}
	return testing::AssertionSuccess();
}


// A fresh directory below $TMPDIR (or /tmp), removed with all it holds when
// the object goes. Unique per object, so parallel tests never meet.
class TempDirectory {
public:
	explicit TempDirectory(const char* prefix = "tessivar")
	{
		const char* tmp = getenv("TMPDIR");
		std::string base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
		std::string pattern = base + "/" + prefix + "-XXXXXX";
		if (mkdtemp(pattern.data()) != nullptr)
			fPath = pattern;
	}

	~TempDirectory()
	{
		if (fPath.empty())
			return;
		nftw(fPath.c_str(), disk_image_detail::OpenUp, 16, FTW_PHYS);
		nftw(fPath.c_str(), disk_image_detail::RemoveEntry, 16,
			FTW_DEPTH | FTW_PHYS);
	}

	TempDirectory(const TempDirectory&) = delete;
	TempDirectory& operator=(const TempDirectory&) = delete;

	bool IsValid() const { return !fPath.empty(); }
	const std::string& Path() const { return fPath; }
	const char* CPath() const { return fPath.c_str(); }

	// The path of `name` inside the directory (nothing is created).
	std::string Join(const std::string& name) const
	{
		return fPath + "/" + name;
	}

private:
	std::string fPath;
};


// An image file of a PC disk. Offsets and sizes are in bytes; kSector is the
// sector size of the partition tables the fixture writes.
class DiskImage {
public:
	static constexpr uint64_t kSector = 512;
	static constexpr uint64_t kMiB = 1024 * 1024;

	explicit DiskImage(std::string path) : fPath(std::move(path)) {}

	const std::string& Path() const { return fPath; }
	const char* CPath() const { return fPath.c_str(); }

	// Creates (or empties) the file and gives it `size` bytes of zeros.
	testing::AssertionResult Create(uint64_t size)
	{
		int fd = open(fPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
			0644);
		if (fd < 0)
			return _Errno("create");
		int result = ftruncate(fd, (off_t)size);
		close(fd);
		if (result != 0)
			return _Errno("ftruncate");
		return testing::AssertionSuccess();
	}

	// Writes a partition table with sfdisk; `script` is sfdisk's input, e.g.
	// "label: dos\nstart=2048, size=4096, type=c\n".
	testing::AssertionResult Partition(const std::string& script)
	{
		return RunTool({"sfdisk", "--no-reread", "--no-tell-kernel", "-q",
			"--wipe", "never", fPath}, script);
	}

	// FAT file system in [offset, offset + size). fatBits 0 lets mkfs.vfat
	// choose 12, 16 or 32.
	testing::AssertionResult FormatFat(uint64_t offset, uint64_t size,
		const char* label, int fatBits = 0)
	{
		std::vector<std::string> argv = {"mkfs.vfat",
			"--offset=" + std::to_string(offset / kSector), "-S", "512"};
		if (fatBits != 0) {
			argv.push_back("-F");
			argv.push_back(std::to_string(fatBits));
		}
		if (label != nullptr) {
			argv.push_back("-n");
			argv.push_back(label);
		}
		argv.push_back(fPath);
		argv.push_back(std::to_string(size / 1024));
		return RunTool(argv);
	}

	// ext4 file system in [offset, offset + size).
	testing::AssertionResult FormatExt4(uint64_t offset, uint64_t size,
		const char* label)
	{
		std::vector<std::string> argv = {"mkfs.ext4", "-F", "-q",
			"-E", "offset=" + std::to_string(offset), "-b", "1024"};
		if (label != nullptr) {
			argv.push_back("-L");
			argv.push_back(label);
		}
		argv.push_back(fPath);
		argv.push_back(std::to_string(size / 1024) + "k");
		return RunTool(argv);
	}

	// NTFS file system in [offset, offset + size): mkntfs writes a separate
	// file, which is then copied in, since it cannot write at an offset.
	testing::AssertionResult FormatNtfs(uint64_t offset, uint64_t size,
		const char* label)
	{
		std::string scratch = fPath + ".ntfs";
		int fd = open(scratch.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC,
			0644);
		if (fd < 0)
			return _Errno("create scratch");
		int truncated = ftruncate(fd, (off_t)size);
		close(fd);
		if (truncated != 0) {
			unlink(scratch.c_str());
			return _Errno("ftruncate scratch");
		}
		std::vector<std::string> argv = {"mkntfs", "-F", "-Q", "-q",
			"-s", "512", "-p", std::to_string(offset / kSector), "-H", "255",
			"-S", "63"};
		if (label != nullptr) {
			argv.push_back("-L");
			argv.push_back(label);
		}
		argv.push_back(scratch);
		argv.push_back(std::to_string(size / kSector));
		testing::AssertionResult result = RunTool(argv);
		if (result)
			result = CopyFileIn(scratch, offset);
		unlink(scratch.c_str());
		return result;
	}

	// Copies the whole of another file into the image at `offset`.
	testing::AssertionResult CopyFileIn(const std::string& source,
		uint64_t offset)
	{
		std::string data = disk_image_detail::ReadWholeFile(source);
		if (data.empty())
			return testing::AssertionFailure() << "cannot read " << source;
		return Write(offset, data.data(), data.size());
	}

	testing::AssertionResult Write(uint64_t offset, const void* data,
		size_t size)
	{
		int fd = open(fPath.c_str(), O_WRONLY | O_CLOEXEC);
		if (fd < 0)
			return _Errno("open for writing");
		ssize_t written = pwrite(fd, data, size, (off_t)offset);
		close(fd);
		if (written != (ssize_t)size)
			return _Errno("pwrite");
		return testing::AssertionSuccess();
	}

	testing::AssertionResult Write(uint64_t offset,
		std::initializer_list<uint8_t> bytes)
	{
		std::vector<uint8_t> data(bytes);
		return Write(offset, data.data(), data.size());
	}

	testing::AssertionResult Read(uint64_t offset, void* data,
		size_t size) const
	{
		int fd = open(fPath.c_str(), O_RDONLY | O_CLOEXEC);
		if (fd < 0)
			return _Errno("open for reading");
		ssize_t got = pread(fd, data, size, (off_t)offset);
		close(fd);
		if (got != (ssize_t)size)
			return _Errno("pread");
		return testing::AssertionSuccess();
	}

	// The bytes at [offset, offset + size); empty when they cannot be read.
	std::vector<uint8_t> ReadBytes(uint64_t offset, size_t size) const
	{
		std::vector<uint8_t> data(size);
		if (!Read(offset, data.data(), size))
			data.clear();
		return data;
	}

	// Writes entry `index` (0 to 3) of the partition table in the sector at
	// `tableSector` (0 for the MBR, the EBR's sector for a logical one) and
	// the 0x55 0xAA signature of that sector. CHS fields are left zero, as
	// every modern reader ignores them.
	testing::AssertionResult WritePartitionEntry(uint64_t tableSector,
		int index, uint8_t type, uint32_t startSector, uint32_t sectorCount,
		uint8_t status = 0)
	{
		if (index < 0 || index > 3)
			return testing::AssertionFailure() << "bad entry index " << index;
		uint8_t entry[16] = {};
		entry[0] = status;
		entry[4] = type;
		_PutLE32(entry + 8, startSector);
		_PutLE32(entry + 12, sectorCount);
		uint64_t base = tableSector * kSector;
		testing::AssertionResult result = Write(base + 446 + 16 * index,
			entry, sizeof(entry));
		if (!result)
			return result;
		return Write(base + 510, {0x55, 0xAA});
	}

	// Clears entry `index` of the table in `tableSector`.
	testing::AssertionResult ClearPartitionEntry(uint64_t tableSector,
		int index)
	{
		uint8_t zeros[16] = {};
		return Write(tableSector * kSector + 446 + 16 * index, zeros,
			sizeof(zeros));
	}

	uint64_t Size() const
	{
		struct stat st;
		if (stat(fPath.c_str(), &st) != 0)
			return 0;
		return (uint64_t)st.st_size;
	}

private:
	static void _PutLE32(uint8_t* at, uint32_t value)
	{
		for (int i = 0; i < 4; i++)
			at[i] = (uint8_t)(value >> (8 * i));
	}

	testing::AssertionResult _Errno(const char* what) const
	{
		return testing::AssertionFailure() << fPath << ": " << what << ": "
			<< strerror(errno);
	}

	std::string fPath;
};


// Sets (or, with a null value, removes) an environment variable for the
// guard's lifetime and puts the old state back afterwards.
class ScopedEnvironment {
public:
	ScopedEnvironment(const char* name, const char* value)
		:
		fName(name)
	{
		const char* old = getenv(name);
		if (old != nullptr)
			fOld = std::string(old);
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

	ScopedEnvironment(const char* name, const std::string& value)
		:
		ScopedEnvironment(name, value.c_str())
	{
	}

	~ScopedEnvironment()
	{
		if (fOld)
			setenv(fName.c_str(), fOld->c_str(), 1);
		else
			unsetenv(fName.c_str());
	}

	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
	std::string fName;
	std::optional<std::string> fOld;
};


// Points the disk device kit at exactly the given images or devices.
class ScopedDisks : public ScopedEnvironment {
public:
	explicit ScopedDisks(const std::vector<std::string>& paths)
		:
		ScopedEnvironment("TESSIVAR_DISKS", Join(paths))
	{
	}

	static std::string Join(const std::vector<std::string>& paths)
	{
		std::string list;
		for (size_t i = 0; i < paths.size(); i++)
			list += (i > 0 ? ":" : "") + paths[i];
		return list;
	}
};


// A loop device over an image file, with its partitions scanned, detached
// when the object goes. Only where the machine allows it: see Available().
class LoopDevice {
public:
	LoopDevice() {}
	~LoopDevice() { Detach(); }

	LoopDevice(const LoopDevice&) = delete;
	LoopDevice& operator=(const LoopDevice&) = delete;

	// Root and a loop control device are needed; tests skip otherwise.
	static bool Available()
	{
		return geteuid() == 0 && access("/dev/loop-control", W_OK) == 0
			&& !FindTool("losetup").empty();
	}

	testing::AssertionResult Attach(const std::string& image,
		uint32_t sectorSize = 512)
	{
		Detach();
		std::string output;
		std::vector<std::string> argv = {"losetup", "-f", "-P", "--show"};
		if (sectorSize != 512) {
			argv.push_back("--sector-size");
			argv.push_back(std::to_string(sectorSize));
		}
		argv.push_back(image);
		testing::AssertionResult result = RunTool(argv, "", &output);
		if (!result)
			return result;
		while (!output.empty()
			&& (output.back() == '\n' || output.back() == ' '))
			output.pop_back();
		if (output.compare(0, 9, "/dev/loop") != 0)
			return testing::AssertionFailure() << "losetup said: " << output;
		fPath = output;
		_AddPartitionNodes();
		return testing::AssertionSuccess();
	}

	// True once the kernel knows partition `number` of the device.
	bool HasPartition(int number) const
	{
		return !fPath.empty()
			&& access(_SysfsPartition(number).c_str(), F_OK) == 0;
	}

	// The node of partition `number`, e.g. /dev/loop3p5, once udev or
	// devtmpfs has made it; waits a little for it.
	std::string PartitionPath(int number) const
	{
		std::string path = fPath + "p" + std::to_string(number);
		for (int i = 0; i < 100 && access(path.c_str(), F_OK) != 0; i++)
			usleep(10000);
		return path;
	}

	void Detach()
	{
		if (fPath.empty())
			return;
		RunTool({"losetup", "-d", fPath});
		fPath.clear();
	}

	const std::string& Path() const { return fPath; }

private:
	std::string _KernelName() const { return fPath.substr(5); }

	std::string _SysfsPartition(int number) const
	{
		return "/sys/block/" + _KernelName() + "/" + _KernelName() + "p"
			+ std::to_string(number);
	}

	// Some kernels are built without the MBR parser and scan nothing for
	// losetup -P; partx then reads the table itself and hands the kernel
	// its partitions. Where the kernel did scan, partx only finds them
	// there already, which is no failure.
	void _AddPartitionNodes()
	{
		if (HasPartition(1) || FindTool("partx").empty())
			return;
		RunTool({"partx", "-a", fPath});
	}

	std::string fPath;
};


// Takes the right to read files away for the guard's lifetime. Root reads
// any file whatever its mode, so for root the effective user becomes
// nobody; others need only the mode bits, which the test clears itself.
class ScopedUnprivileged {
public:
	ScopedUnprivileged()
		:
		fWasRoot(geteuid() == 0)
	{
		if (fWasRoot)
			fDropped = seteuid(kNobody) == 0;
	}

	~ScopedUnprivileged()
	{
		if (fDropped && seteuid(0) != 0)
			abort();
	}

	ScopedUnprivileged(const ScopedUnprivileged&) = delete;
	ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

	// False when root could not become nobody: the test cannot make a file
	// unreadable then and should skip.
	bool IsEffective() const { return !fWasRoot || fDropped; }

private:
	static constexpr uid_t kNobody = 65534;

	bool fWasRoot;
	bool fDropped = false;
};

#endif
