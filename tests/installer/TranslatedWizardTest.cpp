// The wizard in the user's language: every text it shows, on every page and
// in every question, is read the way a screen reader reads it and held
// against the language's catalogue, so a text that bypasses the catalogue
// fails; without a catalogue for the language the wizard is English, word
// for word.

#include "InstallerTest.h"
#include "DiskImage.h"
#include "RunTool.h"

#include <AccessibilityTesting.h>
#include <Alert.h>
#include <AlertTesting.h>
#include <Button.h>
#include <CheckBox.h>
#include <Font.h>
#include <MenuField.h>
#include <RadioButton.h>
#include <WindowSnapshot.h>
#include <StringView.h>
#include <TextControl.h>
#include <Translation.h>

#include <string>
#include <vector>

#include "BootScreenView.h"
#include "Tessivar.h"
#include "TessivarWindow.h"
#include "Translations.h"

namespace {

class TranslatedWizardTest : public InstallerTest {
protected:
	// Every control of the page lies whole on the page, and every label
	// whole on its control, at the window's first size; the rows of the
	// partition list scroll and are left out.
	void ExpectNothingClipped(WizardSession& session)
	{
		SCOPED_TRACE(session.PageName());
		WizardPageView* page = session.Page();
		BRect area = page->ConvertToScreen(page->Bounds());
		std::vector<BView*> views = {page};
		for (size_t i = 0; i < views.size(); i++) {
			BView* view = views[i];
			if (strcmp(view->Name(), "scrollView") == 0)
				continue;
			for (int32 child = 0; child < view->CountChildren(); child++)
				views.push_back(view->ChildAt(child));
			bool labelled = dynamic_cast<BButton*>(view) != NULL
				|| dynamic_cast<BCheckBox*>(view) != NULL
				|| dynamic_cast<BRadioButton*>(view) != NULL;
			BMenuField* field = dynamic_cast<BMenuField*>(view);
			if (!labelled && field == NULL && dynamic_cast<BControl*>(view) == NULL)
				continue;
			BRect frame = view->ConvertToScreen(view->Bounds());
			EXPECT_TRUE(area.Contains(frame)) << view->Name() << " lies outside the page";
			if (labelled) {
				float width, height;
				view->GetPreferredSize(&width, &height);
				EXPECT_LE(width, view->Bounds().Width() + 1) << view->Name();
			}
			if (field != NULL && field->Label() != NULL) {
				EXPECT_LE(be_plain_font->StringWidth(field->Label()), field->Divider())
					<< view->Name();
			}
		}
		for (BButton* button : {session.NextButton(), session.PreviousButton()}) {
			float width, height;
			button->GetPreferredSize(&width, &height);
			EXPECT_LE(width, button->Bounds().Width() + 1) << button->Name();
		}
		if (fSnapshots.size() > 0) {
			std::string path = fSnapshots + "/" + std::to_string(++fSnapshotCount) + "-"
				+ session.PageName() + ".png";
			EXPECT_EQ(save_window_snapshot(session.Window(), path.c_str()), B_OK);
		}
	}

	void Collect(WizardSession& session)
	{
		if (fCheckLayout) {
			ASSERT_NO_FATAL_FAILURE(ExpectNothingClipped(session));
		}
		std::vector<BString> texts;
		ASSERT_EQ(get_accessible_texts(session.Window()->FindView("wizard"), &texts), B_OK);
		for (const BString& text : texts)
			fTexts.push_back(text.String());
	}

	void CollectAlert()
	{
		alert_test_record alert;
		ASSERT_EQ(get_last_answered_alert(&alert), B_OK);
		fTexts.push_back(alert.text.String());
		fTexts.push_back(alert.accessibleDescription.String());
		for (int32 i = 0; i < alert.buttons && i < 3; i++)
			fTexts.push_back(alert.labels[i].String());
	}

	// What the rows show of each partition are the disk's own values.
	void CollectRowValues(WizardSession& session)
	{
		BView* rows = session.Find<BView>("partitions");
		ASSERT_NE(rows, nullptr);
		for (int32 i = 0; i < rows->CountChildren(); i++) {
			for (const char* name : {"path", "size"}) {
				BStringView* view = dynamic_cast<BStringView*>(rows->ChildAt(i)->FindView(name));
				if (view != NULL)
					fValues.push_back(view->Text());
			}
		}
	}

	// Every page and question of an install, an uninstall and a disk that
	// cannot be used, and the about box.
	void Walk()
	{
		fValues.push_back(fDisk.Path());
		fValues.push_back(fTemp.Path());
		for (const SamplePartition& partition : SampleDisk::Partitions())
			fValues.push_back(partition.label);
		for (size_t i = 1; i <= SampleDisk::Partitions().size(); i++)
			fValues.push_back(fDisk.Path() + ":" + std::to_string(i));
		std::string backup = fTemp.Join("backup");
		fValues.push_back(backup);
		// Each walk saves a new one.
		unlink(backup.c_str());

		{
			std::unique_ptr<WizardSession> session = Start();
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			session->Next();
			ASSERT_EQ(session->PageName(), "saveMBR");
			fValues.push_back(session->FileField());
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			session->TypeFile(backup);
			session->Next();
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			session->Next();
			ASSERT_EQ(session->PageName(), "partitions");
			ASSERT_NO_FATAL_FAILURE(CollectRowValues(*session));
			// A name the boot screen cannot show, then one too long for it.
			const char* unshown = "Caf\xC3\xA9 \xE2\x9C\x93";
			fValues.push_back(unshown);
			fValues.push_back("Caf\xC3\xA9 ?");
			session->SetName(0, unshown);
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			std::string longName(300, 'n');
			fValues.push_back(longName);
			session->SetName(0, longName.c_str());
			session->Next(_("OK"));
			ASSERT_NO_FATAL_FAILURE(CollectAlert());
			session->SetName(0, SampleDisk::Partitions()[0].label);
			for (int32 row = 0; row < session->CountRows(); row++)
				session->SetShown(row, false);
			session->Next(_("OK"));
			ASSERT_NO_FATAL_FAILURE(CollectAlert());
			for (int32 row = 0; row < session->CountRows(); row++)
				session->SetShown(row, true);
			session->Next();
			ASSERT_EQ(session->PageName(), "default");
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			session->Next();
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			BootScreenView* preview = session->Find<BootScreenView>("bootScreen");
			ASSERT_NE(preview, nullptr);
			fBootScreen.clear();
			for (int32 row = 0; row < BootScreen::kRows; row++)
				fBootScreen.push_back(preview->Screen().RowText(row).String());
			session->Next(_("Write Boot Menu"));
			ASSERT_NO_FATAL_FAILURE(CollectAlert());
			ASSERT_EQ(session->PageName(), "done");
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
		}
		{
			// The backup exists now: saving again asks before replacing it.
			std::unique_ptr<WizardSession> session = Start();
			session->Next();
			session->TypeFile(backup);
			session->Next(_("Back"));
			ASSERT_NO_FATAL_FAILURE(CollectAlert());
		}
		{
			std::unique_ptr<WizardSession> session = Start();
			session->ChooseUninstall();
			session->Next();
			ASSERT_EQ(session->PageName(), "restoreMBR");
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
			session->TypeFile(backup);
			session->Next(_("Restore MBR"));
			ASSERT_NO_FATAL_FAILURE(CollectAlert());
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
		}
		for (bool missing : {true, false}) {
			DiskImage image(fTemp.Join(missing ? "missing" : "early"));
			if (!missing) {
				ASSERT_TRUE(image.Create(4 * DiskImage::kMiB));
				ASSERT_TRUE(image.WritePartitionEntry(0, 0, 0x83, 2, 4096));
			}
			fValues.push_back(image.Path());
			std::unique_ptr<WizardSession> session = Start(image.Path());
			ASSERT_EQ(session->PageName(), "errorEntry");
			ASSERT_NO_FATAL_FAILURE(Collect(*session));
		}
		BAlert* about = Tessivar::CreateAboutBox();
		fTexts.push_back(about->TextView()->Text());
		fTexts.push_back(about->ButtonLabel(0));
		about->Quit();
	}

	std::vector<std::string> fTexts;
	std::vector<std::string> fValues;
	// The summary's preview of the boot screen, row by row, as bytes.
	std::vector<std::string> fBootScreen;
	bool fCheckLayout = false;
	// Where the pages' pictures go, for a person to look at; none when empty.
	std::string fSnapshots;
	int fSnapshotCount = 0;
};

}	// namespace


// The boot screen stays English, bytes of the boot program: the summary
// shows it as the PC will, whatever the wizard's language.
TEST_F(TranslatedWizardTest, EveryTextComesFromTheCatalogueOfTheLanguage)
{
	ASSERT_NO_FATAL_FAILURE(Walk());
	std::vector<std::string> englishScreen = fBootScreen;
	ASSERT_NE(englishScreen[23].find("Select an OS from the menu"), std::string::npos);
	std::vector<std::string> languages = TranslatedLanguages();
	ASSERT_FALSE(languages.empty());
	for (const std::string& name : languages) {
		const char* language = name.c_str();
		SCOPED_TRACE(language);
		ScopedLanguage scope(language);
		fTexts.clear();
		// The boot screen's words, which a screen reader reads from the
		// preview, are the boot program's English.
		fValues = {"Velqa Tessivar", "Select an OS from the menu"};
		ASSERT_NO_FATAL_FAILURE(Walk());
		EXPECT_TRUE(ComesFromCatalogue(language, fValues, fTexts));
		EXPECT_EQ(fBootScreen, englishScreen);
	}
}


TEST_F(TranslatedWizardTest, WithoutACatalogueForTheLanguageEveryTextIsEnglish)
{
	ASSERT_NO_FATAL_FAILURE(Walk());
	std::vector<std::string> english = fTexts;
	for (const char* language : {"en", "xx_YY", "C"}) {
		SCOPED_TRACE(language);
		ScopedLanguage scope(language);
		fTexts.clear();
		ASSERT_NO_FATAL_FAILURE(Walk());
		EXPECT_EQ(fTexts, english);
	}
}


// German says most of it at greater length; the window's first size holds
// it all the same, in either language.
TEST_F(TranslatedWizardTest, TheLongerTextsFitTheWindowAtItsFirstSize)
{
	fCheckLayout = true;
	std::vector<std::string> languages = TranslatedLanguages();
	ASSERT_FALSE(languages.empty());
	for (const std::string& name : languages) {
		const char* language = name.c_str();
		SCOPED_TRACE(language);
		ScopedLanguage scope(language);
		fSnapshots = std::string(TESSIVAR_BINARY_DIR "/snapshots/") + language;
		ASSERT_TRUE(RunTool({"mkdir", "-p", fSnapshots}));
		ASSERT_NO_FATAL_FAILURE(Walk());
	}
}
