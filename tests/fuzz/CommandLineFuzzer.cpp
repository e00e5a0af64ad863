// Random command lines through tessivar-cli's parser, and the menus they
// name through the boot screen: no input may crash either, a menu within the
// limits never runs off the screen, and every name quotes to JSON without a
// raw control byte.

#include <BootMenuLimits.h>
#include <BootScreen.h>
#include <CliOptions.h>
#include <CodePage437.h>
#include <JsonText.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// The input's NUL bytes end the arguments, as in argv.
	std::vector<std::string> words(1, "tessivar-cli");
	std::string word;
	for (size_t i = 0; i < size; i++) {
		if (data[i] == 0) {
			words.push_back(word);
			word.clear();
		} else
			word += (char)data[i];
	}
	words.push_back(word);
	std::vector<const char*> argv;
	for (const std::string& each : words)
		argv.push_back(each.c_str());

	CliOptions options;
	if (options.Parse((int)argv.size(), argv.data()) != B_OK) {
		if (strlen(options.Error()) == 0)
			abort();
		return 0;
	}

	std::vector<BString> names;
	BootMenuLimits limits;
	for (const CliOptions::Entry& entry : options.entries) {
		names.push_back(entry.name);
		limits.AddEntry(entry.name.String());
		BString quoted = JsonText::Quote(entry.name.String());
		for (int32 i = 0; i < quoted.Length(); i++) {
			if ((uint8)quoted.String()[i] < 0x20)
				abort();
		}
		CodePage437::ToUtf8(entry.name.String());
	}
	BootScreen screen;
	screen.SetMenu(names, options.defaultNumber);
	if (limits.Result() == BootMenuLimits::kWithinLimits && screen.CellsOffScreen() != 0)
		abort();
	return 0;
}
