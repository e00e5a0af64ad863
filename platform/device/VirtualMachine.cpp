#include "VirtualMachine.h"

#include <ErrnoStatus.h>
#include <Translation.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

static const char* const kEmulator = "qemu-system-x86_64";
static const char* const kImageTool = "qemu-img";
static const char* const kIoTool = "qemu-io";
static const char* const kPackages = "qemu-system-x86 and qemu-utils";

// Names inside the machine's private folder, which is gone once it runs.
static const char* const kOverlayName = "overlay.qcow2";
static const char* const kStartName = "start";
static const char* const kLogName = "log";
static const char* const kControlName = "control";

// The overlay reaches QEMU as these descriptors, read-only and read-write,
// in one descriptor set: QEMU takes the one whose mode it asks for.
static const int kOverlayReadDescriptor = 3;
static const int kOverlayDescriptor = 4;

// Enough for a guest system that starts further than its loader; QEMU
// takes the memory only as the guest uses it.
static const char* const kMemory = "2048";
static const int kStartTimeout = 30000;
static const int kStopTimeout = 3000;
static const char* const kPrompt = "(qemu) ";


static BString
find_program(const char* name)
{
	const char* path = getenv("PATH");
	std::string directories = path != NULL ? path : "/usr/bin:/bin";
	size_t begin = 0;
	while (begin <= directories.size()) {
		size_t end = directories.find(':', begin);
		if (end == std::string::npos)
			end = directories.size();
		std::string directory = directories.substr(begin, end - begin);
		if (directory.empty())
			directory = ".";
		std::string candidate = directory + "/" + name;
		if (access(candidate.c_str(), X_OK) == 0)
			return BString(candidate.c_str());
		begin = end + 1;
	}
	return BString();
}


// QEMU's option lists separate their items with commas; a comma in a
// value is written twice.
static BString
option_value(const char* value)
{
	BString escaped;
	for (const char* c = value; *c != '\0'; c++) {
		escaped << *c;
		if (*c == ',')
			escaped << ',';
	}
	return escaped;
}


// Keeps a descriptor clear of the standard ones and of the overlay's, so
// that the child's dup2 calls cannot overwrite one with another.
static int
move_high(int fd)
{
	if (fd < 0)
		return fd;
	int high = fcntl(fd, F_DUPFD_CLOEXEC, 10);
	close(fd);
	return high;
}


static int
milliseconds_since(const struct timespec& start)
{
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (int)((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000);
}


static void
sleep_milliseconds(int milliseconds)
{
	struct timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
	while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
	}
}


VirtualMachine::VirtualMachine()
	:
	fOverlay(-1),
	fOverlayReading(-1),
	fLog(-1),
	fPid(-1),
	fExitStatus(0)
{
}


VirtualMachine::~VirtualMachine()
{
	Stop();
}


bool
VirtualMachine::IsInstalled()
{
	return find_program(kEmulator).Length() > 0 && find_program(kImageTool).Length() > 0
		&& find_program(kIoTool).Length() > 0;
}


const char*
VirtualMachine::Packages()
{
	return kPackages;
}


status_t
VirtualMachine::Start(const char* disk, const uint8* start, uint32 size, display mode,
	const char* title)
{
	Stop();
	fProblem = "";
	fExitStatus = 0;
	if (!IsInstalled())
		return _Fail(B_ENTRY_NOT_FOUND, _("QEMU is not installed"));

	status_t status = _CreateOverlay(disk, start, size);
	if (status == B_OK)
		status = _Spawn(mode, title);
	if (status == B_OK)
		status = _WaitUntilUp();
	// From here on the machine holds the overlay and its log by their
	// descriptors alone; nothing is left to remove, however it ends.
	_RemoveDirectory();
	if (status != B_OK) {
		BString problem = fProblem;
		Stop();
		fProblem = problem;
	}
	return status;
}


status_t
VirtualMachine::_CreateOverlay(const char* disk, const uint8* start, uint32 size)
{
	// The overlay names its backing file by path; QEMU reads a relative
	// one from the overlay's folder.
	char* backing = realpath(disk, NULL);
	if (backing == NULL)
		return _Fail(status_for_last_errno(), disk, errno);
	BString backingPath(backing);
	free(backing);

	// What the guest writes lands in the overlay, which may grow large:
	// not in a folder that lives in memory unless the user chose one.
	const char* base = getenv("TMPDIR");
	std::string directory = base != NULL && base[0] == '/' ? base : "/var/tmp";
	directory += "/tessivar-try-XXXXXX";
	if (mkdtemp(directory.data()) == NULL) {
		int error = errno;
		return _Fail(status_for_errno(error), _("cannot make a temporary folder"), error);
	}
	fDirectory = directory.c_str();

	BString logPath = fDirectory;
	logPath << "/" << kLogName;
	fLog = move_high(open(logPath.String(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
	if (fLog < 0)
		return _Fail(status_for_last_errno(), _("cannot make the log file"), errno);

	BString startPath = fDirectory;
	startPath << "/" << kStartName;
	int fd = open(startPath.String(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
	if (fd < 0)
		return _Fail(status_for_last_errno(), _("cannot make the file of the new start"), errno);
	ssize_t written = write(fd, start, size);
	int error = written < 0 ? errno : ENOSPC;
	close(fd);
	if (written != (ssize_t)size)
		return _Fail(status_for_errno(error), _("cannot write the file of the new start"), error);
	status_t status;

	// Both tools run in the private folder and name its files relatively:
	// qemu-io splits its command at spaces, which the folder may hold.
	const char* create[] = {kImageTool, "create", "-q", "-f", "qcow2", "-F", "raw",
		"-b", backingPath.String(), kOverlayName, NULL};
	status = _RunTool(create);
	if (status != B_OK)
		return status;
	BString command;
	command << "write -q -s " << kStartName << " 0 " << size;
	const char* writeStart[] = {kIoTool, "-f", "qcow2", "-c", command.String(), kOverlayName,
		NULL};
	status = _RunTool(writeStart);
	if (status != B_OK)
		return status;

	BString overlayPath = fDirectory;
	overlayPath << "/" << kOverlayName;
	fOverlay = move_high(open(overlayPath.String(), O_RDWR | O_CLOEXEC));
	if (fOverlay < 0)
		return _Fail(status_for_last_errno(), _("cannot open the overlay"), errno);
	fOverlayReading = move_high(open(overlayPath.String(), O_RDONLY | O_CLOEXEC));
	if (fOverlayReading < 0)
		return _Fail(status_for_last_errno(), _("cannot open the overlay"), errno);
	return B_OK;
}


status_t
VirtualMachine::_Spawn(display mode, const char* title)
{
	BString emulator = find_program(kEmulator);
	bool kvm = false;
	int probe = open("/dev/kvm", O_RDWR | O_CLOEXEC);
	if (probe >= 0) {
		kvm = true;
		close(probe);
	}
	BString descriptor;
	descriptor << "fd=" << kOverlayDescriptor << ",set=1";
	BString readDescriptor;
	readDescriptor << "fd=" << kOverlayReadDescriptor << ",set=1";
	BString control;
	control << "socket,id=tessivar,server=on,wait=off,path=" << option_value(fDirectory.String())
		<< "/" << kControlName;

	// The overlay is the first hard disk, the one the BIOS starts. No
	// network and no other drives: the machine is there to show the start.
	std::vector<std::string> arguments = {
		emulator.String(), "-name", option_value(title).String(),
		"-machine", "pc", "-accel", kvm ? "kvm" : "tcg", "-cpu", kvm ? "host" : "max",
		"-m", kMemory,
		"-bios", "bios-256k.bin", "-nodefaults", "-vga", "std",
		"-add-fd", readDescriptor.String(), "-add-fd", descriptor.String(),
		"-drive", "file=/dev/fdset/1,format=qcow2,if=ide,index=0,media=disk",
		"-boot", "c",
		// The user's monitor, on the machine's second console, to quit.
		"-monitor", "vc",
		// This program's, to learn that the machine is up.
		"-chardev", control.String(), "-mon", "chardev=tessivar,mode=readline",
	};
	if (mode == B_VM_TERMINAL) {
		arguments.push_back("-display");
		arguments.push_back("curses");
	}
	std::vector<char*> argv;
	for (std::string& argument : arguments)
		argv.push_back(argument.data());
	argv.push_back(NULL);

	int input = mode == B_VM_TERMINAL ? -1 : open("/dev/null", O_RDONLY | O_CLOEXEC);
	pid_t parent = getpid();
	pid_t pid = fork();
	if (pid == 0) {
		// Only async-signal-safe calls until exec. The machine stops with
		// this program, even when it is killed without a chance to stop it.
		prctl(PR_SET_PDEATHSIG, SIGTERM);
		if (getppid() != parent)
			_exit(127);
		if (input >= 0)
			dup2(input, STDIN_FILENO);
		// The terminal's screen belongs to the machine's text screen.
		if (mode != B_VM_TERMINAL)
			dup2(fLog, STDOUT_FILENO);
		dup2(fLog, STDERR_FILENO);
		dup2(fOverlayReading, kOverlayReadDescriptor);
		dup2(fOverlay, kOverlayDescriptor);
		execv(argv[0], argv.data());
		_exit(127);
	}
	int error = errno;
	if (input >= 0)
		close(input);
	if (pid < 0)
		return _Fail(status_for_errno(error), _("cannot start QEMU"), error);
	fPid = pid;
	return B_OK;
}


// Up once its monitor greets: QEMU answers only from its main loop, after
// the display and the disks were set up, so a failure there has ended it.
status_t
VirtualMachine::_WaitUntilUp()
{
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	BString path = fDirectory;
	path << "/" << kControlName;
	if ((size_t)path.Length() >= sizeof(address.sun_path))
		return _Fail(B_NAME_TOO_LONG, _("the temporary folder's path is too long"));
	strcpy(address.sun_path, path.String());

	struct timespec begin;
	clock_gettime(CLOCK_MONOTONIC, &begin);
	int fd = -1;
	while (fd < 0) {
		if (!IsRunning())
			return _Fail(B_ERROR, NULL);
		if (milliseconds_since(begin) > kStartTimeout)
			return _Fail(B_TIMED_OUT, _("QEMU did not start in time"));
		fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (fd < 0)
			return _Fail(status_for_last_errno(), _("cannot reach QEMU"), errno);
		if (connect(fd, (sockaddr*)&address, sizeof(address)) != 0) {
			close(fd);
			fd = -1;
			sleep_milliseconds(10);
		}
	}

	std::string greeting;
	size_t promptLength = strlen(kPrompt);
	while (greeting.size() < promptLength
		|| greeting.compare(greeting.size() - promptLength, promptLength, kPrompt) != 0) {
		if (!IsRunning()) {
			close(fd);
			return _Fail(B_ERROR, NULL);
		}
		if (milliseconds_since(begin) > kStartTimeout) {
			close(fd);
			return _Fail(B_TIMED_OUT, _("QEMU did not start in time"));
		}
		pollfd ready = {fd, POLLIN, 0};
		if (poll(&ready, 1, 100) <= 0)
			continue;
		char buffer[512];
		ssize_t bytes = read(fd, buffer, sizeof(buffer));
		if (bytes <= 0) {
			close(fd);
			// The monitor went away because QEMU is going: its reason is
			// in the log once it has gone.
			struct timespec closed;
			clock_gettime(CLOCK_MONOTONIC, &closed);
			while (IsRunning() && milliseconds_since(closed) < kStopTimeout)
				sleep_milliseconds(10);
			return _Fail(B_ERROR, NULL);
		}
		greeting.append(buffer, bytes);
	}
	close(fd);
	return B_OK;
}


bool
VirtualMachine::IsRunning()
{
	if (fPid <= 0)
		return false;
	return !_Reap(false);
}


status_t
VirtualMachine::WaitForStop()
{
	if (fPid <= 0)
		return fExitStatus == 0 ? B_OK : B_ERROR;

	// The signals are taken while the machine runs, so that none of them
	// ends this program before the machine is stopped.
	sigset_t taken;
	sigemptyset(&taken);
	sigaddset(&taken, SIGINT);
	sigaddset(&taken, SIGTERM);
	sigaddset(&taken, SIGHUP);
	sigaddset(&taken, SIGCHLD);
	sigset_t previous;
	sigprocmask(SIG_BLOCK, &taken, &previous);
	bool interrupted = false;
	while (!interrupted && !_Reap(false)) {
		struct timespec wait = {1, 0};
		int signal = sigtimedwait(&taken, NULL, &wait);
		interrupted = signal == SIGINT || signal == SIGTERM || signal == SIGHUP;
	}
	if (interrupted)
		Stop();
	sigprocmask(SIG_SETMASK, &previous, NULL);

	if (interrupted)
		return B_INTERRUPTED;
	if (fExitStatus != 0) {
		_ReadLog();
		return B_ERROR;
	}
	return B_OK;
}


void
VirtualMachine::Stop()
{
	if (fPid > 0) {
		kill(fPid, SIGTERM);
		struct timespec begin;
		clock_gettime(CLOCK_MONOTONIC, &begin);
		while (!_Reap(false) && milliseconds_since(begin) < kStopTimeout)
			sleep_milliseconds(10);
		if (fPid > 0) {
			kill(fPid, SIGKILL);
			_Reap(true);
		}
	}
	for (int* fd : {&fOverlay, &fOverlayReading, &fLog}) {
		if (*fd >= 0)
			close(*fd);
		*fd = -1;
	}
	_RemoveDirectory();
}


// True once the machine has ended; its exit status is kept.
bool
VirtualMachine::_Reap(bool wait)
{
	if (fPid <= 0)
		return true;
	int status = 0;
	pid_t result;
	do
		result = waitpid(fPid, &status, wait ? 0 : WNOHANG);
	while (result < 0 && errno == EINTR);
	if (result == 0)
		return false;
	fExitStatus = result == fPid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	fPid = -1;
	return true;
}


status_t
VirtualMachine::_RunTool(const char* const* argv)
{
	BString tool = find_program(argv[0]);
	int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
	pid_t pid = fork();
	if (pid == 0) {
		if (chdir(fDirectory.String()) != 0)
			_exit(126);
		dup2(input, STDIN_FILENO);
		dup2(fLog, STDOUT_FILENO);
		dup2(fLog, STDERR_FILENO);
		execv(tool.String(), const_cast<char* const*>(argv));
		_exit(127);
	}
	int error = errno;
	if (input >= 0)
		close(input);
	if (pid < 0)
		return _Fail(status_for_errno(error), argv[0], error);
	int status = 0;
	while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
	}
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		BString what;
		what.SetToFormat(_("%s failed"), argv[0]);
		return _Fail(B_ERROR, what.String());
	}
	return B_OK;
}


void
VirtualMachine::_RemoveDirectory()
{
	if (fDirectory.Length() == 0)
		return;
	for (const char* name : {kOverlayName, kStartName, kLogName, kControlName}) {
		BString path = fDirectory;
		path << "/" << name;
		unlink(path.String());
	}
	rmdir(fDirectory.String());
	fDirectory = "";
}


// What QEMU or its tool wrote last: the reason it gave, without the
// warnings before it unless there is nothing else.
void
VirtualMachine::_ReadLog()
{
	if (fLog < 0)
		return;
	struct stat st;
	if (fstat(fLog, &st) != 0 || st.st_size == 0)
		return;
	const off_t kMaxRead = 4096;
	off_t offset = st.st_size > kMaxRead ? st.st_size - kMaxRead : 0;
	char buffer[kMaxRead + 1];
	ssize_t bytes = pread(fLog, buffer, kMaxRead, offset);
	if (bytes <= 0)
		return;
	buffer[bytes] = '\0';
	BString problem;
	BString warnings;
	for (char* line = strtok(buffer, "\n"); line != NULL; line = strtok(NULL, "\n")) {
		BString& kept = strstr(line, "warning:") != NULL ? warnings : problem;
		if (kept.Length() > 0)
			kept << "; ";
		kept << line;
	}
	fProblem = problem.Length() > 0 ? problem : warnings;
}


// `what` names the failing step, `error` the errno it met; a NULL `what`
// leaves the words to QEMU's log.
status_t
VirtualMachine::_Fail(status_t status, const char* what, int error)
{
	BString step;
	if (what != NULL) {
		step << what;
		if (error != 0)
			step << ": " << strerror(error);
	}
	fProblem = "";
	_ReadLog();
	if (step.Length() > 0 && fProblem.Length() > 0)
		fProblem = BString(step) << ": " << fProblem;
	else if (step.Length() > 0)
		fProblem = step;
	else if (fProblem.Length() == 0)
		fProblem.SetToFormat(_("QEMU stopped with status %d"), fExitStatus);
	return status;
}
