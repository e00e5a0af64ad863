#ifndef TESSIVAR_TESTS_TRANSLATIONS_H
#define TESSIVAR_TESTS_TRANSLATIONS_H

// Runs the programs in a language and holds what they showed against that
// language's catalogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class ScopedEnvironment;

// The user's language for the rest of the scope, for this process (its
// catalogues are the build's) and for the programs it starts: "de", "fr",
// or a language without a catalogue. Puts the environment's back after.
class ScopedLanguage {
public:
	explicit ScopedLanguage(const char* language);
	~ScopedLanguage();

	ScopedLanguage(const ScopedLanguage&) = delete;
	ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
	std::vector<std::unique_ptr<ScopedEnvironment>> fVariables;
};

// The languages that po/LINGUAS names.
std::vector<std::string> TranslatedLanguages();

// Every letter of every text comes from a translated text of po/LANGUAGE.po
// or from one of `values` (paths, names: what the run put into the texts).
// The failure lists each text that does not.
testing::AssertionResult ComesFromCatalogue(const char* language,
	const std::vector<std::string>& values, const std::vector<std::string>& texts);

#endif
