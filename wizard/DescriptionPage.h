#ifndef DESCRIPTION_PAGE_H
#define DESCRIPTION_PAGE_H

#include "WizardPageView.h"

// A page of read-only text across the page's full width, optionally
// opened by a bold heading line. It stores no settings.
class DescriptionPage : public WizardPageView {
public:
								DescriptionPage(BRect frame, const char* name,
									const char* description, bool hasHeading);
	virtual						~DescriptionPage();

	virtual	void				FrameResized(float width, float height);

protected:
	// For a page that shows more than the text and so reads the settings.
								DescriptionPage(BMessage* settings, BRect frame,
									const char* name, const char* description,
									bool hasHeading);

			BTextView*			Description() const { return fDescription; }

private:
			void				_BuildUI(const char* description, bool hasHeading);
			void				_Layout();

			BTextView*			fDescription;
};

#endif // DESCRIPTION_PAGE_H
