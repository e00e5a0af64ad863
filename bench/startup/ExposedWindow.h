#ifndef EXPOSED_WINDOW_H
#define EXPOSED_WINDOW_H

// The Qt programs' window: it says "shown" at its first paint and leaves
// once that frame has gone to the screen.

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


#endif	// EXPOSED_WINDOW_H
