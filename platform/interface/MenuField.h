#ifndef _MENU_FIELD_H
#define _MENU_FIELD_H

#include <View.h>

class BMenu;
class BMenuItem;
class MenuFieldWidget;

// A label and a button that opens a menu. The button reads the menu's
// name, or the marked item's label when the menu takes its label from
// the marked item. The field owns the menu. On the desktop the button is
// a drop-down list of the menu's items.
class BMenuField : public BView {
public:
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
		bool fixedSize, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
	virtual ~BMenuField();

	BMenu* Menu() const { return fMenu; }
	// The item that stands for the menu on the button (the marked one).
	BMenuItem* MenuItem() const;

	virtual void SetLabel(const char* label);
	const char* Label() const { return fLabel; }
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const { return fEnabled; }
	virtual void SetDivider(float position);
	float Divider() const { return fDivider; }

	// What the button shows now.
	const char* ButtonLabel() const { return fButtonLabel; }

	virtual void GetPreferredSize(float* width, float* height);

private:
	friend class BMenu;
	friend class MenuFieldWidget;

	void _InitData(const char* label, BMenu* menu, bool fixedSize);
	MenuFieldWidget* _Widget() const;
	void _UpdateButtonLabel();
	void _SyncItems();
	void _Chosen(int32 index, bool changed);

	BMenu* fMenu;
	char* fLabel;
	char* fButtonLabel;
	float fDivider;
	bool fEnabled;
	bool fFixedSize;
	int32 fChangedTo;
};

#endif
