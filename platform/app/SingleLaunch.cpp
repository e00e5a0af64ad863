#include "SingleLaunch.h"

#include <AppFileInfo.h>

#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>


// How long a later start keeps trying to reach the running instance, which
// may hold the lock but not listen yet.
static const int kConnectAttempts = 50;
static const int kConnectWaitMs = 100;
static const int kWriteWaitMs = 2000;

// Written by a later start; the running instance needs no more than the call.
static const char kRelaunchRequest[] = "relaunch\n";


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


SingleLaunch::SingleLaunch()
	:
	fLockFile(-1),
	fServer(NULL)
{
}


SingleLaunch::~SingleLaunch()
{
	if (fServer != NULL) {
		fServer->close();
		delete fServer;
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
	QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
	// Without a runtime directory there is nowhere to meet; run rather than refuse.
	if (directory.isEmpty())
		return B_OK;

	QString name = QString::fromUtf8(signature).replace(QLatin1Char('/'), QLatin1Char('_'));
	fSocketPath = directory + QLatin1Char('/') + name;
	QByteArray lockPath = (fSocketPath + QLatin1String(".lock")).toLocal8Bit();
	int lockFile = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
	QLocalSocket socket;
	for (int attempt = 0; attempt < kConnectAttempts; attempt++) {
		socket.connectToServer(fSocketPath);
		if (socket.waitForConnected(kConnectWaitMs))
			break;
		socket.abort();
		QThread::msleep(kConnectWaitMs);
	}
	if (socket.state() != QLocalSocket::ConnectedState) {
		fprintf(stderr, "%s is already running.\n",
			qPrintable(QCoreApplication::applicationName()));
		return B_ALREADY_RUNNING;
	}
	socket.write(kRelaunchRequest, sizeof(kRelaunchRequest) - 1);
	socket.waitForBytesWritten(kWriteWaitMs);
	socket.disconnectFromServer();
	if (socket.state() != QLocalSocket::UnconnectedState)
		socket.waitForDisconnected(kWriteWaitMs);
	return B_ALREADY_RUNNING;
}


void
SingleLaunch::_Listen()
{
	// Whoever holds the lock owns the socket's name, so a socket left by an
	// instance that was killed is in nobody's way.
	QLocalServer::removeServer(fSocketPath);
	fServer = new QLocalServer();
	fServer->setSocketOptions(QLocalServer::UserAccessOption);
	if (!fServer->listen(fSocketPath))
		return;
	QObject::connect(fServer, &QLocalServer::newConnection, fServer, [this]() {
		while (QLocalSocket* connection = fServer->nextPendingConnection()) {
			QObject::connect(connection, &QLocalSocket::disconnected, connection,
				&QObject::deleteLater);
			_BringWindowToFront();
		}
	});
}


void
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
		return;
	if (window->windowStates() & Qt::WindowMinimized)
		window->showNormal();
	// A display without stacking has nothing to raise and says so on
	// every call.
	if (QGuiApplication::platformName() != QLatin1String("offscreen"))
		window->raise();
	// Asking an active window again makes some platforms let it go.
	if (!window->isActive())
		window->requestActivate();
}
