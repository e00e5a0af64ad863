/*
 * Checks that child views move and stretch as their resizing modes say when a parent view or a
 * window changes size. The fixture hangs a 100 by 100 pixel parent in a window; tests add
 * children, resize, and compare frames with rectangles worked out by hand. The journal views write
 * their hook calls into one shared list, so tests can also check which hooks ran and in what
 * order.
 */
#include <View.h>
#include <Window.h>

#include <QWidget>

#include <string>
#include <vector>

#include "KitTestEnvironment.h"
#include "HookJournalView.h"
#include "RectConversion.h"


namespace {

struct ModeCase {
	const char* name;
	uint32 mode;
	// Frame in the parent's coordinates after the growth. BRect edges are inclusive, and following
	// right and bottom moves them from 29 to 49 and 69. Centring moves by half the growth, 20 / 2
	// = 10 across and 40 / 2 = 20 down, giving (20, 30, 39, 49).
	BRect expected;
};

// A child at (10, 10, 29, 29) in a parent that grows by 20 across and 40 down.
const ModeCase kModeCases[] = {
	{"none", B_FOLLOW_NONE, BRect(10, 10, 29, 29)},
	{"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 10, 29, 29)},
	{"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(30, 50, 49, 69)},
	{"all", B_FOLLOW_ALL, BRect(10, 10, 49, 69)},
	{"left right, top", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 10, 49, 29)},
	{"left right, bottom", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, BRect(10, 50, 49, 69)},
	{"right, top bottom", B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM, BRect(30, 10, 49, 69)},
	{"centred", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(20, 30, 39, 49)},
};


class ResizingModeTest : public KitTest {
protected:
	void SetUp() override
	{
		fWindow = new BWindow(BRect(0, 0, 199, 199), "modes", B_TITLED_WINDOW, 0);
		fParent = new HookJournalView(BRect(0, 0, 99, 99), "parent", B_FOLLOW_NONE,
			B_FRAME_EVENTS, &fJournal);
		fWindow->AddChild(fParent);
		fJournal.clear();
	}

	void TearDown() override
	{
		fWindow->Quit();
		KitTest::TearDown();
	}

	BWindow* fWindow;
	HookJournalView* fParent;
	// Filled by the journal views through a pointer, so it must outlive them; TearDown() quits the
	// window while it still exists.
	std::vector<std::string> fJournal;
};


TEST_F(ResizingModeTest, ChildrenFollowTheEdgesTheirModeNames)
{
	std::vector<BView*> children;
	for (const ModeCase& entry : kModeCases) {
		BView* child = new BView(BRect(10, 10, 29, 29), entry.name, entry.mode, 0);
		fParent->AddChild(child);
		children.push_back(child);
	}

	fParent->ResizeBy(20, 40);

	for (size_t i = 0; i < children.size(); i++) {
		SCOPED_TRACE(kModeCases[i].name);
		EXPECT_EQ(kModeCases[i].expected, children[i]->Frame());
		EXPECT_EQ(to_qrect(kModeCases[i].expected),
			children[i]->NativeWidget()->geometry());
	}
}


TEST_F(ResizingModeTest, ShrinkingUndoesGrowing)
{
	BView* child = new BView(BRect(10, 10, 29, 29), "all", B_FOLLOW_ALL, 0);
	fParent->AddChild(child);
	fParent->ResizeBy(25, 7);
	fParent->ResizeBy(-25, -7);
	EXPECT_EQ(BRect(10, 10, 29, 29), child->Frame());
}


TEST_F(ResizingModeTest, FrameResizedRunsChildrenFirstAndOnlyWithFrameEvents)
{
	HookJournalView* follower = new HookJournalView(BRect(0, 0, 49, 49), "follower",
		B_FOLLOW_ALL, B_FRAME_EVENTS, &fJournal);
	HookJournalView* quiet = new HookJournalView(BRect(0, 0, 49, 49), "quiet",
		B_FOLLOW_ALL, 0, &fJournal);
	// The follower grows by 10 and 20 with the parent, so this corner view goes from (0, 0) to
	// (10, 20) at the same size and journals a move but no resize.
	HookJournalView* grandchild = new HookJournalView(BRect(0, 0, 9, 9), "grandchild",
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_FRAME_EVENTS, &fJournal);
	fParent->AddChild(follower);
	fParent->AddChild(quiet);
	follower->AddChild(grandchild);
	fJournal.clear();

	fParent->ResizeTo(109, 119);

	// The grandchild only moves; each parent hears of its size after its
	// children have theirs, so its own layout sees them in place.
	std::vector<std::string> expected = {
		"grandchild:moved 10,20",
		"follower:resized 59x69",
		"parent:resized 109x119",
	};
	EXPECT_EQ(expected, fJournal);
	EXPECT_EQ(BRect(0, 0, 59, 69), quiet->Frame());
}


TEST_F(ResizingModeTest, UnchangedSizeAndViewsOutsideWindowsCallNoHooks)
{
	// 99 by 99 is the size the parent already has.
	fParent->ResizeTo(99, 99);
	EXPECT_TRUE(fJournal.empty());

	HookJournalView* loose = new HookJournalView(BRect(0, 0, 9, 9), "loose", B_FOLLOW_ALL,
		B_FRAME_EVENTS, &fJournal);
	HookJournalView* looseChild = new HookJournalView(BRect(0, 0, 9, 9), "looseChild",
		B_FOLLOW_ALL, B_FRAME_EVENTS, &fJournal);
	loose->AddChild(looseChild);
	loose->ResizeTo(19, 19);
	// Layout works without a window: growing by 10 takes the child's edges from 9 to 19. Only the
	// hooks stay silent.
	EXPECT_EQ(BRect(0, 0, 19, 19), looseChild->Frame());
	EXPECT_TRUE(fJournal.empty());
	// No window owns this tree, so the test deletes it; the child goes with its parent.
	delete loose;
}


TEST_F(ResizingModeTest, WindowResizeReachesItsViews)
{
	class SizeWindow : public BWindow {
	public:
		SizeWindow()
			: BWindow(BRect(0, 0, 399, 299), "size", B_TITLED_WINDOW, 0) {}
		void FrameResized(float width, float height) override
		{
			sizes.push_back(BPoint(width, height));
		}
		std::vector<BPoint> sizes;
	};

	SizeWindow* window = new SizeWindow;
	BView* filler = new BView(window->Bounds(), "filler", B_FOLLOW_ALL, 0);
	BView* corner = new BView(BRect(380, 280, 399, 299), "corner",
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
	window->AddChild(filler);
	filler->AddChild(corner);

	window->ResizeTo(499, 349);
	EXPECT_EQ(BRect(0, 0, 499, 349), filler->Frame());
	EXPECT_EQ(BRect(480, 330, 499, 349), corner->Frame());
	ASSERT_EQ(1u, window->sizes.size());
	EXPECT_EQ(BPoint(499, 349), window->sizes[0]);

	// The desktop resizing the window has the same effect.
	window->Show();
	// Qt counts pixels, BRect names the last coordinate: 301 by 201 pixels end at (300, 200), and
	// the 20 pixel corner then starts at 300 - 19 = 281.
	window->NativeWidget()->resize(301, 201);
	ProcessEvents();
	EXPECT_EQ(BRect(0, 0, 300, 200), filler->Frame());
	EXPECT_EQ(BRect(281, 181, 300, 200), corner->Frame());
	window->Quit();
}

}	// namespace
