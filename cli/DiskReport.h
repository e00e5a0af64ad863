#ifndef DISK_REPORT_H
#define DISK_REPORT_H

#include <Refusal.h>
#include <String.h>
#include <SupportDefs.h>

#include <vector>

class BMessage;

// What `list` tells of the boot disk, gathered once from the settings
// message after discovery, so that the text and the JSON rendering say the
// same. A disk that was refused still has a report: its reason, and what
// discovery found of it.
class DiskReport {
public:
	struct Partition {
		int32					number;			// the kernel's
		int64					start;			// in 512-byte sectors
		int64					sectors;
		int64					bytes;
		uint8					mapType;		// 0: the map has none
		bool					bootable;
		BString					type;
		BString					name;			// as typed or found
		BString					shownAtBoot;	// as the PC will draw it
		bool					changesAtBoot;
		BString					path;
		BString					bootSector;
		BString					problem;
	};

	// `reason` is why the disk cannot take a boot menu, empty when it can;
	// `refusal` names it for scripts (RefusalName), NULL when it can.
	DiskReport(const BMessage& settings, const BString& reason, const char* refusal = NULL);

	// A refusal of the boot drive as a word that scripts can test, which
	// stays the same in every language: "guid-partition-table",
	// "sector-size", ...; "no-room" for one without a word of its own.
	static	const char*			RefusalName(Refusal refusal);

	// A warning line for each partition whose start the boot menu would
	// not manage: of this report's partitions, or of the settings' records,
	// limited to the shown ones when `shownOnly`.
			std::vector<BString> Warnings() const;
	static	std::vector<BString> Warnings(const BMessage& settings, bool shownOnly);

			bool				hasDisk;
			// The disk read, or the one that could not be read; empty when
			// there was none to read.
			BString				disk;
			bool				room;
			BString				reason;
			BString				refusal;
			bool				installedMenu;
			// Only one of the menu's two stages is there.
			bool				incompleteMenu;
			BString				bootAreaContent;
			std::vector<Partition> partitions;

private:
	static	BString				_Warning(int32 number, const BString& name,
									const BString& problem);
};

#endif
