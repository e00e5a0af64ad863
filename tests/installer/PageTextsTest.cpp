// What every page of the wizard says and how its buttons read, walked in
// the order a user meets them: the install path, a step back from its end,
// then the uninstall path in a second run.

#include "InstallerTest.h"
#include "WholeFile.h"

#include <Control.h>
#include <MenuField.h>
#include <StringView.h>
#include <TextView.h>

#include <string>
#include <utility>

namespace {

// How a walk gets to its next page. A table of PageLook rows describes a run; Walk() makes the
// move of each row and then compares the page on screen with the rest of the row. The helpers turn
// missing views into marker strings, so that a lost view shows up as a readable mismatch. The
// install run is split into two tables because the partition paths that its summary lists can only
// be read once the partitions page is up.
enum Step {
	kStart,
	kNext,
	kPrevious,
	kUninstallNext
};

// One row of a walk: the move to make and what must be on screen after it. The answer is passed on
// for kNext alone, as the alert button to press, and is NULL where no alert is expected. A control
// left out of the labels is not checked.
struct PageLook {
	Step		step;
	const char*	answer;
	std::string	page;
	std::string	text;
	std::string	nextLabel;
	bool		previousHidden;
	// Labels of the page's controls, by view name.
	std::vector<std::pair<std::string, std::string>> labels;
};


std::string
ViewText(WizardSession& session, const char* name)
{
	// A missing view reads as "<no description>", for example, which matches none of the expected
	// texts.
	BTextView* view = session.Find<BTextView>(name);
	return view != NULL ? view->Text() : "<no " + std::string(name) + ">";
}


// The entry page has two texts, one beside each choice; the install
// summary shows its entries below the boot screen.
std::string
PageText(WizardSession& session)
{
	// The bar marks where one text ends and the other begins, so words that moved from one to the
	// other would be noticed. It is not on screen; kEntryText carries it too.
	if (session.PageName() == "entry")
		return ViewText(session, "installText") + "|" + ViewText(session, "uninstallText");
	// The page name cannot decide this: the backup result, the install summary and the uninstall
	// result all go by "summary".
	if (session.Find<BTextView>("entries") != NULL)
		return ViewText(session, "description") + ViewText(session, "entries");
	return ViewText(session, "description");
}


// The list in the entries view is left out, as its first line is a partition and not a title.
void
ExpectBoldTitles(WizardSession& session)
{
	if (session.PageName() == "entry") {
		ExpectBoldTitle(session, "installText");
		ExpectBoldTitle(session, "uninstallText");
	} else
		ExpectBoldTitle(session, "description");
}


std::string
ViewLabel(WizardSession& session, const std::string& name)
{
	// A missing view makes both casts below fail and ends in the marker string. BMenuField does
	// not derive from BControl, hence the second cast. A NULL label counts as empty, which is what
	// the entry page's radio buttons are expected to have.
	BView* view = session.Find<BView>(name.c_str());
	if (BControl* control = dynamic_cast<BControl*>(view))
		return control->Label() != NULL ? control->Label() : "";
	if (BMenuField* field = dynamic_cast<BMenuField*>(view))
		return field->Label() != NULL ? field->Label() : "";
	return "<no " + name + ">";
}


// A fatal failure only returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop the test as well.
void
Walk(WizardSession& session, const std::vector<PageLook>& looks)
{
	for (const PageLook& look : looks) {
		// The first line of the text is added because page names repeat: "summary: Old Master Boot
		// Record Saved" and "summary: Summary" are different steps.
		SCOPED_TRACE(look.page + ": " + look.text.substr(0, look.text.find('\n')));
		switch (look.step) {
			case kStart:
				break;
			case kNext:
				session.Next(look.answer);
				break;
			case kPrevious:
				session.Previous();
				break;
			case kUninstallNext:
				session.ChooseUninstall();
				session.Next();
				break;
		}
		// Fatal, unlike the checks below: on a wrong page they would all fail, and later moves
		// would start from the wrong place.
		ASSERT_EQ(session.PageName(), look.page);
		EXPECT_EQ(PageText(session), look.text);
		ExpectBoldTitles(session);
		EXPECT_EQ(session.NextLabel(), look.nextLabel);
		EXPECT_EQ(session.PreviousHidden(), look.previousHidden);
		for (const auto& [name, label] : look.labels)
			EXPECT_EQ(ViewLabel(session, name), label) << name;
	}
}


// The device paths of the partitions, as the partitions page lists them.
std::vector<std::string>
PartitionPaths(WizardSession& session)
{
	std::vector<std::string> paths;
	BView* scrollView = session.Find<BView>("scrollView");
	// Searched inside the scroll view because the menu field on the default partition page is
	// called "partitions" as well.
	BView* rows = scrollView != NULL ? scrollView->FindView("partitions") : NULL;
	for (int32 i = 0; rows != NULL && i < rows->CountChildren(); i++) {
		BStringView* path = dynamic_cast<BStringView*>(rows->ChildAt(i)->FindView("path"));
		// A row without a path still adds an empty string, so that index i stays the partition in
		// row i.
		paths.push_back(path != NULL && path->Text() != NULL ? path->Text() : "");
	}
	return paths;
}

const char* const kEntryText = "Install Boot Menu\n\n"
	"Choose this option to install a boot menu, allowing you to select which operating "
	"system to boot when you turn on your computer.\n"
	"|Uninstall Boot Menu\n\n"
	"Choose this option to remove the boot menu previously installed by this program.\n";

const char* const kPartitionsText = "Partitions\n\n"
	"The following partitions were detected. Please check the box next to the partitions "
	"to be included in the boot menu. You can also set the names of the partitions as you "
	"would like them to appear in the boot menu.";

const char* const kDefaultText = "Default Partition\n\n"
	"Please specify a default partition and a timeout.\n"
	"The boot menu will load the default partition after the timeout unless you select "
	"another partition. You can also have the boot menu wait indefinitely for you to "
	"select a partition.";

const char* const kInstalledText = "Installation Boot Menu Completed\n\n"
	"The tessivar has been successfully installed on your system.";

const char* const kUninstallText = "Uninstall Tessivar\n\n"
	"Please locate the Master Boot Record (MBR) save file to restore from. This is the file "
	"that was created when the tessivar was first installed.";

}	// namespace


TEST_F(InstallerTest, EveryPageReadsAsItShould)
{
	std::string disk = fDisk.Path();
	std::unique_ptr<WizardSession> session = Start();
	// Both runs depend on this path: the first one saves the boot record there without typing a
	// file name, and the second one restores from it.
	std::string file = session->DefaultBackupPath();

	std::vector<PageLook> first = {
		{kStart, NULL, "entry", kEntryText, "Next", true, {{"install", ""}, {"uninstall", ""}}},
		{kNext, NULL, "saveMBR", "Backup Master Boot Record\n\n"
			"The Master Boot Record (MBR) of the boot device:\n\t" + disk
			+ "\nwill now be saved to disk. Please select a file to save the MBR into.\n\n"
			"If something goes wrong with the installation or if you later wish to remove "
			"the boot menu, simply run the tesvar program and choose to 'Uninstall' option.",
			"Next", false, {{"file", "File:"}, {"select", "Select"}}},
		{kNext, NULL, "summary", "Old Master Boot Record Saved\n\n"
			"The old Master Boot Record was successfully save to " + file + ".\n",
			"Next", false, {}},
		{kNext, NULL, "partitions", kPartitionsText, "Next", false, {}},
	};
	// Has to end on the partitions page, where PartitionPaths() finds its rows.
	ASSERT_NO_FATAL_FAILURE(Walk(*session, first));

	std::vector<std::string> paths = PartitionPaths(*session);
	ASSERT_EQ(paths.size(), 3u);
	std::string entries;
	for (size_t i = 0; i < paths.size(); i++) {
		EXPECT_FALSE(paths[i].empty());
		// One line for each partition in disk order, such as "ALPHA", a tab, the path in brackets
		// and a line break. The labels are the partitions' own, since the walk changes no names.
		entries += std::string(SampleDisk::Partitions()[i].label) + "\t(" + paths[i] + ")\n";
	}

	std::vector<PageLook> rest = {
		{kNext, NULL, "default", kDefaultText, "Next", false, {
			{"partitions", "Default Partition:"}, {"wait0", "Wait Indefinitely"},
			{"wait5", "Wait 5 Seconds"}, {"wait10", "Wait 10 Seconds"},
			{"wait15", "Wait 15 Seconds"}}},
		{kNext, NULL, "summary", "Summary\n\n"
			"About to write the following boot menu to the boot disk (" + disk
			+ "). Please verify the information below before continuing.\n\n" + entries,
			"Next", false, {}},
		{kNext, "Write Boot Menu", "done", kInstalledText, "Done", false, {}},
		// Back from the result page, the summary's button reads Next again.
		{kPrevious, NULL, "summary", "Summary\n\n"
			"About to write the following boot menu to the boot disk (" + disk
			+ "). Please verify the information below before continuing.\n\n" + entries,
			"Next", false, {}},
	};
	ASSERT_NO_FATAL_FAILURE(Walk(*session, rest));
	// The old session must be gone before the new one starts, because it puts the environment back
	// when it ends. Assigning straight away would create the new session first.
	session.reset();

	session = Start();
	// Takes the confirmed restore to its result page, then steps back to the entry page, where the
	// first page's button must be hidden again.
	std::vector<PageLook> uninstall = {
		{kStart, NULL, "entry", kEntryText, "Next", true, {}},
		{kUninstallNext, NULL, "restoreMBR", kUninstallText, "Next", false,
			{{"file", "File:"}, {"select", "Select"}}},
		{kNext, "Restore MBR", "summary", "Uninstallation Boot Menu Completed\n\n"
			"The Master Boot Record of the boot device (" + disk
			+ ") has been successfully restored from " + file + ".",
			"Done", false, {}},
		{kPrevious, NULL, "restoreMBR", kUninstallText, "Next", false, {}},
		{kPrevious, NULL, "entry", kEntryText, "Next", true, {}},
	};
	ASSERT_NO_FATAL_FAILURE(Walk(*session, uninstall));
	// The first run wrote a boot menu, so equal contents show that the restore brought back each
	// byte and that stepping back afterwards changed nothing on the disk.
	EXPECT_EQ(fDisk.Contents(), fOriginal);
}
