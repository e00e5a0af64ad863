#ifndef _HANDLER_REGISTRY_H
#define _HANDLER_REGISTRY_H

#include <SupportDefs.h>

class BHandler;

// The live handlers by token. Messengers and queued messages name handlers
// by token and look them up here at delivery, so a handler deleted in the
// meantime is simply not found. All on the one GUI thread.
class HandlerRegistry {
public:
	static int32 Register(BHandler* handler);
	static void Unregister(int32 token);
	static BHandler* Lookup(int32 token);
};

#endif
