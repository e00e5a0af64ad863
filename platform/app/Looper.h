#ifndef _LOOPER_H
#define _LOOPER_H

#include <Handler.h>
#include <SupportDefs.h>

#include <deque>
#include <vector>

class BMessage;
class LooperBridge;

// A handler with a message queue of its own. Every looper runs on the one
// GUI thread: a posted message is queued here and handed on, in posting
// order, from the desktop's event loop. Locking always succeeds. Posting
// from another thread is allowed; such a message reaches the queue by way
// of the GUI thread.
class BLooper : public BHandler {
public:
	BLooper(const char* name = NULL);
	virtual ~BLooper();

	// The message is copied; the caller keeps its own. A NULL handler means
	// the looper itself. The handler must belong to this looper.
	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

	// Called for each message taken from the queue; the default handles
	// B_QUIT_REQUESTED addressed to the looper and hands everything else to
	// the handler's MessageReceived.
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	// The message being dispatched, NULL outside dispatching.
	BMessage* CurrentMessage() const { return fCurrentMessage; }

	virtual bool QuitRequested();
	// Stops the looper and deletes it: at once when it is not dispatching,
	// else as soon as its dispatching has ended.
	virtual void Quit();

	bool Lock() { return true; }
	void Unlock() {}
	bool IsLocked() const { return true; }

	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const { return static_cast<int32>(fHandlers.size()); }
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;

	// Called from the event loop: hands on, in order, the messages queued
	// when it started; those posted meanwhile wait for the next turn of the
	// loop, so a handler that keeps posting cannot starve painting.
	void DispatchPendingMessages();
	int32 CountQueuedMessages() const { return static_cast<int32>(fQueue.size()); }
	// True while a message of this looper is being handled, nested loops of
	// its handlers (a modal alert) included.
	bool IsDispatching() const { return fDispatchDepth > 0; }

protected:
	// Deletes the looper as soon as no dispatch of it is running.
	void DeleteWhenIdle();
	bool IsQuitting() const { return fQuitting; }

private:
	struct QueuedMessage {
		BMessage* message;
		int32 handlerToken;
		int32 replyToken;
	};

	BLooper(const BLooper&) = delete;
	BLooper& operator=(const BLooper&) = delete;

	status_t _Enqueue(const BMessage& message, BHandler* handler, BHandler* replyTo,
		bool first = false);
	status_t _EnqueueFromOtherThread(const BMessage& message, BHandler* handler,
		BHandler* replyTo);
	static bool _OnGuiThread();
	void _Wake();
	void _DispatchOne(const QueuedMessage& entry);
	// Deletes the loopers that wait for their dispatching to end, now that
	// none is dispatching; for when the loop that would free them stops.
	static void _DeleteIdleLoopers();

	std::deque<QueuedMessage> fQueue;
	std::vector<BHandler*> fHandlers;
	LooperBridge* fBridge;
	BMessage* fCurrentMessage;
	int32 fDispatchDepth;
	bool fWakePending;
	bool fQuitting;
	bool fDeleteWhenIdle;

	friend class LooperBridge;
	friend class BApplication;
};

#endif
