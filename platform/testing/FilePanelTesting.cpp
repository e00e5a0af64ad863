#include "FilePanelTesting.h"

#include <Errors.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "FilePanelDialog.h"


static FilePanelDialog*
ShowingDialog()
{
	QList<FilePanelDialog*> dialogs = FilePanelDialog::Dialogs();
	for (qsizetype i = dialogs.size() - 1; i >= 0; i--) {
		if (dialogs[i]->isVisible())
			return dialogs[i];
	}
	return nullptr;
}


status_t
get_showing_file_panel(file_panel_test_state* state)
{
	FilePanelDialog* dialog = ShowingDialog();
	if (dialog == nullptr)
		return B_NAME_NOT_FOUND;
	if (state == NULL)
		return B_OK;

	state->mode = dialog->acceptMode() == QFileDialog::AcceptSave
		? B_SAVE_PANEL : B_OPEN_PANEL;
	state->modal = dialog->windowModality() != Qt::NonModal;
	state->directory.SetTo(dialog->directory().absolutePath().toUtf8().constData());
	QLineEdit* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
	state->name.SetTo(nameField != nullptr ? nameField->text().toUtf8().constData() : "");
	state->acceptsDirectories = dialog->fileMode() == QFileDialog::Directory;
	state->acceptsFiles = !state->acceptsDirectories;
	return B_OK;
}


// The question about replacing a file is a message box of the dialog's own,
// run in a nested event loop; it is answered from there.
static void
AnswerReplaceQuestionLater(FilePanelDialog* dialog, bool replace)
{
	QPointer<FilePanelDialog> guard(dialog);
	QTimer::singleShot(0, [guard, replace]() {
		if (guard.isNull())
			return;
		for (QMessageBox* box : guard->findChildren<QMessageBox*>()) {
			if (!box->isVisible())
				continue;
			QAbstractButton* button = box->button(replace ? QMessageBox::Yes : QMessageBox::No);
			if (button != nullptr)
				button->click();
			return;
		}
	});
}


status_t
choose_in_file_panel(const char* path, bool replaceExisting)
{
	FilePanelDialog* dialog = ShowingDialog();
	if (dialog == nullptr)
		return B_NAME_NOT_FOUND;

	// Typed into the name field, as a person would: selectFile() leaves a
	// field that has the focus alone, so it would not name the file at all
	// in a panel that is active.
	QString file = QString::fromUtf8(path != NULL ? path : "");
	QLineEdit* nameField = dialog->findChild<QLineEdit*>("fileNameEdit");
	if (nameField != nullptr)
		nameField->setText(file);
	else
		dialog->selectFile(file);
	if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(file))
		AnswerReplaceQuestionLater(dialog, replaceExisting);
	// QFileDialog keeps accept() protected; QDialog's public one dispatches
	// to it all the same.
	static_cast<QDialog*>(dialog)->accept();
	return B_OK;
}


status_t
cancel_file_panel()
{
	FilePanelDialog* dialog = ShowingDialog();
	if (dialog == nullptr)
		return B_NAME_NOT_FOUND;
	dialog->reject();
	return B_OK;
}
