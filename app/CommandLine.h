#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <stdio.h>

// The options a terminal may give the program. The desktop starts it with
// none, and then the wizard opens; help and version are answered without a
// window, so they work where no display is.
class CommandLine {
public:
								CommandLine(int argc, char** argv);

	// Answers what was asked on `out`, or says on `error` in one line what
	// was not understood. True when the wizard is to start; otherwise the
	// program ends with `*exitStatus`.
			bool				Answer(FILE* out, FILE* error, int* exitStatus) const;

	// The reason the desktop's launcher gives with --start-failure, which
	// the program then shows in a window instead of the wizard; NULL when
	// it is not asked for. The detail is pkexec's message, or "".
			const char*			StartFailureReason() const;
			const char*			StartFailureDetail() const;

	// Exit status for a command line that was not understood, as getopt
	// programs answer.
	static	const int			kUsageStatus = 2;

private:
			void				_PrintHelp(FILE* out) const;
			void				_PrintVersion(FILE* out) const;

			int					fArgumentCount;
			char**				fArguments;
};

#endif // COMMAND_LINE_H
