#include "CommandLine.h"

#include <Translation.h>

#include <string.h>

#include "StartFailure.h"
#include "TessivarVersion.h"


static const char* kProgramName = "tessivar";


CommandLine::CommandLine(int argc, char** argv)
	:
	fArgumentCount(argc),
	fArguments(argv)
{
}


bool
CommandLine::Answer(FILE* out, FILE* error, int* exitStatus) const
{
	*exitStatus = 0;
	if (fArgumentCount < 2)
		return true;

	// One question at a time: the first argument decides, as the answer
	// ends the program anyway.
	const char* argument = fArguments[1];
	if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0) {
		_PrintHelp(out);
		return false;
	}
	if (strcmp(argument, "--version") == 0) {
		_PrintVersion(out);
		return false;
	}
	if (StartFailureReason() != NULL)
		return true;

	// TRANSLATORS: %1$s is the program, %2$s what was given.
	if (argument[0] == '-')
		fprintf(error, _("%1$s: unknown option '%2$s' (try '%1$s --help')\n"), kProgramName,
			argument);
	else
		fprintf(error, _("%1$s: takes no arguments, not '%2$s' (try '%1$s --help')\n"),
			kProgramName, argument);
	*exitStatus = kUsageStatus;
	return false;
}


const char*
CommandLine::StartFailureReason() const
{
	if (fArgumentCount < 3 || fArgumentCount > 4 || strcmp(fArguments[1], "--start-failure") != 0
		|| !StartFailure::IsReason(fArguments[2]))
		return NULL;
	return fArguments[2];
}


const char*
CommandLine::StartFailureDetail() const
{
	return StartFailureReason() != NULL && fArgumentCount == 4 ? fArguments[3] : "";
}


void
CommandLine::_PrintHelp(FILE* out) const
{
	// TRANSLATORS: options and the variable's name stay as they are typed;
	// the explanations start in the column they start in here.
	fprintf(out, _(
		"Usage: %s [--help | --version]\n"
		"Installs a boot menu on the first hard disk of a PC that starts from a\n"
		"BIOS, or removes it again. Without options it opens the wizard; writing\n"
		"to a disk needs administrator rights.\n"
		"\n"
		"  -h, --help     show this help and exit\n"
		"      --version  show the version and exit\n"
		"\n"
		"Environment:\n"
		"  TESSIVAR_DISKS  the disks to work on instead of the machine's own: image\n"
		"                  files or block devices, separated by colons\n"),
		kProgramName);
}


void
CommandLine::_PrintVersion(FILE* out) const
{
	fprintf(out, "%s %s\n", kProgramName, kTessivarVersion);
}
