/*
 * Builds the English texts for the installer's pages and its confirmation questions. Methods that
 * report an outcome take the status of the finished step and choose the wording from it, while
 * names of disks, files and partitions come from the settings message at the moment of the call.
 * Nothing is cached or written back, so a text reflects the settings as they stand then, and the
 * values it names must be stored before it is asked for. The page texts open with a title and a
 * blank line; the short questions and refusals go without.
 */
#include "PageTexts.h"

#include <Message.h>

#include "BootDrive.h"
#include "BootMenuLimits.h"


// Only the pointer is kept, so the message must outlive this object.
PageTexts::PageTexts(const BMessage* settings)
	:
	fSettings(settings)
{
}


// A missing key leaves an empty stretch in the text.
BString
PageTexts::_String(const char* name) const
{
	BString value;
	fSettings->FindString(name, &value);
	return value;
}


BString
PageTexts::ErrorEntry(status_t readStatus) const
{
	BString text;
	// Any status but this one, B_OK included, gets the general read error, so ask for this text
	// only after a failed read. The hint about rights below can therefore only follow the general
	// text.
	if (readStatus == kErrorNoSpaceForMenu) {
		text << "Partition Table Not Compatible\n\n"
			"The partition table of the first hard disk is not compatible with Tessivar.\n"
			"Tessivar needs 2 KB available space before the first partition.";
	} else {
		text << "Error Reading Partition Table\n\n"
			"Tessivar is unable to read the partition table!";
	}
	// Started from a terminal by a user without administrator rights.
	if (readStatus == B_PERMISSION_DENIED) {
		text << "\n\nTessivar has no permission to read the disk device. Please start it"
			" with administrator rights, for example with \"pkexec tessivar\" or"
			" \"sudo tessivar\".";
	}
	return text;
}


BString
PageTexts::SaveMBR() const
{
	BString text;
	text << "Backup Master Boot Record\n\n"
		"The Master Boot Record (MBR) of the boot device:\n\t"
		<< _String("disk")
		<< "\nwill now be saved to disk. Please select a file to save the MBR into.\n\n"
		"If something goes wrong with the installation or if you later wish to remove the "
		"boot menu, simply run the tesvar program and choose to 'Uninstall' option.";
	return text;
}


BString
PageTexts::MBRSaved(status_t saveStatus) const
{
	BString text;
	if (saveStatus == B_OK) {
		text << "Old Master Boot Record Saved\n\n"
			"The old Master Boot Record was successfully save to ";
	} else {
		text << "Old Master Boot Record Saved Failure\n\n"
			"The old Master Boot Record could not be saved to ";
	}
	// Completes the sentence begun in either branch, so both must end right before the file name.
	text << _String("file") << ".\n";
	return text;
}


BString
PageTexts::InstallSummary() const
{
	BString text;
	text << "Summary\n\nAbout to write the following boot menu to the boot disk ("
		<< _String("disk") << "). Please verify the information below before continuing.\n\n";

	BMessage partition;
	// The entries are numbered without gaps from 0, and the first index that is not found ends the
	// list.
	for (int32 i = 0; fSettings->FindMessage("partition", i, &partition) == B_OK; i++) {
		bool show;
		// An entry without a "show" flag counts as hidden. _ShownPartitionPath uses the same test;
		// if the two differed, menu positions would no longer match the lines listed here.
		if (partition.FindBool("show", &show) != B_OK || !show)
			continue;
		// Declared inside the loop so that an entry lacking a field shows a blank there, not the
		// value of the entry before it.
		BString name;
		BString path;
		partition.FindString("name", &name);
		partition.FindString("path", &path);
		text << name << "\t(" << path << ")\n";
	}
	return text;
}


BString
PageTexts::Installed(status_t writeStatus) const
{
	BString text;
	if (writeStatus == B_OK) {
		text << "Installation Boot Menu Completed\n\n"
			"The tessivar has been successfully installed on your system.";
	} else {
		text << "Installation Boot Menu Failed\n\n"
			"An error occured writing the boot menu. The Master Boot Record might be "
			"destroyed, you should restore the MBR now!";
	}
	return text;
}


BString
PageTexts::Uninstall() const
{
	return BString("Uninstall Tessivar\n\n"
		"Please locate the Master Boot Record (MBR) save file to restore from. This is the "
		"file that was created when the tessivar was first installed.");
}


BString
PageTexts::Uninstalled(status_t restoreStatus) const
{
	BString text;
	if (restoreStatus == B_OK) {
		text << "Uninstallation Boot Menu Completed\n\n"
			"The Master Boot Record of the boot device (" << _String("disk")
			<< ") has been successfully restored from " << _String("file") << ".";
	} else {
		text << "Uninstallation Boot Menu Failed\n\n"
			"The Master Boot Record could not be restored!";
	}
	return text;
}


BString
PageTexts::NoPartitionSelected() const
{
	return BString("At least one partition must be selected!");
}


BString
PageTexts::MenuTooLarge(const BootMenuLimits& limits) const
{
	BString text;
	// The limits must have been checked against these same settings, because the position of a
	// long name is looked up in them again. A result that breaks no size limit yields an empty
	// text.
	switch (limits.Result()) {
		case BootMenuLimits::kWithinLimits:
		case BootMenuLimits::kNoEntry:
			break;
		case BootMenuLimits::kTooManyEntries:
			text << "The boot menu can show at most " << BootMenuLimits::kMaxEntries
				<< " partitions, but " << limits.EntryCount()
				<< " are selected.\nPlease unselect some of them.";
			break;
		case BootMenuLimits::kNameTooLong:
			// LongNameEntry() is taken as a position among the shown partitions, not as an index
			// into all of them.
			text << "The name of the partition " << _ShownPartitionPath(limits.LongNameEntry())
				<< " is " << limits.LongNameLength()
				<< " bytes long, but a name in the boot menu can have at most "
				<< BootMenuLimits::kMaxNameLength
				<< " bytes, as many as fit on one line of the boot screen.\nPlease shorten it.";
			break;
		case BootMenuLimits::kAreaTooLarge:
			text << "The boot menu would take " << limits.AreaSize()
				<< " bytes, but it must fit into the first " << BootMenuLimits::kMaxAreaSize
				<< " bytes of the disk.\nPlease shorten some names or unselect some "
				"partitions.";
			break;
	}
	return text;
}


// The path of the partition that stands at the given position of the menu.
BString
PageTexts::_ShownPartitionPath(int32 position) const
{
	BMessage partition;
	for (int32 i = 0; fSettings->FindMessage("partition", i, &partition) == B_OK; i++) {
		bool show;
		if (partition.FindBool("show", &show) != B_OK || !show)
			continue;
		// Hidden entries are skipped before the countdown, so only shown ones use up a position.
		// With show flags on, off, on and position 1, the first entry lowers it to 0, the second
		// is passed over and the third matches.
		if (position-- == 0)
			return BString(partition.GetString("path", ""));
	}
	// Reached when the position is negative or not below the number of shown partitions.
	return BString();
}


BString
PageTexts::WriteConfirmation() const
{
	return BString("About to write the boot menu to disk. Are you sure you want to continue?");
}


// Running the installer again offers the same default path; replacing that
// file silently would lose the only copy of the original MBR.
BString
PageTexts::ReplaceConfirmation(const char* path) const
{
	// The path comes from the caller here, not from the "file" setting that the other texts use.
	BString text("The file ");
	text << path << " already exists. It may hold an earlier backup of the Master Boot"
		" Record. Do you want to replace it?";
	return text;
}


BString
PageTexts::RestoreConfirmation() const
{
	BString text("About to restore the Master Boot Record (MBR) of ");
	text << _String("disk") << " from " << _String("file") << ". Do you wish to continue?";
	return text;
}
