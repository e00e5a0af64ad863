/*
 * Counts live pages and logs each page's completion and destruction by serial number; a non-null
 * log must outlive the page, whose destructor writes to it.
 */
#include "RecordingPage.h"


int32 RecordingPage::sAlive = 0;


RecordingPage::RecordingPage(int32 state, int32 serial, std::vector<std::string>* log)
	:
	WizardPageView(NULL, BRect(0, 0, 49, 49), "recording"),
	fState(state),
	fSerial(serial),
	fLog(log)
{
	sAlive++;
}


RecordingPage::~RecordingPage()
{
	sAlive--;
	if (fLog != NULL)
		fLog->push_back("free#" + std::to_string(fSerial));
}


void
RecordingPage::PageCompleted()
{
	if (fLog != NULL)
		fLog->push_back("completed#" + std::to_string(fSerial));
}
