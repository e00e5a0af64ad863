// The yardstick: one empty Qt Widgets window, gone once its first frame is
// on screen.

#include "ExposedWindow.h"

#include <QApplication>


int
main(int argc, char** argv)
{
	QApplication application(argc, argv);
	ExposedWindow window;
	window.resize(400, 300);
	window.setWindowTitle("Tessivar");
	window.show();
	return application.exec();
}
