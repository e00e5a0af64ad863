#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <Invoker.h>
#include <SupportDefs.h>

class BMenu;
class BMessage;
class QAction;

// One entry of a menu. Choosing it sends a copy of its message, with
// "when", "source" and "index" (its place in the menu) added, to its
// target, or, without one, to the window of the view that shows the menu.
class BMenuItem : public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0,
		uint32 modifiers = 0);
	virtual ~BMenuItem();

	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel; }
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }
	virtual void SetMarked(bool marked);
	bool IsMarked() const { return fMarked; }
	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = NULL) const;

	BMenu* Menu() const { return fMenu; }

	virtual status_t Invoke(BMessage* message = NULL);

	// The desktop's menu entry that shows the item.
	QAction* NativeAction() const { return fAction; }

protected:
	// For the separator: an item that shows a line and cannot be chosen.
	explicit BMenuItem(BMessage* message);

private:
	friend class BMenu;

	BMenuItem(const BMenuItem&) = delete;
	BMenuItem& operator=(const BMenuItem&) = delete;

	void _SetMenu(BMenu* menu) { fMenu = menu; }
	void _SetMarkedQuietly(bool marked);
	void _ApplyShortcut();

	char* fLabel;
	BMenu* fMenu;
	QAction* fAction;
	char fShortcut;
	uint32 fModifiers;
	bool fEnabled;
	bool fMarked;
};

// A line between groups of items.
class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	virtual ~BSeparatorItem();
	virtual void SetEnabled(bool enabled);
};

#endif
