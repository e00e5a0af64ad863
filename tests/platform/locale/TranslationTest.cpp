#include <Translation.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScopedEnvironment.h"

static const char* const kCatalogues = TESSIVAR_BINARY_DIR "/share/locale";

// The environment of one case, started as a program starts its
// translations, and put back (and started again) at the end of the scope.
class Environment {
public:
	Environment(const char* language, const char* lang, const char* all, const char* messages)
	{
		fVariables.push_back(std::make_unique<ScopedEnvironment>("LANGUAGE", language));
		fVariables.push_back(std::make_unique<ScopedEnvironment>("LANG", lang));
		fVariables.push_back(std::make_unique<ScopedEnvironment>("LC_ALL", all));
		fVariables.push_back(std::make_unique<ScopedEnvironment>("LC_MESSAGES", messages));
		start_translations(kCatalogues);
	}

	~Environment()
	{
		fVariables.clear();
		start_translations(kCatalogues);
	}

private:
	std::vector<std::unique_ptr<ScopedEnvironment>> fVariables;
};


// Whether any catalogue applies is decided once, when the translations
// start; each start decides anew, so a language that comes after English,
// or English after a language, is the one the texts are in.
TEST(TranslationTest, EveryStartFindsTheCatalogueTheEnvironmentAsksFor)
{
	struct Case {
		const char* what;
		const char* language;
		const char* lang;
		const char* all;
		const char* messages;
		const char* sectors;
		const char* seconds[3];		// 0, 1 and 2 seconds
	} cases[] = {
		{"no language asked for", NULL, "C.UTF-8", NULL, NULL, "Sectors",
			{"Starts %1$s after %2$d seconds.", "Starts %1$s after %2$d second.",
				"Starts %1$s after %2$d seconds."}},
		{"German", "de", "C.UTF-8", NULL, NULL, "Sektoren",
			{"Startet %1$s nach %2$d Sekunden.", "Startet %1$s nach %2$d Sekunde.",
				"Startet %1$s nach %2$d Sekunden."}},
		{"French after a language without a catalogue", "xx:fr", "C.UTF-8", NULL, NULL,
			"Secteurs", {"Démarre %1$s après %2$d seconde.", "Démarre %1$s après %2$d seconde.",
				"Démarre %1$s après %2$d secondes."}},
		{"a language without a catalogue", "xx_YY", "C.UTF-8", NULL, NULL, "Sectors",
			{"Starts %1$s after %2$d seconds.", "Starts %1$s after %2$d second.",
				"Starts %1$s after %2$d seconds."}},
		// LANGUAGE is not heeded where messages are in the C locale.
		{"German in LC_ALL=C", "de", "C.UTF-8", "C", NULL, "Sectors",
			{"Starts %1$s after %2$d seconds.", "Starts %1$s after %2$d second.",
				"Starts %1$s after %2$d seconds."}},
		{"German in LC_MESSAGES=POSIX", "de", "C.UTF-8", NULL, "POSIX", "Sectors",
			{"Starts %1$s after %2$d seconds.", "Starts %1$s after %2$d second.",
				"Starts %1$s after %2$d seconds."}},
		{"German again", "de", NULL, "C.UTF-8", NULL, "Sektoren",
			{"Startet %1$s nach %2$d Sekunden.", "Startet %1$s nach %2$d Sekunde.",
				"Startet %1$s nach %2$d Sekunden."}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		Environment environment(c.language, c.lang, c.all, c.messages);
		EXPECT_STREQ(c.sectors, _("Sectors"));
		for (uint32 count = 0; count < 3; count++) {
			EXPECT_STREQ(c.seconds[count], P_("Starts %1$s after %2$d second.",
				"Starts %1$s after %2$d seconds.", count)) << count;
		}
		// A text no catalogue holds is itself, the very same bytes.
		const char* missing = "no catalogue holds this text";
		EXPECT_EQ(missing, _(missing));
	}
}
