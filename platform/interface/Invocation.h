#ifndef _INVOCATION_H
#define _INVOCATION_H

// Private to the interface kit: what a control and a menu item do alike when
// they are invoked.

#include <Message.h>
#include <SupportDefs.h>

class BInvoker;
class BWindow;

// The message of one invocation: a copy of the given message, or of the
// invoker's own when none is given, stamped with "when" and "source". The
// invoker adds what is its own and then sends it.
class Invocation {
public:
	// `source` is the invoker as its receivers know it (a BControl*, a
	// BMenuItem*), which is not the address of its BInvoker part.
	Invocation(const BInvoker* invoker, BMessage* message, const void* source);

	// B_BAD_VALUE when there was no message to send.
	status_t InitCheck() const { return fStatus; }
	BMessage* Message() { return &fMessage; }

	// To the invoker's target when it has one; else to `window`, whose own
	// handler hears of the invoker. B_NO_INIT without either.
	status_t Send(BInvoker* invoker, BWindow* window);

private:
	BMessage fMessage;
	status_t fStatus;
};

#endif
