/*
 * Checks how views join, leave and make up the tree of a window: the order of their hooks, lookup
 * by name, sibling order, hiding, preferred size and who deletes what. The journal views note
 * their hooks in a list the fixture holds, and a test compares it as a whole, so a missing, extra
 * or misplaced call fails. Adding a view hands it to the window, which deletes it on Quit;
 * removing it hands it back to the test. The journal has to outlive the window, because deletion
 * is noted too.
 */
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "HookJournalView.h"
#include "KitTestEnvironment.h"


namespace {

class ViewTreeTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		fWindow = new BWindow(BRect(0, 0, 299, 199), "tree", B_TITLED_WINDOW, 0);
	}

	void TearDown() override
	{
		// A test that closed the window itself leaves NULL here, so Quit is not called twice.
		if (fWindow != NULL)
			fWindow->Quit();
		KitTest::TearDown();
	}

	HookJournalView* Make(const char* name, BRect frame = BRect(0, 0, 49, 49))
	{
		return new HookJournalView(frame, name, B_FOLLOW_NONE, 0, &fJournal);
	}

	BWindow* fWindow;
	std::vector<std::string> fJournal;
};


// Answers from its hook whether the window could reach it at that moment.
class TargetCheckingView : public BView {
public:
	TargetCheckingView() : BView(BRect(0, 0, 9, 9), "checking", B_FOLLOW_NONE, 0) {}

	void AttachedToWindow() override
	{
		windowSet = Window() != NULL;
		handlerOfWindow = Looper() == Window();
		// A messenger finds its target through the handler's looper, so it is valid only once the
		// view has become a handler of the window.
		addressable = BMessenger(this).IsValid();
	}

	bool windowSet = false;
	bool handlerOfWindow = false;
	bool addressable = false;
};


// Adds a child of its own when it is attached, as a page does in its hook.
class GrowingView : public HookJournalView {
public:
	GrowingView(std::vector<std::string>* journal)
		: HookJournalView(BRect(0, 0, 49, 49), "growing", B_FOLLOW_NONE, 0, journal),
		  fJournalOfChild(journal) {}

	void AttachedToWindow() override
	{
		// The base hook writes the journal entry, so it has to run before the child is added for
		// "growing:attached" to come first.
		HookJournalView::AttachedToWindow();
		AddChild(new HookJournalView(BRect(0, 0, 9, 9), "late", B_FOLLOW_NONE, 0,
			fJournalOfChild));
	}

private:
	std::vector<std::string>* fJournalOfChild;
};


// A view shown by a widget of its own kind, as controls are.
class LabelView : public BView {
public:
	LabelView(BRect frame, const char* text)
		: BView(frame, "label", B_FOLLOW_NONE, 0, new QLabel(QString::fromUtf8(text))) {}
};


TEST_F(ViewTreeTest, HooksRunParentFirstThenAllAttachedChildrenFirst)
{
	HookJournalView* a = Make("a");
	HookJournalView* b = Make("b");
	HookJournalView* c = Make("c");
	HookJournalView* d = Make("d");
	a->AddChild(b);
	a->AddChild(c);
	b->AddChild(d);
	EXPECT_TRUE(fJournal.empty());

	fWindow->AddChild(a);
	// Attaching takes two passes: the first goes down from a through b and d to c, the second
	// starts at the leaves, so no AllAttached runs before the whole tree is attached.
	std::vector<std::string> attached = {"a:attached", "b:attached", "d:attached",
		"c:attached", "d:allAttached", "b:allAttached", "c:allAttached", "a:allAttached"};
	EXPECT_EQ(attached, fJournal);
	EXPECT_EQ(fWindow, d->Window());

	fJournal.clear();
	EXPECT_TRUE(fWindow->RemoveChild(a));
	EXPECT_EQ(NULL, d->Window());
	EXPECT_EQ(NULL, a->Looper());
	// Each view hears of the detach before the views below it are done,
	// and of AllDetached after them.
	std::vector<std::string> detached = {"a:detached", "b:detached", "d:detached",
		"d:allDetached", "b:allDetached", "c:detached", "c:allDetached", "a:allDetached"};
	EXPECT_EQ(detached, fJournal);

	fJournal.clear();
	// The removed tree is the test's to delete. A view's deletion is noted before that of its
	// children, and the last child goes first, hence c before b.
	delete a;
	std::vector<std::string> deleted = {"a:deleted", "c:deleted", "b:deleted", "d:deleted"};
	EXPECT_EQ(deleted, fJournal);
}


TEST_F(ViewTreeTest, AttachedViewIsAlreadyAHandlerOfItsWindow)
{
	TargetCheckingView* view = new TargetCheckingView;
	fWindow->AddChild(view);
	EXPECT_TRUE(view->windowSet);
	EXPECT_TRUE(view->handlerOfWindow);
	EXPECT_TRUE(view->addressable);
}


TEST_F(ViewTreeTest, ChildAddedFromTheHookIsAttachedOnce)
{
	// The child is added while its parent is still being attached, so it could be attached both by
	// AddChild and by the walk over the children; the list allows one of each hook.
	fWindow->AddChild(new GrowingView(&fJournal));
	std::vector<std::string> expected = {"growing:attached", "late:attached",
		"late:allAttached", "growing:allAttached"};
	EXPECT_EQ(expected, fJournal);
}


TEST_F(ViewTreeTest, ClosingTheWindowDetachesThenDeletesItsViews)
{
	HookJournalView* a = Make("a");
	a->AddChild(Make("b"));
	fWindow->AddChild(a);
	fJournal.clear();

	fWindow->Quit();
	// Quit has deleted the window; the NULL keeps TearDown from using it.
	fWindow = NULL;
	std::vector<std::string> expected = {"a:detached", "b:detached", "b:allDetached",
		"a:allDetached", "a:deleted", "b:deleted"};
	EXPECT_EQ(expected, fJournal);
}


TEST_F(ViewTreeTest, FindViewLooksAtTheViewAndEverythingBelowIt)
{
	HookJournalView* a = Make("a");
	HookJournalView* b = Make("b");
	HookJournalView* deep = Make("deep");
	a->AddChild(b);
	b->AddChild(deep);
	fWindow->AddChild(a);

	EXPECT_EQ(a, a->FindView("a"));
	EXPECT_EQ(deep, a->FindView("deep"));
	EXPECT_EQ(NULL, b->FindView("a"));
	EXPECT_EQ(NULL, a->FindView("missing"));
	EXPECT_EQ(NULL, a->FindView(NULL));
	EXPECT_EQ(deep, fWindow->FindView("deep"));
	EXPECT_EQ(NULL, fWindow->FindView("missing"));
}


TEST_F(ViewTreeTest, ChildrenKeepTheirOrderAndParents)
{
	HookJournalView* first = Make("first");
	HookJournalView* last = Make("last");
	HookJournalView* middle = Make("middle");
	fWindow->AddChild(first);
	fWindow->AddChild(last);
	// The second argument names the sibling to insert before, so middle ends up at index 1 though
	// it was added last.
	fWindow->AddChild(middle, last);

	ASSERT_EQ(3, fWindow->CountChildren());
	EXPECT_EQ(first, fWindow->ChildAt(0));
	EXPECT_EQ(middle, fWindow->ChildAt(1));
	EXPECT_EQ(last, fWindow->ChildAt(2));
	EXPECT_EQ(NULL, fWindow->ChildAt(3));
	// Later siblings are drawn over earlier ones, as Qt stacks its children.
	const QObjectList& stack = first->NativeWidget()->parentWidget()->children();
	// Qt lists child widgets from bottom to top, so middle's widget has to lie beneath last's
	// although it was added later.
	EXPECT_LT(stack.indexOf(first->NativeWidget()), stack.indexOf(middle->NativeWidget()));
	EXPECT_LT(stack.indexOf(middle->NativeWidget()), stack.indexOf(last->NativeWidget()));
	EXPECT_EQ(middle, first->NextSibling());
	EXPECT_EQ(middle, last->PreviousSibling());
	// Views directly in a window have no parent view.
	EXPECT_EQ(NULL, first->Parent());

	HookJournalView* child = Make("child");
	first->AddChild(child);
	EXPECT_EQ(first, child->Parent());
	// A view belongs to one parent at a time.
	middle->AddChild(child);
	// The second AddChild is refused rather than moving the child, so middle has nothing to remove
	// below.
	EXPECT_EQ(first, child->Parent());
	EXPECT_EQ(0, middle->CountChildren());
	EXPECT_FALSE(middle->RemoveChild(child));
	EXPECT_TRUE(child->RemoveSelf());
	EXPECT_EQ(NULL, child->Parent());
	delete child;
}


TEST_F(ViewTreeTest, HidingNestsAndIsTheViewsOwnState)
{
	HookJournalView* parent = Make("parent");
	HookJournalView* child = Make("child");
	parent->AddChild(child);
	fWindow->AddChild(parent);
	fWindow->Show();

	child->Hide();
	child->Hide();
	// Two calls of Hide need two of Show: the count goes to 1, then 2, and this brings it back to
	// 1, still hidden.
	child->Show();
	EXPECT_TRUE(child->IsHidden());
	EXPECT_FALSE(child->NativeWidget()->isVisible());
	child->Show();
	EXPECT_FALSE(child->IsHidden());
	EXPECT_TRUE(child->NativeWidget()->isVisible());

	// Showing a shown view stores nothing up for later.
	child->Show();
	// Had the extra Show been counted as -1, this Hide would only reach 0 and leave the view
	// visible.
	child->Hide();
	EXPECT_TRUE(child->IsHidden());
	child->Show();

	// A hidden parent hides what is in it without changing its state.
	parent->Hide();
	EXPECT_FALSE(child->IsHidden());
	EXPECT_FALSE(child->NativeWidget()->isVisible());
	parent->Show();
	EXPECT_TRUE(child->NativeWidget()->isVisible());
}


TEST_F(ViewTreeTest, ViewHiddenBeforeItIsAddedStaysHidden)
{
	HookJournalView* view = Make("view");
	view->Hide();
	fWindow->AddChild(view);
	fWindow->Show();
	EXPECT_TRUE(view->IsHidden());
	EXPECT_FALSE(view->NativeWidget()->isVisible());
	view->Show();
	EXPECT_TRUE(view->NativeWidget()->isVisible());
}


TEST_F(ViewTreeTest, PreferredSizeComesFromTheWidgetAndKeepsTheCorner)
{
	LabelView* label = new LabelView(BRect(30, 40, 31, 41), "A label of some length");
	fWindow->AddChild(label);
	QSize hint = label->NativeWidget()->sizeHint();
	float width;
	float height;
	label->GetPreferredSize(&width, &height);
	// A BRect's width is the distance between its edge pixels: a hint of 100 pixels gives 99.
	EXPECT_EQ(hint.width() - 1, width);
	EXPECT_EQ(hint.height() - 1, height);

	label->ResizeToPreferred();
	EXPECT_EQ(BRect(30, 40, 30 + width, 40 + height), label->Frame());
	EXPECT_EQ(hint, label->NativeWidget()->size());

	// A plain view has nothing to measure and keeps its size.
	HookJournalView* plain = Make("plain", BRect(5, 5, 24, 14));
	fWindow->AddChild(plain);
	plain->ResizeToPreferred();
	EXPECT_EQ(BRect(5, 5, 24, 14), plain->Frame());
}


TEST_F(ViewTreeTest, ViewOwnsTheWidgetItWasGiven)
{
	LabelView* label = new LabelView(BRect(0, 0, 9, 9), "gone");
	// A QPointer turns null when its widget is destroyed, so it can still be asked after the view
	// is gone.
	QPointer<QWidget> widget = label->NativeWidget();
	fWindow->AddChild(label);
	EXPECT_EQ(fWindow->NativeWidget(), widget->window());
	fWindow->RemoveChild(label);
	EXPECT_FALSE(widget.isNull());
	delete label;
	EXPECT_TRUE(widget.isNull());
}

}	// namespace
