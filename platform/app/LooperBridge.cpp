/*
 * Turns a wake-up event posted to Qt's queue into one round of dispatching on the looper.
 */
#include "LooperBridge.h"

#include <Looper.h>

#include <QCoreApplication>


LooperBridge::LooperBridge(BLooper* looper)
	:
	fLooper(looper)
{
}


QEvent::Type
LooperBridge::WakeEventType()
{
	static const QEvent::Type sType = static_cast<QEvent::Type>(QEvent::registerEventType());
	return sType;
}


void
LooperBridge::PostWake()
{
	QCoreApplication::postEvent(this, new QEvent(WakeEventType()));
}


bool
LooperBridge::event(QEvent* event)
{
	if (event->type() != WakeEventType())
		return QObject::event(event);
	// Cleared before dispatching, since the looper may be deleted once its dispatching has ended.
	fLooper->fWakePending = false;
	fLooper->DispatchPendingMessages();
	return true;
}
