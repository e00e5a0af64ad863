#include "MenuField.h"

#include <Menu.h>
#include <MenuItem.h>

#include "ControlSupport.h"
#include "DividedWidget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QItemSelectionModel>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>
#include <QWheelEvent>

#include <math.h>
#include <stdlib.h>
#include <string.h>


// The button that opens the menu is a drop-down list, so that the keyboard
// and assistive tools find it as they find any other: it takes the focus,
// opens on Space, Enter and Alt+Down, picks with the arrow keys and Enter,
// and closes on Escape.
class MenuFieldComboBox : public QComboBox {
public:
	MenuFieldComboBox()
	{
		view()->installEventFilter(this);
	}

	void showPopup() override
	{
		// An item told while the list was closed is, to a screen reader,
		// the object that has its focus already, and it would keep quiet
		// when the open list focuses that item: the open list's items are
		// told as new ones.
		if (fToldChoice) {
			QAccessibleTableModelChangeEvent reset(view(),
				QAccessibleTableModelChangeEvent::ModelReset);
			QAccessible::updateAccessibility(&reset);
			fToldChoice = false;
		}
		QComboBox::showPopup();
		// With nothing chosen no row may be highlighted either, or a click
		// on a row that cannot be chosen would pick the highlighted one.
		if (currentIndex() < 0)
			view()->setCurrentIndex(QModelIndex());
	}

protected:
	// A label too long for the button loses its middle, not its end: of a
	// disk's path, size and model the two ends tell disks apart. The whole
	// label is in the tooltip and what assistive tools are told.
	void paintEvent(QPaintEvent*) override
	{
		QStylePainter painter(this);
		QStyleOptionComboBox option;
		initStyleOption(&option);
		painter.drawComplexControl(QStyle::CC_ComboBox, option);
		QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
			QStyle::SC_ComboBoxEditField, this);
		option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideMiddle,
			field.width());
		painter.drawControl(QStyle::CE_ComboBoxLabel, option);
	}

	void keyPressEvent(QKeyEvent* event) override
	{
		bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
		if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0 && !view()->isVisible()) {
			showPopup();
			return;
		}
		int before = currentIndex();
		bool closed = !view()->isVisible();
		QComboBox::keyPressEvent(event);
		if (closed && currentIndex() != before && hasFocus())
			_TellFocused(currentIndex());
	}

	void wheelEvent(QWheelEvent* event) override
	{
		int before = currentIndex();
		bool closed = !view()->isVisible();
		QComboBox::wheelEvent(event);
		if (closed && currentIndex() != before && hasFocus())
			_TellFocused(currentIndex());
	}

	bool eventFilter(QObject* watched, QEvent* event) override
	{
		// The open list tells that it has the focus only after it was given
		// it, and after the item it will start on: screen readers would
		// name the list alone. The item is told once more after the list.
		if (watched == view() && event->type() == QEvent::FocusIn) {
			QTimer::singleShot(0, this, [this]() {
				if (view()->isVisible() && view()->hasFocus() && view()->currentIndex().isValid())
					_TellFocused(view()->currentIndex().row());
			});
		}
		return QComboBox::eventFilter(watched, event);
	}

private:
	// Screen readers read a closed list's choice from its selection, which
	// this list does not offer them, and take no notice of a change of its
	// name, which is the choice. A choice changed in the closed list is
	// told as the focus moving to the chosen item, as the open list tells
	// it.
	void _TellFocused(int row)
	{
		if (row < 0 || !QAccessible::isActive())
			return;
		QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view());
		QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
		QAccessibleInterface* item = table != nullptr ? table->cellAt(row, modelColumn())
			: nullptr;
		if (item == nullptr)
			return;
		QAccessibleEvent focus(item, QAccessible::Focus);
		QAccessible::updateAccessibility(&focus);
		fToldChoice = !view()->isVisible();
	}

	bool fToldChoice = false;
};


// The label left of the divider and the menu's list right of it.
class MenuFieldWidget : public DividedWidget {
public:
	MenuFieldWidget()
		:
		fBox(new MenuFieldComboBox)
	{
		fBox->setParent(this);
		fBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
		Label()->setTextFormat(Qt::PlainText);
		SetControl(fBox);
	}

	QComboBox* Box() const { return fBox; }

	QSize sizeHint() const override
	{
		QSize box = fBox->sizeHint();
		return QSize(Divider() + box.width(), qMax(box.height(), Label()->sizeHint().height()));
	}

private:
	QComboBox* fBox;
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
	_Widget()->Box()->blockSignals(true);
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
	fChangedTo = -1;

	MenuFieldWidget* widget = _Widget();
	widget->Label()->setText(QString::fromUtf8(fLabel));
	QComboBox* box = widget->Box();
	box->setFocusPolicy((Flags() & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	if (fLabel[0] != '\0')
		SetDivider(ceilf(StringWidth(fLabel)) + 5);
	if (fMenu != NULL)
		fMenu->_SetField(this);
	_UpdateButtonLabel();

	// The list changes its choice on a click, a key, or an assistive tool's
	// action alike; its own changes are the user's, since the field's are
	// made with its signals blocked.
	QObject::connect(box, &QComboBox::currentIndexChanged, box, [this](int index) {
		_Chosen(index, true);
	});
	QObject::connect(box, &QComboBox::activated, box, [this](int index) {
		_Chosen(index, false);
	});
	// An assistive tool chooses an item of the open list by toggling it,
	// which selects the item and nothing else; choosing it is what the user
	// meant, as with a click. The keys and the pointer select the item they
	// move the list's highlight to, and so are told apart once they are done.
	QAbstractItemView* list = box->view();
	QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, box,
		[box, list](const QItemSelection& selected) {
			if (selected.indexes().isEmpty())
				return;
			QPersistentModelIndex chosen = selected.indexes().first();
			QTimer::singleShot(0, box, [box, list, chosen]() {
				if (!chosen.isValid() || !list->isVisible()
					|| chosen.row() == list->currentIndex().row()
					|| !list->selectionModel()->isSelected(chosen))
					return;
				box->hidePopup();
				box->setCurrentIndex(chosen.row());
			});
		});
}


void
BMenuField::_Chosen(int32 index, bool changed)
{
	// A change is followed at once by the activation of the same item,
	// which must not send the item's message a second time; choosing the
	// item that is already chosen only activates, and does send it.
	if (!changed && index == fChangedTo) {
		fChangedTo = -1;
		return;
	}
	fChangedTo = -1;
	if (changed) {
		fChangedTo = index;
		QTimer::singleShot(0, _Widget()->Box(), [this]() { fChangedTo = -1; });
	}
	BMenuItem* item = fMenu != NULL ? fMenu->ItemAt(index) : NULL;
	if (item != NULL && item->IsEnabled())
		fMenu->_ItemChosen(item);
	// A menu outside radio mode keeps its name on the field, and a refused
	// choice leaves the marked item.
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
	// Wide enough for the longest item, so choosing one never clips it: the
	// list measures all of its items, and the menu's name.
	QComboBox* box = _Widget()->Box();
	int widest = qMax(box->sizeHint().width(), box->minimumSizeHint().width());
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
	int32 current = -1;
	if (fMenu != NULL && fMenu->IsLabelFromMarked()) {
		BMenuItem* marked = fMenu->FindMarked();
		if (marked != NULL) {
			label = marked->Label();
			current = fMenu->IndexOf(marked);
		}
	}
	char* copy = strdup(label != NULL ? label : "");
	if (copy == NULL)
		return;
	free(fButtonLabel);
	fButtonLabel = copy;
	_SyncItems();

	QComboBox* box = _Widget()->Box();
	QSignalBlocker blocker(box);
	// Without a chosen item the list shows the menu's name.
	box->setPlaceholderText(current < 0 ? QString::fromUtf8(fButtonLabel) : QString());
	box->setCurrentIndex(current);
	// Screen readers read a closed list's choice from its selection, which
	// this list does not offer them; they do read its description when it
	// takes the focus.
	box->setAccessibleDescription(QString::fromUtf8(fButtonLabel));
	box->setToolTip(QString::fromUtf8(fButtonLabel));
}


// The list's items follow the menu's: rebuilt when their number changed,
// else updated where they stand, so that a list that is open stays so.
void
BMenuField::_SyncItems()
{
	QComboBox* box = _Widget()->Box();
	QSignalBlocker blocker(box);
	int32 count = fMenu != NULL ? fMenu->CountItems() : 0;
	if (box->count() != count) {
		box->clear();
		for (int32 i = 0; i < count; i++) {
			if (dynamic_cast<BSeparatorItem*>(fMenu->ItemAt(i)) != NULL)
				box->insertSeparator(i);
			else
				box->addItem(QString());
		}
	}
	QStandardItemModel* model = qobject_cast<QStandardItemModel*>(box->model());
	for (int32 i = 0; i < count; i++) {
		BMenuItem* item = fMenu->ItemAt(i);
		if (dynamic_cast<BSeparatorItem*>(item) != NULL)
			continue;
		box->setItemText(i, QString::fromUtf8(item->Label()));
		if (model != NULL && model->item(i) != NULL)
			model->item(i)->setEnabled(item->IsEnabled());
	}
}
