// Where the pages put their views, and how they follow the window when it
// is made wider or narrower.

#include <SettingsMessage.h>
#include <gtest/gtest.h>

#include <Button.h>
#include <Font.h>
#include <MenuField.h>
#include <Message.h>
#include <RadioButton.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include "DefaultPartitionPage.h"
#include "EntryPage.h"
#include "FileSelectionPage.h"
#include "KitTestEnvironment.h"

namespace {

// Each test hands Show() one page built on fSettings, looks its views up by name and compares
// their frames, first at the starting width and again after Narrower(). The expected places are
// worked out from neighbouring views and font widths rather than fixed numbers, so they hold for
// other font sizes. The pages get a pointer to fSettings, which therefore has to be filled before
// a page is made.
class PageLayoutTest : public KitTest {
protected:
	void SetUp() override
	{
		KitTest::SetUp();
		fSettings.AddBool(kInstallKey, true);
		fSettings.AddInt32(kDefaultPartitionKey, 0);
		fSettings.AddInt32(kTimeoutKey, -1);
		fSettings.AddString(kFileKey, "/tmp/somewhere/MBR");
		// A single partition, at index 0, is what the default partition of 0 above refers to.
		// AddMessage() stores a copy, so the local message may go out of scope.
		BMessage partition;
		partition.AddBool(kShowKey, true);
		partition.AddString(kNameKey, "only");
		fSettings.AddMessage(kPartitionKey, &partition);
		fWindow = new BWindow(BRect(100, 100, 479, 350), "page", B_TITLED_WINDOW, 0);
	}

	void TearDown() override
	{
		// Quit() deletes the window together with the page attached to it, so neither is deleted
		// here and fPage must not be used afterwards.
		fWindow->Quit();
		KitTest::TearDown();
	}

	void Show(WizardPageView* page)
	{
		fPage = page;
		fWindow->AddChild(page);
		ProcessEvents();
	}

	// Steps add up, since each one starts from the current width, and a negative value widens the
	// window. The events are processed before returning so that the frames read next are those
	// after the resize.
	void Narrower(float by)
	{
		fWindow->ResizeBy(-by, 0);
		ProcessEvents();
	}

	template<typename T> T* Find(const char* name)
	{
		// Gives NULL both for a missing view and for one of another type; the tests check for that
		// before they use the result.
		return dynamic_cast<T*>(fPage->FindView(name));
	}

	BMessage fSettings;
	BWindow* fWindow = NULL;
	WizardPageView* fPage = NULL;
};

}	// namespace


TEST_F(PageLayoutTest, EntryPageKeepsTheUninstallChoiceBelowTheInstallText)
{
	Show(new EntryPage(&fSettings, fWindow->Bounds(), "entry"));
	BRadioButton* install = Find<BRadioButton>("install");
	BRadioButton* uninstall = Find<BRadioButton>("uninstall");
	BTextView* installText = Find<BTextView>("installText");
	BTextView* uninstallText = Find<BTextView>("uninstallText");
	ASSERT_TRUE(install != NULL && uninstall != NULL && installText != NULL
		&& uninstallText != NULL);
	EXPECT_EQ(install->Value(), B_CONTROL_ON);
	EXPECT_EQ(uninstall->Value(), B_CONTROL_OFF);

	// Taken at the full width of 379, before the loop narrows the window to 199, to compare the
	// wrapped height with at the end.
	float height = installText->Frame().Height();
	for (float by : {0.0f, 180.0f}) {
		SCOPED_TRACE(by);
		Narrower(by);
		EXPECT_FLOAT_EQ(install->Frame().left, 0);
		EXPECT_FLOAT_EQ(install->Frame().top, 0);
		EXPECT_FLOAT_EQ(installText->Frame().left, install->Frame().right + 10);
		EXPECT_FLOAT_EQ(uninstall->Frame().top, installText->Frame().bottom);
		EXPECT_FLOAT_EQ(uninstallText->Frame().top, installText->Frame().bottom);
		EXPECT_FLOAT_EQ(uninstallText->Frame().left, installText->Frame().left);
	}
	// The text wrapped into more lines.
	EXPECT_GT(installText->Frame().Height(), height);
}


TEST_F(PageLayoutTest, FilePageKeepsItsButtonAtTheRightEdge)
{
	Show(new FileSelectionPage(&fSettings, fWindow->Bounds(), "saveMBR",
		"Heading\n\nSome words to wrap.", B_SAVE_PANEL));
	BTextControl* file = Find<BTextControl>("file");
	BButton* select = Find<BButton>("select");
	BTextView* description = Find<BTextView>("description");
	ASSERT_TRUE(file != NULL && select != NULL && description != NULL);
	EXPECT_STREQ(file->Text(), "/tmp/somewhere/MBR");
	EXPECT_FLOAT_EQ(file->Divider(), be_plain_font->StringWidth("File:") + 5);

	// The widths are 379, then 499, then 399, so the button has to follow the edge outwards as
	// well as back in.
	for (float by : {0.0f, -120.0f, 100.0f}) {
		SCOPED_TRACE(by);
		Narrower(by);
		EXPECT_FLOAT_EQ(select->Frame().right, fPage->Bounds().right);
		EXPECT_FLOAT_EQ(file->Frame().right, select->Frame().left - 10);
		EXPECT_FLOAT_EQ(file->Frame().top, description->Frame().bottom + 10);
		EXPECT_FLOAT_EQ(select->Frame().top, file->Frame().top);
		EXPECT_FLOAT_EQ(file->Divider(), be_plain_font->StringWidth("File:") + 5);
	}
}


TEST_F(PageLayoutTest, DefaultPageStacksItsChoicesUnderTheText)
{
	Show(new DefaultPartitionPage(&fSettings, fWindow->Bounds(), "default"));
	BTextView* description = Find<BTextView>("description");
	BMenuField* field = Find<BMenuField>("partitions");
	ASSERT_TRUE(description != NULL && field != NULL);
	EXPECT_FLOAT_EQ(field->Divider(), be_plain_font->StringWidth("Default Partition:") + 3);

	for (float by : {0.0f, 200.0f}) {
		SCOPED_TRACE(by);
		Narrower(by);
		// Walks down the stack: the first radio button is measured against the menu field, each
		// later one against the button before it, which also pins their order.
		BView* above = field;
		EXPECT_FLOAT_EQ(field->Frame().top, description->Frame().bottom + 10);
		for (const char* name : {"wait0", "wait5", "wait10", "wait15"}) {
			BRadioButton* wait = Find<BRadioButton>(name);
			ASSERT_NE(wait, nullptr) << name;
			EXPECT_FLOAT_EQ(wait->Frame().top, above->Frame().bottom + 3) << name;
			EXPECT_FLOAT_EQ(wait->Frame().left, field->Frame().left) << name;
			above = wait;
		}
	}
}
