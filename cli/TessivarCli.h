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
// message, the same boot drive and the same checks. Every refusal is one
// line on the error stream and happens before anything is written.
class TessivarCli {
public:
	// Exit statuses.
	static const int			kSuccess = 0;
	static const int			kRefused = 1;
	static const int			kUsageError = 2;

								TessivarCli(FILE* input, FILE* output, FILE* errors);

			int					Run(int argc, const char* const* argv);

private:
			int					_List();
			void				_ListText();
			void				_ListJson();
			int					_Preview();
			int					_Install();
			int					_Backup();
			int					_Uninstall();

			int					_PrepareMenu(bool needsRoom);
			int					_Discover(bool needsRoom);
			BString				_ReadRefusal() const;
			int					_ChooseMenu();
			int					_CheckLimits();
			void				_NoteUnshownNames();
			int					_ConfirmReplacingBackup();
			bool				_Confirm(const BString& question);
			int					_CheckWriteAccess();
			status_t			_SaveBackup();
			status_t			_OpenBackupFile(BFile* file, BString* problem);

			int					_Refuse(const BString& line);
			int					_UsageError(const BString& line);
			void				_Note(const BString& line);
			void				_PrintHelp();
			int32				_PartitionCount() const;
			BString				_Disk() const;

	static	BString				_OneLine(const BString& text);
	static	BString				_Printable(const BString& line);
	static	BString				_Reason(status_t status);
			BString				_NoSuchPartition(int32 number) const;
	static	int					_Width(const char* text);
	static	BString				_Padded(const char* text, int width, int maxWidth = -1);

			FILE*				fInput;
			FILE*				fOutput;
			FILE*				fErrors;
			CliOptions			fOptions;
			BMessage			fSettings;
			LegacyBootDrive		fDrive;
			status_t			fReadStatus;
};

#endif
