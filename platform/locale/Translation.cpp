#include "Translation.h"

#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <string>

static const char* const kTextDomain = "tessivar";


const char*
translate(const char* text)
{
	// The catalogue keeps its own description under the empty text.
	if (text[0] == '\0')
		return text;
	return dgettext(kTextDomain, text);
}


const char*
translate_plural(const char* singular, const char* plural, uint32 count)
{
	return dngettext(kTextDomain, singular, plural, count);
}


// The catalogues lie at the same place relative to the program in the build
// tree and under any installation prefix, so the program finds its own ones
// and never those of another installation.
static std::string
installed_directory()
{
	char program[PATH_MAX];
	ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
	if (length <= 0)
		return TESSIVAR_LOCALE_DIR;
	program[length] = '\0';
	char* slash = strrchr(program, '/');
	if (slash == NULL)
		return TESSIVAR_LOCALE_DIR;
	*slash = '\0';
	return std::string(program) + "/" + TESSIVAR_LOCALE_FROM_PROGRAM;
}


void
start_translations(const char* directory)
{
	// Without a locale for messages the C library keeps to English whatever
	// LANGUAGE says. Only messages: numbers and the order of names stay as
	// the command line program has always printed them.
	setlocale(LC_MESSAGES, "");
	std::string folder = directory != NULL ? std::string(directory) : installed_directory();
	bindtextdomain(kTextDomain, folder.c_str());
	bind_textdomain_codeset(kTextDomain, "UTF-8");
}
