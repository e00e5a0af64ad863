/*
 * Makes one chosen system call fail, for tests of what the program does when
 * a disk or a file system lets it down. Loaded into a child process with
 * LD_PRELOAD; it changes nothing unless TESSIVAR_FAULT_PATH is set.
 *
 *   TESSIVAR_FAULT_PATH    Only files whose path starts with this prefix are
 *                          watched: opens of such a path, and every later use
 *                          of the descriptors they gave. Qt, the test runner
 *                          and the C library's own files are left alone.
 *   TESSIVAR_FAULT_CALL    The call to fail: open, read, write, lseek, fsync,
 *                          fdatasync, rename, flock or close. The variants
 *                          count as their family (pread is a read, openat an
 *                          open, renameat a rename, lseek64 an lseek). Unset:
 *                          nothing fails, the uses are only counted and logged.
 *   TESSIVAR_FAULT_NTH     Which use of that call fails, from 1 (the default).
 *   TESSIVAR_FAULT_REPEAT  "1": that use and every later one fail.
 *   TESSIVAR_FAULT_ERROR   How it fails: an errno name (EIO, the default;
 *                          ENOSPC, EINTR, EACCES, EPERM, EROFS, EAGAIN, EBADF,
 *                          ENOENT), or "short": a read or write moves half
 *                          the bytes asked for (at least one byte less), and
 *                          really moves them; other calls then fail with EIO;
 *                          or "kill": the process ends at once by SIGKILL,
 *                          before the call is made, as at a power cut;
 *                          or "pause": the call is made, and then the
 *                          process waits before it goes on, so that a test
 *                          can run another one at exactly that point.
 *   TESSIVAR_FAULT_PAUSE   For "pause": a file that the library creates once
 *                          the chosen call is made, and whose removal lets
 *                          the process go on (after two minutes it goes on
 *                          all the same, so that a broken test cannot hang).
 *   TESSIVAR_FAULT_LOG     A file to which one line is appended for every
 *                          watched use: "<call> <n> <detail>", where n counts
 *                          the uses of that call from 1 and a failed use ends
 *                          in " FAILED"; an open's detail ends in the
 *                          descriptor it gave ("-> fd=3"), every other
 *                          call's starts with it ("fd=3 ...").
 *                          A test runs once with the log alone,
 *                          then fails each use that it lists in turn.
 *
 * The settings are read once, when the library is loaded. Under the address
 * sanitizer the child also needs ASAN_OPTIONS=verify_asan_link_order=0, since
 * this library then comes before the sanitizer's runtime.
 */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

enum Family {
	kOpen, kRead, kWrite, kLseek, kFsync, kFdatasync, kRename, kFlock, kClose,
	kFamilies
};

static const char* const kFamilyNames[kFamilies] = {
	"open", "read", "write", "lseek", "fsync", "fdatasync", "rename", "flock",
	"close"
};

struct ErrorName {
	const char* name;
	int value;
};

static const struct ErrorName kErrors[] = {
	{"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EINTR", EINTR}, {"EACCES", EACCES},
	{"EPERM", EPERM}, {"EROFS", EROFS}, {"EAGAIN", EAGAIN}, {"EBADF", EBADF},
	{"ENOENT", ENOENT}, {"ENXIO", ENXIO}, {"ENOMEDIUM", ENOMEDIUM},
};

// Descriptors above this are never watched; tests open only a few.
#define kMaxWatched 4096

static struct {
	int active;
	char prefix[PATH_MAX];
	size_t prefixLength;
	int family;
	long nth;
	int repeat;
	int error;
	int shortTransfer;
	int killProcess;
	int pause;
	char pauseFile[PATH_MAX];
	int logFd;
	long uses[kFamilies];
	unsigned char watched[kMaxWatched];
} sState = { .family = -1, .logFd = -1 };

#define REAL(type, name, args) \
	static type (*real)args; \
	if (real == NULL) \
		real = (type (*)args)dlsym(RTLD_NEXT, name)


static void
Log(int family, long use, const char* detail, int failed)
{
	static ssize_t (*realWrite)(int, const void*, size_t);
	if (sState.logFd < 0)
		return;
	if (realWrite == NULL)
		realWrite = (ssize_t (*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
	char line[PATH_MAX + 64];
	int length = snprintf(line, sizeof(line), "%s %ld %s%s\n", kFamilyNames[family], use,
		detail, failed ? " FAILED" : "");
	if (length > (int)sizeof(line) - 1)
		length = sizeof(line) - 1;
	if (length > 0 && realWrite(sState.logFd, line, (size_t)length) < 0) {
		// A log that cannot be written only costs the test its list.
	}
}


// Set by the chosen use in the pause mode, for the wrapper to wait once the
// real call has returned.
static __thread int sPauseDue;


// Counts one watched use and answers whether it is the one to fail; in the
// kill mode that use ends the process instead, its log line written first;
// in the pause mode it does not fail, and the process waits after it.
static int
Count(int family, long* use)
{
	*use = __atomic_add_fetch(&sState.uses[family], 1, __ATOMIC_SEQ_CST);
	int fail = family == sState.family
		&& (*use == sState.nth || (sState.repeat && *use > sState.nth));
	if (fail && sState.killProcess) {
		Log(family, *use, "KILLED", 1);
		kill(getpid(), SIGKILL);
	}
	if (fail && sState.pause) {
		sPauseDue = 1;
		return 0;
	}
	return fail;
}


// The wait of the pause mode, after the chosen call; errno stays as that
// call left it.
static void
PauseIfDue(void)
{
	if (!sPauseDue)
		return;
	sPauseDue = 0;
	int saved = errno;
	int (*realOpen)(const char*, int, ...)
		= (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
	int (*realClose)(int) = (int (*)(int))dlsym(RTLD_NEXT, "close");
	int fd = realOpen(sState.pauseFile, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
	if (fd >= 0)
		realClose(fd);
	struct timespec step = {0, 1000000};
	struct stat st;
	for (int waited = 0; waited < 120000 && stat(sState.pauseFile, &st) == 0; waited++)
		nanosleep(&step, NULL);
	errno = saved;
}


// The result of a real call, once the pause mode has waited after it.
#define AFTER(call) ({ __typeof__(call) result_ = (call); PauseIfDue(); result_; })


static int
Use(int family, const char* detail)
{
	long use;
	int fail = Count(family, &use);
	Log(family, use, detail, fail);
	return fail;
}


static int
MatchesPrefix(const char* path)
{
	return sState.active && path != NULL
		&& strncmp(path, sState.prefix, sState.prefixLength) == 0;
}


// The path that an *at call names, made absolute where it is relative.
static int
Matches(int directory, const char* path)
{
	if (!sState.active || path == NULL)
		return 0;
	if (path[0] == '/')
		return MatchesPrefix(path);

	char base[PATH_MAX];
	if (directory == AT_FDCWD) {
		if (getcwd(base, sizeof(base)) == NULL)
			return 0;
	} else {
		char link[64];
		snprintf(link, sizeof(link), "/proc/self/fd/%d", directory);
		ssize_t length = readlink(link, base, sizeof(base) - 1);
		if (length < 0)
			return 0;
		base[length] = '\0';
	}
	char full[2 * PATH_MAX + 2];
	snprintf(full, sizeof(full), "%s/%s", base, path);
	return MatchesPrefix(full);
}


static int
IsWatched(int fd)
{
	return sState.active && fd >= 0 && fd < kMaxWatched && sState.watched[fd];
}


static void
Watch(int fd, int watched)
{
	if (fd >= 0 && fd < kMaxWatched)
		sState.watched[fd] = (unsigned char)watched;
}


static int
FailWith(void)
{
	errno = sState.error;
	return -1;
}


__attribute__((constructor)) static void
Setup(void)
{
	const char* prefix = getenv("TESSIVAR_FAULT_PATH");
	if (prefix == NULL || prefix[0] == '\0')
		return;
	snprintf(sState.prefix, sizeof(sState.prefix), "%s", prefix);
	sState.prefixLength = strlen(sState.prefix);

	const char* call = getenv("TESSIVAR_FAULT_CALL");
	for (int family = 0; call != NULL && family < kFamilies; family++) {
		if (strcmp(call, kFamilyNames[family]) == 0)
			sState.family = family;
	}
	if (call != NULL && call[0] != '\0' && sState.family < 0) {
		fprintf(stderr, "FaultInjection: unknown call \"%s\"\n", call);
		abort();
	}

	const char* nth = getenv("TESSIVAR_FAULT_NTH");
	sState.nth = nth != NULL ? atol(nth) : 1;
	const char* repeat = getenv("TESSIVAR_FAULT_REPEAT");
	sState.repeat = repeat != NULL && strcmp(repeat, "1") == 0;

	const char* error = getenv("TESSIVAR_FAULT_ERROR");
	sState.error = EIO;
	if (error != NULL && strcmp(error, "short") == 0)
		sState.shortTransfer = 1;
	else if (error != NULL && strcmp(error, "kill") == 0)
		sState.killProcess = 1;
	else if (error != NULL && strcmp(error, "pause") == 0) {
		const char* pause = getenv("TESSIVAR_FAULT_PAUSE");
		if (pause == NULL || pause[0] == '\0') {
			fprintf(stderr, "FaultInjection: \"pause\" without TESSIVAR_FAULT_PAUSE\n");
			abort();
		}
		snprintf(sState.pauseFile, sizeof(sState.pauseFile), "%s", pause);
		sState.pause = 1;
	}
	else if (error != NULL && error[0] != '\0') {
		int known = 0;
		for (size_t i = 0; i < sizeof(kErrors) / sizeof(kErrors[0]); i++) {
			if (strcmp(error, kErrors[i].name) == 0) {
				sState.error = kErrors[i].value;
				known = 1;
			}
		}
		if (!known) {
			fprintf(stderr, "FaultInjection: unknown error \"%s\"\n", error);
			abort();
		}
	}

	const char* log = getenv("TESSIVAR_FAULT_LOG");
	if (log != NULL && log[0] != '\0') {
		int (*realOpen)(const char*, int, ...)
			= (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, "open");
		sState.logFd = realOpen(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
	}
	sState.active = 1;
}


// --- open ---------------------------------------------------------------

static int
OpenAt(int directory, const char* path, int flags, mode_t mode)
{
	REAL(int, "openat", (int, const char*, int, ...));
	int watched = Matches(directory, path);
	long use = 0;
	if (watched && Count(kOpen, &use)) {
		Log(kOpen, use, path, 1);
		return FailWith();
	}
	int fd = real(directory, path, flags, mode);
	if (fd >= 0)
		Watch(fd, watched);
	if (watched) {
		// The descriptor tells the later calls on this file from the others.
		char detail[PATH_MAX + 32];
		snprintf(detail, sizeof(detail), "%s -> fd=%d", path, fd);
		Log(kOpen, use, detail, 0);
	}
	return AFTER(fd);
}


static mode_t
ModeArgument(int flags, va_list arguments)
{
	if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE)
		return (mode_t)va_arg(arguments, int);
	return 0;
}


int
open(const char* path, int flags, ...)
{
	va_list arguments;
	va_start(arguments, flags);
	mode_t mode = ModeArgument(flags, arguments);
	va_end(arguments);
	return OpenAt(AT_FDCWD, path, flags, mode);
}


// The 64-bit names are the same calls on this system's file offsets.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));


int
openat(int directory, const char* path, int flags, ...)
{
	va_list arguments;
	va_start(arguments, flags);
	mode_t mode = ModeArgument(flags, arguments);
	va_end(arguments);
	return OpenAt(directory, path, flags, mode);
}


int openat64(int directory, const char* path, int flags, ...)
	__attribute__((alias("openat")));


// What a fortified build calls in place of open.
int
__open_2(const char* path, int flags)
{
	return OpenAt(AT_FDCWD, path, flags, 0);
}


int __open64_2(const char* path, int flags) __attribute__((alias("__open_2")));


int
creat(const char* path, mode_t mode)
{
	return OpenAt(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}


int creat64(const char* path, mode_t mode) __attribute__((alias("creat")));


// --- transfers ----------------------------------------------------------

static size_t
ShortCount(size_t count)
{
	return count / 2 < count ? count / 2 : 0;
}


// Counts a use of a read or a write of `count` bytes; answers 1 when the
// call is to fail, or shortens `count` when the transfer is to come up short.
static int
TransferFails(int family, int fd, size_t* count, const off_t* offset)
{
	if (!IsWatched(fd))
		return 0;
	char detail[96];
	if (offset != NULL) {
		snprintf(detail, sizeof(detail), "fd=%d count=%zu offset=%lld", fd, *count,
			(long long)*offset);
	} else
		snprintf(detail, sizeof(detail), "fd=%d count=%zu", fd, *count);
	if (!Use(family, detail))
		return 0;
	if (!sState.shortTransfer)
		return 1;
	*count = ShortCount(*count);
	return 0;
}


ssize_t
read(int fd, void* buffer, size_t count)
{
	REAL(ssize_t, "read", (int, void*, size_t));
	if (TransferFails(kRead, fd, &count, NULL))
		return FailWith();
	return AFTER(real(fd, buffer, count));
}


static ssize_t
PositionedRead(const char* name, int fd, void* buffer, size_t count, off_t offset)
{
	REAL(ssize_t, name, (int, void*, size_t, off_t));
	if (TransferFails(kRead, fd, &count, &offset))
		return FailWith();
	return AFTER(real(fd, buffer, count, offset));
}


ssize_t
pread(int fd, void* buffer, size_t count, off_t offset)
{
	return PositionedRead("pread", fd, buffer, count, offset);
}


ssize_t
pread64(int fd, void* buffer, size_t count, off_t offset)
{
	return PositionedRead("pread64", fd, buffer, count, offset);
}


ssize_t
write(int fd, const void* buffer, size_t count)
{
	REAL(ssize_t, "write", (int, const void*, size_t));
	if (TransferFails(kWrite, fd, &count, NULL))
		return FailWith();
	return AFTER(real(fd, buffer, count));
}


static ssize_t
PositionedWrite(const char* name, int fd, const void* buffer, size_t count, off_t offset)
{
	REAL(ssize_t, name, (int, const void*, size_t, off_t));
	if (TransferFails(kWrite, fd, &count, &offset))
		return FailWith();
	return AFTER(real(fd, buffer, count, offset));
}


ssize_t
pwrite(int fd, const void* buffer, size_t count, off_t offset)
{
	return PositionedWrite("pwrite", fd, buffer, count, offset);
}


ssize_t
pwrite64(int fd, const void* buffer, size_t count, off_t offset)
{
	return PositionedWrite("pwrite64", fd, buffer, count, offset);
}


static off_t
Seek(const char* name, int fd, off_t offset, int whence)
{
	REAL(off_t, name, (int, off_t, int));
	if (IsWatched(fd)) {
		char detail[96];
		snprintf(detail, sizeof(detail), "fd=%d offset=%lld whence=%d", fd,
			(long long)offset, whence);
		if (Use(kLseek, detail))
			return FailWith();
	}
	return AFTER(real(fd, offset, whence));
}


off_t
lseek(int fd, off_t offset, int whence)
{
	return Seek("lseek", fd, offset, whence);
}


off_t
lseek64(int fd, off_t offset, int whence)
{
	return Seek("lseek64", fd, offset, whence);
}


// --- the rest -----------------------------------------------------------

static int
DescriptorCall(int family, int fd)
{
	if (!IsWatched(fd))
		return 0;
	char detail[32];
	snprintf(detail, sizeof(detail), "fd=%d", fd);
	return Use(family, detail);
}


int
fsync(int fd)
{
	REAL(int, "fsync", (int));
	if (DescriptorCall(kFsync, fd))
		return FailWith();
	return AFTER(real(fd));
}


int
fdatasync(int fd)
{
	REAL(int, "fdatasync", (int));
	if (DescriptorCall(kFdatasync, fd))
		return FailWith();
	return AFTER(real(fd));
}


int
flock(int fd, int operation)
{
	REAL(int, "flock", (int, int));
	if (IsWatched(fd)) {
		char detail[64];
		snprintf(detail, sizeof(detail), "fd=%d %s%s", fd,
			(operation & LOCK_UN) != 0 ? "LOCK_UN" : (operation & LOCK_EX) != 0 ? "LOCK_EX"
				: "LOCK_SH", (operation & LOCK_NB) != 0 ? "|LOCK_NB" : "");
		if (Use(kFlock, detail))
			return FailWith();
	}
	return AFTER(real(fd, operation));
}


int
close(int fd)
{
	REAL(int, "close", (int));
	int fail = DescriptorCall(kClose, fd);
	Watch(fd, 0);
	// The descriptor goes whatever close answers, as on Linux.
	int result = AFTER(real(fd));
	return fail ? FailWith() : result;
}


static int
RenameUse(int fromDirectory, const char* from, int toDirectory, const char* to)
{
	if (!Matches(fromDirectory, from) && !Matches(toDirectory, to))
		return 0;
	char detail[2 * PATH_MAX + 8];
	snprintf(detail, sizeof(detail), "%s -> %s", from, to);
	return Use(kRename, detail);
}


int
rename(const char* from, const char* to)
{
	REAL(int, "rename", (const char*, const char*));
	if (RenameUse(AT_FDCWD, from, AT_FDCWD, to))
		return FailWith();
	return AFTER(real(from, to));
}


int
renameat(int fromDirectory, const char* from, int toDirectory, const char* to)
{
	REAL(int, "renameat", (int, const char*, int, const char*));
	if (RenameUse(fromDirectory, from, toDirectory, to))
		return FailWith();
	return AFTER(real(fromDirectory, from, toDirectory, to));
}


int
renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
	unsigned int flags)
{
	REAL(int, "renameat2", (int, const char*, int, const char*, unsigned int));
	if (RenameUse(fromDirectory, from, toDirectory, to))
		return FailWith();
	return AFTER(real(fromDirectory, from, toDirectory, to, flags));
}
