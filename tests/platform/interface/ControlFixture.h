#ifndef CONTROL_FIXTURE_H
#define CONTROL_FIXTURE_H

// A shown window that keeps every message that reaches it, and a view that
// does the same, for tests of where the controls' messages go.

#include <Message.h>
#include <View.h>
#include <Window.h>

#include <vector>

#include "KitTestEnvironment.h"


class RecordingWindow : public BWindow {
public:
	RecordingWindow()
		:
		BWindow(BRect(100, 100, 499, 399), "controls", B_TITLED_WINDOW, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		fMessages.push_back(*message);
	}

	std::vector<BMessage> fMessages;
};


class RecordingView : public BView {
public:
	RecordingView()
		:
		BView(BRect(0, 0, 9, 9), "recorder", B_FOLLOW_NONE, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		fMessages.push_back(*message);
	}

	std::vector<BMessage> fMessages;
};


class ControlTest : public KitTest {
protected:
	void SetUp() override
	{
		fWindow = new RecordingWindow;
		fRecorder = new RecordingView;
		fWindow->AddChild(fRecorder);
		fWindow->Show();
		ProcessEvents();
	}

	void TearDown() override
	{
		fWindow->Quit();
		KitTest::TearDown();
	}

	// Adds a control to the window; the window owns it from now on.
	template<typename ViewType>
	ViewType* Add(ViewType* view)
	{
		fWindow->AddChild(view);
		return view;
	}

	RecordingWindow* fWindow = NULL;
	RecordingView* fRecorder = NULL;
};

#endif
