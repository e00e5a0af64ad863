/*
 * Renders a DiskReport as one JSON object, appending to a single string from top to bottom. Texts
 * from the report pass through JsonText, which adds the quotes and escapes, while numbers and the
 * literals true, false and null are written bare. Commas and line breaks are placed by hand, so a
 * new key must bring its own.
 */
#include "ReportJson.h"

#include <vector>

#include "CliText.h"
#include "DiskReport.h"
#include "JsonText.h"


static const char*
Bool(bool value)
{
	return value ? "true" : "false";
}


BString
ReportJson::Render(const DiskReport& report)
{
	BString text;
	// A refused disk is named too, so that a script knows which one its
	// reason is about.
	text << "{\n  \"disk\": "
		<< (report.disk.Length() > 0 ? JsonText::Quote(report.disk.String()) : BString("null"))
		<< ",\n"
		<< "  \"room\": " << Bool(report.room) << ",\n"
		<< "  \"installedMenu\": " << Bool(report.installedMenu) << ",\n";
	// Left out when false, so a reader must take a missing key as false.
	if (report.incompleteMenu)
		text << "  \"incompleteMenu\": true,\n";
	if (report.bootAreaContent.Length() > 0)
		text << "  \"bootAreaContent\": " << JsonText::Quote(report.bootAreaContent.String()) << ",\n";
	// Both keys appear only for a disk without room; their absence goes with "room": true.
	if (!report.room) {
		text << "  \"refusal\": " << JsonText::Quote(report.refusal.String()) << ",\n"
			<< "  \"reason\": " << JsonText::Quote(report.reason.String()) << ",\n";
	}

	text << "  \"partitions\": [";
	for (size_t i = 0; i < report.partitions.size(); i++) {
		const DiskReport::Partition& partition = report.partitions[i];
		// The code is hexadecimal and therefore a string: 0x83 becomes "83". A map type of 0 gives
		// a bare null.
		BString typeCode = partition.mapType != 0
			? BString("\"") << CliText::TypeCode(partition.mapType) << "\"" : BString("null");
		// The separator goes before each element, so no comma follows the last one.
		text << (i == 0 ? "\n" : ",\n") << "    {\"number\": " << partition.number
			<< ", \"start\": " << partition.start
			<< ", \"sectors\": " << partition.sectors
			<< ", \"bytes\": " << partition.bytes
			<< ", \"typeCode\": " << typeCode
			<< ", \"bootable\": " << Bool(partition.bootable)
			<< ", \"type\": ";
		JsonText::AppendQuoted(text, partition.type.String());
		text << ", \"name\": ";
		JsonText::AppendQuoted(text, partition.name.String());
		text << ", \"shownAtBoot\": ";
		JsonText::AppendQuoted(text, partition.shownAtBoot.String());
		text << ", \"path\": ";
		JsonText::AppendQuoted(text, partition.path.String());
		// Optional keys bring their comma in front, which works because "path" always comes before
		// them.
		if (partition.bootSector.Length() > 0) {
			text << ", \"bootSector\": ";
			JsonText::AppendQuoted(text, partition.bootSector.String());
		}
		if (partition.problem.Length() > 0) {
			text << ", \"bootSectorProblem\": ";
			JsonText::AppendQuoted(text, partition.problem.String());
		}
		text << "}";
	}
	// An empty list closes on the line where it opened. The comma is needed in both cases, as
	// "warnings" follows.
	text << (report.partitions.empty() ? "],\n" : "\n  ],\n");

	std::vector<BString> warnings = report.Warnings();
	text << "  \"warnings\": [";
	for (size_t i = 0; i < warnings.size(); i++) {
		text << (i == 0 ? "\n    " : ",\n    ");
		JsonText::AppendQuoted(text, warnings[i].String());
	}
	// The last key, so no comma follows the bracket; the text ends with a line break.
	text << (warnings.empty() ? "]\n}\n" : "\n  ]\n}\n");
	return text;
}
