/*
 * Pairs each item with a QAction that displays its label, mark, enabled state and shortcut. The
 * item's own fields are the authority, and the setters copy them to the action. A triggered action
 * goes to the menu's _ItemChosen, which comes back through SetMarked and Invoke; an item without a
 * menu invokes itself directly.
 */
#include "MenuItem.h"

#include <InterfaceDefs.h>
#include <Menu.h>
#include <Message.h>
#include <Window.h>

#include "ControlSupport.h"
#include "Invocation.h"

#include <QAction>
#include <QKeySequence>

#include <stdlib.h>
#include <string.h>



BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	:
	BInvoker(message, NULL, NULL),
	fLabel(strdup(label != NULL ? label : "")),
	fMenu(NULL),
	fAction(new QAction(qt_label_from(label), NULL)),
	fShortcut(shortcut),
	fModifiers(modifiers),
	fEnabled(true),
	fMarked(false)
{
	fAction->setCheckable(true);
	fAction->setChecked(false);
	// The menu decides what a choice does: marking in radio mode, then
	// the item's message.
	QObject::connect(fAction, &QAction::triggered, fAction, [this]() {
		// Qt flips a checkable action before it emits triggered. This puts the check back to
		// fMarked, so that outside radio mode a choice leaves the mark alone.
		_SetMarkedQuietly(fMarked);
		if (fMenu != NULL)
			fMenu->_ItemChosen(this);
		else
			Invoke();
	});
	_ApplyShortcut();
}


BMenuItem::BMenuItem(BMessage* message)
	:
	BInvoker(message, NULL, NULL),
	fLabel(strdup("")),
	fMenu(NULL),
	fAction(new QAction(NULL)),
	fShortcut(0),
	fModifiers(0),
	fEnabled(false),
	fMarked(false)
{
	fAction->setSeparator(true);
}


BMenuItem::~BMenuItem()
{
	// Must precede deleting the action, because RemoveItem still uses it to take the entry out of
	// the QMenu. After a removal by the menu itself, fMenu is NULL and this is skipped.
	if (fMenu != NULL)
		fMenu->RemoveItem(this);
	delete fAction;
	free(fLabel);
}


void
BMenuItem::SetLabel(const char* label)
{
	// Copied before the old label is freed, so passing the item's own Label() works. If the copy
	// fails, the old label stays.
	char* copy = strdup(label != NULL ? label : "");
	if (copy == NULL)
		return;
	free(fLabel);
	fLabel = copy;
	fAction->setText(qt_label_from(fLabel));
	if (fMenu != NULL)
		fMenu->_ItemChanged(this);
}


void
BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	fAction->setEnabled(enabled);
	if (fMenu != NULL)
		fMenu->_ItemChanged(this);
}


void
BMenuItem::SetMarked(bool marked)
{
	if (marked == fMarked)
		return;
	// The mark is set before the menu hears of it, since _ItemMarked looks for the marked item to
	// label the button.
	_SetMarkedQuietly(marked);
	if (fMenu != NULL)
		fMenu->_ItemMarked(this, marked);
}


void
BMenuItem::_SetMarkedQuietly(bool marked)
{
	fMarked = marked;
	// setChecked does not emit triggered, so this cannot start another choice.
	fAction->setChecked(marked);
}


void
BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = modifiers;
	_ApplyShortcut();
}


char
BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != NULL)
		*modifiers = fModifiers;
	return fShortcut;
}


void
BMenuItem::_ApplyShortcut()
{
	if (fShortcut == 0) {
		fAction->setShortcut(QKeySequence());
		return;
	}
	// The command key (Ctrl here) is implied, as for window shortcuts.
	Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
	// The extra modifiers add to Ctrl: shift gives Shift, option gives Alt and control gives Meta.
	// For example, 's' with B_SHIFT_KEY becomes Ctrl+Shift+S.
	if ((fModifiers & B_SHIFT_KEY) != 0)
		modifiers |= Qt::ShiftModifier;
	if ((fModifiers & B_OPTION_KEY) != 0)
		modifiers |= Qt::AltModifier;
	if ((fModifiers & B_CONTROL_KEY) != 0)
		modifiers |= Qt::MetaModifier;
	// Qt's key codes for letters are those of the capitals, so 's' must become 'S' to match
	// Qt::Key_S.
	QChar key = QChar::fromLatin1(fShortcut).toUpper();
	fAction->setShortcut(QKeySequence(QKeyCombination(modifiers,
		static_cast<Qt::Key>(key.unicode()))));
}


status_t
BMenuItem::Invoke(BMessage* message)
{
	Invocation invocation(this, message, this);
	if (invocation.InitCheck() != B_OK)
		return invocation.InitCheck();
	// The index is -1 for an item that is in no menu.
	invocation.Message()->AddInt32("index", fMenu != NULL ? fMenu->IndexOf(this) : -1);
	return invocation.Send(this, fMenu != NULL ? fMenu->Window() : NULL);
}


BSeparatorItem::BSeparatorItem()
	:
	BMenuItem(static_cast<BMessage*>(NULL))
{
}


BSeparatorItem::~BSeparatorItem()
{
}


void
BSeparatorItem::SetEnabled(bool enabled)
{
	// A separator can never be chosen.
	(void)enabled;
}
