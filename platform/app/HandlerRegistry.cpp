#include "HandlerRegistry.h"

#include <unordered_map>


static std::unordered_map<int32, BHandler*>&
live_handlers()
{
	static std::unordered_map<int32, BHandler*> handlers;
	return handlers;
}


int32
HandlerRegistry::Register(BHandler* handler)
{
	// Tokens are never reused, so a stale token cannot name a newer handler.
	static int32 sNextToken = 1;
	int32 token = sNextToken++;
	live_handlers()[token] = handler;
	return token;
}


void
HandlerRegistry::Unregister(int32 token)
{
	live_handlers().erase(token);
}


BHandler*
HandlerRegistry::Lookup(int32 token)
{
	auto found = live_handlers().find(token);
	return found == live_handlers().end() ? NULL : found->second;
}
