#ifndef CLI_OPTIONS_H
#define CLI_OPTIONS_H

#include <String.h>
#include <SupportDefs.h>

#include <vector>

// The command line of tessivar-cli, taken apart and checked for what can be
// checked before the disk is read. A mistake leaves one line in Error().
//
// Commands and options are rows of two tables: a new command is one row
// there (and one function in TessivarCli), a new option one row naming the
// commands it belongs to and how its value is taken.
class CliOptions {
public:
	enum Command {
		kNoCommand,
		kList,
		kPreview,
		kInstall,
		kBackup,
		kUninstall,
		kTry
	};

	enum ColorMode {
		kColorAuto,
		kColorAlways,
		kColorNever
	};

	struct Entry {
		int32					number;		// the kernel's, as `list` shows it
		bool					named;
		BString					name;
	};

								CliOptions();

	// B_OK, or B_BAD_VALUE with Error() set.
			status_t			Parse(int argc, const char* const* argv);
			const char*			Error() const { return fError.String(); }

	// The name of a command as it is typed.
	static	const char*			CommandName(Command command);

			Command				command;
			bool				help;
			bool				version;
			bool				json;
			bool				yes;
			bool				noBackup;
			// Restore a backup saved from another disk.
			bool				force;
			bool				dryRun;
			bool				text;
			ColorMode			color;
			BString				disk;
			BString				backup;
			std::vector<Entry>	entries;
			int32				defaultNumber;	// 0: none given
			bool				timeoutGiven;
			int32				timeout;

private:
	typedef status_t (CliOptions::*Setter)(const char* value);

	struct Option {
		const char*				name;
		char					shortName;	// '\0': none
		// kNoValue, kValue, or kOptionalValue (only as --name=value).
		int						value;
		// The commands it belongs to, as a set of bits (1 << Command); 0
		// for any command.
		uint32					commands;
		Setter					set;
	};

	static	const int			kNoValue = 0;
	static	const int			kValue = 1;
	static	const int			kOptionalValue = 2;
	static	const Option		kOptions[];

			const Option*		_Find(const char* word) const;
			status_t			_Operand(const char* word);
			status_t			_Check();
			status_t			_Fail(const BString& error);
	static	BString				_CommandList(uint32 commands);

			status_t			_SetHelp(const char* value);
			status_t			_SetVersion(const char* value);
			status_t			_SetJson(const char* value);
			status_t			_SetYes(const char* value);
			status_t			_SetNoBackup(const char* value);
			status_t			_SetForce(const char* value);
			status_t			_SetDryRun(const char* value);
			status_t			_SetText(const char* value);
			status_t			_SetColor(const char* value);
			status_t			_SetDisk(const char* value);
			status_t			_SetBackup(const char* value);
			status_t			_SetEntry(const char* value);
			status_t			_SetDefault(const char* value);
			status_t			_SetTimeout(const char* value);

	static	bool				_ParseNumber(const char* text, int32* number);

			std::vector<const Option*> fGiven;
			BString				fError;
};

#endif
