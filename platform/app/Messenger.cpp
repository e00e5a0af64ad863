/*
 * Addresses a handler by two tokens and looks both up again at each use, instead of holding
 * pointers. SetTo checks the pair and stores the tokens; Target turns them back into live objects,
 * and both IsValid and SendMessage go through it. Sending ends in the looper's PostMessage, whose
 * status is passed on.
 */
#include "Messenger.h"

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "HandlerRegistry.h"


BMessenger::BMessenger()
	:
	fHandlerToken(0),
	fLooperToken(0)
{
}


BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
	:
	fHandlerToken(0),
	fLooperToken(0)
{
	status_t status = SetTo(handler, looper);
	if (result != NULL)
		*result = status;
}


BMessenger::~BMessenger()
{
}


bool
BMessenger::operator==(const BMessenger& other) const
{
	return fHandlerToken == other.fHandlerToken && fLooperToken == other.fLooperToken;
}


status_t
BMessenger::SetTo(const BHandler* handler, const BLooper* looper)
{
	// Reset first, so that a failed SetTo leaves no target rather than the previous one.
	fHandlerToken = 0;
	fLooperToken = 0;
	if (handler == NULL && looper == NULL)
		return B_BAD_VALUE;
	if (handler == NULL)
		handler = looper;
	BLooper* owner = handler->Looper();
	// A handler outside any looper has nowhere to receive messages.
	if (owner == NULL)
		return B_BAD_HANDLER;
	if (looper != NULL && looper != owner)
		return B_MISMATCHED_VALUES;
	fHandlerToken = handler->Token();
	fLooperToken = owner->Token();
	return B_OK;
}


bool
BMessenger::IsValid() const
{
	return Target(NULL) != NULL;
}


BHandler*
BMessenger::Target(BLooper** looper) const
{
	if (looper != NULL)
		*looper = NULL;
	if (fLooperToken == 0)
		return NULL;
	BLooper* owner = dynamic_cast<BLooper*>(HandlerRegistry::Lookup(fLooperToken));
	BHandler* handler = HandlerRegistry::Lookup(fHandlerToken);
	// A handler that has moved to another looper since SetTo no longer counts, even though both
	// objects still exist.
	if (owner == NULL || handler == NULL || handler->Looper() != owner)
		return NULL;
	if (looper != NULL)
		*looper = owner;
	return handler;
}


status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo);
}


status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t /*timeout*/) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	BLooper* looper;
	BHandler* handler = Target(&looper);
	if (handler == NULL)
		return B_BAD_HANDLER;
	return looper->PostMessage(message, handler, replyTo);
}
