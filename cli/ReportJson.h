#ifndef REPORT_JSON_H
#define REPORT_JSON_H

#include <String.h>

class DiskReport;

// `list --json`: the same report as one JSON document, on every outcome: a
// refused disk carries its reason, a disk that was never found a null.
class ReportJson {
public:
	static	BString				Render(const DiskReport& report);
};

#endif
