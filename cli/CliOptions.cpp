#include "CliOptions.h"

#include <Translation.h>

#include <stdlib.h>
#include <string.h>

static const int32 kTimeouts[] = {-1, 5, 10, 15};


CliOptions::CliOptions()
	:
	command(kNoCommand),
	help(false),
	version(false),
	json(false),
	yes(false),
	noBackup(false),
	defaultNumber(0),
	timeoutGiven(false),
	timeout(-1)
{
}


status_t
CliOptions::Parse(int argc, const char* const* argv)
{
	for (int i = 1; i < argc; i++) {
		const char* word = argv[i];
		// The wizard's short form.
		if (strcmp(word, "-h") == 0)
			word = "--help";
		if (strncmp(word, "--", 2) != 0 || word[2] == '\0') {
			if (_Operand(word) != B_OK)
				return B_BAD_VALUE;
			continue;
		}
		// Both "--option value" and "--option=value".
		BString option(word);
		BString inlineValue;
		int32 equals = option.FindFirst('=');
		bool hasInlineValue = equals >= 0;
		if (hasInlineValue) {
			inlineValue.SetTo(word + equals + 1);
			option.Truncate(equals);
		}
		const char* value = hasInlineValue ? inlineValue.String()
			: i + 1 < argc ? argv[i + 1] : NULL;
		bool usedValue = false;
		if (_Option(option.String(), value, &usedValue) != B_OK)
			return B_BAD_VALUE;
		if (hasInlineValue && !usedValue)
			return _Fail(BString().SetToFormat(_("option %s takes no value"), option.String()));
		if (usedValue && !hasInlineValue)
			i++;
	}
	return _Check();
}


status_t
CliOptions::_Option(const char* option, const char* value, bool* usedValue)
{
	bool* flag = NULL;
	if (strcmp(option, "--help") == 0)
		flag = &help;
	else if (strcmp(option, "--version") == 0)
		flag = &version;
	else if (strcmp(option, "--json") == 0)
		flag = &json;
	else if (strcmp(option, "--yes") == 0)
		flag = &yes;
	else if (strcmp(option, "--no-backup") == 0)
		flag = &noBackup;
	if (flag != NULL) {
		*flag = true;
		return B_OK;
	}

	bool takesValue = strcmp(option, "--disk") == 0 || strcmp(option, "--backup") == 0
		|| strcmp(option, "--entry") == 0 || strcmp(option, "--default") == 0
		|| strcmp(option, "--timeout") == 0;
	if (!takesValue)
		return _Fail(BString().SetToFormat(_("unknown option %s; try --help"), option));
	if (value == NULL)
		return _Fail(BString().SetToFormat(_("option %s needs a value"), option));
	*usedValue = true;

	if (strcmp(option, "--disk") == 0) {
		disk.SetTo(value);
		// The disk list that the wizard honours separates its paths so.
		if (disk.Length() == 0 || disk.FindFirst(':') >= 0)
			return _Fail(BString().SetToFormat(_("--disk needs a path without a colon, not '%s'"),
				value));
	} else if (strcmp(option, "--backup") == 0) {
		backup.SetTo(value);
		if (backup.Length() == 0)
			return _Fail(_("--backup needs a file name"));
	} else if (strcmp(option, "--entry") == 0)
		return _ParseEntry(value);
	else if (strcmp(option, "--default") == 0) {
		if (!_ParseNumber(value, &defaultNumber))
			return _Fail(BString().SetToFormat(_("--default needs a partition number, not '%s'"),
				value));
	} else {
		int32 seconds;
		bool offered = false;
		if (_ParseNumber(value, &seconds) || strcmp(value, "-1") == 0) {
			seconds = atoi(value);
			for (int32 candidate : kTimeouts)
				offered = offered || candidate == seconds;
		}
		if (!offered)
			return _Fail(BString().SetToFormat(_("--timeout must be -1, 5, 10 or 15, not '%s'"),
				value));
		timeoutGiven = true;
		timeout = seconds;
	}
	return B_OK;
}


status_t
CliOptions::_ParseEntry(const char* value)
{
	Entry entry;
	const char* equals = strchr(value, '=');
	BString number(value, equals != NULL ? (int32)(equals - value) : (int32)strlen(value));
	if (!_ParseNumber(number.String(), &entry.number))
		return _Fail(BString().SetToFormat(_("--entry needs N or N=NAME with a partition"
			" number N, not '%s'"), value));
	entry.named = equals != NULL;
	if (entry.named)
		entry.name.SetTo(equals + 1);
	for (const Entry& other : entries) {
		if (other.number == entry.number)
			return _Fail(BString().SetToFormat(_("partition %d is given twice with --entry"),
				(int)entry.number));
	}
	entries.push_back(entry);
	return B_OK;
}


status_t
CliOptions::_Operand(const char* word)
{
	if (command == kNoCommand) {
		const struct {
			const char* name;
			Command command;
		} commands[] = {
			{"list", kList}, {"preview", kPreview}, {"install", kInstall},
			{"backup", kBackup}, {"uninstall", kUninstall}};
		for (const auto& candidate : commands) {
			if (strcmp(word, candidate.name) == 0) {
				command = candidate.command;
				return B_OK;
			}
		}
		return _Fail(BString().SetToFormat(_("unknown command '%s'; try --help"), word));
	}
	// `backup FILE` names its file as an operand.
	if (command == kBackup && backup.Length() == 0 && word[0] != '\0') {
		backup.SetTo(word);
		return B_OK;
	}
	return _Fail(BString().SetToFormat(_("unexpected argument '%s'"), word));
}


// What only the whole line can tell.
status_t
CliOptions::_Check()
{
	if (help || version)
		return B_OK;
	if (command == kNoCommand)
		return _Fail(_("no command given; try --help"));
	bool buildsMenu = command == kPreview || command == kInstall;
	if (!buildsMenu && (!entries.empty() || defaultNumber != 0 || timeoutGiven))
		return _Fail(_("--entry, --default and --timeout belong to preview and install"));
	if (json && command != kList)
		return _Fail(_("--json belongs to list"));
	if (noBackup && command != kInstall)
		return _Fail(_("--no-backup belongs to install"));
	if (yes && command != kInstall && command != kUninstall && command != kBackup)
		return _Fail(_("--yes belongs to install, backup and uninstall"));
	if (command == kList || command == kPreview) {
		if (backup.Length() > 0)
			return _Fail(_("--backup belongs to install and uninstall"));
		return B_OK;
	}
	if (backup.Length() == 0) {
		return _Fail(command == kBackup ? _("backup needs a file: backup FILE")
			: command == kInstall ? _("install needs --backup FILE")
			: _("uninstall needs --backup FILE"));
	}
	if (defaultNumber != 0 && !entries.empty()) {
		bool listed = false;
		for (const Entry& entry : entries)
			listed = listed || entry.number == defaultNumber;
		if (!listed)
			return _Fail(BString().SetToFormat(_("--default %d is not one of the --entry"
				" partitions"), (int)defaultNumber));
	}
	return B_OK;
}


status_t
CliOptions::_Fail(const BString& error)
{
	fError = error;
	return B_BAD_VALUE;
}


// A decimal number from 1 on, nothing else around it.
bool
CliOptions::_ParseNumber(const char* text, int32* number)
{
	if (text[0] < '1' || text[0] > '9' || strlen(text) > 9)
		return false;
	for (const char* digit = text; *digit != '\0'; digit++) {
		if (*digit < '0' || *digit > '9')
			return false;
	}
	*number = atoi(text);
	return true;
}
