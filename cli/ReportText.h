#ifndef REPORT_TEXT_H
#define REPORT_TEXT_H

#include <String.h>

class DiskReport;

// `list` for a person: the disk, a table of its partitions in the columns
// fdisk users know, what each first sector holds, and the verdict. Whatever
// came from the disk is printed through CliText::Printable.
class ReportText {
public:
	static	BString				Render(const DiskReport& report);
};

#endif
