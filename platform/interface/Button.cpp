#include "Button.h"

#include <Window.h>

#include "ControlSupport.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>


// Watches the window's widget for an Enter that no widget used on its way
// up from the focus, and presses the default button with it; or the button
// that has the focus, when that is another one.
class DefaultButtonFilter : public QObject {
public:
	explicit DefaultButtonFilter(QPushButton* button)
		:
		fButton(button)
	{
	}

	bool eventFilter(QObject* watched, QEvent* event) override
	{
		if (event->type() != QEvent::KeyPress || fButton.isNull())
			return QObject::eventFilter(watched, event);
		QKeyEvent* key = static_cast<QKeyEvent*>(event);
		bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
		if (!enter || key->modifiers() != Qt::NoModifier || !fButton->isDefault()
			|| !fButton->isEnabled() || !fButton->isVisible())
			return QObject::eventFilter(watched, event);
		QPushButton* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
		if (focused != NULL && focused->window() == fButton->window() && focused->isEnabled())
			focused->animateClick();
		else
			fButton->animateClick();
		return true;
	}

private:
	QPointer<QPushButton> fButton;
};


// A push button that shows the focus with a ring in the palette's
// highlight colour: some styles draw the focused button as the default one
// and the unfocused default alike, so that a keyboard user cannot see where
// Space would press.
class FocusRingButton : public QPushButton {
protected:
	void paintEvent(QPaintEvent* event) override
	{
		QPushButton::paintEvent(event);
		if (!hasFocus())
			return;
		QPainter painter(this);
		QPen pen(palette().color(QPalette::Highlight), kRingWidth);
		painter.setPen(pen);
		painter.drawRect(QRectF(rect()).adjusted(kRingInset, kRingInset, -kRingInset,
			-kRingInset));
	}

private:
	static constexpr qreal kRingWidth = 2;
	static constexpr qreal kRingInset = 3;
};


BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags, new FocusRingButton),
	fDefaultFilter(NULL),
	fIsDefault(false)
{
	QPushButton* button = _Button();
	button->setText(qt_label_from(Label()));
	button->setAutoDefault(false);
	button->setFocusPolicy((flags & B_NAVIGABLE) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
	QObject::connect(button, &QPushButton::clicked, button, [this]() { Invoke(); });
}


BButton::~BButton()
{
	_Button()->blockSignals(true);
	_RemoveDefaultFilter();
}


QPushButton*
BButton::_Button() const
{
	return static_cast<QPushButton*>(NativeWidget());
}


void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	if (fIsDefault)
		_InstallDefaultFilter();
}


void
BButton::DetachedFromWindow()
{
	_RemoveDefaultFilter();
	BControl::DetachedFromWindow();
}


void
BButton::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	_Button()->setText(qt_label_from(Label()));
}


void
BButton::GetPreferredSize(float* width, float* height)
{
	preferred_size_of(_Button(), width, height);
}


void
BButton::MakeDefault(bool flag)
{
	if (flag == fIsDefault)
		return;
	fIsDefault = flag;
	_Button()->setDefault(flag);
	if (!flag) {
		_RemoveDefaultFilter();
		return;
	}

	BWindow* window = Window();
	if (window == NULL)
		return;
	// Only one default button per window: the previous one steps down.
	for (QPushButton* other : window->NativeWidget()->findChildren<QPushButton*>()) {
		if (other != _Button() && other->isDefault())
			other->setDefault(false);
	}
	_InstallDefaultFilter();
}


void
BButton::_InstallDefaultFilter()
{
	BWindow* window = Window();
	if (window == NULL || fDefaultFilter != NULL)
		return;
	fDefaultFilter = new DefaultButtonFilter(_Button());
	window->NativeWidget()->installEventFilter(fDefaultFilter);
}


void
BButton::_RemoveDefaultFilter()
{
	// Deleting the filter also takes it off the widget it watches.
	delete fDefaultFilter;
	fDefaultFilter = NULL;
}
