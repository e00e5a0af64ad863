#include "Translation.h"

#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <string>

static const char* const kTextDomain = "tessivar";
// The text under which a catalogue keeps its own description.
static const char kCatalogueDescription[] = "";

// Whether a catalogue answers at all in the language the environment asks
// for. Without one every text is its own translation, and the C library's
// lookup of each (the environment, the locale's name, the catalogue search)
// was most of what printing a long partition list cost. Until the
// translations are started the library is asked, as before.
static std::atomic<bool> sCatalogueInUse(true);


const char*
translate(const char* text)
{
	// The empty text would be answered with the catalogue's description.
	if (text[0] == '\0' || !sCatalogueInUse.load(std::memory_order_relaxed))
		return text;
	return dgettext(kTextDomain, text);
}


const char*
translate_plural(const char* singular, const char* plural, uint32 count)
{
	// English's rule, as the C library answers a text no catalogue holds.
	if (!sCatalogueInUse.load(std::memory_order_relaxed))
		return count == 1 ? singular : plural;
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
	// The library answers the description's empty text itself when it found
	// no catalogue for any of the languages asked for, or when messages are
	// in the C locale, where LANGUAGE is not heeded.
	sCatalogueInUse.store(dgettext(kTextDomain, kCatalogueDescription)[0] != '\0',
		std::memory_order_relaxed);
}
