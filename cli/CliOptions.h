#ifndef CLI_OPTIONS_H
#define CLI_OPTIONS_H

#include <String.h>
#include <SupportDefs.h>

#include <vector>

// The command line of tessivar-cli, taken apart and checked for what can be
// checked before the disk is read. A mistake leaves one line in Error().
class CliOptions {
public:
	enum Command {
		kNoCommand,
		kList,
		kPreview,
		kInstall,
		kBackup,
		kUninstall
	};

	struct Entry {
		int32					number;		// from 1, as `list` shows it
		bool					named;
		BString					name;
	};

								CliOptions();

	// B_OK, or B_BAD_VALUE with Error() set.
			status_t			Parse(int argc, const char* const* argv);
			const char*			Error() const { return fError.String(); }

			Command				command;
			bool				help;
			bool				version;
			bool				json;
			bool				yes;
			bool				noBackup;
			BString				disk;
			BString				backup;
			std::vector<Entry>	entries;
			int32				defaultNumber;	// 0: none given
			bool				timeoutGiven;
			int32				timeout;

private:
			status_t			_Option(const char* option, const char* value,
									bool* usedValue);
			status_t			_Operand(const char* word);
			status_t			_Check();
			status_t			_ParseEntry(const char* value);
			status_t			_Fail(const BString& error);

	static	bool				_ParseNumber(const char* text, int32* number);

			BString				fError;
};

#endif
