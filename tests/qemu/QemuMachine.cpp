/*
 * Launches an emulated PC as a child process and steers it over a Unix socket carrying its text
 * monitor. Starting spawns the child, arms a watchdog thread, then connects and swallows the
 * greeting up to the first prompt; from then on one command goes out and everything up to the next
 * prompt is its answer. Screen dumps, the debug console and the child's own messages come back
 * through files in the work directory instead. Failures return false and leave their text in
 * fLastError. Stopping undoes all of it, and also runs before each start and on destruction.
 */
#include "QemuMachine.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

static const char* const kEmulator = "qemu-system-i386";
// The trailing space counts: an answer is complete only when these seven characters are the last
// ones received.
static const char* const kPrompt = "(qemu) ";
// Milliseconds for one whole answer, not for each read of it.
static const int kMonitorTimeout = 3000;
static const int kQuitTimeout = 1000;


// Returns the first executable match in PATH order, or an empty string if there is none, which
// callers take as "not installed".
static std::string
find_in_path(const char* program)
{
	const char* path = getenv("PATH");
	std::stringstream directories(path != nullptr ? path : "/usr/bin:/bin");
	std::string directory;
	while (std::getline(directories, directory, ':')) {
		std::string candidate = directory + "/" + program;
		if (access(candidate.c_str(), X_OK) == 0)
			return candidate;
	}
	return "";
}


static void
sleep_milliseconds(int milliseconds)
{
	std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}


QemuMachine::QemuMachine(const std::string& workDirectory,
	std::chrono::milliseconds lifetime)
	:
	fSocketPath(workDirectory + "/monitor.sock"),
	fLogPath(workDirectory + "/debugcon.log"),
	fScreenPath(workDirectory + "/screen.bin"),
	fErrorPath(workDirectory + "/qemu.err"),
	fMonitor(-1),
	fLifetime(lifetime),
	fWatchdogDone(false)
{
}


QemuMachine::~QemuMachine()
{
	Stop();
}


bool
QemuMachine::Available()
{
	return !find_in_path(kEmulator).empty();
}


bool
QemuMachine::Start(const std::string& image)
{
	// Ending an earlier run first makes the object reusable, and joins the old watchdog thread
	// before a new one is assigned to the same member. A log kept from that run could let
	// WaitForLog match text this guest never wrote.
	Stop();
	unlink(fSocketPath.c_str());
	unlink(fLogPath.c_str());

	if (!_Spawn(image))
		return false;
	// The child and its watchdog are already running here, so a failed connection has to take both
	// down again. Stop() leaves fLastError alone, so the reason survives.
	if (!_ConnectMonitor(5000)) {
		Stop();
		return false;
	}
	return true;
}


bool
QemuMachine::_Spawn(const std::string& image)
{
	std::string emulator = find_in_path(kEmulator);
	if (emulator.empty())
		return _Fail("qemu-system-i386 not found");

	// No network, no default devices: only the disk, a standard VGA whose
	// text memory we read, and the debug console port. -no-reboot turns a
	// triple fault into an exit instead of a boot loop.
	std::vector<std::string> arguments = {
		emulator, "-nodefaults", "-machine", "pc", "-accel", "tcg",
		"-m", "16", "-display", "none", "-vga", "std",
		"-drive", "file=" + image + ",format=raw,if=ide",
		"-debugcon", "file:" + fLogPath,
		"-global", "isa-debugcon.iobase=0xe9",
		"-monitor", "unix:" + fSocketPath + ",server=on,wait=off",
		"-no-reboot"
	};
	Subprocess::Options options;
	options.argv = arguments;
	// Both output streams land in one file, which _Fail() appends to its message.
	options.output = Subprocess::kFile;
	options.outputPath = fErrorPath;
	options.error = Subprocess::kWithOutput;
	// The emulator dies with us, even when we are killed without running
	// any destructor.
	pid_t parent = getpid();
	// Runs in the child. The death signal covers only a parent that dies after prctl(); if it died
	// before, the child already has another parent, and the comparison yields false.
	options.beforeExec = [parent] {
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		return getppid() == parent;
	};
	// Taken before the launch, so the time spent launching counts against the lifetime.
	fStartTime = Clock::now();
	if (!fProcess.Start(options))
		return _Fail(std::string("cannot start qemu: ") + strerror(errno));

	_StartWatchdog();
	return true;
}


void
QemuMachine::_StartWatchdog()
{
	// However a test goes astray, the emulator does not outlive its limit.
	fWatchdogDone = false;
	pid_t pid = fProcess.Pid();
	Clock::time_point deadline = fStartTime + fLifetime;
	fWatchdog = std::thread([this, pid, deadline]() {
		std::unique_lock<std::mutex> lock(fWatchdogLock);
		// The predicate form returns the flag's value, so spurious wakeups and a stop requested
		// before the wait began are both handled. False means the deadline passed with no stop
		// requested, and only then is the emulator killed.
		if (!fWatchdogWake.wait_until(lock, deadline,
				[this]() { return fWatchdogDone; }))
			kill(pid, SIGKILL);
	});
}


void
QemuMachine::_StopWatchdog()
{
	// Not joinable means never started or already joined, which lets Stop() be called repeatedly.
	if (!fWatchdog.joinable())
		return;
	{
		// Setting the flag under the lock keeps the wakeup from slipping in between the thread's
		// check and its sleep. The lock must be released before join(), since the thread needs it
		// to return from its wait.
		std::lock_guard<std::mutex> lock(fWatchdogLock);
		fWatchdogDone = true;
	}
	fWatchdogWake.notify_all();
	fWatchdog.join();
}


bool
QemuMachine::_ConnectMonitor(int timeoutMilliseconds)
{
	sockaddr_un address = {};
	address.sun_family = AF_UNIX;
	// Equal length is refused too, because strcpy() also writes the terminating zero.
	if (fSocketPath.size() >= sizeof(address.sun_path))
		return _Fail("monitor socket path too long: " + fSocketPath);
	strcpy(address.sun_path, fSocketPath.c_str());

	Clock::time_point deadline = Clock::now()
		+ std::chrono::milliseconds(timeoutMilliseconds);
	// The emulator creates its socket some time after it starts, so early attempts are expected to
	// fail. Each retry uses a new socket, and a dead emulator ends the wait at once.
	while (Clock::now() < deadline) {
		if (!IsRunning())
			return _Fail("qemu ended before its monitor was up");
		int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (fd < 0)
			return _Fail("socket() failed");
		if (connect(fd, (sockaddr*)&address, sizeof(address)) == 0) {
			// Set before reading, as _ReadUntilPrompt() reads from this member. The greeting ends
			// in a prompt of its own; left unread, it would pass for the answer to the first
			// command.
			fMonitor = fd;
			std::string greeting;
			return _ReadUntilPrompt(greeting, kMonitorTimeout);
		}
		close(fd);
		sleep_milliseconds(2);
	}
	return _Fail("qemu monitor did not come up");
}


void
QemuMachine::Stop()
{
	if (fMonitor >= 0) {
		close(fMonitor);
		fMonitor = -1;
	}
	// Nothing of the emulator's needs saving: the guest writes nothing and
	// the debug console file is written unbuffered.
	fProcess.Terminate(kQuitTimeout);
	_StopWatchdog();
}


bool
QemuMachine::IsRunning()
{
	return fProcess.IsRunning();
}


bool
QemuMachine::ReadScreen(VgaScreen& screen)
{
	// The file name must be quoted, or the monitor parses it as an
	// expression.
	char command[512];
	snprintf(command, sizeof(command), "pmemsave 0xb8000 %d \"%s\"",
		VgaScreen::kBytes, fScreenPath.c_str());
	if (!_Command(command))
		return false;

	std::ifstream file(fScreenPath, std::ios::binary);
	file.read((char*)screen.Data(), VgaScreen::kBytes);
	if (file.gcount() != VgaScreen::kBytes)
		return _Fail("short screen dump");
	return true;
}


bool
QemuMachine::ReadMemory(uint32_t address, int length, std::string& bytes)
{
	char command[64];
	snprintf(command, sizeof(command), "xp /%dxb 0x%x", length,
		(unsigned)address);
	std::string reply;
	if (!_Command(command, &reply))
		return false;

	// Answer lines read "00000000000b8000: 0x50 0x07 ...". The echoed
	// command has no colon, so only answer lines are taken.
	bytes.clear();
	std::istringstream lines(reply);
	std::string line;
	while (std::getline(lines, line)) {
		// For "00000000000b8000: 0x50 0x07" the values start after the colon and add the bytes
		// 0x50 and 0x07. A word without "0x" ends the line.
		size_t colon = line.find(": 0x");
		if (colon == std::string::npos)
			continue;
		std::istringstream values(line.substr(colon + 1));
		std::string value;
		while (values >> value && value.compare(0, 2, "0x") == 0)
			bytes += (char)strtoul(value.c_str(), nullptr, 16);
	}
	// A refused command has no answer lines and so fails here as well, with the monitor's words in
	// the error.
	if ((int)bytes.size() != length)
		return _Fail("unexpected answer to " + std::string(command) + ": "
			+ reply);
	return true;
}


bool
QemuMachine::SendKey(const std::string& key)
{
	std::string reply;
	if (!_Command("sendkey " + key, &reply))
		return false;
	// The monitor answers an unknown key name with a complaint, not an error.
	if (reply.find("nknown") != std::string::npos
		|| reply.find("nvalid") != std::string::npos)
		return _Fail("sendkey " + key + ": " + reply);
	return true;
}


// Reads the whole file anew on each call; a file that does not exist yet gives an empty string.
std::string
QemuMachine::DebugLog() const
{
	std::ifstream file(fLogPath, std::ios::binary);
	std::stringstream content;
	content << file.rdbuf();
	return content.str();
}


bool
QemuMachine::WaitForScreen(const ScreenCondition& condition,
	int timeoutMilliseconds, VgaScreen& screen, int pollMilliseconds)
{
	Clock::time_point deadline = Clock::now()
		+ std::chrono::milliseconds(timeoutMilliseconds);
	for (;;) {
		// A snapshot is taken and tested before the clock is checked, so even a timeout of 0 gets
		// one try. An emulator that has ended shows up as a failure here.
		if (!ReadScreen(screen))
			return false;
		if (condition(screen))
			return true;
		if (Clock::now() >= deadline)
			return _Fail("screen condition not met in time");
		sleep_milliseconds(pollMilliseconds);
	}
}


bool
QemuMachine::WaitForLog(const std::string& text, int timeoutMilliseconds)
{
	Clock::time_point deadline = Clock::now()
		+ std::chrono::milliseconds(timeoutMilliseconds);
	for (;;) {
		// The log is searched before the emulator's state is checked, so text already written
		// counts even if the machine has since ended.
		if (DebugLog().find(text) != std::string::npos)
			return true;
		if (Clock::now() >= deadline)
			return _Fail("\"" + text + "\" not on the debug console in time");
		if (!IsRunning())
			return _Fail("qemu ended");
		sleep_milliseconds(20);
	}
}


bool
QemuMachine::_Command(const std::string& command, std::string* reply)
{
	if (fMonitor < 0)
		return _Fail("no monitor connection");
	std::string line = command + "\n";
	// MSG_NOSIGNAL: a monitor that went away is an error, not a SIGPIPE.
	if (send(fMonitor, line.data(), line.size(), MSG_NOSIGNAL)
			!= (ssize_t)line.size())
		return _Fail("cannot write to the monitor");

	std::string answer;
	if (!_ReadUntilPrompt(answer, kMonitorTimeout))
		return false;
	// The answer still contains the echoed command and the closing prompt. On failure the caller's
	// string stays untouched.
	if (reply != nullptr)
		*reply = answer;
	return true;
}


bool
QemuMachine::_ReadUntilPrompt(std::string& reply, int timeoutMilliseconds)
{
	// The monitor echoes the command with line-editing escapes and ends
	// every answer with its prompt; nothing else ends in the prompt text.
	size_t promptLength = strlen(kPrompt);
	Clock::time_point deadline = Clock::now()
		+ std::chrono::milliseconds(timeoutMilliseconds);
	reply.clear();
	// The length test comes first because the subtraction would wrap around on a shorter reply.
	// Comparing the end of everything gathered so far also finds a prompt split across two reads.
	while (reply.size() < promptLength
		|| reply.compare(reply.size() - promptLength, promptLength,
			kPrompt) != 0) {
		// Recomputed on each pass, so interruptions and partial answers cannot extend the total
		// wait. The cast drops fractions: less than 1 ms left counts as expired.
		int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
			deadline - Clock::now()).count();
		if (left <= 0)
			return _Fail("monitor did not answer in time");
		pollfd descriptor = { fMonitor, POLLIN, 0 };
		int ready = poll(&descriptor, 1, left);
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
			continue;
		char buffer[4096];
		ssize_t bytes = read(fMonitor, buffer, sizeof(buffer));
		if (bytes <= 0)
			return _Fail("monitor connection closed");
		reply.append(buffer, bytes);
	}
	return true;
}


// Always returns false, so callers can record the error and return in one statement.
bool
QemuMachine::_Fail(const std::string& error)
{
	fLastError = error;
	std::ifstream file(fErrorPath);
	std::stringstream output;
	output << file.rdbuf();
	if (!output.str().empty())
		fLastError += " (qemu: " + output.str() + ")";
	return false;
}
