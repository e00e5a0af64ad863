#ifndef PAGE_TEXTS_H
#define PAGE_TEXTS_H

#include <String.h>
#include <SupportDefs.h>

#include "BackupFile.h"
#include "Refusal.h"

class BMessage;
struct DiskCandidate;
class BootMenuLimits;

// Every text the installer shows, on its pages and in its questions, built
// from the settings message as it is when the text is asked for. Which
// text a state shows is the controller's choice; what it says is kept here.
// The texts that Tessivar has always shown stay word for word as they are,
// odd spellings and punctuation included: people, their documentation and
// the tests know them that way. Do not tidy them; new texts may be written
// afresh.
class PageTexts {
public:
	explicit PageTexts(const BMessage* settings);

	// A partition's type as the disk device kit names it, in English, in
	// the user's language.
	static BString TypeName(const char* type);

	// Pages.
	// `report` is discovery's: it names why a disk has no room or could not
	// be read.
	BString ErrorEntry(status_t readStatus, const DriveReport& report = DriveReport()) const;
	BString SaveMBR() const;
	// A failed backup's page names its reason after the failure, when the
	// report knows one.
	BString MBRSaved(status_t saveStatus, const DriveReport& report = DriveReport()) const;
	// The summary's text, and its entries, which the page shows below the
	// boot screen.
	BString InstallSummary() const;
	BString InstallSummaryEntries() const;
	// What the menu does by itself once it is shown, in words: the entry it
	// starts and when, or that it waits.
	BString InstallSummaryStart() const;
	// `report` is the boot drive's report of the write: whether it touched
	// the disk alone decides whether the page warns that the MBR might be
	// destroyed.
	BString Installed(status_t writeStatus, const DriveReport& report = DriveReport()) const;
	BString Uninstall() const;
	BString Uninstalled(status_t restoreStatus,
		const DriveReport& report = DriveReport()) const;

	// A disk as the Boot Disk menu and the write question name it: its
	// path, size and model, from a "diskCandidate" record.
	static BString DiskLabel(const DiskCandidate& candidate);

	// Questions and refusals.
	BString NoPartitionSelected() const;
	BString MenuTooLarge(const BootMenuLimits& limits) const;
	// A shown partition whose name is empty (BootMenuLimits::EmptyNameEntry).
	BString EmptyName(const BootMenuLimits& limits) const;
	BString WriteConfirmation(bool backupSaved) const;
	// `target` names the file behind a link, NULL when there is none.
	BString ReplaceConfirmation(const char* path, const char* target,
		bool installedMenu) const;
	BString ForeignLink(const char* path) const;
	// With `savedSignature`, the file was saved from a disk of that disk
	// signature, not from the boot disk, whose signature is `diskSignature`.
	BString RestoreConfirmation(const char* savedSignature = NULL,
		const char* diskSignature = NULL) const;
	BString NoBackupFile(const char* path, BackupFile::Kind kind) const;
	// A restore file that is the disk itself (BackupFile::CheckSource).
	BString RestoreFromDisk(const char* path) const;
	// `status` is BackupFile::ReadSaved's failure.
	BString UnusableBackup(const char* path, status_t status) const;

	// A backup path that may not take a backup (BackupFile::CheckTarget).
	BString BackupTargetRefused(const char* path, Refusal refusal) const;
	// Why a backup failed, as a short phrase: what the path is, that the
	// disk changed, or the system's reason; empty when nothing is known.
	// What the path is also says why a restore may not read it.
	static BString BackupFailure(const DriveReport& report);
	// The system's reason for a failure, as a short phrase ("no space left
	// on the device").
	static BString SystemReason(status_t status);
	// The reasons that the wizard and the command line word alike; NULL for
	// the rest, where each speaks to its own users (a shell's "directory",
	// the wizard's "folder") or falls back to words of its own.
	static const char* CommonReason(status_t status);

	// Trying the menu in a virtual machine first: the machine's title, why
	// the menu could not be built for it (the drive's report), and what to
	// install where the machine is missing (`packages` names them).
	BString TryTitle() const;
	BString TryRefused(const DriveReport& report) const;
	BString NoVirtualMachine(const char* packages) const;

	// The disk that discovery read, or tried to read.
	BString ReadDisk() const;

private:
	BString _NoRoomReason(const DriveReport& report, const BString& disk) const;
	BString _ReadingReason(status_t status, const BString& disk) const;
	BString _ShownPartitionPath(int32 position) const;
	BString _BootAreaContent(bool inUse) const;
	BString _NotWritten(const DriveReport& report, const char* heading, const char* what,
		bool restore) const;
	BString _Refused(const DriveReport& report, const char* what) const;
	BString _WithRights() const;
	bool _RunsAsAdministrator() const;
	BString _BootDiskLabel() const;

	const BMessage* fSettings;
};

#endif
