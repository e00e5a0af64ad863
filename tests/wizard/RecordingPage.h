#ifndef RECORDING_PAGE_H
#define RECORDING_PAGE_H

#include <string>
#include <vector>

#include "WizardPageView.h"

// A page that writes what happens to it into a shared log and keeps count of
// how many pages are alive, so that tests see every page built and freed.
class RecordingPage : public WizardPageView {
public:
								RecordingPage(int32 state, int32 serial,
									std::vector<std::string>* log);
	virtual						~RecordingPage();

	virtual	void				PageCompleted();

			int32				State() const { return fState; }
			int32				Serial() const { return fSerial; }

	static	int32				sAlive;

private:
			int32				fState;
			int32				fSerial;
			std::vector<std::string>* fLog;
};

#endif // RECORDING_PAGE_H
