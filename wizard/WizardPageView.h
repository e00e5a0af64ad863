#ifndef WIZARD_PAGE_VIEW_H
#define WIZARD_PAGE_VIEW_H

#include <InterfaceDefs.h>
#include <Rect.h>
#include <View.h>

class BMessage;
class BTextView;

// The base of every page a WizardView shows. A page reads the wizard's
// settings when it is built and writes its input back in PageCompleted.
// It also offers the read-only, optionally headed texts most pages open with.
class WizardPageView : public BView {
public:
								WizardPageView(BMessage* settings, BRect frame,
									const char* name,
									uint32 resizingMode = B_FOLLOW_ALL,
									uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
										| B_FULL_UPDATE_ON_RESIZE);
	virtual						~WizardPageView();

	// Stores the page's input into the settings; may run several times.
	virtual	void				PageCompleted();

	// The text view is not added anywhere; the caller adopts it.
	virtual	BTextView*			CreateDescription(BRect frame, const char* name,
									const char* description);
	// Sets the first line, up to its newline, as a bold heading.
	virtual	void				MakeHeading(BTextView* description);
	// Rewraps at the current width and fits the height to the text.
	virtual	void				LayoutDescriptionVertically(
									BTextView* description);

protected:
			// Shared by all pages of the wizard; not owned, may be NULL.
			BMessage*			fSettings;
};

#endif // WIZARD_PAGE_VIEW_H
