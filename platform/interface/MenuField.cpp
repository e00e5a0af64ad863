#include "MenuField.h"

#include <Menu.h>
#include <MenuItem.h>

#include "ControlSupport.h"
#include "DividedWidget.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <math.h>
#include <stdlib.h>
#include <string.h>


// The label left of the divider and the menu's button right of it.
class MenuFieldWidget : public DividedWidget {
public:
	MenuFieldWidget()
		:
		fButton(new QPushButton(this))
	{
		Label()->setTextFormat(Qt::PlainText);
		fButton->setAutoDefault(false);
		SetControl(fButton);
	}

	QPushButton* Button() const { return fButton; }

	QSize sizeHint() const override
	{
		QSize button = fButton->sizeHint();
		return QSize(Divider() + button.width(),
			qMax(button.height(), Label()->sizeHint().height()));
	}

private:
	QPushButton* fButton;
};


BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags, new MenuFieldWidget)
{
	_InitData(label, menu, false);
}


BMenuField::BMenuField(BRect frame, const char* name, const char* label, BMenu* menu,
	bool fixedSize, uint32 resizingMode, uint32 flags)
	:
	BView(frame, name, resizingMode, flags, new MenuFieldWidget)
{
	_InitData(label, menu, fixedSize);
}


BMenuField::~BMenuField()
{
	_Widget()->Button()->setMenu(NULL);
	delete fMenu;
	free(fLabel);
	free(fButtonLabel);
}


void
BMenuField::_InitData(const char* label, BMenu* menu, bool fixedSize)
{
	fMenu = menu;
	fLabel = strdup(label != NULL ? label : "");
	fButtonLabel = strdup("");
	fDivider = 0;
	fEnabled = true;
	fFixedSize = fixedSize;

	MenuFieldWidget* widget = _Widget();
	widget->Label()->setText(QString::fromUtf8(fLabel));
	widget->Button()->setFocusPolicy(
		(Flags() & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	if (fLabel[0] != '\0')
		SetDivider(ceilf(StringWidth(fLabel)) + 5);
	if (fMenu != NULL) {
		fMenu->_SetField(this);
		widget->Button()->setMenu(fMenu->NativeMenu());
	}
	_UpdateButtonLabel();
}


MenuFieldWidget*
BMenuField::_Widget() const
{
	return static_cast<MenuFieldWidget*>(NativeWidget());
}


BMenuItem*
BMenuField::MenuItem() const
{
	return fMenu != NULL ? fMenu->FindMarked() : NULL;
}


void
BMenuField::SetLabel(const char* label)
{
	char* copy = strdup(label != NULL ? label : "");
	if (copy == NULL)
		return;
	free(fLabel);
	fLabel = copy;
	_Widget()->Label()->setText(QString::fromUtf8(fLabel));
}


void
BMenuField::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	_Widget()->setEnabled(enabled);
	if (fMenu != NULL && fMenu->IsEnabled() != enabled)
		fMenu->SetEnabled(enabled);
}


void
BMenuField::SetDivider(float position)
{
	fDivider = fmaxf(0, position);
	_Widget()->SetDivider(static_cast<int>(lroundf(fDivider)));
}


void
BMenuField::GetPreferredSize(float* width, float* height)
{
	// Wide enough for the longest item, so choosing one never clips it.
	QPushButton* button = _Widget()->Button();
	QString shown = button->text();
	int widest = button->sizeHint().width();
	if (fMenu != NULL) {
		for (int32 i = 0; i < fMenu->CountItems(); i++) {
			button->setText(qt_label_from(fMenu->ItemAt(i)->Label()));
			widest = qMax(widest, button->sizeHint().width());
		}
		button->setText(shown);
	}
	QSize hint = _Widget()->sizeHint();
	if (width != NULL)
		*width = _Widget()->Divider() + widest - 1;
	if (height != NULL)
		*height = hint.height() - 1;
}


void
BMenuField::_UpdateButtonLabel()
{
	const char* label = fMenu != NULL ? fMenu->Name() : NULL;
	if (fMenu != NULL && fMenu->IsLabelFromMarked()) {
		BMenuItem* marked = fMenu->FindMarked();
		if (marked != NULL)
			label = marked->Label();
	}
	char* copy = strdup(label != NULL ? label : "");
	if (copy == NULL)
		return;
	free(fButtonLabel);
	fButtonLabel = copy;
	_Widget()->Button()->setText(qt_label_from(fButtonLabel));
}
