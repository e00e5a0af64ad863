/*
 * Drives the installer's real window from a test and reads back what it shows. The constructor
 * sets the environment, opens the window and lets its events run; after that the query methods
 * look views up by name afresh on each call, so they follow the wizard from page to page. Most
 * steps set a control's value, invoke it and then call Settle(), because the window acts only when
 * its messages are processed. The window's messenger tells whether the window still exists, which
 * the destructor relies on.
 */
#include "WizardSession.h"

#include <AlertTesting.h>
#include <ApplicationTesting.h>
#include <Button.h>
#include <CheckBox.h>
#include <FilePanelTesting.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <TextControl.h>
#include <TextView.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include "ScopedEnvironment.h"
#include "KitTestEnvironment.h"
#include "TessivarWindow.h"
#include "WizardView.h"

// Long enough for a loaded machine, short enough that a test which waits for
// something that never comes fails instead of stalling the suite.
static const bigtime_t kStepTimeout = 10000000;

// Each session sets TESSIVAR_DISKS and puts back what it found when it ends.
// Two at once would end out of order and leave the variable unset while the
// later one still runs, and its program would then open the machine's own
// disks: a test that starts a session before the last one ended is stopped.
static int sLiveSessions = 0;


// Reads the count before raising it: the first session sees 0 and goes on, a second one sees 1 and
// ends the whole process.
static void
ClaimTheOnlySession()
{
	if (sLiveSessions++ == 0)
		return;
	fprintf(stderr, "WizardSession: a session started while another one runs; "
		"end the first (reset it) before starting the next\n");
	abort();
}


WizardSession::WizardSession(const std::string& disks, const std::string& home)
	:
	WizardSession(&disks, home)
{
}


WizardSession::WizardSession(const std::string& home)
	:
	WizardSession(NULL, home)
{
}


// The claim sits in the initialiser of fHome, the first member declared, so a second session is
// stopped before it touches any variable. The quit requests are counted before the window exists,
// as the baseline for QuitRequests().
WizardSession::WizardSession(const std::string* disks, const std::string& home)
	:
	fHome((ClaimTheOnlySession(), home)),
	fDisks(new ScopedEnvironment("TESSIVAR_DISKS", disks != NULL ? disks->c_str() : NULL)),
	// Without a home, neither variable names a directory: no settings
	// directory can be found.
	fHomeVariable(new ScopedEnvironment("HOME", home.empty() ? "no-home" : home.c_str())),
	fConfigVariable(new ScopedEnvironment("XDG_CONFIG_HOME",
		home.empty() ? NULL : (home + "/config").c_str())),
	fWindow(NULL),
	fQuitRequestsBefore(KitTestApplication::Get()->CountQuitRequests())
{
	// All three variables are in place by now, so the window starts with the test's environment.
	fWindow = new TessivarWindow();
	fWindowMessenger = BMessenger(fWindow);
	fWindow->Show();
	Settle();
}


WizardSession::~WizardSession()
{
	// The window may already have quit and deleted itself, which leaves fWindow dangling; only the
	// messenger can tell. Quit() needs the window locked. The variables are put back after this
	// body, when the members are destroyed, so the window is gone by then.
	if (fWindowMessenger.IsValid()) {
		fWindow->Lock();
		fWindow->Quit();
	}
	Settle();
	sLiveSessions--;
}


// The wizard's first page below `view`: its own child, or, where the page
// scrolls, its scroll view's.
static WizardPageView*
page_below(BView* view)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		WizardPageView* page = dynamic_cast<WizardPageView*>(child);
		// Depth first: a child that is no page is searched itself before its next sibling, which
		// finds a page inside a scroll view.
		if (page == NULL)
			page = page_below(child);
		if (page != NULL)
			return page;
	}
	return NULL;
}


WizardPageView*
WizardSession::Page() const
{
	BView* wizard = fWindow->FindView("wizard");
	return wizard != NULL ? page_below(wizard) : NULL;
}


std::string
WizardSession::PageName() const
{
	WizardPageView* page = Page();
	return page != NULL && page->Name() != NULL ? page->Name() : "";
}


std::string
WizardSession::Description() const
{
	BTextView* text = Find<BTextView>("description");
	std::string description = text != NULL ? text->Text() : "";
	// The summary page shows its entries below the boot screen.
	BTextView* entries = Find<BTextView>("entries");
	if (entries != NULL)
		description += entries->Text();
	return description;
}


std::string
WizardSession::Heading() const
{
	// The first line of the description. Without a line break find() gives npos, and the whole
	// text is the heading.
	std::string text = Description();
	return text.substr(0, text.find('\n'));
}


// Looked up from the window, not through Find(), which searches only below the current page. NULL
// when there is no such button.
BButton*
WizardSession::NextButton() const
{
	return dynamic_cast<BButton*>(fWindow->FindView("next"));
}


BButton*
WizardSession::PreviousButton() const
{
	return dynamic_cast<BButton*>(fWindow->FindView("previous"));
}


std::string
WizardSession::NextLabel() const
{
	BButton* next = NextButton();
	return next != NULL && next->Label() != NULL ? next->Label() : "";
}


bool
WizardSession::PreviousHidden() const
{
	BButton* previous = PreviousButton();
	return previous == NULL || previous->IsHidden();
}


void
WizardSession::Next(const char* answer)
{
	_Press(NextButton(), answer);
}


void
WizardSession::NextPressingEnter()
{
	// The key press has to be arranged before the button is invoked, since the alert comes up
	// while that press is handled. _Press() gets no answer, so that no second one is arranged.
	ASSERT_EQ(press_alert_key_later(B_ALERT_TEST_ENTER, kStepTimeout), B_OK);
	_Press(NextButton(), NULL);
}


std::string
WizardSession::AlertText() const
{
	alert_test_record alert;
	if (get_last_answered_alert(&alert) != B_OK)
		return "<no alert>";
	return alert.text.String();
}


std::vector<std::string>
WizardSession::AlertButtons() const
{
	std::vector<std::string> labels;
	alert_test_record alert;
	if (get_last_answered_alert(&alert) == B_OK) {
		// An alert has at most three buttons, so the labels are read no further than that.
		for (int32 i = 0; i < alert.buttons && i < 3; i++)
			labels.push_back(alert.labels[i].String());
	}
	return labels;
}


void
WizardSession::Previous()
{
	_Press(PreviousButton(), NULL);
}


// The answer is arranged first, then the button invoked, then the events run. A failed assertion
// leaves only this function, so the caller goes on. The last check catches an alert still open,
// such as one for which the test gave no answer.
void
WizardSession::_Press(BButton* button, const char* answer)
{
	ASSERT_NE(button, nullptr);
	if (answer != NULL) {
		ASSERT_EQ(press_alert_button_later(answer, kStepTimeout), B_OK);
	}
	ASSERT_EQ(button->Invoke(), B_OK);
	Settle();
	EXPECT_EQ(count_open_alerts(), 0);
}


void
WizardSession::ChooseUninstall()
{
	BRadioButton* uninstall = Find<BRadioButton>("uninstall");
	ASSERT_NE(uninstall, nullptr);
	// SetValue() only moves the mark; Invoke() sends the message that tells the window of the
	// choice.
	uninstall->SetValue(B_CONTROL_ON);
	uninstall->Invoke();
	Settle();
}


std::string
WizardSession::FileField() const
{
	BTextControl* field = Find<BTextControl>("file");
	return field != NULL ? field->Text() : "";
}


void
WizardSession::TypeFile(const std::string& path)
{
	BTextControl* field = Find<BTextControl>("file");
	ASSERT_NE(field, nullptr);
	// Only the text changes here: unlike SetName(), this sends no message and runs no events.
	field->SetText(path.c_str());
}


bool
WizardSession::OpenFilePanel()
{
	BButton* select = Find<BButton>("select");
	if (select == NULL || select->Invoke() != B_OK)
		return false;
	return run_events_until([]() { return get_showing_file_panel(NULL) == B_OK; },
		kStepTimeout);
}


bool
WizardSession::ChooseInFilePanel(const std::string& path, bool replace)
{
	if (choose_in_file_panel(path.c_str(), replace) != B_OK)
		return false;
	Settle();
	// True only when the panel has really gone after the choice was handled, not merely when the
	// choice was accepted.
	return get_showing_file_panel(NULL) != B_OK;
}


bool
WizardSession::CancelFilePanel()
{
	if (cancel_file_panel() != B_OK)
		return false;
	Settle();
	return get_showing_file_panel(NULL) != B_OK;
}


BView*
WizardSession::_RowView(int32 row) const
{
	// The page is named "partitions" too; the rows are in the scrolled view
	// of that name.
	BView* scrollView = Find<BView>("scrollView");
	BView* rows = scrollView != NULL ? scrollView->FindView("partitions") : NULL;
	if (rows == NULL || row < 0 || row >= rows->CountChildren())
		return NULL;
	return rows->ChildAt(row);
}


int32
WizardSession::CountRows() const
{
	int32 count = 0;
	// _RowView() answers NULL just past the last row: with three rows, 0 to 2 give views and 3
	// ends the loop. A page without rows counts 0.
	while (_RowView(count) != NULL)
		count++;
	return count;
}


void
WizardSession::SetShown(int32 row, bool shown)
{
	BView* rowView = _RowView(row);
	ASSERT_NE(rowView, nullptr);
	BCheckBox* check = dynamic_cast<BCheckBox*>(rowView->FindView("show"));
	ASSERT_NE(check, nullptr);
	check->SetValue(shown ? B_CONTROL_ON : B_CONTROL_OFF);
	check->Invoke();
	Settle();
}


void
WizardSession::SetName(int32 row, const char* name)
{
	BView* rowView = _RowView(row);
	ASSERT_NE(rowView, nullptr);
	BTextControl* field = dynamic_cast<BTextControl*>(rowView->FindView("name"));
	ASSERT_NE(field, nullptr);
	field->SetText(name);
	field->Invoke();
	Settle();
}


std::vector<std::string>
WizardSession::MenuLabels(const char* name) const
{
	std::vector<std::string> labels;
	BMenuField* field = Find<BMenuField>(name);
	if (field == NULL || field->Menu() == NULL)
		return labels;
	for (int32 i = 0; i < field->Menu()->CountItems(); i++)
		labels.push_back(field->Menu()->ItemAt(i)->Label());
	return labels;
}


// Empty both when the field is absent and when no item is marked.
std::string
WizardSession::MarkedLabel(const char* name) const
{
	BMenuField* field = Find<BMenuField>(name);
	if (field == NULL || field->Menu() == NULL)
		return "";
	BMenuItem* marked = field->Menu()->FindMarked();
	return marked != NULL ? marked->Label() : "";
}


void
WizardSession::PickDefault(const char* label)
{
	_Pick("partitions", label);
}


void
WizardSession::PickDisk(const char* label)
{
	_Pick("bootDisk", label);
}


void
WizardSession::_Pick(const char* name, const char* label)
{
	BMenuField* field = Find<BMenuField>(name);
	ASSERT_NE(field, nullptr);
	// The item is found by its exact label, so a label the menu lacks fails the test here.
	BMenuItem* item = field->Menu()->FindItem(label);
	ASSERT_NE(item, nullptr);
	item->SetMarked(true);
	item->Invoke();
	Settle();
}


void
WizardSession::PickWait(const char* buttonName)
{
	BRadioButton* button = Find<BRadioButton>(buttonName);
	ASSERT_NE(button, nullptr);
	button->SetValue(B_CONTROL_ON);
	button->Invoke();
	Settle();
}


bool
WizardSession::WindowClosed() const
{
	return !fWindowMessenger.IsValid();
}


int32
WizardSession::QuitRequests() const
{
	// The application object outlives a session and its count keeps growing: 2 requests before and
	// 3 now make 1 for this session.
	return KitTestApplication::Get()->CountQuitRequests() - fQuitRequestsBefore;
}


void
WizardSession::Settle()
{
	process_pending_events();
}
