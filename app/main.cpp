/*
 * Starts translations first, since even the help is translated, then lets the command line choose
 * between ending, the failure alert and the wizard.
 */
#include "CommandLine.h"
#include "StartFailure.h"
#include "Tessivar.h"

#include <Translation.h>

#include <stdio.h>


int
main(int argc, char** argv)
{
	start_translations();
	// Before the application object, which needs a display.
	int exitStatus;
	CommandLine commandLine(argc, argv);
	if (!commandLine.Answer(stdout, stderr, &exitStatus))
		return exitStatus;

	if (commandLine.StartFailureReason() != NULL) {
		// The temporary string lives until the constructor has copied it.
		Tessivar application(StartFailure::Text(commandLine.StartFailureReason(),
			commandLine.StartFailureDetail()).String());
		application.Run();
		return 0;
	}
	Tessivar application;
	application.Run();
	return 0;
}
