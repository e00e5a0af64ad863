#ifndef _CONTROL_SUPPORT_H
#define _CONTROL_SUPPORT_H

// Private to the interface kit: what the controls share.

#include <SupportDefs.h>

#include <QString>

class QWidget;

// A label for a widget that reads '&' as a mnemonic mark; the platform's
// labels have none, so every '&' is shown as it is.
QString qt_label_from(const char* label);

// The widget's preferred size in the platform's measure (one less than the
// pixels covered), for GetPreferredSize().
void preferred_size_of(QWidget* widget, float* width, float* height);

// The time stamp of an invocation's "when" field, in microseconds.
bigtime_t invocation_time();

#endif
