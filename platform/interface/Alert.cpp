/*
 * Builds an alert from a BTextView and an AlertDialog that shows the text view's native widget.
 * The constructor picks a width from the longest line, copies the labels and wraps the text. Both
 * forms of Go() fit the height again before showing the dialog. The waiting form returns the
 * answer, the other hands it to an invoker from the dialog's finished signal. Either way the
 * object ends in delete this, so it must come from new and must not be touched once answered.
 */
#include "Alert.h"

#include <Font.h>
#include <Invoker.h>
#include <Message.h>
#include <TextView.h>

#include "AlertDialog.h"
#include "ControlSupport.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <math.h>
#include <stdlib.h>
#include <string.h>

// The text wraps at a width between these, as wide as its longest line
// would like within them.
static const float kNarrowestText = 200;
static const float kWidestText = 360;


static AlertDialog::Icon
icon_for(alert_type type)
{
	switch (type) {
		case B_INFO_ALERT:
			return AlertDialog::kInformation;
		case B_IDEA_ALERT:
			return AlertDialog::kIdea;
		case B_WARNING_ALERT:
			return AlertDialog::kWarning;
		case B_STOP_ALERT:
			return AlertDialog::kStop;
		default:
			return AlertDialog::kNoIcon;
	}
}


static AlertDialog::ButtonWidth
button_width_for(button_width width)
{
	switch (width) {
		case B_WIDTH_FROM_WIDEST:
			return AlertDialog::kWidthFromWidest;
		case B_WIDTH_FROM_LABEL:
			return AlertDialog::kWidthFromLabel;
		default:
			return AlertDialog::kWidthAsUsual;
	}
}


// How wide the text would like to be: its longest line, within limits.
static float
text_width_for(const char* text)
{
	BFont font;
	float widest = 0;
	const char* line = text;
	while (line != NULL && *line != '\0') {
		const char* end = strchr(line, '\n');
		int32 length = end != NULL ? static_cast<int32>(end - line)
			: static_cast<int32>(strlen(line));
		widest = std::max(widest, font.StringWidth(line, length));
		line = end != NULL ? end + 1 : NULL;
	}
	// A longest line of 250.3 gives 251 + 2 = 253; one of 100 is raised to 200, and one of 500 is
	// cut to 360 and has to wrap. Empty text gets 200.
	return std::clamp(ceilf(widest) + 2, kNarrowestText, kWidestText);
}


BAlert::BAlert(const char* title, const char* text, const char* button0,
	const char* button1, const char* button2, button_width width, alert_type type)
	:
	fTitle(strdup(title != NULL ? title : "")),
	fDialog(NULL),
	fTextView(NULL),
	fType(type)
{
	// With "Cancel", NULL and "Delete" only "Cancel" is kept, because each label needs the one
	// before it. A NULL button0 therefore drops all three, and the row falls back to a single
	// "OK".
	const char* labels[3] = {button0, button1, button2};
	QStringList buttonLabels;
	for (int32 i = 0; i < 3; i++) {
		fShortcuts[i] = 0;
		// Buttons come in order; a missing one ends the row.
		bool present = labels[i] != NULL && (i == 0 || fLabels[i - 1] != NULL);
		fLabels[i] = present ? strdup(labels[i]) : NULL;
		if (fLabels[i] != NULL)
			buttonLabels.append(qt_label_from(fLabels[i]));
	}
	if (buttonLabels.isEmpty()) {
		fLabels[0] = strdup("OK");
		buttonLabels.append(QStringLiteral("OK"));
	}

	if (text == NULL)
		text = "";
	float textWidth = text_width_for(text);
	// A BRect includes both its edges, hence the minus one. The height of 20 is only a start;
	// _FitText() replaces it.
	BRect frame(0, 0, textWidth - 1, 20);
	fTextView = new BTextView(frame, "_tv_", frame, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW);
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	// The text must be in place before the dialog is made, whose constructor reads it from the
	// widget for screen readers.
	fTextView->SetText(text);

	fDialog = new AlertDialog(QString::fromUtf8(title != NULL ? title : ""),
		fTextView->NativeWidget(), buttonLabels, button_width_for(width), icon_for(type));
	_FitText();
}


BAlert::~BAlert()
{
	// The text view's widget sits in the dialog; it goes first, with its
	// view, so that the dialog does not delete it a second time.
	delete fTextView;
	delete fDialog;
	for (int32 i = 0; i < 3; i++)
		free(fLabels[i]);
	free(fTitle);
}


void
BAlert::_FitText()
{
	// Styles set after construction change the text's height.
	BRect bounds = fTextView->Bounds();
	// The text has to wrap to the current width first, since the line count and height below
	// depend on it.
	fTextView->SetTextRect(bounds.OffsetToCopy(0, 0));
	float height = fTextView->TextHeight(0, fTextView->CountLines() - 1);
	fTextView->ResizeTo(bounds.Width(), height);
	fTextView->NativeWidget()->setFixedSize(static_cast<int>(bounds.Width()) + 1,
		static_cast<int>(ceilf(height)) + 1);
}


int32
BAlert::Go()
{
	_FitText();
	// Kept in a local because the members are gone after the delete.
	int32 answer = fDialog->Run();
	delete this;
	return answer;
}


status_t
BAlert::Go(BInvoker* invoker)
{
	_FitText();
	// Escape and closing arrive here too, as reject() ends in done() with the escape index. The
	// invoker belongs to the alert from this call on and is deleted after its one use.
	QObject::connect(fDialog, &QDialog::finished, fDialog, [this, invoker](int answer) {
		if (invoker != NULL) {
			// The answer goes into a copy, so the invoker's own message stays unchanged; without
			// one, an empty message with code 0 carries it.
			BMessage message(invoker->Message() != NULL
				? *invoker->Message() : BMessage(static_cast<uint32>(0)));
			message.AddInt32("which", answer);
			invoker->Invoke(&message);
			delete invoker;
		}
		// Not from within the dialog's own signal: it is still emitting.
		QMetaObject::invokeMethod(fDialog, [this]() { delete this; }, Qt::QueuedConnection);
	});
	// The dialog's constructor made it modal; this form must not block the other windows.
	fDialog->setModal(false);
	fDialog->PlaceOverOwner();
	fDialog->setFocus();
	// Run() gives the last button the focus itself, but this path does not pass through it.
	if (fDialog->ButtonCount() > 0)
		fDialog->Button(fDialog->ButtonCount() - 1)->setFocus();
	fDialog->show();
	return B_OK;
}


void
BAlert::SetShortcut(int32 index, char key)
{
	// Button() answers NULL for an index outside the row, which also guards the write to
	// fShortcuts.
	QPushButton* button = fDialog->Button(index);
	if (button == NULL)
		return;
	fShortcuts[index] = key;
	if (key == B_ESCAPE) {
		fDialog->SetEscapeIndex(index);
		return;
	}
	if (key == B_ENTER || key == '\r' || key == 0) {
		// The empty sequence removes a shortcut set earlier; Shortcut() still reports the key
		// asked for.
		button->setShortcut(QKeySequence());
		return;
	}
	button->setShortcut(QKeySequence(QString(QChar::fromLatin1(key))));
}


char
BAlert::Shortcut(int32 index) const
{
	if (index < 0 || index >= 3)
		return 0;
	return fShortcuts[index];
}


int32
BAlert::CountButtons() const
{
	return fDialog->ButtonCount();
}


const char*
BAlert::ButtonLabel(int32 index) const
{
	if (index < 0 || index >= 3)
		return NULL;
	return fLabels[index];
}


void
BAlert::Quit()
{
	delete this;
}
