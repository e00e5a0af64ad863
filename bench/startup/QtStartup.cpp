// The yardstick: one empty Qt Widgets window, gone once its first frame is on screen.

#include <QApplication>
#include <QWidget>

#include <cstdio>


class ExposedWindow : public QWidget {
protected:
	void paintEvent(QPaintEvent*) override
	{
		if (fPainted)
			return;
		fPainted = true;
		std::printf("shown\n");
		std::fflush(stdout);
		// Quitting here would close the window before its frame reaches the
		// screen; queued, it comes after the flush, as the wizard's does.
		QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
	}

private:
	bool fPainted = false;
};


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
