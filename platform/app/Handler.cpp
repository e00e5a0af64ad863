/*
 * Ties a handler's token to its lifetime through HandlerRegistry and passes messages it does not
 * handle along the next-handler chain.
 */
#include "Handler.h"

#include <Looper.h>

#include <stdlib.h>
#include <string.h>

#include "HandlerRegistry.h"


BHandler::BHandler(const char* name)
	:
	fName(name != NULL ? strdup(name) : NULL),
	fLooper(NULL),
	fNextHandler(NULL),
	fToken(HandlerRegistry::Register(this))
{
}


BHandler::~BHandler()
{
	HandlerRegistry::Unregister(fToken);
	// Without this the looper would keep a pointer to a freed handler and write through it in its
	// own destructor.
	if (fLooper != NULL && fLooper != this)
		fLooper->RemoveHandler(this);
	free(fName);
}


const char*
BHandler::Name() const
{
	return fName;
}


void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}


void
BHandler::MessageReceived(BMessage* message)
{
	if (fNextHandler != NULL)
		fNextHandler->MessageReceived(message);
}


bool
BHandler::LockLooper()
{
	return fLooper != NULL;
}


void
BHandler::UnlockLooper()
{
}
