#include "CommandLine.h"
#include "Tessivar.h"

#include <Translation.h>

#include <stdio.h>


int
main(int argc, char** argv)
{
	start_translations();
	// Before the application object, which needs a display.
	int exitStatus;
	if (!CommandLine(argc, argv).Answer(stdout, stderr, &exitStatus))
		return exitStatus;

	Tessivar application;
	application.Run();
	return 0;
}
