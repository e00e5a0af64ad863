#ifndef _HANDLER_H
#define _HANDLER_H

#include <SupportDefs.h>

class BLooper;
class BMessage;

// Something that messages can be addressed to. A handler belongs to at
// most one looper, which calls its MessageReceived for the messages
// addressed to it.
class BHandler {
public:
	BHandler(const char* name = NULL);
	virtual ~BHandler();

	const char* Name() const;
	void SetName(const char* name);

	BLooper* Looper() const { return fLooper; }

	// The default hands the message to the next handler, or drops it when
	// there is none.
	virtual void MessageReceived(BMessage* message);

	void SetNextHandler(BHandler* handler) { fNextHandler = handler; }
	BHandler* NextHandler() const { return fNextHandler; }

	bool LockLooper();
	void UnlockLooper();

	// A number that names this handler for as long as it lives and is never
	// reused; messengers keep it rather than a pointer.
	int32 Token() const { return fToken; }

private:
	friend class BLooper;

	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	void _SetLooper(BLooper* looper) { fLooper = looper; }

	char* fName;
	BLooper* fLooper;
	BHandler* fNextHandler;
	int32 fToken;
};

#endif
