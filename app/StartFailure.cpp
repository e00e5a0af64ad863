/*
 * Checks a reason word against a fixed list and turns it into the translated message for the user.
 * Three reasons have a text of their own; whatever else arrives falls through to a general
 * sentence that carries the detail.
 */
#include "StartFailure.h"

#include <Translation.h>

#include <string.h>

static const char* const kReasons[] = {"no-agent", "not-authorized", "no-pkexec", "other"};


bool
StartFailure::IsReason(const char* reason)
{
	for (const char* known : kReasons) {
		if (strcmp(reason, known) == 0)
			return true;
	}
	return false;
}


BString
StartFailure::Text(const char* reason, const char* detail)
{
	if (strcmp(reason, "no-agent") == 0) {
		return BString(_("Tessivar could not ask for administrator rights: no authentication"
			" agent runs in this session to ask for the password.\nPlease start Tessivar from"
			" a terminal, for example with \"sudo tessivar\"."));
	}
	if (strcmp(reason, "not-authorized") == 0) {
		return BString(_("Tessivar was not given administrator rights: this account may not"
			" run it as an administrator.\nPlease ask the administrator of this computer."));
	}
	if (strcmp(reason, "no-pkexec") == 0) {
		return BString(_("Tessivar needs pkexec to ask for administrator rights, and pkexec is"
			" not installed.\nPlease install it, or start Tessivar from a terminal, for example"
			" with \"sudo tessivar\"."));
	}
	BString text;
	// "other" has no branch above, so it ends here. With a NULL or empty detail the sentence
	// closes with "pkexec failed." instead of breaking off after the colon.
	text.SetToFormat(_("Tessivar could not be started with administrator rights: %s"),
		detail != NULL && detail[0] != '\0' ? detail : _("pkexec failed."));
	return text;
}
