/*
 * Adds up the bytes that the shown names need in the menu data and notes the first name that is
 * too long or blank. Check starts from zero and feeds AddEntry; Result only compares the totals.
 * Whoever calls AddEntry directly must call Reset between two menus, or the totals of both run
 * together.
 */
#include "BootMenuLimits.h"

#include <CodePage437.h>
#include <Message.h>
#include <SettingsMessage.h>

#include <string.h>


// A name the boot screen draws as nothing: no byte at all, or only spaces
// and the code page's blank (0xFF, where a no-break space goes).
static bool
_IsBlank(const char* name, size_t length)
{
	// With length 0 the loop never runs, so a NULL name counts as blank without being read.
	for (size_t i = 0; i < length; i++) {
		if (name[i] != ' ' && (uint8)name[i] != 0xFF)
			return false;
	}
	return true;
}


BootMenuLimits::BootMenuLimits()
{
	Reset();
}


void
BootMenuLimits::Reset()
{
	fEntryCount = 0;
	fEntriesSize = 0;
	fLongNameEntry = -1;
	fLongNameLength = 0;
	fEmptyNameEntry = -1;
}


void
BootMenuLimits::AddEntry(const char* name)
{
	size_t length = name != NULL ? strlen(name) : 0;
	if (length > (size_t)kMaxNameLength && fLongNameEntry < 0) {
		fLongNameEntry = fEntryCount;
		fLongNameLength = length > INT32_MAX ? INT32_MAX : (int32)length;
	}
	if (_IsBlank(name, length) && fEmptyNameEntry < 0)
		fEmptyNameEntry = fEntryCount;
	fEntriesSize += (int64)length + kEntryOverhead;
	fEntryCount++;
}


BootMenuLimits::Limit
BootMenuLimits::Check(const BMessage* settings)
{
	Reset();
	PartitionRecord partition;
	for (int32 index = 0; SettingsMessage::GetPartition(settings, index, &partition) == B_OK;
			index++) {
		// Hidden partitions are not added, so the positions noted count shown entries, not places
		// in the settings list.
		if (partition.show)
			AddEntry(CodePage437::FromUtf8(partition.name.String()).String());
	}
	return Result();
}


BootMenuLimits::Limit
BootMenuLimits::Result() const
{
	// The first broken limit wins: too many entries and a long name together answer
	// kTooManyEntries.
	if (fEntryCount == 0)
		return kNoEntry;
	if (fEntryCount > kMaxEntries)
		return kTooManyEntries;
	if (fLongNameEntry >= 0)
		return kNameTooLong;
	if ((int64)kMenuDataOffset + kMenuHeaderSize + fEntriesSize > (int64)kBootAreaSize)
		return kAreaTooLarge;
	return kWithinLimits;
}


status_t
BootMenuLimits::Status() const
{
	return Result() == kWithinLimits ? B_OK : B_BAD_VALUE;
}


int32
BootMenuLimits::AreaSize() const
{
	int64 size = (int64)kMenuDataOffset + kMenuHeaderSize + fEntriesSize;
	return size > INT32_MAX ? INT32_MAX : (int32)size;
}


int32
BootMenuLimits::EntrySize(const char* name)
{
	size_t length = name != NULL ? strlen(name) : 0;
	if (length > (size_t)(INT32_MAX - kEntryOverhead))
		return INT32_MAX;
	return (int32)length + kEntryOverhead;
}
