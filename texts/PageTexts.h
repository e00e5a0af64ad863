#ifndef PAGE_TEXTS_H
#define PAGE_TEXTS_H

#include <String.h>
#include <SupportDefs.h>

#include "BackupFile.h"

class BMessage;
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

	// Pages.
	BString ErrorEntry(status_t readStatus) const;
	BString SaveMBR() const;
	BString MBRSaved(status_t saveStatus) const;
	// The summary's text, and its entries, which the page shows below the
	// boot screen.
	BString InstallSummary() const;
	BString InstallSummaryEntries() const;
	// The check statuses are those of the checks made just before the
	// write; B_OK when the disk was handed to the writer.
	BString Installed(status_t writeStatus, status_t checkStatus = B_OK) const;
	BString Uninstall() const;
	BString Uninstalled(status_t restoreStatus, status_t checkStatus = B_OK) const;

	// Questions and refusals.
	BString NoPartitionSelected() const;
	BString MenuTooLarge(const BootMenuLimits& limits) const;
	BString WriteConfirmation(bool backupSaved) const;
	// `target` names the file behind a link, NULL when there is none.
	BString ReplaceConfirmation(const char* path, const char* target,
		bool installedMenu) const;
	BString ForeignLink(const char* path) const;
	BString RestoreConfirmation() const;
	BString NoBackupFile(const char* path, BackupFile::Kind kind) const;

private:
	BString _String(const char* name) const;
	BString _ShownPartitionPath(int32 position) const;
	BString _BootAreaContent(bool inUse) const;
	static bool _WroteNothing(status_t status);
	BString _NotWritten(status_t status, const char* heading, const char* what,
		bool sameDiskOnly) const;
	BString _WithRights() const;

	const BMessage* fSettings;
};

#endif
