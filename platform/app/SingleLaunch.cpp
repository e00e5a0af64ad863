#include "SingleLaunch.h"

#include <AppFileInfo.h>
#include <Translation.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>


// How long a later start keeps trying to reach the running instance, which
// may hold the lock but not listen yet, and then waits for its answer.
static const int kConnectAttempts = 50;
static const int kConnectWaitMs = 100;
static const int kAnswerWaitMs = 5000;

// The running instance's answer to a later start, which asks by connecting.
static const char kBroughtToFront[] = "front\n";
static const char kNothingToShow[] = "hidden\n";


static bool
launches_once()
{
	// The flags of the running program's own image; one without them (a
	// test program, say) may run as often as it likes.
	BAppFileInfo info("/proc/self/exe");
	uint32 flags;
	if (info.InitCheck() != B_OK || info.GetAppFlags(&flags) != B_OK)
		return false;
	uint32 launch = flags & B_LAUNCH_MASK;
	return launch == B_SINGLE_LAUNCH || launch == B_EXCLUSIVE_LAUNCH;
}


// A folder that no other user can enter or swap for a link of theirs.
static bool
is_private_directory(const std::string& path)
{
	struct stat status;
	return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
		&& status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}


// The user's runtime directory. sudo and su leave none, or the one of the
// user who called them, which belongs to someone else; a private folder of
// this user's own in the temporary directory serves then.
static std::string
runtime_directory()
{
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (runtime != NULL && runtime[0] == '/' && is_private_directory(runtime))
		return runtime;
	const char* temporary = getenv("TMPDIR");
	if (temporary == NULL || temporary[0] != '/')
		temporary = "/tmp";
	std::string directory = std::string(temporary) + "/runtime-"
		+ std::to_string(geteuid());
	if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
		return std::string();
	return is_private_directory(directory) ? directory : std::string();
}


// The display that this process draws on, as part of a file name. Two
// starts meet only when the same screen shows their windows; the screen
// number after an X display's dot names a monitor of the same server.
static std::string
display_name()
{
	std::string platform = QGuiApplication::platformName().toStdString();
	std::string display;
	if (platform == "xcb") {
		const char* value = getenv("DISPLAY");
		display = value != NULL ? value : "";
		size_t colon = display.rfind(':');
		size_t dot = colon != std::string::npos ? display.find('.', colon)
			: std::string::npos;
		if (dot != std::string::npos)
			display.erase(dot);
	} else if (platform.compare(0, 7, "wayland") == 0) {
		const char* value = getenv("WAYLAND_DISPLAY");
		display = value != NULL && value[0] != '\0' ? value : "wayland-0";
	}
	std::string name = display.empty() ? platform : platform + "-" + display;
	std::replace_if(name.begin(), name.end(), [](char c) {
		return !isalnum((unsigned char)c) && c != '-' && c != '_' && c != '.';
	}, '_');
	return name;
}


// The other end runs as this user: nobody else may ask for a window or
// pose as the running instance.
static bool
peer_is_this_user(int socket)
{
	struct ucred peer;
	socklen_t size = sizeof(peer);
	return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
		&& peer.uid == geteuid();
}


static bool
socket_address(const std::string& path, struct sockaddr_un* address)
{
	*address = sockaddr_un();
	address->sun_family = AF_UNIX;
	if (path.size() >= sizeof(address->sun_path))
		return false;
	memcpy(address->sun_path, path.c_str(), path.size() + 1);
	return true;
}


SingleLaunch::SingleLaunch()
	:
	fLockFile(-1),
	fListener(-1),
	fNotifier(NULL)
{
}


SingleLaunch::~SingleLaunch()
{
	delete fNotifier;
	if (fListener >= 0) {
		close(fListener);
		// Still under the lock: no later instance listens there yet.
		unlink(fSocketPath.c_str());
	}
	// The lock goes with the descriptor; the file stays for the next start.
	if (fLockFile >= 0)
		close(fLockFile);
}


status_t
SingleLaunch::Claim(const char* signature)
{
	if (fLockFile >= 0 || !launches_once())
		return B_OK;
	std::string directory = runtime_directory();
	// Without a place to meet, run rather than refuse.
	if (directory.empty())
		return B_OK;

	std::string name(signature);
	std::replace(name.begin(), name.end(), '/', '_');
	fSocketPath = directory + "/" + name + "." + display_name();
	struct sockaddr_un address;
	if (!socket_address(fSocketPath, &address))
		return B_OK;
	std::string lockPath = fSocketPath + ".lock";
	int lockFile = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
		0600);
	if (lockFile < 0)
		return B_OK;
	if (flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
		int error = errno;
		close(lockFile);
		// A file system without locks cannot tell; run.
		if (error != EWOULDBLOCK)
			return B_OK;
		return _AskRunningInstance();
	}
	fLockFile = lockFile;
	_Listen();
	return B_OK;
}


status_t
SingleLaunch::_AskRunningInstance()
{
	struct sockaddr_un address;
	socket_address(fSocketPath, &address);
	int connection = -1;
	for (int attempt = 0; attempt < kConnectAttempts && connection < 0; attempt++) {
		connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (connection < 0)
			break;
		if (connect(connection, (const struct sockaddr*)&address, sizeof(address)) == 0)
			break;
		close(connection);
		connection = -1;
		usleep(kConnectWaitMs * 1000);
	}
	if (connection < 0) {
		fprintf(stderr, "%s\n", _("Tessivar is already running, but it does not answer."));
		return B_ALREADY_RUNNING;
	}
	// Whoever else listens there is not this user's instance, whose
	// window this start could bring up; so it runs itself.
	if (!peer_is_this_user(connection)) {
		close(connection);
		return B_OK;
	}

	char answer[16] = {};
	struct pollfd wait = {connection, POLLIN, 0};
	if (poll(&wait, 1, kAnswerWaitMs) == 1)
		recv(connection, answer, sizeof(answer) - 1, 0);
	close(connection);
	if (strcmp(answer, kBroughtToFront) == 0) {
		fprintf(stderr, "%s\n",
			_("Tessivar is already running; its window was brought to the front."));
	} else {
		fprintf(stderr, "%s\n",
			_("Tessivar is already running, but its window could not be brought to the front."));
	}
	return B_ALREADY_RUNNING;
}


void
SingleLaunch::_Listen()
{
	struct sockaddr_un address;
	socket_address(fSocketPath, &address);
	// Whoever holds the lock owns the socket's name, so a socket left by an
	// instance that was killed is in nobody's way.
	unlink(fSocketPath.c_str());
	int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	if (listener < 0)
		return;
	if (bind(listener, (const struct sockaddr*)&address, sizeof(address)) != 0
		|| chmod(fSocketPath.c_str(), 0600) != 0 || listen(listener, 8) != 0) {
		close(listener);
		return;
	}
	fListener = listener;
	fNotifier = new QSocketNotifier(listener, QSocketNotifier::Read);
	QObject::connect(fNotifier, &QSocketNotifier::activated, fNotifier,
		[this]() { _Answer(); });
}


void
SingleLaunch::_Answer()
{
	// The listener does not block: this ends once every start that asked
	// has its answer.
	for (;;) {
		int connection = accept4(fListener, NULL, NULL, SOCK_CLOEXEC | SOCK_NONBLOCK);
		if (connection < 0)
			return;
		if (peer_is_this_user(connection)) {
			const char* answer = _BringWindowToFront() ? kBroughtToFront : kNothingToShow;
			send(connection, answer, strlen(answer), MSG_NOSIGNAL | MSG_DONTWAIT);
		}
		close(connection);
	}
}


bool
SingleLaunch::_BringWindowToFront()
{
	// A modal window is the one the user must answer first; otherwise the
	// program's first window, which is its main one.
	QWindow* window = QGuiApplication::modalWindow();
	if (window == NULL) {
		for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
			Qt::WindowType type = candidate->type();
			if (candidate->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
				window = candidate;
				break;
			}
		}
	}
	if (window == NULL)
		return false;
	if (window->windowStates() & Qt::WindowMinimized)
		window->showNormal();
	// A display without stacking has nothing to raise and says so on
	// every call.
	if (QGuiApplication::platformName() != QLatin1String("offscreen"))
		window->raise();
	// Asking an active window again makes some platforms let it go.
	if (!window->isActive())
		window->requestActivate();
	return true;
}
