#include "WindowSnapshot.h"

#include <Window.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>


status_t
save_window_snapshot(BWindow* window, const char* path)
{
	if (window == NULL || path == NULL)
		return B_BAD_VALUE;
	QWidget* widget = window->NativeWidget();
	// Rendering, not reading the screen back, so it works on any display
	// and for a window that is not shown.
	QPixmap pixmap = widget->grab();
	if (pixmap.isNull())
		return B_ERROR;
	if (!pixmap.toImage().save(QString::fromUtf8(path), "PNG"))
		return B_IO_ERROR;
	return B_OK;
}
