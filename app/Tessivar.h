#ifndef TESSIVAR_H
#define TESSIVAR_H

#include <Application.h>
#include <String.h>

#include "AppSignature.h"

class BAlert;

// The application object: opens the one wizard window once the message
// loop runs, and answers the about request.
class Tessivar : public BApplication {
public:
								Tessivar();
	// Shows only `startFailure` in an alert, and quits when it is read.
	explicit					Tessivar(const char* startFailure);
	virtual						~Tessivar();

	virtual	void				ReadyToRun();
	virtual	void				AboutRequested();

	// The about box as AboutRequested shows it, not yet run.
	static	BAlert*				CreateAboutBox();

private:
			BString				fStartFailure;
};

#endif // TESSIVAR_H
