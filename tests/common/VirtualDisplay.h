#ifndef TESSIVAR_TESTS_VIRTUAL_DISPLAY_H
#define TESSIVAR_TESTS_VIRTUAL_DISPLAY_H

#include <string>

#include "Subprocess.h"

// A virtual X server (Xvfb) of the test's own, on a display number that it
// picks itself, so that tests running side by side never share one. The
// server goes when the object goes, or with the test program.
class VirtualDisplay {
public:
	// `screen` as Xvfb takes it ("800x600").
	explicit					VirtualDisplay(const std::string& screen);
								~VirtualDisplay();

	// False, with the reason in Failure(), when the server would not come
	// up or named no display.
			bool				Start();
			const std::string&	Failure() const { return fFailure; }
	// ":N", empty until started.
			const std::string&	Name() const { return fName; }

private:
			std::string			fScreen;
			std::string			fFailure;
			std::string			fName;
			Subprocess			fServer;
};

#endif
