/*
 * Builds a wizard page on which the user picks the partition that starts by default and the time
 * to wait before it does. The constructor fills the controls from the settings message. Each menu
 * item and radio button carries its own value in a message, which MessageReceived writes back to
 * those same settings. AttachedToWindow must run before any choice can arrive here, since it makes
 * this view the target of the controls. Positions come from _Layout alone, after building and
 * again on each resize.
 */
#include "DefaultPartitionPage.h"

#include <Font.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <SettingsMessage.h>
#include <String.h>
#include <TextView.h>
#include <Translation.h>


DefaultPartitionPage::DefaultPartitionPage(BMessage* settings, BRect frame, const char* name)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fDescription(NULL),
	fPartitions(NULL),
	fWait0(NULL),
	fWait5(NULL),
	fWait10(NULL),
	fWait15(NULL)
{
	_BuildUI();
}


DefaultPartitionPage::~DefaultPartitionPage()
{
}


void
DefaultPartitionPage::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'part':
		{
			int32 index;
			// The index counts the records in the settings, hidden ones included, so it is not the
			// row in the menu. A message without one leaves the stored default alone.
			if (message->FindInt32("index", &index) == B_OK)
				SettingsMessage::SetDefaultPartition(fSettings, index);
			break;
		}
		case 'time':
		{
			int32 timeout;
			if (message->FindInt32("timeout", &timeout) == B_OK)
				SettingsMessage::SetTimeout(fSettings, timeout);
			break;
		}
		default:
			BView::MessageReceived(message);
			break;
	}
}


void
DefaultPartitionPage::AttachedToWindow()
{
	WizardPageView::AttachedToWindow();
	// Without an explicit target the items and buttons would report to the window, and
	// MessageReceived would not see the choices.
	fPartitions->Menu()->SetTargetForItems(this);
	fWait0->SetTarget(this);
	fWait5->SetTarget(this);
	fWait10->SetTarget(this);
	fWait15->SetTarget(this);
}


void
DefaultPartitionPage::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Layout();
}


void
DefaultPartitionPage::_BuildUI()
{
	fDescription = CreateDescription(Bounds(), "description",
		_("Default Partition\n\n"
		"Please specify a default partition and a timeout.\n"
		"The boot menu will load the default partition after the timeout unless you select "
		"another partition. You can also have the boot menu wait indefinitely for you to "
		"select a partition."));
	MakeHeading(fDescription);
	AddChild(fDescription);
	LayoutDescriptionVertically(fDescription);

	BRect frame = Bounds();
	frame.top = fDescription->Frame().bottom + 10;

	BPopUpMenu* menu = _CreatePopUpMenu();
	// The resizing mode is spelt as a uint32: as a plain int it would match the
	// constructor that takes a fixed-size flag just as well.
	fPartitions = new BMenuField(frame, "partitions", _("Default Partition:"), menu,
		(uint32)(B_FOLLOW_LEFT | B_FOLLOW_TOP), B_WILL_DRAW | B_NAVIGABLE);
	fPartitions->SetDivider(be_plain_font->StringWidth(fPartitions->Label()) + 3);
	AddChild(fPartitions);
	fPartitions->ResizeToPreferred();

	frame.top = fPartitions->Frame().bottom + 10;
	// -1 stands for waiting indefinitely. The button whose value equals the timeout is switched
	// on; with a stored value such as 7, none of the four is.
	int32 timeout = -1;
	SettingsMessage::GetTimeout(fSettings, &timeout);
	fWait0 = _CreateWaitRadioButton(frame, "wait0", _("Wait Indefinitely"), -1, timeout);
	fWait5 = _CreateWaitRadioButton(frame, "wait5", _("Wait 5 Seconds"), 5, timeout);
	fWait10 = _CreateWaitRadioButton(frame, "wait10", _("Wait 10 Seconds"), 10, timeout);
	fWait15 = _CreateWaitRadioButton(frame, "wait15", _("Wait 15 Seconds"), 15, timeout);

	_Layout();
}


void
DefaultPartitionPage::_Layout()
{
	LayoutDescriptionVertically(fDescription);

	float x = fPartitions->Frame().left;
	float y = fDescription->Frame().bottom + 10;
	// Top to bottom order on the page. With the description ending at 100, the menu goes to 110;
	// if that ends at 130, the first button goes to 133.
	BView* column[] = {fPartitions, fWait0, fWait5, fWait10, fWait15};
	for (BView* view : column) {
		view->MoveTo(x, y);
		y = view->Frame().bottom + 3;
	}
}


// Only shown partitions are offered; the stored default is moved onto one of
// them here, so it names a menu entry even when the user picks nothing.
BPopUpMenu*
DefaultPartitionPage::_CreatePopUpMenu()
{
	int32 defaultPartition = 0;
	SettingsMessage::GetDefaultPartition(fSettings, &defaultPartition);

	BPopUpMenu* menu = new BPopUpMenu("Partitions", true, true, B_ITEMS_IN_COLUMN);
	BMenuItem* marked = NULL;
	int32 markedIndex = 0;

	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		if (!partition.show)
			continue;

		BMessage* message = new BMessage('part');
		message->AddInt32("index", i);
		BMenuItem* item = new BMenuItem(partition.name.String(), message, 0, 0);
		menu->AddItem(item);

		// The first shown partition is marked provisionally and gives way when the stored default
		// turns up later. With 1 and 2 shown, a default of 2 marks 1, then 2; a default of 0,
		// which is hidden, leaves 1 marked.
		if (i == defaultPartition || marked == NULL) {
			marked = item;
			markedIndex = i;
		}
	}

	// With no partition shown the menu stays empty and the stored default is not touched.
	if (marked != NULL) {
		SettingsMessage::SetDefaultPartition(fSettings, markedIndex);
		marked->SetMarked(true);
	}
	return menu;
}


BRadioButton*
DefaultPartitionPage::_CreateWaitRadioButton(BRect frame, const char* name, const char* label,
	int32 timeout, int32 currentTimeout)
{
	BMessage* message = new BMessage('time');
	message->AddInt32("timeout", timeout);
	BRadioButton* button = new BRadioButton(frame, name, label, message,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	AddChild(button);
	button->ResizeToPreferred();
	if (timeout == currentTimeout)
		button->SetValue(B_CONTROL_ON);
	return button;
}
