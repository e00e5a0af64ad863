#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

// An address of a handler in a looper. It names both by token, so a
// messenger outlives what it points to: sending to a handler or looper that
// is gone fails with B_BAD_HANDLER and never touches freed memory.
class BMessenger {
public:
	BMessenger();
	// With a handler, the looper is the handler's; a looper given as well
	// must be that one. With a looper alone, the looper itself is the target.
	BMessenger(const BHandler* handler, const BLooper* looper = NULL,
		status_t* result = NULL);
	BMessenger(const BMessenger& other) = default;
	~BMessenger();

	BMessenger& operator=(const BMessenger& other) = default;
	bool operator==(const BMessenger& other) const;
	bool operator!=(const BMessenger& other) const { return !(*this == other); }

	status_t SetTo(const BHandler* handler, const BLooper* looper = NULL);

	bool IsValid() const;
	bool IsTargetLocal() const { return true; }
	// The handler addressed, NULL when it is gone; *looper gets its looper.
	BHandler* Target(BLooper** looper) const;
	bool LockTarget() const { return IsValid(); }

	// Delivery is always asynchronous: the message is queued at the target
	// looper and these return at once.
	status_t SendMessage(uint32 command, BHandler* replyTo = NULL) const;
	status_t SendMessage(BMessage* message, BHandler* replyTo = NULL,
		bigtime_t timeout = -1) const;

private:
	int32 fHandlerToken;
	int32 fLooperToken;
};

#endif
