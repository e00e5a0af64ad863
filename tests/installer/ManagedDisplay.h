#ifndef MANAGED_DISPLAY_H
#define MANAGED_DISPLAY_H

#include <string>

#include "Subprocess.h"
#include "VirtualDisplay.h"

// A virtual X display of the test's own with a real window manager on it
// (Openbox), as a desktop puts windows: it places them, decorates them,
// and gives them the keyboard. The display number is one that Xvfb finds
// free; both servers go when the object goes, or with the test program.
class ManagedDisplay {
public:
	// `screen` as Xvfb takes it ("800x600"); the window manager keeps its
	// settings below `folder`, which the caller removes.
								ManagedDisplay(const std::string& folder,
									const std::string& screen);
								~ManagedDisplay();

	// False, with the reason in Failure(), when a part would not come up.
			bool				Start();
			const std::string&	Failure() const { return fFailure; }
	// ":N".
			const std::string&	Name() const { return fName; }

private:
			std::string			fFolder;
			std::string			fFailure;
			std::string			fName;
			VirtualDisplay		fServer;
			Subprocess			fWindowManager;
};

#endif
