#ifndef _ACCESSIBILITY_TESTING_H
#define _ACCESSIBILITY_TESTING_H

// Support for tests that must use views the way an assistive tool (a screen
// reader) does: through what the desktop's accessibility interface tells
// about them and the actions it offers, not through the views' own calls.

#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BView;

struct accessible_test_info {
	// "push button", "check box", "radio button", "combo box", "text",
	// "editable text", "label", "dialog", "list", "list item" or "other".
	BString role;
	BString name;
	BString description;
	// The name of the element that labels this one (its "labelled by"
	// relation), empty when there is none.
	BString labelledBy;
	// The name of the element this one is a label for (its "label for"
	// relation), empty when there is none.
	BString labelFor;
	bool focusable;
	bool readOnly;
	bool checked;
};

// What assistive tools are told about the view.
status_t get_accessible_info(BView* view, accessible_test_info* info);

// Runs one of the view's accessibility actions: "press", "toggle" or
// "show menu". B_NAME_NOT_FOUND when the view does not offer it.
status_t do_accessible_action(BView* view, const char* action);

// Replaces the text of an editable view as an assistive tool does.
status_t set_accessible_text(BView* view, const char* text);

// The names of the items below the view in the accessibility tree, depth
// first: the choices of a menu field, say.
status_t get_accessible_item_names(BView* view, std::vector<BString>* names);

// Every text that assistive tools can read below the view, itself included:
// names, descriptions, values and help (tooltips) of every element that is
// not hidden.
status_t get_accessible_texts(BView* view, std::vector<BString>* texts);

#endif
