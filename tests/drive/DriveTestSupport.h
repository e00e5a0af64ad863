#ifndef DRIVE_TEST_SUPPORT_H
#define DRIVE_TEST_SUPPORT_H

// Small helpers of the drive tests: settings messages, a limit on the size of
// files that this process may write (so that a write fails at a chosen
// block), a watch that tells whether a file was opened at all, a child
// process without root rights, an allocation that fails on demand, and a
// count of open descriptors.

#include "DiskImage.h"
#include "ScopedUnprivileged.h"
#include "Subprocess.h"
#include "TempDirectory.h"

#include <LegacyBootDrive.h>
#include <Message.h>
#include <SettingsMessage.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>


// A settings message that names the disk and holds the controller's defaults.
inline BMessage
SettingsForDisk(const std::string& disk, int32 defaultPartition = 0, int32 timeout = -1)
{
	BMessage settings;
	settings.AddInt32(kDefaultPartitionKey, defaultPartition);
	settings.AddInt32(kTimeoutKey, timeout);
	settings.AddString(kDiskKey, disk.c_str());
	return settings;
}


// A partition record as discovery writes it; a null name leaves "name" out.
inline void
AddPartition(BMessage* settings, const char* name, int64 offset, bool show = true,
	int8 drive = (int8)0x80)
{
	BMessage partition;
	partition.AddBool(kShowKey, show);
	if (name != nullptr)
		partition.AddString(kNameKey, name);
	partition.AddString(kTypeKey, "FAT");
	partition.AddString(kPathKey, "/dev/null");
	partition.AddInt8(kDriveKey, drive);
	partition.AddInt64(kSizeKey, 1024 * 1024);
	partition.AddInt64(kOffsetKey, offset);
	settings->AddMessage(kPartitionKey, &partition);
}


// An image of `size` bytes whose first 2048 bytes are a pattern with a valid
// MBR signature (or, when `valid` is false, 0x00 0x00 in its place).
inline testing::AssertionResult
MakePatternDisk(DiskImage& image, uint64_t size, uint8 seed, bool valid = true)
{
	testing::AssertionResult result = image.Create(size);
	if (!result)
		return result;
	size_t headSize = size < 2048 ? (size_t)size : 2048;
	std::vector<uint8> head = Pattern(headSize, seed);
	if (headSize >= 512) {
		head[510] = valid ? 0x55 : 0x00;
		head[511] = valid ? 0xAA : 0x00;
	}
	return image.Write(0, head.data(), head.size());
}


// A test of the drive on one image file in a temporary directory. Once the
// test has made the image, Remember() keeps its first 4096 bytes as they
// were before anything wrote, and names the image in the settings.
class ImageDriveTest : public testing::Test {
protected:
	void Remember()
	{
		fBefore = fImage.ReadBytes(0, 4096);
		fSettings = SettingsForDisk(fImage.Path());
	}

	TempDirectory fDirectory;
	DiskImage fImage{fDirectory.Join("disk.img")};
	std::vector<uint8> fBefore;
	BMessage fSettings;
	LegacyBootDrive fDrive;
};


// While it lives, no file of this process may grow past `bytes` (a write at
// or beyond it fails with EFBIG instead of killing the process), so a
// device made of an image file refuses every block from that offset on.
class FileSizeLimit {
public:
	explicit FileSizeLimit(rlim_t bytes)
	{
		fOldHandler = signal(SIGXFSZ, SIG_IGN);
		getrlimit(RLIMIT_FSIZE, &fOld);
		struct rlimit limit = fOld;
		limit.rlim_cur = bytes;
		fActive = setrlimit(RLIMIT_FSIZE, &limit) == 0;
	}

	~FileSizeLimit()
	{
		setrlimit(RLIMIT_FSIZE, &fOld);
		signal(SIGXFSZ, fOldHandler);
	}

	bool IsActive() const { return fActive; }

private:
	struct rlimit fOld;
	sighandler_t fOldHandler;
	bool fActive;
};


// Runs `work` in a child process that has given up root for the "nobody"
// user, so that file permissions bind it, and hands its status back.
inline testing::AssertionResult
RunUnprivileged(const std::function<status_t()>& work, status_t* status)
{
	Subprocess::Options options;
	options.beforeExec = [] { return ScopedUnprivileged::BecomeNobody(); };
	// The status comes last on the output, after whatever the work printed.
	options.function = [&] {
		status_t result = work();
		fflush(stdout);
		return write(STDOUT_FILENO, &result, sizeof(result)) == sizeof(result) ? 0 : 3;
	};
	options.error = Subprocess::kInherit;
	SubprocessResult run = Subprocess::Run(options);
	if (!run.Succeeded() || run.output.size() < sizeof(*status)) {
		return testing::AssertionFailure() << "the unprivileged child failed ("
			<< run.Describe() << ")";
	}
	memcpy(status, run.output.data() + run.output.size() - sizeof(*status), sizeof(*status));
	return testing::AssertionSuccess();
}


// While it lives, every non-throwing array allocation of exactly `size` bytes
// fails, as when memory has run out; every other allocation is served.
class ArrayAllocationFailure {
public:
	explicit ArrayAllocationFailure(size_t size);
	~ArrayAllocationFailure();

	// How many allocations were refused so far.
	int Refused() const;
};


// The number of descriptors that this process holds open.
inline int
OpenDescriptors()
{
	DIR* directory = opendir("/proc/self/fd");
	if (directory == nullptr)
		return -1;
	int count = 0;
	while (struct dirent* entry = readdir(directory)) {
		if (entry->d_name[0] != '.')
			count++;
	}
	closedir(directory);
	return count;
}


// Counts the opens of one file while it lives.
class OpenWatch {
public:
	explicit OpenWatch(const std::string& path)
	{
		fFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
		if (fFd >= 0 && inotify_add_watch(fFd, path.c_str(), IN_OPEN) < 0) {
			close(fFd);
			fFd = -1;
		}
	}

	~OpenWatch()
	{
		if (fFd >= 0)
			close(fFd);
	}

	bool IsValid() const { return fFd >= 0; }

	int Opens()
	{
		int opens = 0;
		alignas(struct inotify_event) char buffer[4096];
		ssize_t got;
		while ((got = read(fFd, buffer, sizeof(buffer))) > 0) {
			for (char* at = buffer; at < buffer + got;) {
				struct inotify_event* event = reinterpret_cast<struct inotify_event*>(at);
				if ((event->mask & IN_OPEN) != 0)
					opens++;
				at += sizeof(struct inotify_event) + event->len;
			}
		}
		return opens;
	}

private:
	int fFd;
};

#endif
