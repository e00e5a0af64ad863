#ifndef TESSIVAR_H
#define TESSIVAR_H

#include <Application.h>

#include "AppSignature.h"

class BAlert;

// The application object: opens the one wizard window once the message
// loop runs, and answers the about request.
class Tessivar : public BApplication {
public:
								Tessivar();
	virtual						~Tessivar();

	virtual	void				ReadyToRun();
	virtual	void				AboutRequested();

	// The about box as AboutRequested shows it, not yet run.
	static	BAlert*				CreateAboutBox();
};

#endif // TESSIVAR_H
