/*
 * Turns the argument words into the public fields of CliOptions, guided by the table of command
 * names and the table of options. Parse goes through the words from left to right: an option's row
 * names the setter that stores its value, and any other word goes to _Operand, which takes the
 * command first. Options are also remembered in fGiven and matched against the command only after
 * the last word, so they may stand before it. The first mistake ends the parse through _Fail, and
 * fields set up to then keep their values.
 */
#include "CliOptions.h"

#include <Translation.h>

#include <stdlib.h>
#include <string.h>

// The only values _SetTimeout accepts; -1 is also what the constructor sets.
static const int32 kTimeouts[] = {-1, 5, 10, 15};

static const struct {
	const char* name;
	CliOptions::Command command;
} kCommandNames[] = {
	{"list", CliOptions::kList},
	{"preview", CliOptions::kPreview},
	{"install", CliOptions::kInstall},
	{"backup", CliOptions::kBackup},
	{"uninstall", CliOptions::kUninstall},
	{"try", CliOptions::kTry},
};

// Builds the bit set that option rows carry, with bit n standing for enum value n. The three menu
// commands are 2, 3 and 6, so their set is 4 + 8 + 64 = 76. The values must stay below 32 to fit.
static constexpr uint32
Commands(std::initializer_list<CliOptions::Command> commands)
{
	uint32 set = 0;
	for (CliOptions::Command command : commands)
		set |= 1u << command;
	return set;
}

// An empty set stands for any command, so _Check has to test for it before it tests a bit: no
// command's bit is in it.
static const uint32 kAnyCommand = 0;
static const uint32 kMenuCommands = Commands({CliOptions::kPreview, CliOptions::kInstall,
	CliOptions::kTry});
static const uint32 kWritingCommands = Commands({CliOptions::kInstall, CliOptions::kBackup,
	CliOptions::kUninstall});

// Names are compared whole, so the order of the rows does not matter, even where one name is part
// of another. fGiven holds pointers to these rows, which stay valid because the table is static.
const CliOptions::Option CliOptions::kOptions[] = {
	{"--help", 'h', kNoValue, kAnyCommand, &CliOptions::_SetHelp},
	{"--version", 'V', kNoValue, kAnyCommand, &CliOptions::_SetVersion},
	{"--disk", '\0', kValue, kAnyCommand, &CliOptions::_SetDisk},
	{"--color", '\0', kOptionalValue, kAnyCommand, &CliOptions::_SetColor},
	{"--json", '\0', kNoValue, Commands({kList}), &CliOptions::_SetJson},
	{"--entry", '\0', kValue, kMenuCommands, &CliOptions::_SetEntry},
	{"--default", '\0', kValue, kMenuCommands, &CliOptions::_SetDefault},
	{"--timeout", '\0', kValue, kMenuCommands, &CliOptions::_SetTimeout},
	{"--backup", '\0', kValue, kWritingCommands, &CliOptions::_SetBackup},
	{"--yes", '\0', kNoValue, kWritingCommands, &CliOptions::_SetYes},
	{"--dry-run", 'n', kNoValue, kWritingCommands, &CliOptions::_SetDryRun},
	{"--no-backup", '\0', kNoValue, Commands({kInstall}), &CliOptions::_SetNoBackup},
	{"--force", '\0', kNoValue, Commands({kUninstall}), &CliOptions::_SetForce},
	{"--text", '\0', kNoValue, Commands({kTry}), &CliOptions::_SetText},
};


// The 0 in defaultNumber can mean "none given" because _ParseNumber accepts nothing below 1. For
// the timeout every accepted value is a real choice, so timeoutGiven records separately whether
// one was made.
CliOptions::CliOptions()
	:
	command(kNoCommand),
	help(false),
	version(false),
	json(false),
	yes(false),
	noBackup(false),
	force(false),
	dryRun(false),
	text(false),
	color(kColorAuto),
	defaultNumber(0),
	timeoutGiven(false),
	timeout(-1)
{
}


const char*
CliOptions::CommandName(Command command)
{
	for (const auto& candidate : kCommandNames) {
		if (candidate.command == command)
			return candidate.name;
	}
	// Reached for kNoCommand, which has no row.
	return "";
}


status_t
CliOptions::Parse(int argc, const char* const* argv)
{
	bool optionsEnd = false;
	// Word 0 is the program's name.
	for (int i = 1; i < argc; i++) {
		const char* word = argv[i];
		if (!optionsEnd && strcmp(word, "--") == 0) {
			// From here on each word is an operand, even one that starts with a dash: `backup --
			// --disk` names a file "--disk". A second "--" is an operand too.
			optionsEnd = true;
			continue;
		}
		const Option* option = optionsEnd ? NULL : _Find(word);
		// Decides whether a word that _Find does not know is reported as an unknown option or
		// handed on as an operand. "--foo" and "-x" count as options; "-" alone and "-5" do not,
		// as '5' sorts before 'A'.
		bool looksLikeOption = !optionsEnd && word[0] == '-' && word[1] != '\0'
			&& (word[1] == '-' || (word[2] == '\0' && word[1] >= 'A'));
		if (option == NULL) {
			if (looksLikeOption) {
				// Only the name goes into the message: "--foo=1" is reported as "--foo".
				BString name(word);
				if (name.FindFirst('=') >= 0)
					name.Truncate(name.FindFirst('='));
				return _Fail(BString().SetToFormat(_("unknown option %s; try --help"),
					name.String()));
			}
			if (_Operand(word) != B_OK)
				return B_BAD_VALUE;
			continue;
		}

		// "--option value", "--option=value", and "-x value" for the
		// short forms.
		const char* equals = word[1] == '-' ? strchr(word, '=') : NULL;
		const char* value = NULL;
		if (equals != NULL) {
			if (option->value == kNoValue)
				return _Fail(BString().SetToFormat(_("option %s takes no value"), option->name));
			// May be an empty string, as in "--disk="; refusing that is left to the setter.
			value = equals + 1;
		} else if (option->value == kValue) {
			// The next word is the value whatever it looks like, which is what lets "--timeout -1"
			// work. An option with an optional value never takes this branch: in "--color never"
			// the value stays NULL and "never" is treated as an operand.
			if (i + 1 >= argc)
				return _Fail(BString().SetToFormat(_("option %s needs a value"), option->name));
			value = argv[++i];
		}
		// The setter has already put its text into fError when it fails. Options without a value
		// pass NULL here, and their setters ignore it.
		if ((this->*option->set)(value) != B_OK)
			return B_BAD_VALUE;
		fGiven.push_back(option);
	}
	return _Check();
}


const CliOptions::Option*
CliOptions::_Find(const char* word) const
{
	for (const Option& option : kOptions) {
		size_t length = strlen(option.name);
		// The character after the name must end the word or be '=', so "--disks" does not match
		// "--disk". It can be read because strncmp has just found all the bytes before it equal.
		// Abbreviations such as "--def" match nothing.
		if (strncmp(word, option.name, length) == 0
			&& (word[length] == '\0' || word[length] == '='))
			return &option;
		if (option.shortName != '\0' && word[0] == '-' && word[1] == option.shortName
			&& word[2] == '\0')
			return &option;
	}
	return NULL;
}


status_t
CliOptions::_Operand(const char* word)
{
	// The first operand must be a command; once it is set, further operands are tried as the file
	// of `backup`.
	if (command == kNoCommand) {
		for (const auto& candidate : kCommandNames) {
			if (strcmp(word, candidate.name) == 0) {
				command = candidate.command;
				return B_OK;
			}
		}
		return _Fail(BString().SetToFormat(_("unknown command '%s'; try --help"), word));
	}
	// `backup FILE` names its file as an operand.
	if (command == kBackup && backup.Length() == 0 && word[0] != '\0') {
		// Taken only while no file is known, so in `backup a b` the second name is refused as
		// unexpected.
		backup.SetTo(word);
		return B_OK;
	}
	return _Fail(BString().SetToFormat(_("unexpected argument '%s'"), word));
}


// What only the whole line can tell.
status_t
CliOptions::_Check()
{
	// Comes first so that --help and --version need no command and no file. A mistake found while
	// the words were being read has already failed the parse, even beside --help.
	if (help || version)
		return B_OK;
	if (command == kNoCommand)
		return _Fail(_("no command given; try --help"));
	// For `list --yes` the command's bit is 1 << 1 = 2 and the option's set is 8 + 16 + 32 = 56;
	// they share no bit, so the option is refused.
	for (const Option* option : fGiven) {
		if (option->commands != kAnyCommand && (option->commands & (1u << command)) == 0) {
			// TRANSLATORS: %1$s is an option, %2$s the commands it belongs to,
			// such as "install, backup and uninstall".
			return _Fail(BString().SetToFormat(_("%1$s belongs to %2$s"), option->name,
				_CommandList(option->commands).String()));
		}
	}
	if (command == kList || command == kPreview || command == kTry)
		return B_OK;
	if (backup.Length() == 0) {
		return _Fail(command == kBackup ? BString(_("backup needs a file: backup FILE"))
			: BString().SetToFormat(_("%s needs --backup FILE"), CommandName(command)));
	}
	return B_OK;
}


// "list", "preview and install", "install, backup and uninstall".
BString
CliOptions::_CommandList(uint32 commands)
{
	std::vector<const char*> names;
	// The names come in the order of the table, whatever order the set was built in.
	for (const auto& candidate : kCommandNames) {
		if ((commands & (1u << candidate.command)) != 0)
			names.push_back(candidate.name);
	}
	BString list;
	for (size_t i = 0; i < names.size(); i++) {
		// The last name is joined by "and", those between by a comma: with three names, i = 1 adds
		// ", " and i = 2 adds " and ".
		if (i > 0)
			list << (i + 1 == names.size() ? _(" and ") : ", ");
		list << names[i];
	}
	return list;
}


// Returns B_BAD_VALUE in every case, so a caller can report and leave in one statement.
status_t
CliOptions::_Fail(const BString& error)
{
	fError = error;
	return B_BAD_VALUE;
}


status_t
CliOptions::_SetHelp(const char*)
{
	help = true;
	return B_OK;
}


status_t
CliOptions::_SetVersion(const char*)
{
	version = true;
	return B_OK;
}


status_t
CliOptions::_SetJson(const char*)
{
	json = true;
	return B_OK;
}


status_t
CliOptions::_SetYes(const char*)
{
	yes = true;
	return B_OK;
}


status_t
CliOptions::_SetNoBackup(const char*)
{
	noBackup = true;
	return B_OK;
}


status_t
CliOptions::_SetForce(const char*)
{
	force = true;
	return B_OK;
}


status_t
CliOptions::_SetDryRun(const char*)
{
	dryRun = true;
	return B_OK;
}


status_t
CliOptions::_SetText(const char*)
{
	text = true;
	return B_OK;
}


// As in util-linux: --color alone asks for colour.
status_t
CliOptions::_SetColor(const char* value)
{
	// NULL means that --color stood without '='; it is tested first because strcmp needs a string.
	// "--color=" arrives as an empty string and is refused below.
	if (value == NULL || strcmp(value, "always") == 0)
		color = kColorAlways;
	else if (strcmp(value, "auto") == 0)
		color = kColorAuto;
	else if (strcmp(value, "never") == 0)
		color = kColorNever;
	else
		return _Fail(BString().SetToFormat(_("--color must be auto, always or never, not '%s'"),
			value));
	return B_OK;
}


status_t
CliOptions::_SetDisk(const char* value)
{
	disk.SetTo(value);
	// The disk list that the wizard honours separates its paths so.
	if (disk.Length() == 0 || disk.FindFirst(':') >= 0)
		return _Fail(BString().SetToFormat(_("--disk needs a path without a colon, not '%s'"),
			value));
	return B_OK;
}


status_t
CliOptions::_SetBackup(const char* value)
{
	backup.SetTo(value);
	if (backup.Length() == 0)
		return _Fail(_("--backup needs a file name"));
	return B_OK;
}


status_t
CliOptions::_SetEntry(const char* value)
{
	Entry entry;
	// The first '=' splits the value, so a name may hold more of them: "3=A=B" is partition 3 with
	// the name "A=B".
	const char* equals = strchr(value, '=');
	BString number(value, equals != NULL ? (int32)(equals - value) : (int32)strlen(value));
	if (!_ParseNumber(number.String(), &entry.number))
		return _Fail(BString().SetToFormat(_("--entry needs N or N=NAME with a partition"
			" number N, not '%s'"), value));
	// Keeps "3", which leaves the partition its own name, apart from "3=", which is refused below.
	entry.named = equals != NULL;
	if (entry.named)
		entry.name.SetTo(equals + 1);
	// A menu line with no name tells nobody what it starts.
	if (entry.named && entry.name.Length() == 0) {
		return _Fail(BString().SetToFormat(_("--entry %s= gives an empty name; leave out '='"
			" to use the partition's own name"), number.String()));
	}
	// Compares numbers alone, so "3" and "3=Linux" clash. MenuChoice can therefore count on at
	// most one entry for each partition.
	for (const Entry& other : entries) {
		if (other.number == entry.number)
			return _Fail(BString().SetToFormat(_("partition %d is given twice with --entry"),
				(int)entry.number));
	}
	entries.push_back(entry);
	return B_OK;
}


status_t
CliOptions::_SetDefault(const char* value)
{
	// _ParseNumber writes only when it succeeds, so a refused value leaves the field as it was.
	// When the option is repeated, the last number holds.
	if (!_ParseNumber(value, &defaultNumber))
		return _Fail(BString().SetToFormat(_("--default needs a partition number, not '%s'"),
			value));
	return B_OK;
}


status_t
CliOptions::_SetTimeout(const char* value)
{
	int32 seconds;
	bool offered = false;
	// "-1" is compared as text because _ParseNumber takes no sign. "7" gets in here but is not in
	// the table, and "05" does not get in at all; both end in the same message. When the branch is
	// skipped, `seconds` has no value, and `offered` keeps it from being used.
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
	return B_OK;
}


// A decimal number from 1 on, nothing else around it.
bool
CliOptions::_ParseNumber(const char* text, int32* number)
{
	// The first digit rules out an empty text, "0", "05" and signs. With nine digits at most the
	// largest number is 999999999, which fits an int32, so atoi cannot overflow.
	if (text[0] < '1' || text[0] > '9' || strlen(text) > 9)
		return false;
	for (const char* digit = text; *digit != '\0'; digit++) {
		if (*digit < '0' || *digit > '9')
			return false;
	}
	*number = atoi(text);
	return true;
}
