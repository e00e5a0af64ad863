#ifndef BOOT_MENU_LIMITS_H
#define BOOT_MENU_LIMITS_H

#include <BootMenuLayout.h>
#include <SupportDefs.h>

class BMessage;

// Tells whether a boot menu fits the boot area and, when it does not, which
// limit it breaks, so that the writer refuses it before touching the disk and
// the pages can say what to change. Feed it the shown entries one by one with
// AddEntry, or let Check walk the "partition" list of the settings message.
class BootMenuLimits {
public:
	enum Limit {
		kWithinLimits = 0,
		kNoEntry,			// nothing would be shown
		kTooManyEntries,	// more than kMaxEntries shown
		kNameTooLong,		// a name longer than kMaxNameLength bytes
		kAreaTooLarge		// image and menu data beyond kBootAreaSize bytes
	};

	// What the boot screen shows of a name on one row; the length byte
	// would allow up to 254 bytes, but a longer line runs off the screen.
	static const int32 kMaxNameLength = (int32)::kMaxShownNameLength;
	// Rows between the title and the prompt of the menu screen.
	static const int32 kMaxEntries = (int32)::kMaxMenuEntries;
	// Where the menu data begin: behind the program image.
	static const int32 kMenuDataOffset = (int32)::kMenuDataOffset;
	// Entry count, default entry and timeout, 16 bits each.
	static const int32 kMenuHeaderSize = (int32)(::kFirstEntryOffset - ::kMenuDataOffset);
	// Length byte, NUL byte, drive byte and 64-bit start sector.
	static const int32 kEntryOverhead = (int32)::kEntryOverhead;

	BootMenuLimits();

	void Reset();
	void AddEntry(const char* name);
	// Resets, adds every partition whose "show" is true, by its name as the
	// menu writes it (in code page 437), and answers Result().
	Limit Check(const BMessage* settings);

	Limit Result() const;
	status_t Status() const;	// B_OK within the limits, else B_BAD_VALUE

	int32 EntryCount() const { return fEntryCount; }
	// Bytes of image and menu data before the padding.
	int32 AreaSize() const;
	// Position among the added entries of the first name that is too long,
	// and that name's length; -1 and 0 when there is none.
	int32 LongNameEntry() const { return fLongNameEntry; }
	int32 LongNameLength() const { return fLongNameLength; }
	// Position of the first entry without a name (none, or only blanks),
	// -1 when every entry has one. The writer takes such a menu, but the pages and the command line
	// ask for a name, since a blank line tells nobody what it starts.
	int32 EmptyNameEntry() const { return fEmptyNameEntry; }

	static int32 EntrySize(const char* name);

private:
	int32 fEntryCount;
	int64 fEntriesSize;
	int32 fLongNameEntry;
	int32 fLongNameLength;
	int32 fEmptyNameEntry;
};

#endif
