/*
 * Applies the menu options to the settings message and then checks the resulting menu. _Choose
 * sets which partitions are shown, their names, the default and the timeout; _CheckLimits runs
 * only after that has succeeded, since it judges the menu as the message now holds it. The options
 * use partition numbers, while the setters take record indexes, so numbers are looked up by
 * walking the records.
 */
#include "MenuChoice.h"

#include <BootMenuLimits.h>
#include <Message.h>
#include <PageTexts.h>
#include <SettingsMessage.h>
#include <Translation.h>

#include "CliOptions.h"
#include "CliText.h"


MenuChoice::Result
MenuChoice::Apply(const CliOptions& options, BMessage* settings, BString* error)
{
	Result result = _Choose(options, settings, error);
	if (result == kChosen)
		result = _CheckLimits(settings, error);
	return result;
}


MenuChoice::Result
MenuChoice::_Choose(const CliOptions& options, BMessage* settings, BString* error)
{
	// All numbers are checked before anything is changed, so an unknown partition leaves the
	// settings as they were.
	for (const CliOptions::Entry& entry : options.entries) {
		if (_IndexOfNumber(settings, entry.number) < 0) {
			*error = _NoSuchPartition(settings, entry.number);
			return kUsageError;
		}
	}
	if (options.defaultNumber != 0 && _IndexOfNumber(settings, options.defaultNumber) < 0) {
		*error = _NoSuchPartition(settings, options.defaultNumber);
		return kUsageError;
	}

	PartitionRecord partition;
	// Without --entry the shown flags and names stay as the message has them.
	if (!options.entries.empty()) {
		for (int32 i = 0; SettingsMessage::GetPartition(settings, i, &partition) == B_OK; i++) {
			const CliOptions::Entry* chosen = NULL;
			for (const CliOptions::Entry& entry : options.entries) {
				if (entry.number == partition.number)
					chosen = &entry;
			}
			// Set for every record, so a partition that was shown but is not among the entries is
			// now hidden.
			SettingsMessage::SetShown(settings, i, chosen != NULL);
			if (chosen != NULL && chosen->named)
				SettingsMessage::SetName(settings, i, chosen->name.String());
		}
	}

	// The default is one of the entries; without --default the menu starts
	// with the first one, as the default page would choose.
	int32 defaultPartition = -1;
	// A second walk, because the records must be read again to see the flags just set.
	for (int32 i = 0; SettingsMessage::GetPartition(settings, i, &partition) == B_OK; i++) {
		if (!partition.show)
			continue;
		// Without --default the first shown record wins and later ones are passed over. With
		// entries 2 and 5 and --default 5, the record numbered 5 is taken.
		if (options.defaultNumber == 0 ? defaultPartition < 0
				: partition.number == options.defaultNumber)
			defaultPartition = i;
	}
	// The number is on the disk, as checked above, but its partition is not shown.
	if (options.defaultNumber != 0 && defaultPartition < 0) {
		error->SetToFormat(_("--default %d is not one of the --entry partitions"),
			(int)options.defaultNumber);
		return kUsageError;
	}
	// Stores the record's index, not the partition's number; index 0 stands in when nothing is
	// shown.
	SettingsMessage::SetDefaultPartition(settings, defaultPartition < 0 ? 0 : defaultPartition);
	SettingsMessage::SetTimeout(settings, options.timeout);
	return kChosen;
}


MenuChoice::Result
MenuChoice::_CheckLimits(BMessage* settings, BString* error)
{
	BootMenuLimits limits;
	BootMenuLimits::Limit limit = limits.Check(settings);
	if (limit == BootMenuLimits::kNoEntry) {
		*error = _("the disk has no partition for the menu");
		return kRefused;
	}
	if (limit != BootMenuLimits::kWithinLimits) {
		*error = CliText::OneLine(PageTexts(settings).MenuTooLarge(limits));
		return kRefused;
	}
	if (limits.EmptyNameEntry() >= 0) {
		PartitionRecord partition;
		// Counts shown entries only, so it has to be turned into a record. For position 1 the
		// first shown record lowers it to 0 and the second ends the loop; hidden ones do not lower
		// it, as && stops before the decrement.
		int32 position = limits.EmptyNameEntry();
		for (int32 i = 0; SettingsMessage::GetPartition(settings, i, &partition) == B_OK; i++) {
			if (partition.show && position-- == 0)
				break;
		}
		// TRANSLATORS: %1$d is the partition's number.
		error->SetToFormat(_("partition %1$d has no name for the menu; give it one with"
			" --entry %1$d=NAME"), (int)partition.number);
		return kRefused;
	}
	return kChosen;
}


// The record of the partition that Linux numbers so; -1 when there is none.
int32
MenuChoice::_IndexOfNumber(const BMessage* settings, int32 number)
{
	PartitionRecord partition;
	for (int32 i = 0; SettingsMessage::GetPartition(settings, i, &partition) == B_OK; i++) {
		if (partition.number == number)
			return i;
	}
	return -1;
}


BString
MenuChoice::_NoSuchPartition(const BMessage* settings, int32 number)
{
	// An extended partition has no record to be found by, so it gets a message of its own instead
	// of being called absent.
	if (SettingsMessage::IsExtendedPartition(settings, number)) {
		// TRANSLATORS: %1$d is the partition number given, %2$s the disk.
		return BString().SetToFormat(_("partition %1$d on %2$s is an extended partition,"
			" which holds the logical ones and starts nothing; list shows their numbers"),
			(int)number, SettingsMessage::Disk(settings).String());
	}
	// TRANSLATORS: %1$d is the partition number given, %2$s the disk.
	return BString().SetToFormat(_("there is no partition %1$d on %2$s; list shows their"
		" numbers"), (int)number,
		SettingsMessage::Disk(settings).String());
}
