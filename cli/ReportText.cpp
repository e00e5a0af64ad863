#include "ReportText.h"

#include <SizeText.h>
#include <PageTexts.h>
#include <Translation.h>

#include <algorithm>
#include <charconv>

#include "CliText.h"
#include "DiskReport.h"

// The type column is as wide as its longest type, up to this cut.
static const int kMaxTypeWidth = 64;


// Columns line up by characters, which a translated heading or type may
// spell with more than one byte each.
static int
Width(const char* text)
{
	int width = 0;
	for (const char* c = text; *c != '\0'; c++) {
		if (((uint8)*c & 0xC0) != 0x80)
			width++;
	}
	return width;
}


// The text cut at `maxWidth` characters and padded with spaces to `width`,
// appended to `to`.
static void
AppendPadded(BString& to, const char* text, int width, int maxWidth = -1)
{
	int characters = 0;
	const char* c = text;
	for (; *c != '\0'; c++) {
		bool starts = ((uint8)*c & 0xC0) != 0x80;
		if (starts && maxWidth >= 0 && characters == maxWidth)
			break;
		if (starts)
			characters++;
	}
	to.Append(text, (int32)(c - text));
	if (characters < width)
		to.Append(' ', width - characters);
}


enum Alignment { kLeft, kRight };


// A number padded with spaces to `width`, as printf's "%3d" and "%-12lld"
// put it, without parsing a format for each of thousands of numbers.
static void
AppendNumber(BString& text, int64 value, int width, Alignment alignment)
{
	char digits[24];
	int length = (int)(std::to_chars(digits, digits + sizeof(digits), value).ptr - digits);
	if (alignment == kRight)
		text.Append(' ', width - length);
	text.Append(digits, length);
	if (alignment == kLeft)
		text.Append(' ', width - length);
}


BString
ReportText::Render(const DiskReport& report)
{
	BString text;
	if (!report.hasDisk)
		return text;
	text << BString().SetToFormat(_("Disk %s"), CliText::Printable(report.disk.String()).String())
		<< "\n";

	// TRANSLATORS: the headings of the columns of the partition list.
	const char* bootHeading = _("Boot");
	const char* startHeading = _("Start");
	const char* sectorsHeading = _("Sectors");
	const char* sizeHeading = _("Size");
	const char* idHeading = _("Id");
	const char* typeHeading = _("Type");
	int typeWidth = Width(typeHeading);
	std::vector<BString> types;
	for (const DiskReport::Partition& partition : report.partitions) {
		types.push_back(CliText::Printable(PageTexts::TypeName(partition.type.String()).String()));
		typeWidth = std::max(typeWidth, std::min(Width(types.back().String()), kMaxTypeWidth));
	}
	int bootWidth = std::max(Width(bootHeading), 4);
	int sizeWidth = std::max(Width(sizeHeading), 9);
	int idWidth = std::max(Width(idHeading), 2);
	text << "  #  ";
	AppendPadded(text, bootHeading, bootWidth);
	text << "  ";
	AppendPadded(text, startHeading, 12);
	text << " ";
	AppendPadded(text, sectorsHeading, 12);
	text << " ";
	AppendPadded(text, sizeHeading, sizeWidth);
	text << " ";
	AppendPadded(text, idHeading, idWidth);
	text << "  ";
	AppendPadded(text, typeHeading, typeWidth);
	text << "  " << _("Name") << "\n";

	BString size;
	for (size_t i = 0; i < report.partitions.size(); i++) {
		const DiskReport::Partition& partition = report.partitions[i];
		AppendNumber(text, partition.number, 3, kRight);
		text << "  ";
		AppendPadded(text, partition.bootable ? "*" : "", bootWidth);
		text << "  ";
		AppendNumber(text, partition.start, 12, kLeft);
		text << " ";
		AppendNumber(text, partition.sectors, 12, kLeft);
		text << " ";
		create_size_text(partition.bytes, &size);
		AppendPadded(text, size.String(), sizeWidth);
		text << " ";
		AppendPadded(text, partition.mapType != 0
			? CliText::TypeCode(partition.mapType).String() : "-", idWidth);
		text << "  ";
		AppendPadded(text, types[i].String(), typeWidth, kMaxTypeWidth);
		text << "  ";
		CliText::AppendPrintable(text, partition.name.String());
		text << "\n";
		if (partition.bootSector.Length() > 0) {
			text << "     " << BString().SetToFormat(_("boot sector: %s"),
				CliText::Printable(_(partition.bootSector.String())).String()) << "\n";
		}
		if (partition.problem.Length() > 0) {
			text << "     " << BString().SetToFormat(_("problem: %s"),
				CliText::Printable(partition.problem.String()).String()) << "\n";
		}
		if (partition.changesAtBoot) {
			text << "     " << BString().SetToFormat(_("shows at boot as: %s"),
				CliText::Printable(partition.shownAtBoot.String()).String()) << "\n";
		}
	}
	// Half a menu, left by a write that was cut short, is named as such.
	if (report.incompleteMenu)
		text << _("The disk holds an incomplete Tessivar boot menu.") << "\n";
	else if (report.installedMenu)
		text << _("The disk holds the Tessivar boot menu.") << "\n";
	if (report.bootAreaContent.Length() > 0) {
		text << BString().SetToFormat(_("Sectors 1 to 3 hold %s."),
			CliText::Printable(report.bootAreaContent.String()).String()) << "\n";
	}
	text << (report.room ? _("Room for a boot menu: yes") : _("Room for a boot menu: no"))
		<< "\n";
	return text;
}
