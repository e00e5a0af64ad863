#ifndef _FILE_PANEL_DIALOG_H
#define _FILE_PANEL_DIALOG_H

// Private to the tracker kit: the Qt dialog behind a BFilePanel.

#include <QFileDialog>
#include <QList>

class BFilePanel;

class FilePanelDialog : public QFileDialog {
public:
								FilePanelDialog(BFilePanel* panel);
	virtual						~FilePanelDialog();

			// The panel goes with its owner; a dialog that is closing
			// lives on until its own call returns.
			void				Release();

			BFilePanel*			Panel() const { return fPanel; }

	// Every panel dialog that exists, the most recent last.
	static	QList<FilePanelDialog*> Dialogs();

protected:
			void				done(int result) override;

private:
			BFilePanel*			fPanel;
			bool				fClosing;
			bool				fReleased;
};

#endif
