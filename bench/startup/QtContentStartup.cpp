// For comparison only: the wizard's contents built directly with Qt Widgets
// (a read-only text with a bold heading, a rule, two push buttons), gone
// once its first frame is on screen. What it costs beyond the empty window
// is what Qt's text and widgets cost, whoever builds them.

#include "ExposedWindow.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>


static const char* kText = "Welcome to the Tessivar Boot Menu\n\n"
	"Tessivar installs a boot menu in the Master Boot Record of your first "
	"hard disk. At power-on it lets you choose which partition to start.\n\n"
	"\tPartition\t/dev/sda1\n";


static void
AddText(QWidget* window)
{
	QTextEdit* text = new QTextEdit(window);
	text->setReadOnly(true);
	text->setFrameStyle(QFrame::NoFrame);
	text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
	text->setPlainText(kText);
	text->setTabStopDistance(85);

	QTextCursor cursor(text->document());
	cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
	QTextCharFormat heading;
	QFont font = text->font();
	font.setPointSizeF(font.pointSizeF() * 1.2);
	font.setBold(true);
	heading.setFont(font);
	cursor.mergeCharFormat(heading);

	text->setGeometry(10, 5, 381, 240);
}


int
main(int argc, char** argv)
{
	QApplication application(argc, argv);
	ExposedWindow window;
	window.resize(401, 301);
	window.setWindowTitle("Tessivar");
	AddText(&window);

	QFrame* rule = new QFrame(&window);
	rule->setFrameShape(QFrame::HLine);
	rule->setFrameShadow(QFrame::Sunken);
	rule->setGeometry(10, 264, 380, 2);

	QPushButton* previous = new QPushButton("Previous", &window);
	previous->resize(previous->sizeHint());
	previous->move(10, 271);
	previous->hide();
	QPushButton* next = new QPushButton("Next", &window);
	next->resize(next->sizeHint());
	next->move(390 - next->width(), 271);

	window.show();
	return application.exec();
}
