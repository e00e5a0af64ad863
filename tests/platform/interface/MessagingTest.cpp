/*
 * Checks the order and lifetime rules of queued messages, quit requests and the application's run
 * loop. Tests post to windows and handlers that write each arrival to a Journal and may then run a
 * lambda from onMessage; ProcessEvents() or Run() does the delivering, and the recorded order is
 * compared afterwards. A window reports its own end through a bool outside it, since it can't be
 * asked once it is gone. Journals and flags must therefore outlive the windows that point to them.
 */
#include <AppDefs.h>
#include <Application.h>
#include <Handler.h>
#include <Invoker.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>
#include <WindowTesting.h>

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "KitTestEnvironment.h"


namespace {

// Every message reaching the window or one of its handlers, in arrival
// order, as "<receiver>:<what>"; a message may carry a step to run there.
struct Journal {
	std::vector<std::string> entries;

	// Unpacks the code from its highest byte down, the order in which the constants are spelt, so
	// 'one ' is noted as "one " and B_QUIT_REQUESTED as "_QRQ". The closing zero lets the array be
	// appended as a C string.
	void Note(const char* receiver, uint32 what)
	{
		char code[5] = {static_cast<char>(what >> 24), static_cast<char>(what >> 16),
			static_cast<char>(what >> 8), static_cast<char>(what), '\0'};
		entries.push_back(std::string(receiver) + ":" + code);
	}
};


class JournalHandler : public BHandler {
public:
	JournalHandler(const char* name, Journal* journal)
		: BHandler(name), fJournal(journal) {}

	// Notes the message before running the step, so anything the step causes comes later in the
	// journal. The base class is not called, so a message ends here.
	void MessageReceived(BMessage* message) override
	{
		fJournal->Note(Name(), message->what);
		// Calling an empty std::function throws, so the step runs only when a test has set one.
		if (onMessage)
			onMessage(message);
	}

	std::function<void(BMessage*)> onMessage;

private:
	Journal* fJournal;
};


class JournalWindow : public BWindow {
public:
	explicit JournalWindow(Journal* journal, uint32 flags = 0)
		:
		BWindow(BRect(10, 10, 209, 109), "journal", B_TITLED_WINDOW, flags),
		fJournal(journal)
	{
	}

	~JournalWindow() override
	{
		if (deleted != NULL)
			*deleted = true;
	}

	void MessageReceived(BMessage* message) override
	{
		fJournal->Note("window", message->what);
		// A step replaces the default handling: the base class sees a message only while onMessage
		// is empty.
		if (onMessage)
			onMessage(message);
		else
			BWindow::MessageReceived(message);
	}

	// Notes the request before answering, so a refused one appears in the journal as well.
	bool QuitRequested() override
	{
		fJournal->Note("window", B_QUIT_REQUESTED);
		return allowQuit;
	}

	std::function<void(BMessage*)> onMessage;
	bool allowQuit = true;
	// Points to a flag owned by the test, or is NULL when nobody watches. The flag must live until
	// the window is destroyed, or the pointer must be cleared first.
	bool* deleted = NULL;

private:
	Journal* fJournal;
};


class MessagingTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		fWindow = new JournalWindow(&fJournal);
		fWindow->deleted = &fWindowDeleted;
		fHandler = new JournalHandler("handler", &fJournal);
		// From here on the handler's messages travel through the window's queue; without a looper
		// a messenger to it would not be valid.
		fWindow->AddHandler(fHandler);
	}

	// A test may already have made the window quit, so the flag decides whether fWindow may still
	// be used. The handler is deleted here in both cases, which means the window's end must leave
	// it alive.
	void TearDown() override
	{
		if (!fWindowDeleted)
			fWindow->Quit();
		delete fHandler;
		KitTest::TearDown();
	}

	Journal fJournal;
	JournalWindow* fWindow;
	JournalHandler* fHandler;
	bool fWindowDeleted = false;
};


TEST_F(MessagingTest, MessagesArriveInPostingOrderAfterTheCallReturns)
{
	BMessenger toWindow(fWindow);
	BMessenger toHandler(fHandler);
	ASSERT_TRUE(toHandler.IsValid());

	// Window and handler are addressed in turn, by looper and by messenger, to show that all four
	// routes feed one queue and keep their order.
	EXPECT_EQ(B_OK, fWindow->PostMessage('one '));
	EXPECT_EQ(B_OK, toHandler.SendMessage('two '));
	EXPECT_EQ(B_OK, toWindow.SendMessage('thre'));
	BMessage four('four');
	EXPECT_EQ(B_OK, fWindow->PostMessage(&four, fHandler));
	// Nothing is handled from inside the call that sends it.
	EXPECT_TRUE(fJournal.entries.empty());

	ProcessEvents();
	std::vector<std::string> expected = {"window:one ", "handler:two ", "window:thre",
		"handler:four"};
	EXPECT_EQ(expected, fJournal.entries);
}


TEST_F(MessagingTest, MessagesFromAnotherThreadArriveInOrderOnTheWindowsThread)
{
	std::thread::id handlingThread;
	fWindow->onMessage = [&handlingThread](BMessage*) {
		handlingThread = std::this_thread::get_id();
	};
	BMessenger messenger(fWindow);
	std::thread worker([messenger]() {
		messenger.SendMessage('thr1');
		messenger.SendMessage('thr2');
	});
	// Joining first means both messages are queued before any is handled. The lambda then runs on
	// the test's own thread, so handlingThread needs no lock.
	worker.join();
	ProcessEvents();
	std::vector<std::string> expected = {"window:thr1", "window:thr2"};
	EXPECT_EQ(expected, fJournal.entries);
	EXPECT_EQ(std::this_thread::get_id(), handlingThread);
}


TEST_F(MessagingTest, PostedMessageIsACopy)
{
	BMessage message('copy');
	message.AddInt32("value", 1);
	int32 seen = 0;
	fWindow->onMessage = [&seen](BMessage* received) {
		seen = received->GetInt32("value", -1);
	};
	fWindow->PostMessage(&message);
	// Changes the original while the posted message is still waiting. The receiver must see 1; a 2
	// would mean shared data, and -1 a lost field.
	message.ReplaceInt32("value", 2);
	ProcessEvents();
	EXPECT_EQ(1, seen);
}


TEST_F(MessagingTest, MessagePostedFromAHandlerComesAfterThoseAlreadyQueued)
{
	// 'late' is posted while 'scnd' already waits, so it has to arrive after it.
	fWindow->onMessage = [this](BMessage* message) {
		if (message->what == 'frst')
			fWindow->PostMessage('late');
	};
	fWindow->PostMessage('frst');
	fWindow->PostMessage('scnd');
	ProcessEvents();
	std::vector<std::string> expected = {"window:frst", "window:scnd", "window:late"};
	EXPECT_EQ(expected, fJournal.entries);
}


TEST_F(MessagingTest, HandlerThatKeepsPostingDoesNotStarveOtherLoopers)
{
	Journal other;
	JournalWindow* second = new JournalWindow(&other);
	int32 rounds = 0;
	fWindow->onMessage = [this, &rounds](BMessage*) {
		// The first message plus 49 posts from here make 50 rounds: the 50th call raises the count
		// to 50 and posts nothing, which ends the chain.
		if (++rounds < 50)
			fWindow->PostMessage('loop');
	};
	// Starts at -1 so that a window that was never served fails the lower bound below.
	int32 roundsWhenServed = -1;
	second->onMessage = [&rounds, &roundsWhenServed](BMessage*) {
		roundsWhenServed = rounds;
	};
	fWindow->PostMessage('loop');
	second->PostMessage('othr');
	ProcessEvents();
	EXPECT_EQ(50, rounds);
	EXPECT_GE(roundsWhenServed, 1);
	// 'loop' was posted first, so at least one round has run; staying below 5 of 50 shows that the
	// other window did not wait for the chain to end.
	EXPECT_LT(roundsWhenServed, 5);
	// The fixture quits only fWindow, so a test has to quit its extra windows itself, before their
	// local Journal goes.
	second->Quit();
}


TEST_F(MessagingTest, AddressesOfGoneHandlersFailWithoutTouchingThem)
{
	JournalHandler* loose = new JournalHandler("loose", &fJournal);
	// Made before the handler has a looper, this messenger has nowhere to deliver to.
	BMessenger unattached(loose);
	EXPECT_FALSE(unattached.IsValid());
	EXPECT_EQ(B_BAD_HANDLER, unattached.SendMessage('none'));
	EXPECT_EQ(B_MISMATCHED_VALUES, fWindow->PostMessage('none', loose));

	fWindow->AddHandler(loose);
	BMessenger messenger(loose);
	ASSERT_TRUE(messenger.IsValid());
	fWindow->PostMessage('gone', loose);
	// Deleted while 'gone' is still queued for it and while the messenger still refers to it; both
	// must cope without reaching the dead object.
	delete loose;

	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(B_BAD_HANDLER, messenger.SendMessage('none'));
	// The message queued before the handler went is dropped, not delivered.
	ProcessEvents();
	EXPECT_TRUE(fJournal.entries.empty());
}


TEST_F(MessagingTest, InvokerSendsToItsTargetOrNowhere)
{
	BInvoker invoker(new BMessage('invk'), fHandler);
	EXPECT_EQ(B_OK, invoker.Invoke());
	BMessage other('othr');
	// Sends the given message in place of the invoker's own, which is kept for the next plain
	// Invoke().
	EXPECT_EQ(B_OK, invoker.Invoke(&other));
	invoker.SetTarget(fWindow);
	EXPECT_EQ(B_OK, invoker.Invoke());
	ProcessEvents();
	std::vector<std::string> expected = {"handler:invk", "handler:othr", "window:invk"};
	EXPECT_EQ(expected, fJournal.entries);

	BInvoker empty;
	// With no message there is nothing to send; the next invoker has a message but no target and
	// must fail as well.
	EXPECT_EQ(B_BAD_VALUE, empty.Invoke());
	BInvoker untargeted(new BMessage('invk'), NULL);
	EXPECT_NE(B_OK, untargeted.Invoke());
}


TEST_F(MessagingTest, ViewMessagesTravelUpToTheWindow)
{
	// A view that does not know a message hands it to its parent, and the
	// window's views to the window.
	BView* outer = new BView(BRect(0, 0, 50, 50), "outer", B_FOLLOW_NONE, 0);
	// Sits two levels below the window, so the message has to pass through outer before the window
	// can note it.
	BView* inner = new BView(BRect(0, 0, 10, 10), "inner", B_FOLLOW_NONE, 0);
	fWindow->AddChild(outer);
	outer->AddChild(inner);
	EXPECT_EQ(B_OK, BMessenger(inner).SendMessage('up  '));
	ProcessEvents();
	std::vector<std::string> expected = {"window:up  "};
	EXPECT_EQ(expected, fJournal.entries);
}


TEST_F(MessagingTest, QuitRequestAsksTheWindowAndQuitsOnlyWhenItAgrees)
{
	// The refused request is noted too, which is why two "_QRQ" entries are expected although the
	// window quits once.
	fWindow->allowQuit = false;
	fWindow->PostMessage(B_QUIT_REQUESTED);
	ProcessEvents();
	EXPECT_FALSE(fWindowDeleted);

	fWindow->allowQuit = true;
	fWindow->PostMessage(B_QUIT_REQUESTED);
	fWindow->PostMessage('aftr');
	ProcessEvents();
	EXPECT_TRUE(fWindowDeleted);
	// What was queued behind the quit is dropped with the window.
	std::vector<std::string> expected = {"window:_QRQ", "window:_QRQ"};
	EXPECT_EQ(expected, fJournal.entries);
}


TEST_F(MessagingTest, QuitFromInsideAHandlerWaitsForTheHandlerToReturn)
{
	bool aliveAfterQuit = false;
	fWindow->onMessage = [this, &aliveAfterQuit](BMessage*) {
		fWindow->Quit();
		// Quit() has to return with the window still alive, because its handler is still running.
		// The flag is tested first so that Lock() is not called on a deleted window.
		aliveAfterQuit = !fWindowDeleted && fWindow->Lock();
	};
	fWindow->PostMessage('quit');
	ProcessEvents();
	EXPECT_TRUE(aliveAfterQuit);
	EXPECT_TRUE(fWindowDeleted);
}


TEST_F(MessagingTest, NestedLoopHoldsItsLooperButNotTheOthers)
{
	// A modal question asked from a handler: while it waits, the asking
	// window's next message waits too, and another looper goes on.
	Journal other;
	JournalWindow* second = new JournalWindow(&other);
	bool secondServedDuringWait = false;
	fWindow->onMessage = [&](BMessage* message) {
		// 'next' also ends up in this lambda; without the check it would start another round of
		// waiting.
		if (message->what != 'ask ')
			return;
		fWindow->PostMessage('next');
		second->PostMessage('serv');
		QEventLoop loop;
		// With &loop as context, a timer still pending when the loop object goes is dropped, so
		// these lambdas can't run on locals that no longer exist.
		QTimer::singleShot(0, &loop, [&]() {
			secondServedDuringWait = other.entries.size() == 1;
			loop.quit();
		});
		// A second way out that limits the wait to about 20 milliseconds.
		QTimer::singleShot(20, &loop, &QEventLoop::quit);
		loop.exec();
		// Written after the nested loop ends: 'next', queued before the wait, must still come
		// behind it.
		fJournal.Note("window", 'answ');
	};
	fWindow->PostMessage('ask ');
	ProcessEvents();

	EXPECT_TRUE(secondServedDuringWait);
	std::vector<std::string> expected = {"window:ask ", "window:answ", "window:next"};
	EXPECT_EQ(expected, fJournal.entries);
	second->Quit();
}


// Counts draws. B_WILL_DRAW is needed for Draw() to be called at all.
class DrawCountingView : public BView {
public:
	DrawCountingView() : BView(BRect(0, 0, 49, 49), "drawn", B_FOLLOW_NONE, B_WILL_DRAW) {}
	void Draw(BRect) override { draws++; }
	int32 draws = 0;
};


TEST_F(MessagingTest, WindowsGoOnDrawingWhileAHandlerWaits)
{
	DrawCountingView* view = new DrawCountingView;
	fWindow->AddChild(view);
	fWindow->Show();
	// Waits for the first draw, so that the draws of showing the window are not taken for the one
	// asked for during the wait.
	ASSERT_TRUE(RunUntil([view]() { return view->draws > 0; }));

	int32 drawsDuringWait = 0;
	fWindow->onMessage = [&](BMessage*) {
		int32 before = view->draws;
		view->Invalidate();
		QEventLoop loop;
		QTimer poll;
		QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
			if (view->draws > before)
				loop.quit();
		});
		poll.start(1);
		// Caps the wait at two seconds: if no draw comes, the test fails with a count of 0 instead
		// of hanging.
		QTimer::singleShot(2000, &loop, &QEventLoop::quit);
		loop.exec();
		drawsDuringWait = view->draws - before;
	};
	fWindow->PostMessage('wait');
	ProcessEvents();
	EXPECT_GT(drawsDuringWait, 0);
}


class RunApplicationTest : public KitTest {
};


TEST_F(RunApplicationTest, RunStartsWithReadyToRunAndEndsOnQuitRequest)
{
	// A stand-alone looper of the application's own kind is not possible
	// (there is one application), so the test application's hooks are
	// watched through a handler added to it.
	Journal journal;
	JournalHandler* handler = new JournalHandler("app", &journal);
	be_app->AddHandler(handler);
	// Posted before Run() and before onMessage is set; the message waits in the queue, so the step
	// is in place when it arrives.
	be_app->PostMessage('erly', handler);
	handler->onMessage = [](BMessage* message) {
		if (message->what == 'erly')
			be_app->PostMessage(B_QUIT_REQUESTED);
	};
	// Taken beforehand so that only the increase counts, whatever number of requests came earlier.
	int32 quitRequests = KitTestApplication::Get()->CountQuitRequests();

	be_app->Run();

	EXPECT_FALSE(be_app->IsRunning());
	EXPECT_EQ(quitRequests + 1, KitTestApplication::Get()->CountQuitRequests());
	std::vector<std::string> expected = {"app:erly"};
	EXPECT_EQ(expected, journal.entries);
	// The application outlives the test, so the handler must be taken out of it before it is
	// deleted.
	be_app->RemoveHandler(handler);
	delete handler;
}


TEST_F(RunApplicationTest, QuitRequestClosesWindowsThatAgreeAndKeepsRunningIfOneRefuses)
{
	Journal journal;
	JournalWindow* agreeing = new JournalWindow(&journal);
	JournalWindow* refusing = new JournalWindow(&journal);
	bool agreeingDeleted = false;
	bool refusingDeleted = false;
	agreeing->deleted = &agreeingDeleted;
	refusing->deleted = &refusingDeleted;
	refusing->allowQuit = false;

	// Counted with both windows open, hence the expected drop of 2 at the end.
	int32 before = be_app->CountWindows();
	be_app->PostMessage(B_QUIT_REQUESTED);
	// The refusal keeps Run() going; a later request, once the window
	// agrees, ends it.
	refusing->onMessage = [refusing](BMessage*) {
		refusing->allowQuit = true;
		be_app->PostMessage(B_QUIT_REQUESTED);
	};
	refusing->PostMessage('agre');
	be_app->Run();

	EXPECT_TRUE(agreeingDeleted);
	EXPECT_TRUE(refusingDeleted);
	EXPECT_EQ(before - 2, be_app->CountWindows());
}


TEST_F(RunApplicationTest, QuitRequestOutsideRunQuitsWindowsAndTheProgramGoesOn)
{
	Journal journal;
	JournalWindow* window = new JournalWindow(&journal);
	bool deleted = false;
	window->deleted = &deleted;
	be_app->PostMessage(B_QUIT_REQUESTED);
	ProcessEvents();
	// An absolute count, so the application's tally has to start at 0 for this test; the second
	// request then makes it 2.
	EXPECT_EQ(1, KitTestApplication::Get()->CountQuitRequests());
	EXPECT_TRUE(deleted);
	EXPECT_FALSE(be_app->IsRunning());
	// The application still takes messages.
	be_app->PostMessage(B_QUIT_REQUESTED);
	ProcessEvents();
	EXPECT_EQ(2, KitTestApplication::Get()->CountQuitRequests());
}

// A window that quits while it handles a message goes once that has ended;
// when the same message makes the application quit, Run() must still not
// return with the window left behind.
TEST_F(RunApplicationTest, WindowThatQuitsFromItsOwnHandlerIsGoneWhenRunReturns)
{
	struct Case {
		const char* what;
		bool fromTitleBar;
	} cases[] = {
		{"its handler quits it and asks the application to quit", false},
		{"its title bar closes it and it asks the application to quit", true},
	};
	for (const Case& quit : cases) {
		SCOPED_TRACE(quit.what);
		Journal journal;
		// B_QUIT_ON_WINDOW_CLOSE makes closing the window ask the application to quit; in the
		// other case the handler posts that request itself.
		JournalWindow* window = new JournalWindow(&journal,
			quit.fromTitleBar ? B_QUIT_ON_WINDOW_CLOSE : 0);
		bool deleted = false;
		window->deleted = &deleted;
		if (quit.fromTitleBar) {
			window->Show();
			close_window_from_desktop(window);
		} else {
			window->onMessage = [window](BMessage*) {
				// The application's request is already queued when the window quits, so both
				// endings overlap within one message.
				be_app->PostMessage(B_QUIT_REQUESTED);
				window->Quit();
			};
			window->PostMessage('quit');
		}
		be_app->Run();
		EXPECT_TRUE(deleted);
		// If the window survived, its destructor would later write through the pointer to a flag
		// that ends with this round, so the link is cut.
		if (!deleted)
			window->deleted = NULL;
	}
}

}	// namespace
