#ifndef _LINE_EDIT_ACCESSIBLE_H
#define _LINE_EDIT_ACCESSIBLE_H

// Private to the interface kit: what assistive tools are told about a one-line
// text field. It tells what Qt tells of one, except where its text's
// attributes run: Qt says that each character's run ends where it starts,
// and screen readers that join the runs into the text they read cut the
// last character off ("ALPH selected" for a field holding "ALPHA"). Here the
// one run of a field without attributes covers all of its text.

#include <QAccessibleWidget>

class QLineEdit;

class LineEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface,
	public QAccessibleEditableTextInterface {
public:
	// Every line edit is told so from now on, once a process.
	static void Install();

	explicit LineEditAccessible(QLineEdit* field);

	QString text(QAccessible::Text t) const override;
	void setText(QAccessible::Text t, const QString& text) override;
	QAccessible::State state() const override;
	void* interface_cast(QAccessible::InterfaceType t) override;

	// The text.
	void addSelection(int startOffset, int endOffset) override;
	QString attributes(int offset, int* startOffset, int* endOffset) const override;
	int cursorPosition() const override;
	QRect characterRect(int offset) const override;
	int selectionCount() const override;
	int offsetAtPoint(const QPoint& point) const override;
	void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
	QString text(int startOffset, int endOffset) const override;
	QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
		int* startOffset, int* endOffset) const override;
	QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
		int* startOffset, int* endOffset) const override;
	QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
		int* startOffset, int* endOffset) const override;
	void removeSelection(int selectionIndex) override;
	void setCursorPosition(int position) override;
	void setSelection(int selectionIndex, int startOffset, int endOffset) override;
	int characterCount() const override;
	void scrollToSubstring(int startIndex, int endIndex) override;

	// Editing it.
	void deleteText(int startOffset, int endOffset) override;
	void insertText(int offset, const QString& text) override;
	void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
	QLineEdit* _Field() const;
	bool _Hidden() const;
	bool _Readable(int* offset, int* startOffset, int* endOffset) const;
};

#endif
