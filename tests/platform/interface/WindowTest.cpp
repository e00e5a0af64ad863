/*
 * Drives a BWindow through its native widget and the test helpers: showing and activation, size
 * limits, centring, shortcuts, input and closing. The window and view subclasses note what their
 * hooks receive, and the tests read those notes afterwards. Messages, clicks and closes are
 * handled from the queue, so a test sends the input, calls ProcessEvents and only then looks;
 * tests that type into the window call ShowAndActivate first. fDeleted tells the fixture whether a
 * test has already closed its window.
 */
#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Screen.h>
#include <View.h>
#include <Window.h>
#include <WindowTesting.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "KitTestEnvironment.h"


namespace {

class WatchedWindow : public BWindow {
public:
	// Edges are inclusive: 100 to 499 and 100 to 399 make a content of 400 by 300 pixels.
	WatchedWindow(uint32 flags = 0)
		: BWindow(BRect(100, 100, 499, 399), "watched", B_TITLED_WINDOW, flags) {}

	~WatchedWindow() override
	{
		// The flag lives outside the window, since nothing in the window can be read once it is
		// gone; windows made without one leave the pointer NULL.
		if (deleted != NULL)
			*deleted = true;
	}

	void MessageReceived(BMessage* message) override
	{
		received.push_back(message->what);
		BWindow::MessageReceived(message);
	}

	bool QuitRequested() override
	{
		quitRequests++;
		return allowQuit;
	}

	void WindowActivated(bool active) override { activations.push_back(active); }

	std::vector<uint32> received;
	std::vector<bool> activations;
	int32 quitRequests = 0;
	bool allowQuit = true;
	bool* deleted = NULL;
};


class KeyView : public BView {
public:
	KeyView() : BView(BRect(0, 0, 9, 9), "keys", B_FOLLOW_NONE, 0) {}
	// Notes the message without passing it on to BView, so it ends here.
	void MessageReceived(BMessage* message) override { received.push_back(message->what); }
	std::vector<uint32> received;
};


// A plain view that takes the keyboard and notes its input hooks.
class InputView : public BView {
public:
	InputView()
		: BView(BRect(40, 50, 139, 99), "input", B_FOLLOW_NONE, B_NAVIGABLE) {}

	void MouseDown(BPoint where) override
	{
		downs.push_back(where);
		// Window() is checked first because a detached view has none; IsDispatching then tells
		// whether the hook runs while the window handles a message.
		insideDispatch = Window() != NULL && Window()->IsDispatching();
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		keys.append(bytes, numBytes);
	}

	std::vector<BPoint> downs;
	std::string keys;
	bool insideDispatch = false;
};


// A text field as the controls make one: a view over a QLineEdit.
class FieldView : public BView {
public:
	FieldView()
		: BView(BRect(10, 10, 209, 39), "field", B_FOLLOW_NONE, B_NAVIGABLE,
			new QLineEdit("some text")) {}

	// The cast holds because the constructor gave the view a QLineEdit as its widget.
	QLineEdit* Edit() const { return static_cast<QLineEdit*>(NativeWidget()); }
};


class WindowTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		fWindow = new WatchedWindow;
		fWindow->deleted = &fDeleted;
	}

	void TearDown() override
	{
		if (!fDeleted)
			fWindow->Quit();
		KitTest::TearDown();
	}

	void ShowAndActivate()
	{
		fWindow->Show();
		// Activation can come with later events, so Show alone is not enough before sending keys.
		ASSERT_TRUE(RunUntil([this]() { return fWindow->IsActive(); }));
	}

	WatchedWindow* fWindow;
	bool fDeleted = false;
};


TEST_F(WindowTest, StartsHiddenAndShowingNests)
{
	EXPECT_TRUE(fWindow->IsHidden());
	EXPECT_FALSE(fWindow->NativeWidget()->isVisible());
	fWindow->Show();
	EXPECT_FALSE(fWindow->IsHidden());
	EXPECT_TRUE(fWindow->NativeWidget()->isVisible());
	fWindow->Hide();
	fWindow->Hide();
	fWindow->Show();
	// The window begins with one hide, which the first Show cancelled. Two more hides and one Show
	// leave one, so it is still hidden.
	EXPECT_TRUE(fWindow->IsHidden());
	fWindow->Show();
	EXPECT_TRUE(fWindow->NativeWidget()->isVisible());
	EXPECT_STREQ("watched", fWindow->Title());
	fWindow->SetTitle("renamed");
	EXPECT_EQ(QString("renamed"), fWindow->NativeWidget()->windowTitle());
}


TEST_F(WindowTest, FirstShowActivatesAndTheHookHearsEachChangeOnce)
{
	ShowAndActivate();
	// Lets a late duplicate arrive before the activations are counted.
	ProcessEvents();
	ASSERT_EQ(1u, fWindow->activations.size());
	EXPECT_TRUE(fWindow->activations[0]);

	// Another window taking the keyboard deactivates this one.
	WatchedWindow* other = new WatchedWindow;
	other->Show();
	ASSERT_TRUE(RunUntil([this]() { return !fWindow->IsActive(); }));
	ProcessEvents();
	// Compared before the other window quits, since its going could activate this one again.
	EXPECT_EQ((std::vector<bool>{true, false}), fWindow->activations);
	other->Quit();
}


TEST_F(WindowTest, SizeLimitsBoundTheWindowAndItsWidget)
{
	float minWidth;
	float maxWidth;
	float minHeight;
	float maxHeight;
	fWindow->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	EXPECT_EQ(0, minWidth);
	EXPECT_EQ(0, minHeight);
	EXPECT_GE(maxWidth, 10000);
	EXPECT_GE(maxHeight, 10000);

	fWindow->SetSizeLimits(250, maxWidth, 250, maxHeight);
	// A limit counts like a BRect's width, one less than the pixels: 250 becomes a widget minimum
	// of 251.
	EXPECT_EQ(QSize(251, 251), fWindow->NativeWidget()->minimumSize());
	fWindow->ResizeTo(100, 100);
	EXPECT_EQ(BRect(0, 0, 250, 250), fWindow->Bounds());
	fWindow->ResizeTo(600, 500);
	EXPECT_EQ(BRect(0, 0, 600, 500), fWindow->Bounds());

	// Limits that the window breaks resize it at once.
	fWindow->SetSizeLimits(0, 300, 0, 200);
	EXPECT_EQ(BRect(0, 0, 300, 200), fWindow->Bounds());
}


TEST_F(WindowTest, NotResizableKeepsItsSize)
{
	WatchedWindow* fixed = new WatchedWindow(B_NOT_RESIZABLE);
	QWidget* widget = fixed->NativeWidget();
	// Equal minimum and maximum sizes are what hold the widget at its size.
	EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
	EXPECT_EQ(QSize(400, 300), widget->minimumSize());
	fixed->Quit();
}


TEST_F(WindowTest, CenterOnScreenPutsTheContentInTheMiddle)
{
	BScreen screen(fWindow);
	ASSERT_TRUE(screen.IsValid());
	BRect screenFrame = screen.Frame();
	EXPECT_EQ(0, screenFrame.left);
	EXPECT_GT(screenFrame.Width(), 0);

	fWindow->CenterOnScreen();
	BRect frame = fWindow->Frame();
	// The spare width is halved and rounded down: a screen 1920 pixels wide and this window of 400
	// give (1919 - 399) / 2 = 760.
	EXPECT_EQ(floorf((screenFrame.Width() - frame.Width()) / 2), frame.left);
	EXPECT_EQ(floorf((screenFrame.Height() - frame.Height()) / 2), frame.top);
}


TEST_F(WindowTest, ShortcutPostsItsMessageToItsTarget)
{
	KeyView* view = new KeyView;
	fWindow->AddChild(view);
	fWindow->AddShortcut('A', B_COMMAND_KEY, new BMessage(B_ABOUT_REQUESTED));
	fWindow->AddShortcut('k', B_SHIFT_KEY, new BMessage('kkey'), view);
	// Lookup ignores the letter's case and takes the command key as given, whichever way the
	// shortcut was added; the shift key still has to match, so 'k' with 0 finds nothing.
	EXPECT_TRUE(fWindow->HasShortcut('a', 0));
	EXPECT_TRUE(fWindow->HasShortcut('K', B_SHIFT_KEY | B_COMMAND_KEY));
	EXPECT_FALSE(fWindow->HasShortcut('k', 0));
	ShowAndActivate();

	ASSERT_EQ(B_OK, press_window_key(fWindow, 'a', B_COMMAND_KEY));
	ASSERT_EQ(B_OK, press_window_key(fWindow, 'k', B_COMMAND_KEY | B_SHIFT_KEY));
	// Without the command key, a plain letter is typing, not a shortcut.
	ASSERT_EQ(B_OK, press_window_key(fWindow, 'a'));
	ProcessEvents();
	EXPECT_EQ(std::vector<uint32>{B_ABOUT_REQUESTED}, fWindow->received);
	EXPECT_EQ(std::vector<uint32>{'kkey'}, view->received);

	fWindow->RemoveShortcut('a', B_COMMAND_KEY);
	EXPECT_FALSE(fWindow->HasShortcut('A', 0));
	// With the shortcut gone the press may find no taker, so its result is not asserted, only the
	// unchanged message count.
	press_window_key(fWindow, 'a', B_COMMAND_KEY);
	ProcessEvents();
	EXPECT_EQ(1u, fWindow->received.size());
}


// Ctrl+A, Ctrl+C and the like are a text field's editing keys on this
// desktop: a focused field keeps them, and the window's shortcut of the same
// key waits until the focus is elsewhere.
TEST_F(WindowTest, FocusedFieldKeepsItsEditingKeysFromTheShortcuts)
{
	FieldView* field = new FieldView;
	fWindow->AddChild(field);
	fWindow->AddShortcut('A', B_COMMAND_KEY, new BMessage(B_ABOUT_REQUESTED));
	fWindow->AddShortcut('Q', B_COMMAND_KEY, new BMessage('qkey'));
	ShowAndActivate();
	field->MakeFocus();
	// Starts without a selection, so that the text selected below can only come from the key
	// press.
	field->Edit()->deselect();

	ASSERT_EQ(B_OK, press_window_key(fWindow, 'a', B_COMMAND_KEY));
	ProcessEvents();
	EXPECT_TRUE(fWindow->received.empty());
	EXPECT_EQ(field->Edit()->selectedText(), QString("some text"));

	// Typing replaces the selection, as in any field.
	ASSERT_EQ(B_OK, press_window_key(fWindow, 'z'));
	ProcessEvents();
	EXPECT_EQ(QString("z"), field->Edit()->text());

	// A key the field has no use for still reaches the window.
	ASSERT_EQ(B_OK, press_window_key(fWindow, 'q', B_COMMAND_KEY));
	ProcessEvents();
	EXPECT_EQ(std::vector<uint32>{'qkey'}, fWindow->received);
}


TEST_F(WindowTest, ShortcutWhoseTargetIsGoneSendsNothing)
{
	KeyView* view = new KeyView;
	fWindow->AddChild(view);
	// The shortcut is not removed along with its target. Pressing it later must not fall back to
	// the window, whose list has to stay empty.
	fWindow->AddShortcut('t', 0, new BMessage('tkey'), view);
	ShowAndActivate();
	fWindow->RemoveChild(view);
	delete view;
	press_window_key(fWindow, 't', B_COMMAND_KEY);
	ProcessEvents();
	EXPECT_TRUE(fWindow->received.empty());
}


TEST_F(WindowTest, ModalDialogKeepsItsKeysFromTheWindow)
{
	// A modal question over the window: Enter presses its default button,
	// and the window's shortcuts stay out of it.
	fWindow->AddShortcut('A', 0, new BMessage(B_ABOUT_REQUESTED));
	ShowAndActivate();

	QDialog dialog(fWindow->NativeWidget());
	dialog.setModal(true);
	QLineEdit* field = new QLineEdit;
	QPushButton* cancel = new QPushButton("Cancel");
	QPushButton* ok = new QPushButton("OK");
	QVBoxLayout* layout = new QVBoxLayout(&dialog);
	layout->addWidget(field);
	layout->addWidget(cancel);
	layout->addWidget(ok);
	ok->setDefault(true);
	QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
	QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

	// exec() blocks until the dialog ends, so the keys are sent from a timer that fires inside its
	// event loop.
	QTimer::singleShot(0, &dialog, [&dialog, field]() {
		QApplication::setActiveWindow(&dialog);
		field->setFocus();
		// Ctrl+A goes first, while the dialog is still open; Return then presses the default
		// button and ends it.
		for (auto [key, modifiers] : {std::pair{Qt::Key_A, Qt::ControlModifier},
				std::pair{Qt::Key_Return, Qt::NoModifier}}) {
			QKeyEvent press(QEvent::KeyPress, key, modifiers,
				key == Qt::Key_Return ? QString("\r") : QString());
			QCoreApplication::sendEvent(field, &press);
		}
	});
	// Ends the dialog if Return does not, so a failure shows as a rejected result and not as a
	// hang.
	QTimer::singleShot(2000, &dialog, &QDialog::reject);
	EXPECT_EQ(QDialog::Accepted, dialog.exec());
	ProcessEvents();
	EXPECT_TRUE(fWindow->received.empty());
}


TEST_F(WindowTest, PlainViewInputComesThroughTheWindowsQueue)
{
	InputView* view = new InputView;
	fWindow->AddChild(view);
	ShowAndActivate();

	QPointF where(7, 9);
	QMouseEvent press(QEvent::MouseButtonPress, where, view->NativeWidget()->mapToGlobal(where),
		Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
	QCoreApplication::sendEvent(view->NativeWidget(), &press);
	// Handled from the queue, like every message, not from inside Qt's event.
	EXPECT_TRUE(view->downs.empty());
	ProcessEvents();
	ASSERT_EQ(1u, view->downs.size());
	// The point is in the view's own coordinates, without the 40 and 50 of its frame.
	EXPECT_EQ(BPoint(7, 9), view->downs[0]);
	EXPECT_TRUE(view->insideDispatch);

	view->MakeFocus();
	ProcessEvents();
	EXPECT_TRUE(view->IsFocus());
	EXPECT_EQ(view, fWindow->CurrentFocus());
	press_window_key(fWindow, 'x');
	press_window_key(fWindow, B_RETURN);
	ProcessEvents();
	// B_RETURN reaches KeyDown as a newline byte, not as a carriage return.
	EXPECT_EQ(std::string("x\n"), view->keys);
}


TEST_F(WindowTest, CloseButtonAsksQuitRequested)
{
	ShowAndActivate();
	fWindow->allowQuit = false;
	ASSERT_EQ(B_OK, close_window_from_desktop(fWindow));
	ProcessEvents();
	EXPECT_EQ(1, fWindow->quitRequests);
	EXPECT_FALSE(fDeleted);
	EXPECT_TRUE(fWindow->NativeWidget()->isVisible());

	// The refused close left the window in place, so the same window can be asked a second time.
	fWindow->allowQuit = true;
	close_window_from_desktop(fWindow);
	ProcessEvents();
	EXPECT_TRUE(fDeleted);
}


TEST_F(WindowTest, QuitOnWindowCloseAlsoAsksTheApplicationToQuit)
{
	WatchedWindow* main = new WatchedWindow(B_QUIT_ON_WINDOW_CLOSE);
	main->Show();
	// The window allows quitting by default, so the close also deletes it and the test needs no
	// Quit of its own.
	close_window_from_desktop(main);
	ProcessEvents();
	EXPECT_EQ(1, KitTestApplication::Get()->CountQuitRequests());
}

}	// namespace
