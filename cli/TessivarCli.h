#ifndef TESSIVAR_CLI_H
#define TESSIVAR_CLI_H

#include <File.h>
#include <LegacyBootDrive.h>
#include <Message.h>
#include <String.h>
#include <SupportDefs.h>

#include <stdio.h>

#include "CliOptions.h"

// tessivar-cli: the wizard's work from a shell, on the same settings
// message, the same boot drive and the same checks. One function per
// command; what `list` prints is a DiskReport, rendered as text or JSON.
// Every refusal is one line on the error stream and happens before anything
// is written; standard output carries results only.
class TessivarCli {
public:
	// Exit statuses.
	static const int			kSuccess = 0;
	static const int			kRefused = 1;
	static const int			kUsageError = 2;

								TessivarCli(FILE* input, FILE* output, FILE* errors);

			int					Run(int argc, const char* const* argv);

private:
	// Commands.
			int					_List();
			int					_Preview();
			int					_Install();
			int					_Backup();
			int					_Uninstall();
			int					_Try();

	// Steps the commands share.
			BString				_CheckDiskPath() const;
			int					_PrepareMenu(bool needsRoom);
			int					_Discover(bool needsRoom);
			BString				_ReadRefusal() const;
			void				_WarnAboutEntries();
			int					_ConfirmReplacingBackup();
			bool				_Confirm(const BString& question);
			int					_CheckWriteAccess();
			int					_CheckBackupTarget();
			status_t			_SaveBackup();
			BString				_BackupFailure(status_t status) const;
			BString				_MenuOnDisk() const;
			status_t			_OpenBackupFile(BFile* file, uint8* saved,
									BString* problem);
			BString				_PathRefusal(Refusal refusal) const;
			int					_DryRunDone(const BString& wouldDo);
			bool				_InColor() const;

			int					_Refuse(const BString& line);
			int					_UsageError(const BString& line);
			void				_Note(const BString& line);
			void				_Warn(const BString& line);
			void				_PrintHelp();
			BString				_Disk() const;

			FILE*				fInput;
			FILE*				fOutput;
			FILE*				fErrors;
			CliOptions			fOptions;
			BMessage			fSettings;
			LegacyBootDrive		fDrive;
			status_t			fReadStatus;
			DriveReport			fBackupReport;
};

#endif
