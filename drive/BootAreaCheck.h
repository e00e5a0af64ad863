#ifndef BOOT_AREA_CHECK_H
#define BOOT_AREA_CHECK_H

#include <String.h>
#include <SupportDefs.h>

#include "Refusal.h"

// What the first 2048 bytes of a disk hold, as far as a boot menu written
// over them is concerned: a GUID table, a partition or map that starts
// inside them, and what lies in sectors 1 to 3. Discovery and both writers
// judge a disk with it, so that a disk is refused at the moment of writing
// for the very reasons that discovery gives.
class BootAreaCheck {
public:
	BootAreaCheck();

	// Judges `area`, the disk's first 2048 bytes as read through `fd`, from
	// those bytes (see find_area_signature for the one exception). B_OK, or
	// the failure of the probes.
	status_t Inspect(int fd, const uint8* area);

	// kErrorNoSpaceForMenu when a menu would damage the disk, else B_OK;
	// `refusal`, when given, names the reason.
	status_t Verdict(Refusal* refusal = NULL) const;

	bool HasGuidTable() const { return fGuidTable; }
	// Sector 0 has an entry (an extended container too) that starts in
	// front of byte 2048.
	bool HasEarlyPartition() const { return fEarlyPartition; }
	// Sectors 1 to 3 belong to a volume or a partition map.
	bool IsInUse() const { return fInUse; }
	// What sectors 1 to 3 hold, as a short noun phrase in the user's
	// language; NULL when they hold zeros or this program's own menu.
	const char* Content() const;
	// What a refusal of sectors 1 to 3 names, in the same words: a GUID
	// table first, which a protective entry marks even where its header in
	// sector 1 is damaged, else Content().
	const char* RefusedContent() const;
	// Sectors 1 to 3 of `area` hold nothing but zeros: the program in
	// sector 0 cannot need them.
	static bool SectorsOneToThreeEmpty(const uint8* area);
	// Sector 0 and sectors 1 to 3 hold this program's boot menu.
	bool HoldsOwnMenu() const { return fOwnStage1 && fOwnStage2; }
	// Sector 0 holds its first stage, or sectors 1 to 3 its second: a menu
	// whose writing was cut short counts as a menu as well, since whatever
	// the area held before is gone from it.
	bool HoldsOwnStage1() const { return fOwnStage1; }
	bool HoldsOwnStage2() const { return fOwnStage2; }
	bool HoldsAnyOwnStage() const { return fOwnStage1 || fOwnStage2; }

	// Whether a partition may start at byte `offset`: a primary one of
	// sector 0 does, or the offset lies inside an extended container,
	// whose chain of logical partitions is not followed here.
	bool MayStartPartition(off_t offset) const;

private:
	void _ReadSectorZero(const uint8* area);
	status_t _ReadSectorsOneToThree(int fd, const uint8* area);
	bool _MatchHandChecked(const uint8* area);
	static bool _HoldsOwnProgram(const uint8* area, uint32 from, uint32 to);

	bool fGuidTable;
	bool fEarlyPartition;
	bool fInUse;
	bool fOwnStage1;
	bool fOwnStage2;
	BString fContent;

	struct Extent {
		uint64 start;
		uint64 size;
		bool extended;
	};
	Extent fEntries[4];
	int32 fEntryCount;
};

#endif
