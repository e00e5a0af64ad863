/*
 * Small helpers for the controls: label escaping, size hints and invocation time stamps.
 */
#include "ControlSupport.h"

#include <QWidget>

#include <chrono>


QString
qt_label_from(const char* label)
{
	QString text = QString::fromUtf8(label != NULL ? label : "");
	text.replace(QLatin1Char('&'), QLatin1String("&&"));
	return text;
}


void
preferred_size_of(QWidget* widget, float* width, float* height)
{
	// A 100 by 24 pixel result is reported as 99 by 23.
	QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint());
	if (width != NULL)
		*width = hint.width() - 1;
	if (height != NULL)
		*height = hint.height() - 1;
}


bigtime_t
invocation_time()
{
	using namespace std::chrono;
	// The clock is steady, so stamps order and measure invocations but tell no time of day.
	return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
