// The key loop and the countdown: selection moves with wrap-around, the exact
// tick at which the countdown ends (also across midnight), and keys that end
// it.

#include "MenuScreen.h"

#include <algorithm>

namespace {

const uint32 kTicksPerDay = 0x1800B0;

struct Step {
	BiosEmulator::Key key;
	size_t selected;	// after the key
};

}	// namespace


TEST(MenuKeysTest, ArrowsMoveTheSelectionAndWrapAround)
{
	const BiosEmulator::Key kDown = BiosEmulator::kDown;
	const BiosEmulator::Key kUp = BiosEmulator::kUp;
	struct Case {
		const char* what;
		Menu menu;
		std::vector<Step> steps;
	} cases[] = {
		{"three entries, second selected", NamedMenu({"a", "bb", "ccc"}, 1),
			{{kDown, 2}, {kDown, 0}, {kUp, 2}, {kUp, 1}, {kUp, 0}}},
		{"one entry stays selected", NamedMenu({"only"}),
			{{kUp, 0}, {kDown, 0}, {kDown, 0}}},
		{"five entries wrap both ways", NamedMenu({"p", "q", "r", "s", "t"}),
			{{kUp, 4}, {kUp, 3}, {kDown, 4}, {kDown, 0}, {kDown, 1}}},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		auto bios = MenuMachine(c.menu);
		ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
		for (const Step& step : c.steps) {
			SCOPED_TRACE(step.selected);
			bios->PressKey(step.key);
			ASSERT_EQ(bios->Resume(), BiosEmulator::kWaitingForKey);
			// The redraw also takes the markers and brightness off the entry
			// that was selected before.
			EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(c.menu, step.selected)));
		}
		EXPECT_EQ(bios->CursorShape(), kHiddenCursor);
		EXPECT_TRUE(RanCleanly(*bios));
	}
}


TEST(MenuKeysTest, OtherKeysAreIgnoredWithoutARedraw)
{
	Menu menu = NamedMenu({"first", "second"});
	auto bios = MenuMachine(menu);
	ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
	size_t drawn = bios->CharactersWritten();

	// Keypad Enter and the right arrow share nothing with the keys the menu
	// knows but their ASCII code or their neighbourhood.
	const BiosEmulator::Key others[] = {BiosEmulator::kOther, {0xE0, 0x0D},
		{0x4D, 0x00}, {0x01, 0x1B}};
	for (const BiosEmulator::Key& key : others) {
		bios->PressKey(key);
		ASSERT_EQ(bios->Resume(), BiosEmulator::kWaitingForKey);
	}
	EXPECT_EQ(bios->CharactersWritten(), drawn);
	EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(menu, 0)));

	bios->PressKey(BiosEmulator::kEnter);
	EXPECT_EQ(bios->Resume(), BiosEmulator::kHandOff);
	EXPECT_TRUE(RanCleanly(*bios));
}


TEST(MenuKeysTest, WithoutATimeoutOnlyEnterStartsAnEntry)
{
	Menu menu = NamedMenu({"a", "b"}, 1, 0xFFFF);
	auto bios = MenuMachine(menu);
	ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
	// The deadline is taken all the same, but the clock is never asked again.
	EXPECT_EQ(bios->ClockValues().size(), 1u);
	EXPECT_EQ(bios->Resume(), BiosEmulator::kWaitingForKey);
	EXPECT_EQ(bios->ClockValues().size(), 1u);
	EXPECT_EQ(bios->Reads().size(), 1u);

	bios->PressKey(BiosEmulator::kEnter);
	ASSERT_EQ(bios->Resume(), BiosEmulator::kHandOff);
	EXPECT_EQ(bios->Reads().back().sector, menu.entries[1].startSector);
}


// The countdown ends at the first tick count above start + 19 x timeout: a
// run whose clock stops at the deadline itself must still be counting, one
// more tick must start the default entry. The tick count returns to 0 at
// midnight; a countdown that runs across it still ends, and not before its
// time.
TEST(MenuKeysTest, CountdownEndsOneTickAfterTheDeadline)
{
	const uint32 kDay = kTicksPerDay;
	struct Case {
		const char* what;
		uint16 timeout;
		std::vector<uint32> notYet;		// the start count first
		uint32 expired;
	} cases[] = {
		{"timeout 0", 0, {500, 500}, 501},
		{"timeout 5", 5, {1000, 1001, 1094, 1095}, 1096},
		{"deadline above a 16-bit boundary", 15, {0xFFF0, 0xFFFF, 0x1010D},
			0x1010E},
		{"product above 16 bits", 3500, {10, 65535, 66510}, 66511},
		{"largest timeout", 65534, {0, 1245146}, 1245147},
		// A high count word below the deadline's must not be outweighed by
		// a large low word.
		{"low word larger, high word smaller", 15, {0x1FF00, 0x1FFFF,
			0x2001D}, 0x2001E},
		{"deadline after midnight", 5, {kDay - 10, kDay - 1, 0, 84, 85}, 86},
		{"deadline passed while the clock wrapped", 5,
			{kDay - 200, kDay - 150}, 3},
		{"timeout 0 on the last tick of the day", 0, {kDay - 1, kDay - 1}, 0},
		{"largest timeout from just before midnight", 65534,
			{kDay - 5, kDay - 1, 0, 1245141}, 1245142},
		// A clock that has not wrapped stays below the deadline though it
		// is far below the start count's day.
		{"deadline before midnight, no wrap", 5, {kDay - 200, kDay - 105},
			kDay - 104},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Menu menu = NamedMenu({"zero", "one", "two"}, 2, c.timeout);

		auto counting = MenuMachine(menu);
		counting->SetClockScript(c.notYet);
		EXPECT_EQ(counting->Boot(), BiosEmulator::kClockExhausted);
		EXPECT_EQ(counting->Reads().size(), 1u);
		EXPECT_TRUE(RanCleanly(*counting));

		auto ending = MenuMachine(menu);
		std::vector<uint32> script = c.notYet;
		script.push_back(c.expired);
		ending->SetClockScript(script);
		ASSERT_EQ(ending->Boot(), BiosEmulator::kHandOff);
		EXPECT_EQ(ending->Reads().back().sector, menu.entries[2].startSector);
		EXPECT_TRUE(RanCleanly(*ending));
	}
}


TEST(MenuKeysTest, CountdownRunsOnARealClockAndShowsNothing)
{
	Menu menu = NamedMenu({"zero", "one"}, 1, 5);
	auto bios = MenuMachine(menu);
	bios->SetClock(7000, 1);
	// Stopping the run halfway shows the screen as the countdown leaves it.
	bios->PressKeyAtClockRead(60, BiosEmulator::kOther);
	ASSERT_EQ(bios->Boot(), BiosEmulator::kWaitingForKey);
	EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(menu, 1)));

	auto untouched = MenuMachine(menu);
	untouched->SetClock(7000, 1);
	ASSERT_EQ(untouched->Boot(), BiosEmulator::kHandOff);
	EXPECT_EQ(untouched->ClockValues().back(), 7096u);
	EXPECT_EQ(untouched->Reads().back().sector, menu.entries[1].startSector);
}


// Any key ends the countdown for good and is then handled like any key in
// the menu, also one that was waiting before the menu was drawn.
TEST(MenuKeysTest, AKeyEndsTheCountdownForGood)
{
	struct Case {
		const char* what;
		size_t atClockRead;		// 0: waiting before the first draw
		BiosEmulator::Key key;
		BiosEmulator::StopReason stop;
		size_t selected;
	} cases[] = {
		{"ignored key already waiting", 0, BiosEmulator::kOther,
			BiosEmulator::kWaitingForKey, 1},
		{"down already waiting", 0, BiosEmulator::kDown,
			BiosEmulator::kWaitingForKey, 2},
		{"enter already waiting", 0, BiosEmulator::kEnter,
			BiosEmulator::kHandOff, 1},
		{"ignored key during the countdown", 50, BiosEmulator::kOther,
			BiosEmulator::kWaitingForKey, 1},
		// Read 95 gives the deadline itself: the key is still in time.
		{"up on the deadline", 95, BiosEmulator::kUp,
			BiosEmulator::kWaitingForKey, 0},
		// A key that comes with the read that ends the countdown is too late.
		{"key on the tick after the deadline", 96, BiosEmulator::kOther,
			BiosEmulator::kHandOff, 1},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Menu menu = NamedMenu({"zero", "one", "two"}, 1, 5);
		auto bios = MenuMachine(menu);
		bios->SetClock(3000, 1);
		if (c.atClockRead == 0)
			bios->PressKey(c.key);
		else
			bios->PressKeyAtClockRead(c.atClockRead, c.key);

		ASSERT_EQ(bios->Boot(), c.stop);
		if (c.stop == BiosEmulator::kHandOff) {
			EXPECT_EQ(bios->Reads().back().sector,
				menu.entries[c.selected].startSector);
			continue;
		}
		size_t reads = bios->ClockValues().size();
		EXPECT_EQ(reads, std::max<size_t>(c.atClockRead + 1, 1));
		EXPECT_EQ(bios->KeysWaiting(), 0u);
		EXPECT_TRUE(ShowsScreen(*bios, MenuScreen(menu, c.selected)));

		// Long past the deadline the menu still waits, and no longer asks
		// the clock.
		EXPECT_EQ(bios->Resume(), BiosEmulator::kWaitingForKey);
		EXPECT_EQ(bios->ClockValues().size(), reads);
		bios->PressKey(BiosEmulator::kEnter);
		ASSERT_EQ(bios->Resume(), BiosEmulator::kHandOff);
		EXPECT_EQ(bios->Reads().back().sector,
			menu.entries[c.selected].startSector);
		EXPECT_TRUE(RanCleanly(*bios));
	}
}


TEST(MenuKeysTest, CountdownOnAClockThatTicksThroughMidnightEnds)
{
	const uint32 kDay = kTicksPerDay;
	auto bios = MenuMachine(NamedMenu({"zero"}, 0, 5));
	bios->SetClock(kDay - 50, 1);
	ASSERT_EQ(bios->Boot(), BiosEmulator::kHandOff);
	EXPECT_EQ(bios->ClockValues().back(), 46u);
}
