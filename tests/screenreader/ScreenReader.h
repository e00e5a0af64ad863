#ifndef SCREEN_READER_H
#define SCREEN_READER_H

#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

#include "Subprocess.h"

// A desktop of the test's own with Orca listening, as a blind user has it:
// a virtual X display, a session bus and the accessibility bus on it, and
// Orca speaking through speech-dispatcher's dummy module, which makes no
// sound. What Orca says is read from its debug log as it writes it. The
// program under test is started on that desktop and worked with key
// presses alone.
class ScreenReader {
public:
	// Everything lives below `folder`, which the caller removes.
	explicit ScreenReader(const std::string& folder);
	~ScreenReader();

	// Starts the desktop and Orca; false, with the reason in Failure(), when
	// a part of it would not come up.
	bool Start();
	const std::string& Failure() const { return fFailure; }

	// Starts a program on the desktop with the variables of the desktop's
	// session and `extra` besides.
	bool StartProgram(const std::vector<std::string>& arguments,
		const Subprocess::Environment& extra);
	Subprocess& Program() { return *fProgram; }
	// As StartProgram, on a session bus of the program's own whose
	// accessibility service is slow to say where the accessibility bus is:
	// it says so only on LetProgramJoin(). The program has shown its
	// window before it can join the screen reader, as on a busy desktop.
	bool StartProgramJoiningLate(const std::vector<std::string>& arguments,
		const Subprocess::Environment& extra);
	bool LetProgramJoin();

	// Waits until a window of that title is on the display, and remembers
	// it as the program's window.
	bool WaitForWindow(const std::string& title);
	// Waits until the program's window has the keyboard again after an
	// alert, or until an alert over it has it: on a display without a
	// window manager the keyboard moves only some time after the window
	// appears or goes, and keys typed before go to no window or to one
	// that an alert blocks.
	bool WaitForKeyboard(bool inAlert = false);

	// A key as xdotool names it ("Tab", "Return", "ctrl+a"), typed into the
	// window that has the keyboard.
	bool Key(const std::string& key);
	bool Type(const std::string& text);
	// Runs an action of an element of the program, as an assistive tool
	// other than the screen reader does: the element found by its role
	// and name as the accessibility bus tells them ("list item", "GAMMA").
	testing::AssertionResult Act(const std::string& role, const std::string& name,
		const std::string& action);

	// What Orca has said since the mark, one utterance an entry.
	std::vector<std::string> SpokenSinceMark();
	// Forgets what was said so far.
	void Mark();
	// Waits until Orca, since the mark, has said something that holds
	// `words`; then moves the mark past it.
	bool WaitToSay(const std::string& words, int timeoutMs = 30000);
	// Everything said since the mark, for a failure's message.
	std::string Transcript();
	// Where the mark is, to look back from later: what was said from there
	// up to the mark as it is then, one utterance an entry.
	struct Position {
		size_t offset;
		size_t inText;
	};
	Position Here();
	std::vector<std::string> SpokenSince(const Position& from);

	// Saves Orca's whole log, for a failure to be looked into.
	bool SaveLog(const std::string& path);
	// Saves what the display shows as a PNG file.
	bool Screenshot(const std::string& path);

	const std::string& Display() const { return fDisplay; }
	Subprocess::Environment SessionEnvironment() const;

private:
	static void* _ReadLog(void* self);
	void _Parse(std::vector<std::string>* utterances);
	bool _StartChild(std::unique_ptr<Subprocess>& child, const std::string& name,
		const std::vector<std::string>& arguments, const Subprocess::Environment& extra,
		bool keepOutput = false, Subprocess::Stream input = Subprocess::kNull);
	// The first line that a child kept the output of wrote.
	bool _FirstLine(Subprocess& child, std::string* line);
	std::string _ErrorOf(const std::string& name) const;

	std::string fFolder;
	std::string fFailure;
	std::string fDisplay;
	std::string fBus;
	std::string fWindow;
	std::string fTitle;
	std::unique_ptr<Subprocess> fXvfb;
	std::unique_ptr<Subprocess> fSessionBus;
	std::unique_ptr<Subprocess> fAccessibilityBus;
	std::unique_ptr<Subprocess> fOrca;
	std::unique_ptr<Subprocess> fProgram;
	std::unique_ptr<Subprocess> fProgramBus;
	std::unique_ptr<Subprocess> fSlowService;

	int fLogMaster;
	pthread_t fLogReader;
	bool fReading;
	pthread_mutex_t fLock;
	std::string fLog;
	// Where what is still to be heard starts: an offset into the log, and
	// one into the text of the utterance logged there.
	size_t fMark;
	size_t fMarkInText;
};

#endif
