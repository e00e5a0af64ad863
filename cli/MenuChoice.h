#ifndef MENU_CHOICE_H
#define MENU_CHOICE_H

#include <String.h>
#include <SupportDefs.h>

class BMessage;
class CliOptions;

// The menu that --entry, --default and --timeout ask for, put into the
// settings message as the partitions and default pages would put it, and
// checked against the menu's limits. Partitions go by the numbers Linux
// gives them, as `list` shows; without --entry every partition is listed
// under its own name.
class MenuChoice {
public:
	enum Result {
		kChosen,
		kUsageError,	// the options name what the disk has not
		kRefused		// the menu breaks a limit, or lacks a name
	};

	// On anything but kChosen, `error` takes the one line that says why.
	static	Result				Apply(const CliOptions& options, BMessage* settings,
									BString* error);

private:
	static	Result				_Choose(const CliOptions& options, BMessage* settings,
									BString* error);
	static	Result				_CheckLimits(BMessage* settings, BString* error);
	static	int32				_IndexOfNumber(const BMessage* settings, int32 number);
	static	BString				_NoSuchPartition(const BMessage* settings, int32 number);
};

#endif
