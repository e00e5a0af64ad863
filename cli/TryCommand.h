#ifndef TRY_COMMAND_H
#define TRY_COMMAND_H

#include <String.h>
#include <SupportDefs.h>

#include <stdio.h>

class BMessage;
class LegacyBootDrive;

// `try`: the boot area that install would write, built after the same
// checks, started in a virtual machine whose disk is the real one, only
// read. The menu, and whatever the user starts from it, runs on a
// throw-away overlay of the disk.
class TryCommand {
public:
								TryCommand(BMessage* settings, LegacyBootDrive* drive,
									bool inTerminal, FILE* output);

	// Whether this machine can run one at all; Problem() says what is
	// missing when it cannot.
			bool				CanRun();
	// B_OK once the machine ran and stopped; otherwise Problem() is the
	// line that says why not.
			status_t			Run();
			const BString&		Problem() const { return fProblem; }

private:
			BString				_Disk() const;

			BMessage*			fSettings;
			LegacyBootDrive*	fDrive;
			bool				fInTerminal;
			FILE*				fOutput;
			BString				fProblem;
};

#endif
