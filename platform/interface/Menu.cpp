/*
 * Keeps an ordered list of items in step with a QMenu, so an index in fItems is also the item's
 * place in the native menu. AddItem and RemoveItem change the list, the QMenu and the item's menu
 * pointer together; that pointer shows whether an item already belongs to a menu. Changes to the
 * list, a mark or a label end in _LabelMaybeChanged, which lets the field, if there is one,
 * refresh its button.
 */
#include "Menu.h"

#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <QAction>
#include <QMenu>

#include <string.h>


BMenu::BMenu(const char* name, menu_layout layout)
	:
	BHandler(name),
	fMenu(new QMenu),
	fField(NULL),
	fLayout(layout),
	fRadioMode(false),
	fLabelFromMarked(false),
	fEnabled(true)
{
	fMenu->setTitle(QString::fromUtf8(name != NULL ? name : ""));
}


BMenu::~BMenu()
{
	for (BMenuItem* item : fItems) {
		// Cleared before the delete, or the item's destructor would call RemoveItem and erase from
		// fItems while this loop walks it.
		item->_SetMenu(NULL);
		delete item;
	}
	fItems.clear();
	delete fMenu;
}


bool
BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}


bool
BMenu::AddItem(BMenuItem* item, int32 index)
{
	// An item can be in one menu at a time. An index equal to CountItems() is allowed and appends.
	if (item == NULL || item->Menu() != NULL || index < 0 || index > CountItems())
		return false;

	// Looked up before fItems changes, since the index must still name the item that will follow.
	// QMenu appends when given NULL.
	QAction* before = index < CountItems() ? fItems[index]->NativeAction() : NULL;
	fMenu->insertAction(before, item->NativeAction());
	fItems.insert(fItems.begin() + index, item);
	item->_SetMenu(this);

	// A marked item joins a radio menu as its one marked item.
	if (fRadioMode && item->IsMarked()) {
		for (BMenuItem* other : fItems) {
			// The quiet form does not call back into _ItemMarked, so the button is refreshed once,
			// below.
			if (other != item && other->IsMarked())
				other->_SetMarkedQuietly(false);
		}
	}
	_LabelMaybeChanged();
	return true;
}


bool
BMenu::AddSeparatorItem()
{
	BMenuItem* separator = new BSeparatorItem;
	if (AddItem(separator))
		return true;
	delete separator;
	return false;
}


bool
BMenu::RemoveItem(BMenuItem* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	return RemoveItem(index) != NULL;
}


BMenuItem*
BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BMenuItem* item = fItems[index];
	fItems.erase(fItems.begin() + index);
	fMenu->removeAction(item->NativeAction());
	// From here the caller must delete the item; the menu's destructor no longer reaches it.
	item->_SetMenu(NULL);
	_LabelMaybeChanged();
	return item;
}


BMenuItem*
BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return NULL;
	return fItems[index];
}


int32
BMenu::IndexOf(BMenuItem* item) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fItems[i] == item)
			return i;
	}
	return -1;
}


BMenuItem*
BMenu::FindItem(const char* label) const
{
	if (label == NULL)
		return NULL;
	for (BMenuItem* item : fItems) {
		// The match is exact and case-sensitive, and the first one wins. Separators have an empty
		// label, so searching for "" can find one.
		if (strcmp(item->Label(), label) == 0)
			return item;
	}
	return NULL;
}


BMenuItem*
BMenu::FindItem(uint32 command) const
{
	for (BMenuItem* item : fItems) {
		// The message is checked first, so an item without one is not found even when the command
		// sought is 0.
		if (item->Message() != NULL && item->Command() == command)
			return item;
	}
	return NULL;
}


BMenuItem*
BMenu::FindMarked() const
{
	for (BMenuItem* item : fItems) {
		if (item->IsMarked())
			return item;
	}
	return NULL;
}


int32
BMenu::FindMarkedIndex() const
{
	// With nothing marked this looks up NULL, which AddItem never lets in, so the result is -1.
	return IndexOf(FindMarked());
}


void
BMenu::SetRadioMode(bool on)
{
	fRadioMode = on;
	// Leaving radio mode also ends taking the label from the marked item.
	if (!on)
		fLabelFromMarked = false;
	_LabelMaybeChanged();
}


void
BMenu::SetLabelFromMarked(bool on)
{
	fLabelFromMarked = on;
	// A label from the marked item needs one marked item at most.
	if (on)
		fRadioMode = true;
	_LabelMaybeChanged();
}


void
BMenu::SetEnabled(bool enabled)
{
	// Set before the field is told: the field calls back only while IsEnabled() differs from its
	// own new state, which ends the recursion.
	fEnabled = enabled;
	fMenu->setEnabled(enabled);
	if (fField != NULL)
		fField->SetEnabled(enabled);
}


status_t
BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	for (BMenuItem* item : fItems) {
		// A failure does not stop the loop; the last failing status is the one returned.
		status_t status = item->SetTarget(target);
		if (status != B_OK)
			result = status;
	}
	return result;
}


status_t
BMenu::SetTargetForItems(BMessenger messenger)
{
	for (BMenuItem* item : fItems)
		item->SetTarget(messenger);
	return B_OK;
}


BView*
BMenu::Supervisor() const
{
	return fField;
}


BWindow*
BMenu::Window() const
{
	return fField != NULL ? fField->Window() : NULL;
}


void
BMenu::_ItemMarked(BMenuItem* item, bool marked)
{
	if (marked && fRadioMode) {
		for (BMenuItem* other : fItems) {
			if (other != item && other->IsMarked())
				other->_SetMarkedQuietly(false);
		}
	}
	_LabelMaybeChanged();
}


void
BMenu::_ItemChosen(BMenuItem* item)
{
	// Marking comes before the message is sent, so FindMarked() already gives the new choice.
	// Choosing the marked item again changes no mark but still invokes it.
	if (fRadioMode)
		item->SetMarked(true);
	item->Invoke();
}


void
BMenu::_ItemChanged(BMenuItem* /*item*/)
{
	// The field shows every item, not only the marked one.
	_LabelMaybeChanged();
}


void
BMenu::_LabelMaybeChanged()
{
	if (fField != NULL)
		fField->_UpdateButtonLabel();
}
