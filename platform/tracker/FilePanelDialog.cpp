#include "FilePanelDialog.h"

#include "FilePanel.h"

#include <QSettings>


static QList<FilePanelDialog*> sDialogs;


// The desktop's dialog remembers where it was and what it showed in the
// user's settings, and opens there the next time. A panel of this platform
// keeps nothing between runs, so those settings go to a place that can
// neither be read nor made: below a device file.
static void
ForgetDialogSettings()
{
	static bool sDone = false;
	if (sDone)
		return;
	sDone = true;
	QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
		QStringLiteral("/dev/null/no-settings"));
	QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
		QStringLiteral("/dev/null/no-settings"));
}


// The dialog reads those settings while it is constructed, so they are
// moved away before: the dialog has no parent, and this says so.
static QWidget*
NoParentAndNoSettings()
{
	ForgetDialogSettings();
	return nullptr;
}


FilePanelDialog::FilePanelDialog(BFilePanel* panel)
	:
	QFileDialog(NoParentAndNoSettings()),
	fPanel(panel),
	fClosing(false),
	fReleased(false)
{
	// The native dialogs run outside the application's widgets, where no test
	// can reach them and the offscreen platform cannot show them.
	setOption(QFileDialog::DontUseNativeDialog, true);
	sDialogs.append(this);
}


FilePanelDialog::~FilePanelDialog()
{
	sDialogs.removeAll(this);
}


void
FilePanelDialog::Release()
{
	fPanel = nullptr;
	if (isVisible())
		hide();
	if (fClosing)
		fReleased = true;
	else
		delete this;
}


QList<FilePanelDialog*>
FilePanelDialog::Dialogs()
{
	return sDialogs;
}


void
FilePanelDialog::done(int result)
{
	fClosing = true;
	QFileDialog::done(result);
	if (fPanel != nullptr)
		fPanel->_Finished(result == QDialog::Accepted);
	fClosing = false;
	if (fReleased)
		deleteLater();
}
