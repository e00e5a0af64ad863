#ifndef WIZARD_VIEW_H
#define WIZARD_VIEW_H

#include <Rect.h>
#include <View.h>

class BBox;
class BButton;
class WizardPageView;

// Sent to the window by the wizard's buttons.
const uint32 kMessageNext = 'next';
const uint32 kMessagePrevious = 'prev';

// The frame around a wizard's pages: the page area on top, a rule, and a
// Previous button at the bottom left and a Next button at the bottom right.
// It owns the page it shows. The buttons only post their messages; the
// window turns them into calls of the controller.
class WizardView : public BView {
public:
								WizardView(BRect frame, const char* name,
									uint32 resizingMode);
	virtual						~WizardView();

	virtual	BRect				PageFrame();
	virtual	void				SetPage(WizardPageView* page);
	virtual	void				PageCompleted();
	virtual	void				FrameResized(float width, float height);

	virtual	void				SetPreviousButtonEnabled(bool enabled);
	virtual	void				SetNextButtonEnabled(bool enabled);
	virtual	void				SetPreviousButtonLabel(const char* label);
	virtual	void				SetNextButtonLabel(const char* label);
	virtual	void				SetPreviousButtonHidden(bool hidden);

private:
			void				_BuildUI();
			void				_FitPage(WizardPageView* page);

			BBox*				fSeparator;
			BButton*			fPreviousButton;
			BButton*			fNextButton;
			WizardPageView*		fPage;
			float				fBaseMinWidth;
			float				fBaseMinHeight;
};

#endif // WIZARD_VIEW_H
