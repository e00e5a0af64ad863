#ifndef _CONTROL_LABELS_H
#define _CONTROL_LABELS_H

// Private to the interface kit: labels as the desktop's widgets take them.

#include <QString>

// A label for a widget that reads '&' as a mnemonic mark; the platform's
// labels have none, so every '&' is shown as it is.
QString qt_label_from(const char* label);

// The widget's preferred size in the platform's measure (one less than the
// pixels covered), for GetPreferredSize().
class QWidget;
void preferred_size_of(QWidget* widget, float* width, float* height);

#endif
