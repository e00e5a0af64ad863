/*
 * Sends an owned message, or one passed in for that call, through a messenger, with the reply
 * handler kept as a token that is looked up afresh at each send.
 */
#include "Invoker.h"

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "HandlerRegistry.h"


BInvoker::BInvoker()
	:
	fMessage(NULL),
	fReplyToken(0)
{
}


BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	:
	fMessage(message),
	fReplyToken(0)
{
	fMessenger.SetTo(handler, looper);
}


BInvoker::BInvoker(BMessage* message, BMessenger target)
	:
	fMessage(message),
	fMessenger(target),
	fReplyToken(0)
{
}


BInvoker::~BInvoker()
{
	delete fMessage;
}


status_t
BInvoker::SetMessage(BMessage* message)
{
	// Setting the held message again must not free it, or fMessage would dangle.
	if (message == fMessage)
		return B_OK;
	delete fMessage;
	fMessage = message;
	return B_OK;
}


uint32
BInvoker::Command() const
{
	return fMessage != NULL ? fMessage->what : 0;
}


status_t
BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	if (handler == NULL && looper == NULL) {
		fMessenger = BMessenger();
		return B_OK;
	}
	return fMessenger.SetTo(handler, looper);
}


status_t
BInvoker::SetTarget(BMessenger messenger)
{
	fMessenger = messenger;
	return B_OK;
}


BHandler*
BInvoker::Target(BLooper** looper) const
{
	return fMessenger.Target(looper);
}


status_t
BInvoker::SetHandlerForReply(BHandler* handler)
{
	// Tokens start at 1, so 0 finds no handler and means that none is set.
	fReplyToken = handler != NULL ? handler->Token() : 0;
	return B_OK;
}


BHandler*
BInvoker::HandlerForReply() const
{
	return HandlerRegistry::Lookup(fReplyToken);
}


status_t
BInvoker::Invoke(BMessage* message)
{
	if (message == NULL)
		message = fMessage;
	if (message == NULL)
		return B_BAD_VALUE;
	// A reply handler deleted since it was set comes back as NULL here.
	return fMessenger.SendMessage(message, HandlerForReply());
}
