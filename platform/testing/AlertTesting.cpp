#include "AlertTesting.h"

#include "AlertDialog.h"
#include "ControlSupport.h"
#include "RectConversion.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>

// How often the helpers look for an alert while they wait.
static const int kPollInterval = 10;

// sLastAnswered has meaning only while sAnswered is true; RecordAlert() sets both, and a failed
// attempt puts both back.
static alert_test_record sLastAnswered;
static bool sAnswered = false;

static void
RecordAlert(AlertDialog* dialog)
{
	alert_test_record record;
	record.title = dialog->AlertTitle().toUtf8().constData();
	record.windowTitle = dialog->windowTitle().toUtf8().constData();
	record.frame = to_brect(dialog->geometry());
	record.accessibleDescription = dialog->accessibleDescription().toUtf8().constData();
	if (QTextEdit* text = dialog->findChild<QTextEdit*>())
		record.text = text->toPlainText().toUtf8().constData();
	// The full number of buttons is kept even though labels has room for just the first three.
	record.buttons = dialog->ButtonCount();
	for (int i = 0; i < dialog->ButtonCount() && i < 3; i++) {
		// Labels carry Qt's escaped ampersands; give back the alert's own text.
		QString label = dialog->Button(i)->text().replace("&&", "&");
		record.labels[i] = label.toUtf8().constData();
	}
	sLastAnswered = record;
	sAnswered = true;
}


status_t
get_last_answered_alert(alert_test_record* record)
{
	if (record == NULL)
		return B_BAD_VALUE;
	if (!sAnswered)
		return B_NAME_NOT_FOUND;
	*record = sLastAnswered;
	return B_OK;
}


// Runs `act` on the GUI thread against the newest open alert as soon as it
// answers true, polling until `timeout` runs out.
static status_t
act_on_alert_later(std::function<bool(AlertDialog*)> act, bigtime_t timeout)
{
	QCoreApplication* application = QCoreApplication::instance();
	if (application == NULL)
		return B_NO_INIT;

	qint64 limit = timeout / 1000;
	QMetaObject::invokeMethod(application, [application, act, limit]() {
		// The application owns the timer, so that one still waiting for an
		// alert that never came goes with it rather than outliving the test.
		QTimer* timer = new QTimer(application);
		QElapsedTimer clock;
		clock.start();
		QObject::connect(timer, &QTimer::timeout, [timer, clock, act, limit]() {
			QList<AlertDialog*> dialogs = AlertDialog::OpenDialogs();
			bool done = false;
			if (!dialogs.isEmpty()) {
				// Read before acting: the press may close and free the dialog.
				AlertDialog* dialog = dialogs.last();
				alert_test_record previous = sLastAnswered;
				bool answeredBefore = sAnswered;
				RecordAlert(dialog);
				done = act(dialog);
				if (!done) {
					sLastAnswered = previous;
					sAnswered = answeredBefore;
				}
			}
			if (done || clock.elapsed() > limit) {
				timer->stop();
				timer->deleteLater();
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
	// Buttons hold their text in Qt's escaped form, so the label is converted once here before it
	// is compared.
	QString text = qt_label_from(label);
	return act_on_alert_later([text](AlertDialog* dialog) {
		for (int i = 0; i < dialog->ButtonCount(); i++) {
			QPushButton* button = dialog->Button(i);
			if (button->text() == text && button->isVisible() && button->isEnabled()) {
				button->click();
				return true;
			}
		}
		// Leads to another try at the next poll, so a button that is still hidden or disabled is
		// waited for.
		return false;
	}, timeout);
}


static void
send_alert_key(AlertDialog* dialog, alert_test_key key)
{
	int qtKey = Qt::Key_Return;
	Qt::KeyboardModifiers modifiers = Qt::NoModifier;
	QString text;
	switch (key) {
		case B_ALERT_TEST_ENTER:
			break;
		case B_ALERT_TEST_ESCAPE:
			qtKey = Qt::Key_Escape;
			break;
		case B_ALERT_TEST_TAB:
			qtKey = Qt::Key_Tab;
			break;
		case B_ALERT_TEST_SHIFT_TAB:
			// Qt reports Tab with Shift held as a key of its own, Backtab, along with the
			// modifier.
			qtKey = Qt::Key_Backtab;
			modifiers = Qt::ShiftModifier;
			break;
		case B_ALERT_TEST_SPACE:
			qtKey = Qt::Key_Space;
			text = QStringLiteral(" ");
			break;
	}
	// The key goes where a keyboard would send it: to the focused widget,
	// from which unhandled keys travel up to the dialog.
	QWidget* receiver = dialog->focusWidget();
	if (receiver == NULL)
		receiver = dialog;
	QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
	QCoreApplication::sendEvent(receiver, &press);
	QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
	QCoreApplication::sendEvent(receiver, &release);
}


status_t
press_alert_key_later(alert_test_key key, bigtime_t timeout)
{
	return press_alert_keys_later(std::vector<alert_test_key>{key}, timeout);
}


status_t
press_alert_keys_later(const std::vector<alert_test_key>& keys, bigtime_t timeout)
{
	return act_on_alert_later([keys](AlertDialog* dialog) {
		// An early key may close the dialog or even delete it. The QPointer then becomes null, and
		// the remaining keys are dropped.
		QPointer<AlertDialog> alive(dialog);
		for (alert_test_key key : keys) {
			if (alive.isNull() || !alive->isVisible())
				break;
			send_alert_key(alive, key);
		}
		return true;
	}, timeout);
}


status_t
press_alert_character_later(char key, bigtime_t timeout)
{
	// Accepts printable ASCII only, from space to '~'.
	if (key < ' ' || key >= 0x7f)
		return B_BAD_VALUE;
	QString text(QChar::fromLatin1(key));
	// Qt's key codes for letters are those of the capitals: 'y' is sent as the code of 'Y' while
	// the text stays "y".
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
