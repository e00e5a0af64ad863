#ifndef _CONTROL_TESTING_H
#define _CONTROL_TESTING_H

// Support for tests that must use controls the way a person would: with
// mouse clicks on the control's widget rather than calls on the control.

#include <Rect.h>
#include <SupportDefs.h>

class BMenuField;
class BView;

// Presses and releases the primary mouse button at the centre of the
// view's widget, as a click there would. The view must be in a shown window.
status_t click_view(BView* view);

// Opens the field's list with a click on it and clicks the item at
// `index` in the menu that pops up. Returns once the menu has closed.
status_t choose_menu_item(BMenuField* field, int32 index);

// Where the view's widget is shown, in its window's coordinates, after
// scrolling and every other placement by its parents.
BRect shown_frame_of(BView* view);

// Whether the text of a text view can be edited or selected by the user.
bool text_view_accepts_editing(BView* textView);
bool text_view_accepts_selection(BView* textView);

#endif
