// The controller's state stack as seen through its hooks: every hook call,
// every page built, stored and freed goes into one log, which each case
// compares with the log it expects.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "KitTestEnvironment.h"
#include "RecordingPage.h"
#include "WizardController.h"
#include "WizardView.h"


namespace {

// States from here on get no page, as a derived class may answer.
const int32 kFirstStateWithoutPage = 90;


class ScriptedController : public WizardController {
public:
	ScriptedController(int32 initial, std::deque<int32> answers,
			std::vector<std::string>* log)
		:
		fInitial(initial),
		fAnswers(answers),
		fLog(log),
		fSerial(0)
	{
	}

protected:
	virtual int32 InitialState()
	{
		fLog->push_back("initial");
		return fInitial;
	}

	virtual int32 NextState(int32 state)
	{
		fLog->push_back("next(" + std::to_string(state) + ")");
		if (fAnswers.empty())
			return -1;
		int32 answer = fAnswers.front();
		fAnswers.pop_front();
		return answer;
	}

	virtual WizardPageView* CreatePage(int32 state, WizardView*)
	{
		std::string entry = "create" + std::to_string(state);
		if (state >= kFirstStateWithoutPage) {
			fLog->push_back(entry + "(null)");
			return NULL;
		}
		fSerial++;
		fLog->push_back(entry + "#" + std::to_string(fSerial));
		return new RecordingPage(state, fSerial, fLog);
	}

private:
	int32 fInitial;
	std::deque<int32> fAnswers;
	std::vector<std::string>* fLog;
	int32 fSerial;
};


struct ControllerCase {
	const char* name;
	int32 initial;
	std::deque<int32> answers;
	// I: Initialize, N: Next, P: Previous
	const char* actions;
	const char* expectedLog;
	// The serial number of the page on screen at the end, 0 for none.
	int32 expectedShown;
};


const ControllerCase kControllerCases[] = {
	{"InitializeShowsInitialState", 4, {}, "I",
		"initial create4#1", 1},
	{"InitializeTwiceAsksForInitialStateOnce", 4, {}, "II",
		"initial create4#1 create4#2 free#1", 2},
	{"NextStoresInputBeforeAskingAndBuildsBeforeFreeing", 0, {2}, "IN",
		"initial create0#1 completed#1 next(0) create2#2 free#1", 2},
	{"NextRefusedWithMinusOneKeepsThePageObject", 0, {-1}, "IN",
		"initial create0#1 completed#1 next(0)", 1},
	{"NextRefusedWithOtherNegativeValue", 0, {-7}, "IN",
		"initial create0#1 completed#1 next(0)", 1},
	{"NextRefusedWithSmallestValue", 0, {INT32_MIN}, "IN",
		"initial create0#1 completed#1 next(0)", 1},
	{"RefusalLeavesTheStackAlone", 0, {-1, 3}, "INNP",
		"initial create0#1 completed#1 next(0) completed#1 next(0) create3#2 free#1"
		" completed#2 create0#3 free#2", 3},
	{"SameStateIsPushedAgain", 0, {0}, "INPPN",
		"initial create0#1 completed#1 next(0) create0#2 free#1"
		" completed#2 create0#3 free#2 completed#3 completed#3", 3},
	{"PreviousWalksBackBuildingNewPages", 0, {1, 2, 3}, "INNNPPP",
		"initial create0#1 completed#1 next(0) create1#2 free#1"
		" completed#2 next(1) create2#3 free#2 completed#3 next(2) create3#4 free#3"
		" completed#4 create2#5 free#4 completed#5 create1#6 free#5"
		" completed#6 create0#7 free#6", 7},
	{"PreviousOnOneStateEmptiesTheStackAndKeepsThePage", 0, {5}, "IPNI",
		"initial create0#1 completed#1 completed#1 initial create0#2 free#1", 2},
	{"NextAndPreviousBeforeInitializeDoNothing", 0, {5}, "NP",
		"", 0},
	{"NullPageEmptiesThePageArea", 0, {99}, "INP",
		"initial create0#1 completed#1 next(0) create99(null) free#1 create0#2", 2},
};


std::string
Joined(const std::vector<std::string>& log)
{
	std::string text;
	for (const std::string& entry : log)
		text += (text.empty() ? "" : " ") + entry;
	return text;
}


RecordingPage*
ShownPage(WizardView* view)
{
	// A wizard view holds its three controls and at most one page.
	for (int32 i = 0; i < view->CountChildren(); i++) {
		RecordingPage* page = dynamic_cast<RecordingPage*>(view->ChildAt(i));
		if (page != NULL)
			return page;
	}
	return NULL;
}


class ControllerTest : public testing::TestWithParam<ControllerCase> {
};


TEST_P(ControllerTest, FollowsTheStateStack)
{
	const ControllerCase& testCase = GetParam();
	std::vector<std::string> log;
	WizardView* view = new WizardView(BRect(0, 0, 400, 300), "wizard", B_FOLLOW_ALL);
	ScriptedController* controller
		= new ScriptedController(testCase.initial, testCase.answers, &log);
	for (const char* action = testCase.actions; *action != '\0'; action++) {
		if (*action == 'I')
			controller->Initialize(view);
		else if (*action == 'N')
			controller->Next(view);
		else
			controller->Previous(view);
	}
	EXPECT_EQ(Joined(log), testCase.expectedLog);

	RecordingPage* shown = ShownPage(view);
	EXPECT_EQ(shown != NULL ? shown->Serial() : 0, testCase.expectedShown);
	int32 alive = testCase.expectedShown != 0 ? 1 : 0;
	EXPECT_EQ(RecordingPage::sAlive, alive);

	// Destroying the controller leaves the view and its page alone.
	delete controller;
	EXPECT_EQ(Joined(log), testCase.expectedLog);
	EXPECT_EQ(RecordingPage::sAlive, alive);
	delete view;
	EXPECT_EQ(RecordingPage::sAlive, 0);
}


INSTANTIATE_TEST_SUITE_P(Wizard, ControllerTest, testing::ValuesIn(kControllerCases),
	[](const testing::TestParamInfo<ControllerCase>& info) {
		return std::string(info.param.name);
	});


// A long walk frees every node when the controller goes; the leak checker
// of the sanitizer build sees any node left behind.
TEST(Controller, DestructionFreesADeepStack)
{
	std::vector<std::string> log;
	WizardView* view = new WizardView(BRect(0, 0, 400, 300), "wizard", B_FOLLOW_ALL);
	std::deque<int32> answers(100000, kFirstStateWithoutPage);
	{
		ScriptedController controller(kFirstStateWithoutPage, answers, &log);
		controller.Initialize(view);
		for (size_t i = 0; i < answers.size(); i++)
			controller.Next(view);
	}
	// The initial state and each accepted Next ask for a page.
	EXPECT_EQ(log.size(), 2 + 2 * answers.size());
	delete view;
}

} // namespace
