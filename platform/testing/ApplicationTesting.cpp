#include "ApplicationTesting.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Enough rounds for chains of messages that post messages; a handler that
// posts forever must not hang a test.
static const int kMaximumRounds = 1000;


static bool
events_pending()
{
	QCoreApplication::sendPostedEvents();
	return QCoreApplication::instance() != nullptr
		&& QThread::currentThread()->eventDispatcher() != nullptr
		&& QThread::currentThread()->eventDispatcher()->processEvents(
			QEventLoop::AllEvents);
}


void
process_pending_events()
{
	if (QCoreApplication::instance() == nullptr)
		return;
	for (int round = 0; round < kMaximumRounds; round++) {
		if (!events_pending())
			break;
	}
	// Deferred deletions are only run by a loop's own turn.
	QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


bool
run_events_until(const std::function<bool()>& done, bigtime_t timeout)
{
	if (QCoreApplication::instance() == nullptr)
		return done();
	QElapsedTimer clock;
	clock.start();
	const qint64 limit = timeout / 1000;
	while (!done()) {
		if (clock.elapsed() >= limit)
			return done();
		QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
		QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
		if (!done())
			QThread::usleep(1000);
	}
	return true;
}
