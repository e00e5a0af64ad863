#ifndef _ALERT_DIALOG_H
#define _ALERT_DIALOG_H

// Private to the interface kit: the Qt dialog that shows a BAlert.

#include <QDialog>
#include <QList>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class QPushButton;

class AlertDialog : public QDialog {
public:
	enum ButtonWidth { kWidthAsUsual, kWidthFromWidest, kWidthFromLabel };
	enum Icon { kNoIcon, kInformation, kIdea, kWarning, kStop };

	AlertDialog(const QString& title, QWidget* textWidget, const QStringList& labels,
		ButtonWidth width, Icon icon);

	// The alert's own title, which the desktop does not show: alerts have
	// no title bar of their own, so their window is named after the program.
	QString AlertTitle() const { return fTitle; }

	int ButtonCount() const { return static_cast<int>(fButtons.size()); }
	QPushButton* Button(int index) const;
	// The index Escape and closing the window answer with.
	void SetEscapeIndex(int index);
	int EscapeIndex() const { return fEscapeIndex; }

	int Run();
	// Places the dialog over the window it asks about and names it; done
	// by Run(), and by BAlert before it shows the dialog without waiting.
	void PlaceOverOwner();

	// Every alert dialog open at this moment, the most recent last.
	static QList<AlertDialog*> OpenDialogs();

protected:
	void done(int result) override;
	void reject() override;

private:
	QHBoxLayout* _MakeButtonRow(const QStringList& labels, ButtonWidth width);
	QLabel* _MakeIcon(Icon icon);

	QString fTitle;
	QList<QPushButton*> fButtons;
	int fEscapeIndex;
	bool fAnswered;
};

#endif
