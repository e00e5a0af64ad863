#include "FilePanelDialog.h"

#include "FilePanel.h"


static QList<FilePanelDialog*> sDialogs;


FilePanelDialog::FilePanelDialog(BFilePanel* panel)
	:
	QFileDialog(nullptr),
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
