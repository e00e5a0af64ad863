// The yardstick: one empty Qt Widgets window, gone at its first paint.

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
		QApplication::quit();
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
