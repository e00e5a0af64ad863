#ifndef _MENU_H
#define _MENU_H

#include <Handler.h>
#include <InterfaceDefs.h>
#include <Messenger.h>
#include <SupportDefs.h>

#include <vector>

class BMenuField;
class BMenuItem;
class BView;
class BWindow;
class QMenu;

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};

// A list of menu items shown as the desktop's pop-up menu. The menu owns
// its items. In radio mode at most one item is marked, and choosing an item
// marks it. A menu that takes its label from the marked item makes the
// field that shows it read that item's label.
class BMenu : public BHandler {
public:
	BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	bool AddSeparatorItem();
	// The item is no longer the menu's; the caller owns it.
	bool RemoveItem(BMenuItem* item);
	BMenuItem* RemoveItem(int32 index);
	int32 CountItems() const { return static_cast<int32>(fItems.size()); }
	BMenuItem* ItemAt(int32 index) const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	BMenuItem* FindMarked() const;
	int32 FindMarkedIndex() const;

	virtual void SetRadioMode(bool on);
	bool IsRadioMode() const { return fRadioMode; }
	virtual void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const { return fLabelFromMarked; }
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }
	menu_layout Layout() const { return fLayout; }

	// Sets the target of every item that is in the menu now.
	virtual status_t SetTargetForItems(BHandler* target);
	virtual status_t SetTargetForItems(BMessenger messenger);

	// The view that shows the menu, NULL while none does; its window
	// receives the messages of items without a target.
	BView* Supervisor() const;
	BWindow* Window() const;

	// The desktop's menu that shows the items.
	QMenu* NativeMenu() const { return fMenu; }

private:
	friend class BMenuItem;
	friend class BMenuField;

	void _SetField(BMenuField* field) { fField = field; }
	void _ItemMarked(BMenuItem* item, bool marked);
	void _ItemChosen(BMenuItem* item);
	void _ItemChanged(BMenuItem* item);
	void _LabelMaybeChanged();

	std::vector<BMenuItem*> fItems;
	QMenu* fMenu;
	BMenuField* fField;
	menu_layout fLayout;
	bool fRadioMode;
	bool fLabelFromMarked;
	bool fEnabled;
};

#endif
