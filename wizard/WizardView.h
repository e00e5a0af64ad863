#ifndef WIZARD_VIEW_H
#define WIZARD_VIEW_H

#include <Rect.h>
#include <View.h>

class BBox;
class BButton;
class BScrollView;
class WizardPageView;

// Sent to the window by the wizard's buttons.
const uint32 kMessageNext = 'next';
const uint32 kMessagePrevious = 'prev';

// The frame around a wizard's pages: the page area on top, a rule, and a
// Previous button at the bottom left and a Next button at the bottom right.
// It owns the page it shows. The buttons only post their messages; the
// window turns them into calls of the controller. A page that the screen
// has no room for scrolls in its area, between the same rule and buttons.
class WizardView : public BView {
public:
								WizardView(BRect frame, const char* name,
									uint32 resizingMode);
	virtual						~WizardView();

	virtual	BRect				PageFrame();
	virtual	void				SetPage(WizardPageView* page);
	virtual	void				PageCompleted();
	virtual	void				FrameResized(float width, float height);
	virtual	void				WindowActivated(bool active);

	virtual	void				SetPreviousButtonEnabled(bool enabled);
	virtual	void				SetNextButtonEnabled(bool enabled);
	virtual	void				SetPreviousButtonLabel(const char* label);
	virtual	void				SetNextButtonLabel(const char* label);
	virtual	void				SetPreviousButtonHidden(bool hidden);

private:
			void				_BuildUI();
			void				_FitPage();
			BPoint				_PageExtent() const;
			BPoint				_MissingRoom(BRect area);
			void				_FitWindow(BPoint missing);
			void				_ShowPage(BRect area);
			void				_ScrollPage(BRect area, BPoint missing);
			void				_RemoveScrollView();
			BView*				_FocusInPage() const;

			BBox*				fSeparator;
			BButton*			fPreviousButton;
			BButton*			fNextButton;
			WizardPageView*		fPage;
			float				fBaseMinWidth;
			float				fBaseMinHeight;
			// Only while the page on screen needs more room than the screen
			// leaves it: the page is then the scroll view's target's child.
			BScrollView*		fScrollView;
			BView*				fScrolledArea;
			bool				fFitting;
};

#endif // WIZARD_VIEW_H
