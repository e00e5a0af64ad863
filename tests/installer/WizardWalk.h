#ifndef WIZARD_WALK_H
#define WIZARD_WALK_H

// What the wizard fault tests and their child program, wizard-walk, agree
// on: the environment that names the walk and its files, and the mark the
// walk leaves in the fault library's log where the action begins.

#include <string>

// "backup", "install" or "restore".
const char* const kWalkVariable = "TESSIVAR_WALK";
const char* const kWalkDiskVariable = "TESSIVAR_WALK_DISK";
const char* const kWalkHomeVariable = "TESSIVAR_WALK_HOME";
const char* const kWalkFileVariable = "TESSIVAR_WALK_FILE";

// Opened at the disk's path with this appended, just before the action: the
// calls after it are the action's, not those of discovery at the start.
const char* const kActionMark = ".action";


inline std::string
WizardWalkPath()
{
	return TESSIVAR_BINARY_DIR "/tests/wizard-walk";
}

#endif
