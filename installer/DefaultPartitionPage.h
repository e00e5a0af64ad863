#ifndef DEFAULT_PARTITION_PAGE_H
#define DEFAULT_PARTITION_PAGE_H

#include "WizardPageView.h"

class BMenuField;
class BPopUpMenu;
class BRadioButton;
class BTextView;

// Chooses the entry that the boot menu starts by itself and how long it waits.
// Every choice is stored the moment it is made.
class DefaultPartitionPage : public WizardPageView {
public:
								DefaultPartitionPage(BMessage* settings, BRect frame,
									const char* name);
	virtual						~DefaultPartitionPage();

	virtual	void				MessageReceived(BMessage* message);
	virtual	void				AttachedToWindow();
	virtual	void				FrameResized(float width, float height);

private:
			void				_BuildUI();
			void				_Layout();
			BPopUpMenu*			_CreatePopUpMenu();
			BRadioButton*		_CreateWaitRadioButton(BRect frame, const char* name,
									const char* label, int32 timeout, int32 currentTimeout);

			BTextView*			fDescription;
			BMenuField*			fPartitions;
			BRadioButton*		fWait0;
			BRadioButton*		fWait5;
			BRadioButton*		fWait10;
			BRadioButton*		fWait15;
};

#endif
