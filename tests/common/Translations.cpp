/*
 * Puts this process and the programs it starts into one language, and holds the texts they showed
 * against a catalogue. ScopedLanguage changes the locale variables first and loads the
 * translations after, when it is made and again when it goes. ComesFromCatalogue has List and
 * Quoted turn its arguments into JSON in a temporary file, which check-texts then compares with
 * the language's .po file.
 */
#include "Translations.h"

#include <Translation.h>

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <memory>

#include "RunTool.h"
#include "ScopedEnvironment.h"
#include "TempDirectory.h"


ScopedLanguage::ScopedLanguage(const char* language)
{
	// LANGUAGE is heeded only under a locale other than C; C.UTF-8 is on
	// every machine.
	fVariables.push_back(std::make_unique<ScopedEnvironment>("LANGUAGE", language));
	fVariables.push_back(std::make_unique<ScopedEnvironment>("LANG", "C.UTF-8"));
	// LC_ALL and LC_MESSAGES outrank LANG, so a value in either would hide the C.UTF-8 set above.
	fVariables.push_back(std::make_unique<ScopedEnvironment>("LC_ALL", nullptr));
	fVariables.push_back(std::make_unique<ScopedEnvironment>("LC_MESSAGES", nullptr));
	start_translations(TESSIVAR_BINARY_DIR "/share/locale");
}


ScopedLanguage::~ScopedLanguage()
{
	// The variables go back first; loaded before that, the catalogues would still be those of the
	// language that ends here.
	fVariables.clear();
	start_translations(TESSIVAR_BINARY_DIR "/share/locale");
}


std::vector<std::string>
TranslatedLanguages()
{
	std::vector<std::string> languages;
	std::ifstream file(TESSIVAR_SOURCE_DIR "/po/LINGUAS");
	std::string line;
	while (std::getline(file, line)) {
		// A line "de # note" gives "de"; a blank line or a pure comment gives nothing and is
		// skipped.
		std::string language = line.substr(0, line.find_first_of(" \t\r#"));
		if (!language.empty())
			languages.push_back(language);
	}
	return languages;
}


static std::string
Quoted(const std::string& text)
{
	std::string quoted = "\"";
	// Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control characters
	// below.
	for (unsigned char c : text) {
		if (c == '"' || c == '\\') {
			quoted += '\\';
			quoted += (char)c;
		} else if (c < 0x20) {
			char escape[8];
			snprintf(escape, sizeof(escape), "\\u%04x", c);
			quoted += escape;
		} else
			quoted += (char)c;
	}
	return quoted + "\"";
}


static std::string
List(const std::vector<std::string>& strings)
{
	std::string list = "[";
	for (size_t i = 0; i < strings.size(); i++)
		list += (i > 0 ? ",\n" : "\n") + Quoted(strings[i]);
	return list + "]";
}


testing::AssertionResult
ComesFromCatalogue(const char* language, const std::vector<std::string>& values,
	const std::vector<std::string>& texts)
{
	TempDirectory temp;
	std::string dump = temp.Join("texts.json");
	FILE* file = fopen(dump.c_str(), "w");
	if (file == NULL)
		return testing::AssertionFailure() << "cannot write " << dump;
	std::string json = "{\"values\": " + List(values) + ",\n\"texts\": " + List(texts) + "}\n";
	fputs(json.c_str(), file);
	// Closing flushes the buffered text, so that the tool finds the whole file.
	fclose(file);
	std::string output;
	testing::AssertionResult result = RunTool({TESSIVAR_SOURCE_DIR "/tests/translation/check-texts",
		std::string(TESSIVAR_SOURCE_DIR "/po/") + language + ".po", dump}, "", &output);
	if (!result)
		return testing::AssertionFailure() << output;
	return testing::AssertionSuccess();
}
