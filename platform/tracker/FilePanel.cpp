/*
 * Wraps a Qt file dialog as a panel that reports to its target by messages. The constructor turns
 * the panel's mode and node flavours into dialog settings, and the setters change either the
 * dialog or what the next report uses. When the dialog closes it calls _Finished(), which sends
 * the choice if one was accepted, then either shows the dialog again or sends B_CANCEL. Both
 * messages take their code from _ReplyWhat(), so a target can match them.
 */
#include "FilePanel.h"

#include <AppDefs.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>
#include <Translation.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "FilePanelDialog.h"


static QString
ToQString(const char* text)
{
	return QString::fromUtf8(text != NULL ? text : "");
}


BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
	:
	fMode(mode),
	fTarget(target != NULL ? *target : BMessenger()),
	fMessage(message != NULL ? new BMessage(*message) : NULL),
	fFilter(filter),
	fHideWhenDone(hideWhenDone),
	fDialog(new FilePanelDialog(this))
{
	if (nodeFlavors == 0)
		nodeFlavors = B_FILE_NODE;

	// Save mode ignores the flavours and allowMultipleSelection. Otherwise directories can be
	// picked only when neither files nor symlinks are asked for: B_DIRECTORY_NODE alone gives a
	// directory chooser, but together with B_FILE_NODE it gives a file chooser.
	if (mode == B_SAVE_PANEL) {
		fDialog->setAcceptMode(QFileDialog::AcceptSave);
		fDialog->setFileMode(QFileDialog::AnyFile);
	} else if ((nodeFlavors & (B_FILE_NODE | B_SYMLINK_NODE)) == 0) {
		fDialog->setFileMode(QFileDialog::Directory);
		fDialog->setOption(QFileDialog::ShowDirsOnly, true);
	} else {
		fDialog->setFileMode(allowMultipleSelection
			? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
	}
	fDialog->setWindowTitle(mode == B_SAVE_PANEL ? _("Save") : _("Open"));
	fDialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
	SetPanelDirectory(directory);
}


BFilePanel::~BFilePanel()
{
	// Release() detaches the panel first, so destroying an open one sends no B_CANCEL. The dialog
	// deletes itself, later if it is still closing; the filter stays the caller's.
	fDialog->Release();
	delete fMessage;
}


void
BFilePanel::Show()
{
	fDialog->show();
	fDialog->raise();
	fDialog->activateWindow();
}


void
BFilePanel::Hide()
{
	// reject() ends in _Finished(false), so hiding a visible panel sends B_CANCEL; a hidden one
	// must not send another.
	if (fDialog->isVisible())
		fDialog->reject();
}


bool
BFilePanel::IsShowing() const
{
	return fDialog->isVisible();
}


void
BFilePanel::SetTarget(BMessenger target)
{
	fTarget = target;
}


BMessenger
BFilePanel::Messenger() const
{
	return fTarget;
}


void
BFilePanel::SetMessage(BMessage* message)
{
	delete fMessage;
	fMessage = message != NULL ? new BMessage(*message) : NULL;
}


void
BFilePanel::SetPanelDirectory(const entry_ref* directory)
{
	if (directory == NULL || !directory->IsSet())
		return;
	BPath path(directory);
	if (path.InitCheck() == B_OK)
		SetPanelDirectory(path.Path());
}


void
BFilePanel::SetPanelDirectory(const char* directory)
{
	if (directory != NULL)
		fDialog->setDirectory(ToQString(directory));
}


void
BFilePanel::GetPanelDirectory(entry_ref* directory) const
{
	if (directory == NULL)
		return;
	QByteArray path = fDialog->directory().absolutePath().toUtf8();
	// A directory without a ref yields an unset one, not the caller's old value.
	if (get_ref_for_path(path.constData(), directory) != B_OK)
		*directory = entry_ref();
}


void
BFilePanel::SetSaveText(const char* text)
{
	if (fMode == B_SAVE_PANEL)
		fDialog->selectFile(ToQString(text));
}


void
BFilePanel::SetRefFilter(BRefFilter* filter)
{
	fFilter = filter;
}


BRefFilter*
BFilePanel::RefFilter() const
{
	return fFilter;
}


void
BFilePanel::SetHideWhenDone(bool hideWhenDone)
{
	fHideWhenDone = hideWhenDone;
}


bool
BFilePanel::HidesWhenDone() const
{
	return fHideWhenDone;
}


file_panel_mode
BFilePanel::PanelMode() const
{
	return fMode;
}


// Called by the dialog once it has closed. The closing message comes last, so
// that a target which frees the panel on it has seen the choice first.
void
BFilePanel::_Finished(bool accepted)
{
	if (accepted)
		_SendChoice();
	// A panel that stays open after a choice sends no B_CANCEL for it.
	if (accepted && !fHideWhenDone) {
		fDialog->show();
		return;
	}
	_SendCancel();
}


void
BFilePanel::_SendChoice()
{
	BMessage reply(_ReplyWhat());
	// The given message is a template: its own fields travel along with the chosen entries.
	if (fMessage != NULL)
		reply = *fMessage;
	reply.what = _ReplyWhat();

	QStringList files = fDialog->selectedFiles();
	if (fMode == B_SAVE_PANEL) {
		if (files.isEmpty())
			return;
		// Cleaned first so that parent and leaf are real: "/tmp/a/../b.txt" gives directory "/tmp"
		// and name "b.txt".
		QByteArray chosen = QDir::cleanPath(files.first()).toUtf8();
		BPath path(chosen.constData());
		BPath parent;
		entry_ref directory;
		if (path.InitCheck() != B_OK || path.GetParent(&parent) != B_OK
			|| get_ref_for_path(parent.Path(), &directory) != B_OK)
			return;
		reply.AddRef("directory", &directory);
		reply.AddString("name", path.Leaf());
	} else {
		for (const QString& file : files) {
			QByteArray chosen = QDir::cleanPath(file).toUtf8();
			entry_ref ref;
			// Entries without a ref are skipped; the reply goes out even if none remain.
			if (get_ref_for_path(chosen.constData(), &ref) == B_OK)
				reply.AddRef("refs", &ref);
		}
	}
	fTarget.SendMessage(&reply);
}


void
BFilePanel::_SendCancel()
{
	BMessage cancel(B_CANCEL);
	cancel.AddInt32("old_what", (int32)_ReplyWhat());
	fTarget.SendMessage(&cancel);
}


uint32
BFilePanel::_ReplyWhat() const
{
	if (fMessage != NULL)
		return fMessage->what;
	return fMode == B_SAVE_PANEL ? (uint32)B_SAVE_REQUESTED : (uint32)B_REFS_RECEIVED;
}
