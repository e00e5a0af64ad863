#include "Looper.h"

#include <AppDefs.h>
#include <Message.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <memory>
#include <new>
#include <set>

#include "HandlerRegistry.h"
#include "LooperBridge.h"


// The loopers that have quit while dispatching and are yet to be deleted.
static std::set<int32>&
loopers_to_delete()
{
	static std::set<int32> tokens;
	return tokens;
}


BLooper::BLooper(const char* name)
	:
	BHandler(name),
	fBridge(new LooperBridge(this)),
	fCurrentMessage(NULL),
	fDispatchDepth(0),
	fWakePending(false),
	fQuitting(false),
	fDeleteWhenIdle(false)
{
	AddHandler(this);
}


BLooper::~BLooper()
{
	loopers_to_delete().erase(Token());
	// Deleting the bridge also drops its pending wake-up events.
	delete fBridge;
	for (QueuedMessage& entry : fQueue)
		delete entry.message;
	fQueue.clear();
	for (BHandler* handler : fHandlers)
		handler->_SetLooper(NULL);
	fHandlers.clear();
}


status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return _Enqueue(message, this, NULL);
}


status_t
BLooper::PostMessage(BMessage* message)
{
	if (message == NULL)
		return B_BAD_VALUE;
	return _Enqueue(*message, this, NULL);
}


status_t
BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return _Enqueue(message, handler, replyTo);
}


status_t
BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	if (message == NULL)
		return B_BAD_VALUE;
	return _Enqueue(*message, handler, replyTo);
}


void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	handler->MessageReceived(message);
}


void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


bool
BLooper::QuitRequested()
{
	return true;
}


void
BLooper::Quit()
{
	fQuitting = true;
	// Outside its own dispatching nobody runs code of this looper, so the
	// caller may have it gone at once, as owners of windows expect.
	if (fDispatchDepth == 0) {
		delete this;
		return;
	}
	DeleteWhenIdle();
}


void
BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler->Looper() == this)
		return;
	if (handler->Looper() != NULL)
		handler->Looper()->RemoveHandler(handler);
	fHandlers.push_back(handler);
	handler->_SetLooper(this);
}


bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this)
		return false;
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	if (found == fHandlers.end())
		return false;
	fHandlers.erase(found);
	handler->_SetLooper(NULL);
	return true;
}


BHandler*
BLooper::HandlerAt(int32 index) const
{
	if (index < 0 || index >= CountHandlers())
		return NULL;
	return fHandlers[index];
}


int32
BLooper::IndexOf(BHandler* handler) const
{
	auto found = std::find(fHandlers.begin(), fHandlers.end(), handler);
	if (found == fHandlers.end())
		return -1;
	return static_cast<int32>(found - fHandlers.begin());
}


void
BLooper::DispatchPendingMessages()
{
	// A handler that waits in a nested event loop (a modal alert) must not
	// see the next message of its own looper before it has returned; the
	// outer call picks those up when it goes on.
	if (fDispatchDepth > 0)
		return;
	fDispatchDepth++;
	size_t count = fQueue.size();
	while (count-- > 0 && !fQueue.empty() && !fQuitting) {
		QueuedMessage entry = fQueue.front();
		fQueue.pop_front();
		_DispatchOne(entry);
		delete entry.message;
	}
	fDispatchDepth--;
	if (fDeleteWhenIdle) {
		DeleteWhenIdle();
		return;
	}
	// Messages posted while a nested loop ran found their wake-up ignored.
	if (!fQueue.empty())
		_Wake();
}


void
BLooper::DeleteWhenIdle()
{
	fDeleteWhenIdle = true;
	int32 token = Token();
	loopers_to_delete().insert(token);
	if (QCoreApplication::instance() == nullptr)
		return;
	// Deleted from an event of its own, never from inside its dispatching:
	// the caller of Quit() may still be running code of this looper.
	QMetaObject::invokeMethod(QCoreApplication::instance(), [token]() {
		BLooper* looper = dynamic_cast<BLooper*>(HandlerRegistry::Lookup(token));
		if (looper == NULL || looper->fDispatchDepth > 0)
			return;
		delete looper;
	}, Qt::QueuedConnection);
}


void
BLooper::_DeleteIdleLoopers()
{
	std::set<int32> tokens = loopers_to_delete();
	for (int32 token : tokens) {
		BLooper* looper = dynamic_cast<BLooper*>(HandlerRegistry::Lookup(token));
		if (looper == NULL)
			loopers_to_delete().erase(token);
		else if (looper->fDispatchDepth == 0)
			delete looper;
	}
}


status_t
BLooper::_Enqueue(const BMessage& message, BHandler* handler, BHandler* replyTo, bool first)
{
	if (handler == NULL)
		handler = this;
	if (!_OnGuiThread())
		return _EnqueueFromOtherThread(message, handler, replyTo);
	if (handler->Looper() != this)
		return B_MISMATCHED_VALUES;
	BMessage* copy = new(std::nothrow) BMessage(message);
	if (copy == NULL)
		return B_NO_MEMORY;
	QueuedMessage entry = {copy, handler->Token(), replyTo != NULL ? replyTo->Token() : 0};
	if (first)
		fQueue.push_front(entry);
	else
		fQueue.push_back(entry);
	_Wake();
	return B_OK;
}


bool
BLooper::_OnGuiThread()
{
	QCoreApplication* application = QCoreApplication::instance();
	return application == nullptr || QThread::currentThread() == application->thread();
}


status_t
BLooper::_EnqueueFromOtherThread(const BMessage& message, BHandler* handler, BHandler* replyTo)
{
	// The queues belong to the GUI thread; a message from elsewhere travels
	// there first and is queued, or dropped if its target has gone meanwhile.
	std::shared_ptr<BMessage> copy(new(std::nothrow) BMessage(message));
	if (copy == nullptr)
		return B_NO_MEMORY;
	int32 looperToken = Token();
	int32 handlerToken = handler->Token();
	int32 replyToken = replyTo != NULL ? replyTo->Token() : 0;
	QMetaObject::invokeMethod(QCoreApplication::instance(),
		[copy, looperToken, handlerToken, replyToken]() {
			BLooper* looper = dynamic_cast<BLooper*>(HandlerRegistry::Lookup(looperToken));
			BHandler* target = HandlerRegistry::Lookup(handlerToken);
			if (looper == NULL || target == NULL)
				return;
			looper->_Enqueue(*copy, target, HandlerRegistry::Lookup(replyToken));
		}, Qt::QueuedConnection);
	return B_OK;
}


void
BLooper::_Wake()
{
	// Without an application object there is no loop to wake yet; the
	// first message posted once it exists wakes the looper for all.
	if (fWakePending || QCoreApplication::instance() == nullptr)
		return;
	fWakePending = true;
	fBridge->PostWake();
}


void
BLooper::_DispatchOne(const QueuedMessage& entry)
{
	// The target may have been deleted or moved to another looper since
	// the message was posted; then nobody is left to take it.
	BHandler* handler = HandlerRegistry::Lookup(entry.handlerToken);
	if (handler == NULL || handler->Looper() != this)
		return;
	BMessage* previous = fCurrentMessage;
	fCurrentMessage = entry.message;
	DispatchMessage(entry.message, handler);
	fCurrentMessage = previous;
}
