#ifndef KIT_TEST_ENVIRONMENT_H
#define KIT_TEST_ENVIRONMENT_H

// The application object for tests of the kits and of what is built on
// them. Including this header is enough: one environment per test program
// makes the BApplication (and with it the desktop connection, on Qt's
// offscreen display unless the caller chose another) before the first test
// and frees it after the last. Derive fixtures from KitTest to drive the
// event loop.

#include <Application.h>
#include <ApplicationTesting.h>

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>

// The application of the tests. A quit request is counted, so a test can
// see that the program asked to end, and then handled as by any
// application: windows that agree are quit. Outside Run() nothing else
// happens, so the test program goes on.
class KitTestApplication : public BApplication {
public:
	static constexpr const char* kSignature = "application/x-vnd.tessivar-kit-test";

	KitTestApplication() : BApplication(kSignature) {}

	bool QuitRequested() override
	{
		fQuitRequests++;
		return BApplication::QuitRequested();
	}

	void AboutRequested() override { fAboutRequests++; }

	int32 CountQuitRequests() const { return fQuitRequests; }
	int32 CountAboutRequests() const { return fAboutRequests; }
	void ResetCounts() { fQuitRequests = fAboutRequests = 0; }

	static KitTestApplication* Get() { return dynamic_cast<KitTestApplication*>(be_app); }

private:
	int32 fQuitRequests = 0;
	int32 fAboutRequests = 0;
};


class KitTestEnvironment : public ::testing::Environment {
public:
	void SetUp() override
	{
		// No test may need a real display, nor open a window on one.
		setenv("QT_QPA_PLATFORM", "offscreen", 0);
		// Qt wants a private runtime directory; a test gets its own.
		if (getenv("XDG_RUNTIME_DIR") == NULL) {
			char pattern[] = "/tmp/tessivar-runtime-XXXXXX";
			if (mkdtemp(pattern) != NULL) {
				fRuntimeDirectory = pattern;
				setenv("XDG_RUNTIME_DIR", pattern, 1);
			}
		}
		fApplication = new KitTestApplication;
		ASSERT_EQ(B_OK, fApplication->InitCheck());
	}

	void TearDown() override
	{
		process_pending_events();
		delete fApplication;
		fApplication = NULL;
		if (!fRuntimeDirectory.empty()) {
			rmdir(fRuntimeDirectory.c_str());
			unsetenv("XDG_RUNTIME_DIR");
		}
	}

private:
	KitTestApplication* fApplication = NULL;
	std::string fRuntimeDirectory;
};

// Inline, so that a test program of many files still has one application.
inline ::testing::Environment* const gKitTestEnvironment
	= ::testing::AddGlobalTestEnvironment(new KitTestEnvironment);


class KitTest : public ::testing::Test {
protected:
	// Delivers everything pending, messages posted meanwhile included.
	static void ProcessEvents() { process_pending_events(); }

	// Runs the event loop until `done` answers true or the time is up.
	static bool RunUntil(const std::function<bool()>& done, bigtime_t timeout = 5000000)
	{
		return run_events_until(done, timeout);
	}

	void SetUp() override
	{
		if (KitTestApplication::Get() != NULL)
			KitTestApplication::Get()->ResetCounts();
	}

	void TearDown() override
	{
		// Nothing a test left behind may reach the next one.
		ProcessEvents();
	}
};

#endif
