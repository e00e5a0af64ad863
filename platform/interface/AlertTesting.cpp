#include "AlertTesting.h"

#include "AlertDialog.h"
#include "ControlSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <functional>

// How often the helpers look for an alert while they wait.
static const int kPollInterval = 10;

// Runs `act` on the GUI thread against the newest open alert as soon as it
// answers true, polling until `timeout` runs out.
static status_t
act_on_alert_later(std::function<bool(AlertDialog*)> act, bigtime_t timeout)
{
	QCoreApplication* application = QCoreApplication::instance();
	if (application == NULL)
		return B_NO_INIT;

	qint64 limit = timeout / 1000;
	QMetaObject::invokeMethod(application, [act, limit]() {
		QTimer* timer = new QTimer;
		QElapsedTimer* clock = new QElapsedTimer;
		clock->start();
		QObject::connect(timer, &QTimer::timeout, [timer, clock, act, limit]() {
			QList<AlertDialog*> dialogs = AlertDialog::OpenDialogs();
			bool done = !dialogs.isEmpty() && act(dialogs.last());
			if (done || clock->elapsed() > limit) {
				timer->stop();
				timer->deleteLater();
				delete clock;
			}
		});
		timer->start(kPollInterval);
	}, Qt::QueuedConnection);
	return B_OK;
}


status_t
press_alert_button_later(const char* label, bigtime_t timeout)
{
	if (label == NULL)
		return B_BAD_VALUE;
	QString text = qt_label_from(label);
	return act_on_alert_later([text](AlertDialog* dialog) {
		for (int i = 0; i < dialog->ButtonCount(); i++) {
			QPushButton* button = dialog->Button(i);
			if (button->text() == text && button->isVisible() && button->isEnabled()) {
				button->click();
				return true;
			}
		}
		return false;
	}, timeout);
}


status_t
press_alert_key_later(alert_test_key key, bigtime_t timeout)
{
	int qtKey = key == B_ALERT_TEST_ENTER ? Qt::Key_Return : Qt::Key_Escape;
	return act_on_alert_later([qtKey](AlertDialog* dialog) {
		// The key goes where a keyboard would send it: to the focused widget,
		// from which unhandled keys travel up to the dialog.
		QWidget* receiver = dialog->focusWidget();
		if (receiver == NULL)
			receiver = dialog;
		QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
		QCoreApplication::sendEvent(receiver, &press);
		QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
		QCoreApplication::sendEvent(receiver, &release);
		return true;
	}, timeout);
}


status_t
press_alert_character_later(char key, bigtime_t timeout)
{
	if (key < ' ' || key >= 0x7f)
		return B_BAD_VALUE;
	QString text(QChar::fromLatin1(key));
	int qtKey = QChar::fromLatin1(key).toUpper().unicode();
	return act_on_alert_later([qtKey, text](AlertDialog* dialog) {
		QWidget* receiver = dialog->focusWidget();
		if (receiver == NULL)
			receiver = dialog;
		// Sent, not posted: Qt offers a sent key press to the shortcuts first.
		QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
		QCoreApplication::sendEvent(receiver, &press);
		QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
		QCoreApplication::sendEvent(receiver, &release);
		return true;
	}, timeout);
}


int32
count_open_alerts()
{
	return static_cast<int32>(AlertDialog::OpenDialogs().size());
}
