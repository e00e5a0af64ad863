#ifndef _TRANSLATION_H
#define _TRANSLATION_H

#include <SupportDefs.h>

// The texts the user reads, in the user's language. Every text is written in
// English in the code and looked up by that English text in the catalogue
// of the language that the environment asks for (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), so a language without a catalogue, or a text that a
// catalogue lacks, shows the English text unchanged. Both programs and every
// kit use the one catalogue, "tessivar"; what it answers is UTF-8 whatever
// the locale's character set, as every other text of the system is.
//
//   _("text")                        the text, translated
//   N_("text")                       marks a text translated later, with _()
//   P_("one", "many", count)         the form for a count (plural rules differ
//                                    between languages; "one" is not only 1)
//
// A text with values in it is one whole message with printf placeholders
// (BString::SetToFormat), never pieces appended around the values, so that a
// translator can order the words; %1$s, %2$s let the translation reorder
// the values.

// The compiler checks the values given to a translated format against the
// English one; the catalogue's build checks each translation against it.
const char* translate(const char* text) __attribute__((format_arg(1)));
const char* translate_plural(const char* singular, const char* plural, uint32 count)
	__attribute__((format_arg(1))) __attribute__((format_arg(2)));

#define _(text) translate(text)
#define N_(text) text
#define P_(singular, plural, count) translate_plural(singular, plural, count)

// Takes the user's language from the environment and the catalogues from
// `directory` (one folder per language, holding LC_MESSAGES/tessivar.mo);
// NULL takes those installed beside the running program. A program calls it
// once, before its first text, and again whenever it changes its locale or
// those variables: whether any catalogue applies is decided here, once.
void start_translations(const char* directory = NULL);

#endif
