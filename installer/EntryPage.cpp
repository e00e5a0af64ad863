#include "EntryPage.h"

#include <Message.h>
#include <RadioButton.h>
#include <TextView.h>


EntryPage::EntryPage(BMessage* settings, BRect frame, const char* name)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fInstall(NULL),
	fInstallText(NULL),
	fUninstall(NULL),
	fUninstallText(NULL)
{
	_BuildUI();
}


EntryPage::~EntryPage()
{
}


void
EntryPage::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Layout();
}


void
EntryPage::PageCompleted()
{
	fSettings->ReplaceBool("install", fInstall->Value() != 0);
}


void
EntryPage::_BuildUI()
{
	BRect bounds = Bounds();

	// The radio buttons carry no label of their own: the text views beside them
	// hold the headed explanations.
	fInstall = new BRadioButton(bounds, "install", "", new BMessage('null'),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fInstall);
	fInstall->ResizeToPreferred();

	BRect textFrame = bounds;
	textFrame.left = fInstall->Frame().right + 10;

	fInstallText = CreateDescription(textFrame, "installText",
		"Install Boot Menu\n\n"
		"Choose this option to install a boot menu, allowing you to select which operating "
		"system to boot when you turn on your computer.\n");
	MakeHeading(fInstallText);
	AddChild(fInstallText);

	fUninstall = new BRadioButton(bounds, "uninstall", "", new BMessage('null'),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(fUninstall);
	fUninstall->ResizeToPreferred();

	fUninstallText = CreateDescription(textFrame, "uninstallText",
		"Uninstall Boot Menu\n\n"
		"Choose this option to remove the boot menu previously installed by this program.\n");
	MakeHeading(fUninstallText);
	AddChild(fUninstallText);

	bool install = true;
	fSettings->FindBool("install", &install);
	if (install)
		fInstall->SetValue(B_CONTROL_ON);
	else
		fUninstall->SetValue(B_CONTROL_ON);

	_Layout();
}


// The texts end with a newline, so the empty last line of the install text is
// the gap before the uninstall choice.
void
EntryPage::_Layout()
{
	LayoutDescriptionVertically(fInstallText);
	float y = fInstallText->Frame().bottom;
	fUninstall->MoveTo(fUninstall->Frame().left, y);
	fUninstallText->MoveTo(fUninstallText->Frame().left, y);
	LayoutDescriptionVertically(fUninstallText);
}
