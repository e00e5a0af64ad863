/*
 * Builds the stamped copy of an invocation's message and delivers it; the constructor's status
 * decides whether Send() does anything.
 */
#include "Invocation.h"

#include <Invoker.h>
#include <Window.h>

#include "ControlSupport.h"


Invocation::Invocation(const BInvoker* invoker, BMessage* message, const void* source)
	:
	fStatus(B_OK)
{
	if (message == NULL)
		message = invoker->Message();
	if (message == NULL) {
		fStatus = B_BAD_VALUE;
		return;
	}
	fMessage = *message;
	fMessage.AddInt64("when", invocation_time());
	fMessage.AddPointer("source", source);
}


status_t
Invocation::Send(BInvoker* invoker, BWindow* window)
{
	if (fStatus != B_OK)
		return fStatus;
	// The qualified call skips any override of Invoke(), so sending cannot lead back into the
	// control's own invocation.
	if (invoker->Messenger().IsValid())
		return invoker->BInvoker::Invoke(&fMessage);
	if (window == NULL)
		return B_NO_INIT;
	return window->PostMessage(&fMessage);
}
