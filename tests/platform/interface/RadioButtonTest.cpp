// Radio buttons that share a parent form one group, whether the program
// or the user turns one on.

#include <gtest/gtest.h>

#include <ControlTesting.h>
#include <RadioButton.h>

#include <vector>

#include "ControlFixture.h"


namespace {

class RadioButtonTest : public ControlTest {
protected:
	// Three buttons side by side in one parent view, and one more in a
	// second parent: a group of their own.
	void SetUp() override
	{
		ControlTest::SetUp();
		fGroup = Add(new BView(BRect(0, 0, 299, 99), "group", B_FOLLOW_NONE, 0));
		for (int32 i = 0; i < 3; i++) {
			BMessage* message = new BMessage('rdio');
			message->AddInt32("choice", i);
			fButtons.push_back(new BRadioButton(BRect(0, i * 30, 199, i * 30 + 20), "choice",
				"Choice", message));
			fGroup->AddChild(fButtons.back());
		}
		fOther = Add(new BView(BRect(0, 100, 299, 199), "other", B_FOLLOW_NONE, 0));
		fLonely = new BRadioButton(BRect(0, 0, 199, 20), "lonely", "Lonely",
			new BMessage('lone'));
		fOther->AddChild(fLonely);
		ProcessEvents();
	}

	std::vector<int32> Values() const
	{
		std::vector<int32> values;
		for (BRadioButton* button : fButtons)
			values.push_back(button->Value());
		return values;
	}

	BView* fGroup = NULL;
	BView* fOther = NULL;
	std::vector<BRadioButton*> fButtons;
	BRadioButton* fLonely = NULL;
};


struct SetValueCase {
	const char* name;
	std::vector<std::pair<int32, int32>> steps;	// button index, value
	std::vector<int32> expected;
};


class RadioSetValueTest : public RadioButtonTest,
	public testing::WithParamInterface<SetValueCase> {
};


TEST_P(RadioSetValueTest, AtMostOneSiblingStaysOn)
{
	fLonely->SetValue(B_CONTROL_ON);
	for (const auto& [index, value] : GetParam().steps)
		fButtons[index]->SetValue(value);

	EXPECT_EQ(Values(), GetParam().expected);
	// A button under another parent is not in the same group and keeps its value.
	EXPECT_EQ(fLonely->Value(), B_CONTROL_ON);
	// Changes made by the program send nothing.
	EXPECT_TRUE(fWindow->fMessages.empty());
}


INSTANTIATE_TEST_SUITE_P(Sequences, RadioSetValueTest, testing::Values(
	SetValueCase{"OneOn", {{1, B_CONTROL_ON}}, {0, 1, 0}},
	SetValueCase{"LaterWins", {{0, B_CONTROL_ON}, {2, B_CONTROL_ON}}, {0, 0, 1}},
	SetValueCase{"BackToFirst", {{0, B_CONTROL_ON}, {2, B_CONTROL_ON}, {0, B_CONTROL_ON}},
		{1, 0, 0}},
	// Turning the one that is on off leaves the group with none on.
	SetValueCase{"OffAgain", {{1, B_CONTROL_ON}, {1, B_CONTROL_OFF}}, {0, 0, 0}},
	// Any value but off means on.
	SetValueCase{"NonZeroIsOn", {{0, B_CONTROL_ON}, {2, 7}}, {0, 0, 1}}),
	[](const testing::TestParamInfo<SetValueCase>& info) { return info.param.name; });


TEST_F(RadioButtonTest, ClickTurnsSiblingsOffAndSendsToTheWindow)
{
	fButtons[0]->SetValue(B_CONTROL_ON);
	ASSERT_EQ(click_view(fButtons[2]), B_OK);
	ProcessEvents();

	EXPECT_EQ(Values(), (std::vector<int32>{0, 0, 1}));
	ASSERT_EQ(fWindow->fMessages.size(), 1u);
	const BMessage& message = fWindow->fMessages[0];
	EXPECT_EQ(message.what, 'rdio');
	EXPECT_EQ(message.GetInt32("choice", -1), 2);
	EXPECT_EQ(message.GetInt32("be:value", -1), B_CONTROL_ON);
}


TEST_F(RadioButtonTest, ClickOnTheButtonThatIsOnKeepsItOnAndSendsAgain)
{
	fButtons[1]->SetValue(B_CONTROL_ON);
	ASSERT_EQ(click_view(fButtons[1]), B_OK);
	ASSERT_EQ(click_view(fButtons[1]), B_OK);
	ProcessEvents();

	EXPECT_EQ(Values(), (std::vector<int32>{0, 1, 0}));
	EXPECT_EQ(fWindow->fMessages.size(), 2u);
}


TEST_F(RadioButtonTest, ButtonsDirectlyInTheWindowAreOneGroup)
{
	BRadioButton* first = Add(new BRadioButton(BRect(0, 200, 99, 220), "a", "A", NULL));
	BRadioButton* second = Add(new BRadioButton(BRect(0, 230, 99, 250), "b", "B", NULL));
	first->SetValue(B_CONTROL_ON);
	ASSERT_EQ(click_view(second), B_OK);
	ProcessEvents();

	EXPECT_EQ(first->Value(), B_CONTROL_OFF);
	EXPECT_EQ(second->Value(), B_CONTROL_ON);
	// The buttons in the views are not in the window's group.
	fButtons[0]->SetValue(B_CONTROL_ON);
	EXPECT_EQ(second->Value(), B_CONTROL_ON);
}


TEST_F(RadioButtonTest, GroupFormsBeforeTheParentIsInAWindow)
{
	BView* page = new BView(BRect(0, 0, 99, 99), "page", B_FOLLOW_NONE, 0);
	BRadioButton* first = new BRadioButton(BRect(0, 0, 99, 20), "a", "A", NULL);
	BRadioButton* second = new BRadioButton(BRect(0, 30, 99, 50), "b", "B", NULL);
	page->AddChild(first);
	page->AddChild(second);
	first->SetValue(B_CONTROL_ON);
	second->SetValue(B_CONTROL_ON);
	EXPECT_EQ(first->Value(), B_CONTROL_OFF);

	Add(page);
	ProcessEvents();
	EXPECT_EQ(first->Value(), B_CONTROL_OFF);
	EXPECT_EQ(second->Value(), B_CONTROL_ON);
}

}	// namespace
