#include "PartitionsPage.h"

#include <CheckBox.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <SettingsMessage.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>

#include "BootSector.h"
#include "CodePage437.h"
#include "SizeText.h"

#include <algorithm>
#include <math.h>
#include <Translation.h>
#include <PageTexts.h>

const rgb_color kEvenRowColor = {224, 224, 255, 0};
const rgb_color kOddRowColor = {224, 255, 224, 0};

// How much of the rows' tint a dark palette keeps: enough to tell the rows
// apart, little enough for its light text to stay readable.
static const float kDarkTint = 0.12f;


// The rows' colours are those tints on a light background; on a dark one
// the texts in them are light, so the rows take the tint over the dark.
static rgb_color
RowColor(int32 row)
{
	rgb_color tint = row % 2 == 0 ? kEvenRowColor : kOddRowColor;
	rgb_color base = ui_color(B_DOCUMENT_BACKGROUND_COLOR);
	float luminance = (0.2126f * base.red + 0.7152f * base.green + 0.0722f * base.blue) / 255;
	if (luminance >= 0.5f)
		return tint;
	auto mix = [](uint8 dark, uint8 light) {
		return (uint8)(dark + (light - dark) * kDarkTint);
	};
	rgb_color color = {mix(base.red, tint.red), mix(base.green, tint.green),
		mix(base.blue, tint.blue), tint.alpha};
	return color;
}

// Row views reach this far so their colour band covers every horizontal
// scroll position.
static const float kRowWidth = 65000;

// Sent by a name field on every edit, so the warning beside it follows.
static const uint32 kNameEdited = 'nmod';

// Beside the name of a partition that the boot menu would fail to start;
// its tooltip says why. It stops nobody: the user may know better. A sign
// rather than words, so that the row still fits the window; screen readers
// say the words.
static const char* const kBootSectorMark = "\xE2\x9A\xA0";
static const char* const kBootSectorMarkName = N_("Will not start");


PartitionsPage::PartitionsPage(BMessage* settings, BRect frame, const char* name)
	:
	WizardPageView(settings, frame, name, B_FOLLOW_ALL,
		B_WILL_DRAW | B_FRAME_EVENTS | B_FULL_UPDATE_ON_RESIZE),
	fDescription(NULL),
	fPartitions(NULL),
	fScrollView(NULL),
	fContentWidth(0),
	fContentHeight(0)
{
	_BuildUI();
}


PartitionsPage::~PartitionsPage()
{
}


void
PartitionsPage::AttachedToWindow()
{
	WizardPageView::AttachedToWindow();
	for (int32 row = 0; row < fPartitions->CountChildren(); row++) {
		BTextControl* field
			= dynamic_cast<BTextControl*>(fPartitions->ChildAt(row)->FindView("name"));
		if (field != NULL)
			field->SetTarget(this);
	}
}


void
PartitionsPage::MessageReceived(BMessage* message)
{
	int32 index;
	if ((message->what == kNameEdited || message->what == 'name')
		&& message->FindInt32("index", &index) == B_OK) {
		_UpdateNameWarning(index);
		return;
	}
	WizardPageView::MessageReceived(message);
}


BString
PartitionsPage::NameWarning(const char* name)
{
	BString warning;
	BString shown = CodePage437::ShownAtBoot(name);
	if (shown != name)
		warning.SetToFormat(_("Shows at boot as: %s"), shown.String());
	return warning;
}


// The name fields and their warnings sit in the rows in list order.
void
PartitionsPage::_UpdateNameWarning(int32 index)
{
	BView* row = fPartitions->ChildAt(index);
	if (row == NULL)
		return;
	BTextControl* field = dynamic_cast<BTextControl*>(row->FindView("name"));
	BStringView* warning = dynamic_cast<BStringView*>(row->FindView("nameWarning"));
	if (field == NULL || warning == NULL)
		return;
	BString text = NameWarning(field->Text());
	if (text == warning->Text())
		return;
	warning->SetText(text.String());
	_Layout();
}


void
PartitionsPage::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_Layout();
}


void
PartitionsPage::PageCompleted()
{
	for (int32 row = 0; row < fPartitions->CountChildren(); row++) {
		BView* rowView = fPartitions->ChildAt(row);
		for (int32 i = 0; i < rowView->CountChildren(); i++) {
			BControl* control = dynamic_cast<BControl*>(rowView->ChildAt(i));
			if (control == NULL || control->Message() == NULL)
				continue;
			int32 index;
			if (control->Message()->FindInt32("index", &index) != B_OK)
				continue;
			uint32 what = control->Message()->what;
			if (what == 'show')
				SettingsMessage::SetShown(fSettings, index, control->Value() == B_CONTROL_ON);
			BTextControl* textControl = dynamic_cast<BTextControl*>(control);
			if (what == 'name' && textControl != NULL)
				SettingsMessage::SetName(fSettings, index, textControl->Text());
		}
	}
}


void
PartitionsPage::_BuildUI()
{
	fDescription = CreateDescription(Bounds(), "description",
		_("Partitions\n\n"
		"The following partitions were detected. Please check the box next to the "
		"partitions to be included in the boot menu. You can also set the names of the "
		"partitions as you would like them to appear in the boot menu."));
	MakeHeading(fDescription);
	AddChild(fDescription);
	LayoutDescriptionVertically(fDescription);

	BRect bounds = Bounds();
	BRect frame(fDescription->Frame().left + 1, fDescription->Frame().bottom + 10,
		bounds.right - 14, bounds.bottom - 17);
	fPartitions = new BView(frame, "partitions", B_FOLLOW_ALL, B_WILL_DRAW);
	// Below the rows, as a list's background: the palette's, which its
	// texts are made to be read on.
	fPartitions->SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	fScrollView = new BScrollView("scrollView", fPartitions, B_FOLLOW_ALL, 0, true, true,
		B_FANCY_BORDER);
	fScrollView->SetViewColor(ViewColor());
	AddChild(fScrollView);

	_FillPartitionsView(fPartitions);
	_Layout();
}


void
PartitionsPage::_Layout()
{
	LayoutDescriptionVertically(fDescription);

	float top = fDescription->Frame().bottom + 10;
	fScrollView->MoveTo(fScrollView->Frame().left, top);
	fScrollView->ResizeTo(fScrollView->Frame().Width(), Bounds().bottom - top);
	_PlaceColumns();

	BRect visible = fPartitions->Bounds();
	BScrollBar* horizontal = fScrollView->ScrollBar(B_HORIZONTAL);
	if (horizontal != NULL)
		horizontal->SetRange(0, fmax(0, fContentWidth - ceil(visible.Width())));
	BScrollBar* vertical = fScrollView->ScrollBar(B_VERTICAL);
	if (vertical != NULL)
		vertical->SetRange(0, fmax(0, fContentHeight - ceil(visible.Height())));
}


void
PartitionsPage::_FillPartitionsView(BView* view)
{
	font_height fontHeight;
	be_plain_font->GetHeight(&fontHeight);
	int32 rowHeight = (int32)(fontHeight.ascent + fontHeight.descent + 8);
	// The name fields keep the height their font needs: rows make room for
	// it, inside their one-pixel inset.
	float fieldHeight = 0;
	BTextControl probe(BRect(0, 0, 100, 20), "name", "", "", NULL);
	probe.GetPreferredSize(NULL, &fieldHeight);
	if (rowHeight < (int32)ceil(fieldHeight) + 3)
		rowHeight = (int32)ceil(fieldHeight) + 3;

	BRect bounds = view->Bounds();
	BRect rowFrame(bounds.left, bounds.top, bounds.left + kRowWidth, bounds.top + rowHeight);

	int32 rows = 0;
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		bool show = partition.show;
		const BString& name = partition.name;
		BString type = PageTexts::TypeName(partition.type.String());
		const BString& path = partition.path;
		int64 size = partition.size;

		BView* row = new BView(rowFrame, "row", B_FOLLOW_LEFT | B_FOLLOW_TOP, 0);
		row->SetViewColor(RowColor(i));
		view->AddChild(row);
		rowFrame.OffsetBy(0, rowHeight);
		rows++;

		// The cells are placed in their columns afterwards, by _PlaceColumns.
		BRect cell = row->Bounds().InsetByCopy(1, 1);
		BCheckBox* check = new BCheckBox(cell, "show", "", _CreateControlMessage('show', i),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
		if (show)
			check->SetValue(B_CONTROL_ON);
		// Neither control has a label: they are named after their partition.
		BString showName;
		// TRANSLATORS: %s is the partition's device.
		showName.SetToFormat(_("Include %s in the boot menu"), path.String());
		check->SetAccessibleName(showName.String());
		row->AddChild(check);

		BTextControl* nameField = new BTextControl(cell, "name", "", name.String(),
			_CreateControlMessage('name', i), B_FOLLOW_LEFT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_NAVIGABLE);
		nameField->SetDivider(0);
		nameField->SetModificationMessage(_CreateControlMessage(kNameEdited, i));
		BString fieldName;
		// TRANSLATORS: %s is the partition's device.
		fieldName.SetToFormat(_("Name of %s in the boot menu"), path.String());
		nameField->SetAccessibleName(fieldName.String());
		row->AddChild(nameField);

		BStringView* warning = new BStringView(cell, "nameWarning",
			NameWarning(name.String()).String(), B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		row->AddChild(warning);
		warning->SetDescribes(nameField);
		_AddBootSectorMark(row, cell, partition);
		BStringView* typeView = new BStringView(cell, "type", type.String(),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		typeView->SetTruncation(B_TRUNCATE_END);
		typeView->SetToolTip(type.String());
		row->AddChild(typeView);
		// The row's texts are heard with its check box, as the keyboard
		// enters the row, rather than all of them as the page arrives.
		typeView->SetDescribes(check);

		BString sizeText;
		create_size_text(size, &sizeText);
		BStringView* sizeView = new BStringView(cell, "size", sizeText.String(),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		sizeView->SetAlignment(B_ALIGN_RIGHT);
		row->AddChild(sizeView);
		sizeView->SetDescribes(check);

		BStringView* pathView = new BStringView(cell, "path", path.String(),
			B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
		pathView->SetTruncation(B_TRUNCATE_MIDDLE);
		pathView->SetToolTip(path.String());
		row->AddChild(pathView);
	}
	fContentHeight = rows * rowHeight;
}


// Each column is as wide as its content. Columns that hold nothing in any
// row (no warning, no mark) take no room; a long path and then a long type
// give way, down to a few letters, so that every column is in sight at the
// page's width. The whole texts are in their tooltips.
void
PartitionsPage::_PlaceColumns()
{
	int32 gap = (int32)ceil(be_plain_font->StringWidth("x"));
	int32 showWidth = 0;
	int32 nameWidth = 0;
	int32 typeWidth = 0;
	int32 sizeWidth = 0;
	int32 pathWidth = 0;
	_ComputeColumnWidths(showWidth, nameWidth, typeWidth, sizeWidth, pathWidth);

	struct Column {
		const char*	name;
		int32		width;
	} columns[] = {
		{"show", showWidth},
		{"name", nameWidth},
		// The mark before the warning, which can be wide enough to push
		// whatever follows it out of sight.
		{"bootSector", _BootSectorMarkWidth()},
		{"nameWarning", _WarningWidth()},
		{"type", typeWidth},
		{"size", sizeWidth},
		{"path", pathWidth},
	};
	Column& type = columns[4];
	Column& path = columns[6];

	fContentWidth = 2 - gap;
	for (const Column& column : columns) {
		if (column.width > 0)
			fContentWidth += column.width + gap;
	}
	// The path gives way first, then the type; neither below a few letters.
	int32 over = (int32)fContentWidth - (int32)floor(fPartitions->Bounds().Width());
	int32 narrowest = (int32)ceil(be_plain_font->StringWidth("oooooooo"));
	for (Column* column : {&path, &type}) {
		if (over <= 0 || column->width <= narrowest)
			continue;
		int32 cut = std::min(over, column->width - narrowest);
		column->width -= cut;
		fContentWidth -= cut;
		over -= cut;
	}

	for (int32 i = 0; i < fPartitions->CountChildren(); i++) {
		BView* row = fPartitions->ChildAt(i);
		BRect cell = row->Bounds().InsetByCopy(1, 1);
		for (const Column& column : columns) {
			// An empty column's views shrink to nothing where they stand.
			BView* view = row->FindView(column.name);
			if (view != NULL) {
				view->MoveTo(cell.left, cell.top);
				view->ResizeTo(std::max(column.width, (int32)0), view->Bounds().Height());
			}
			if (column.width > 0)
				cell.left += column.width + gap;
		}
	}
}


// No column at all while every partition would start.
int32
PartitionsPage::_BootSectorMarkWidth()
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		if (BootSector::Problem(partition).Length() > 0)
			return (int32)ceil(be_plain_font->StringWidth(kBootSectorMark)) + 2;
	}
	return 0;
}


void
PartitionsPage::_AddBootSectorMark(BView* row, BRect cell, const PartitionRecord& partition)
{
	BString problem = BootSector::Problem(partition);
	if (problem.Length() == 0)
		return;
	BStringView* mark = new BStringView(cell, "bootSector", kBootSectorMark,
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	mark->SetToolTip(problem.String());
	mark->SetAccessibleName(_(kBootSectorMarkName));
	row->AddChild(mark);
	// The mark takes no focus: a screen reader hears it and the reason when
	// the row's check box, where the keyboard enters the row, takes it.
	mark->SetDescribes(row->FindView("show"));
}


static void
RaiseTo(int32& width, int32 candidate)
{
	if (candidate > width)
		width = candidate;
}


void
PartitionsPage::_ComputeColumnWidths(int32& showWidth, int32& nameWidth, int32& typeWidth,
	int32& sizeWidth, int32& pathWidth)
{
	BCheckBox* check = new BCheckBox(BRect(0, 0, 100, 100), "show", "", new BMessage());
	check->ResizeToPreferred();
	showWidth = (int32)ceil(check->Bounds().Width());
	delete check;

	nameWidth = (int32)ceil(be_plain_font->StringWidth("oooooooooooooooo"));

	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(fSettings, i, &partition) == B_OK; i++) {
		BString type = PageTexts::TypeName(partition.type.String());
		BString sizeText;
		create_size_text(partition.size, &sizeText);

		RaiseTo(nameWidth, (int32)ceil(be_plain_font->StringWidth(partition.name.String())) + 6);
		RaiseTo(typeWidth, (int32)ceil(be_plain_font->StringWidth(type.String())) + 2);
		RaiseTo(sizeWidth, (int32)ceil(be_plain_font->StringWidth(sizeText.String())) + 2);
		RaiseTo(pathWidth, (int32)ceil(be_plain_font->StringWidth(partition.path.String())) + 2);
	}
}


// As wide as the widest warning that the names need now: none takes no
// room, and a warning that typing brings widens the column.
int32
PartitionsPage::_WarningWidth()
{
	int32 width = 0;
	for (int32 i = 0; i < fPartitions->CountChildren(); i++) {
		BStringView* warning
			= dynamic_cast<BStringView*>(fPartitions->ChildAt(i)->FindView("nameWarning"));
		if (warning != NULL && warning->Text()[0] != '\0')
			RaiseTo(width, (int32)ceil(be_plain_font->StringWidth(warning->Text())) + 2);
	}
	return width;
}


BMessage*
PartitionsPage::_CreateControlMessage(uint32 what, int32 index)
{
	BMessage* message = new BMessage(what);
	message->AddInt32("index", index);
	return message;
}
