/*
 * Holds the label, value and enabled state that controls share, and turns a change into a message.
 * Subclasses update their widget and call Invoke(), which adds the value and sends the result to
 * the target or the window.
 */
#include "Control.h"

#include <Message.h>
#include <Window.h>

#include "ControlSupport.h"
#include "Invocation.h"

#include <QWidget>

#include <stdlib.h>
#include <string.h>



BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	BInvoker(message, NULL, NULL)
{
	_InitData(label);
}


BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags, QWidget* nativeWidget)
	:
	BView(frame, name, resizingMode, flags, nativeWidget),
	BInvoker(message, NULL, NULL)
{
	_InitData(label);
}


BControl::~BControl()
{
	free(fLabel);
}


void
BControl::_InitData(const char* label)
{
	// Stored as an empty string when NULL, so that SetLabel() can compare against it.
	fLabel = strdup(label != NULL ? label : "");
	fValue = B_CONTROL_OFF;
	fEnabled = true;
}


void
BControl::AttachedToWindow()
{
	BView::AttachedToWindow();
}


void
BControl::MessageReceived(BMessage* message)
{
	BView::MessageReceived(message);
}


void
BControl::SetLabel(const char* label)
{
	if (label == NULL)
		label = "";
	if (strcmp(label, fLabel) == 0)
		return;
	// Copied before the old label is freed: if memory runs out, the old one stays.
	char* copy = strdup(label);
	if (copy == NULL)
		return;
	free(fLabel);
	fLabel = copy;
}


void
BControl::SetValue(int32 value)
{
	// Only stores the number; nothing is sent, and showing it is left to the subclass.
	fValue = value;
}


void
BControl::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	if (NativeWidget() != NULL)
		NativeWidget()->setEnabled(enabled);
}


status_t
BControl::Invoke(BMessage* message)
{
	Invocation invocation(this, message, static_cast<BControl*>(this));
	if (invocation.InitCheck() != B_OK)
		return invocation.InitCheck();
	// Reads fValue now, so a subclass must store the new value before it calls Invoke().
	invocation.Message()->AddInt32("be:value", fValue);
	// Without a target the window is the one that hears about the control,
	// as the window's own handler: the message is not addressed to the view.
	return invocation.Send(this, Window());
}
