#include "AlertDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

// The usual button width of the platform's alerts.
static const int kUsualButtonWidth = 75;
static const int kIconSize = 32;


AlertDialog::AlertDialog(const QString& title, QWidget* textWidget, const QStringList& labels,
	ButtonWidth width, Icon icon)
	:
	QDialog(NULL),
	fTitle(title),
	fEscapeIndex(static_cast<int>(labels.size()) - 1),
	fAnswered(false)
{
	setObjectName("BAlert");
	setWindowTitle(QApplication::applicationDisplayName());
	setModal(true);
	// What a screen reader reads when the alert opens.
	setAccessibleDescription(textWidget->property("plainText").toString());

	QVBoxLayout* column = new QVBoxLayout;
	column->addWidget(textWidget);
	column->addLayout(_MakeButtonRow(labels, width));

	QHBoxLayout* outer = new QHBoxLayout(this);
	QLabel* iconLabel = _MakeIcon(icon);
	if (iconLabel != NULL)
		outer->addWidget(iconLabel, 0, Qt::AlignTop);
	outer->addLayout(column);
	outer->setSizeConstraint(QLayout::SetFixedSize);
}


QPushButton*
AlertDialog::Button(int index) const
{
	if (index < 0 || index >= fButtons.size())
		return NULL;
	return fButtons.at(index);
}


void
AlertDialog::SetEscapeIndex(int index)
{
	if (index >= 0 && index < fButtons.size())
		fEscapeIndex = index;
}


static QWidget* owner_window();


int
AlertDialog::Run()
{
	// The last button is the default one and starts with the focus: in
	// every question of this system it is the harmless answer, so a stray
	// Enter never sets off the action.
	if (!fButtons.isEmpty())
		fButtons.last()->setFocus();
	PlaceOverOwner();
	fAnswered = false;
	QPointer<QWidget> owner = owner_window();
	int result = exec();
	// The keyboard goes back to the window the question came from, as a
	// window manager would give it; without one it would go nowhere, and
	// the next keys with it.
	if (!owner.isNull() && owner->isVisible())
		owner->activateWindow();
	// The wait can end with no button pressed: the dialog hidden or the
	// application told to quit. Qt then answers 0, which in a confirmation
	// is the button that writes; the harmless answer stands in for it.
	return fAnswered ? result : fEscapeIndex;
}


// The window that the user was working in: the active one, or else the
// newest shown window of the program that is not itself an alert.
static QWidget*
owner_window()
{
	QWidget* active = QApplication::activeWindow();
	if (active != NULL && dynamic_cast<AlertDialog*>(active) == NULL)
		return active;
	QWidget* owner = NULL;
	for (QWidget* widget : QApplication::topLevelWidgets()) {
		if (widget->isVisible() && widget->windowType() == Qt::Window
			&& dynamic_cast<AlertDialog*>(widget) == NULL)
			owner = widget;
	}
	return owner;
}


void
AlertDialog::PlaceOverOwner()
{
	QWidget* owner = owner_window();
	if (owner == NULL)
		return;
	setWindowTitle(owner->windowTitle());
	adjustSize();
	QRect frame(QPoint(0, 0), size());
	frame.moveCenter(owner->geometry().center());
	setGeometry(frame);
	// The window manager keeps the alert above its window.
	winId();
	if (windowHandle() != NULL && owner->windowHandle() != NULL)
		windowHandle()->setTransientParent(owner->windowHandle());
}


QList<AlertDialog*>
AlertDialog::OpenDialogs()
{
	QList<AlertDialog*> dialogs;
	for (QWidget* widget : QApplication::topLevelWidgets()) {
		AlertDialog* dialog = dynamic_cast<AlertDialog*>(widget);
		if (dialog != NULL && dialog->isVisible())
			dialogs.append(dialog);
	}
	return dialogs;
}


void
AlertDialog::done(int result)
{
	fAnswered = true;
	QDialog::done(result);
}


void
AlertDialog::reject()
{
	done(fEscapeIndex);
}


QHBoxLayout*
AlertDialog::_MakeButtonRow(const QStringList& labels, ButtonWidth width)
{
	QHBoxLayout* row = new QHBoxLayout;
	row->addStretch(1);
	int widest = 0;
	for (int i = 0; i < labels.size(); i++) {
		QPushButton* button = new QPushButton(labels.at(i), this);
		// Only the last button may answer Enter, whichever button has focus.
		button->setAutoDefault(false);
		button->setDefault(i == labels.size() - 1);
		connect(button, &QPushButton::clicked, this, [this, i]() { done(i); });
		widest = qMax(widest, button->sizeHint().width());
		fButtons.append(button);
		row->addWidget(button);
	}
	for (QPushButton* button : fButtons) {
		if (width == kWidthFromWidest)
			button->setMinimumWidth(qMax(widest, kUsualButtonWidth));
		else if (width == kWidthAsUsual)
			button->setMinimumWidth(kUsualButtonWidth);
	}
	return row;
}


QLabel*
AlertDialog::_MakeIcon(Icon icon)
{
	QStyle::StandardPixmap pixmap;
	switch (icon) {
		case kInformation:
		case kIdea:
			pixmap = QStyle::SP_MessageBoxInformation;
			break;
		case kWarning:
			pixmap = QStyle::SP_MessageBoxWarning;
			break;
		case kStop:
			pixmap = QStyle::SP_MessageBoxCritical;
			break;
		default:
			return NULL;
	}
	QLabel* label = new QLabel(this);
	label->setPixmap(style()->standardIcon(pixmap, NULL, this).pixmap(kIconSize, kIconSize));
	return label;
}
