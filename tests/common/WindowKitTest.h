#ifndef WINDOW_KIT_TEST_H
#define WINDOW_KIT_TEST_H

#include <Window.h>

#include "KitTestEnvironment.h"

// A kit test that opens one window of its own in fWindow; the window is
// quit after the test, so nothing of it reaches the next one.
class WindowKitTest : public KitTest {
protected:
	void TearDown() override
	{
		if (fWindow != NULL)
			fWindow->Quit();
		KitTest::TearDown();
	}

	BWindow* fWindow = NULL;
};

#endif
