/*
 * Translates keys, modifiers and shortcuts between the kit's names and Qt's. Two tables drive both
 * directions: each lookup tries the special keys first and then falls back on the character
 * ranges, where the two sides differ only in the case of letters.
 */
#include "KeyConversion.h"

#include <InterfaceDefs.h>

#include <QKeyEvent>

#include "StringConversion.h"


namespace {

// Pairs are searched from the top in either direction. Qt's Key_Enter becomes B_RETURN, but
// B_RETURN becomes Key_Return, so that one key does not survive a round trip.
struct SpecialKey {
	uint32 beKey;
	int qtKey;
};

// Return and Enter share one byte; the first entry names the key it makes.
const SpecialKey kSpecialKeys[] = {
	{B_RETURN, Qt::Key_Return},
	{B_RETURN, Qt::Key_Enter},
	{B_BACKSPACE, Qt::Key_Backspace},
	{B_TAB, Qt::Key_Tab},
	{B_ESCAPE, Qt::Key_Escape},
	{B_SPACE, Qt::Key_Space},
	{B_LEFT_ARROW, Qt::Key_Left},
	{B_RIGHT_ARROW, Qt::Key_Right},
	{B_UP_ARROW, Qt::Key_Up},
	{B_DOWN_ARROW, Qt::Key_Down},
	{B_INSERT, Qt::Key_Insert},
	{B_DELETE, Qt::Key_Delete},
	{B_HOME, Qt::Key_Home},
	{B_END, Qt::Key_End},
	{B_PAGE_UP, Qt::Key_PageUp},
	{B_PAGE_DOWN, Qt::Key_PageDown},
};

// Each modifier has one partner, so these four convert back and forth without loss; bits outside
// the table are dropped.
struct ModifierPair {
	uint32 beModifier;
	Qt::KeyboardModifier qtModifier;
};

const ModifierPair kModifiers[] = {
	{B_SHIFT_KEY, Qt::ShiftModifier},
	{B_COMMAND_KEY, Qt::ControlModifier},
	{B_OPTION_KEY, Qt::AltModifier},
	{B_CONTROL_KEY, Qt::MetaModifier},
};

}	// namespace


int
to_qt_key(uint32 key)
{
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.beKey == key)
			return special.qtKey;
	}
	// Qt's letter keys carry upper-case codes: 'c' gives Key_A + 2, which is Key_C. An upper-case
	// 'C' passes through the range below and gives the same key.
	if (key >= 'a' && key <= 'z')
		return Qt::Key_A + static_cast<int>(key - 'a');
	// Qt names the other printable ASCII keys by their upper-case character.
	if (key > ' ' && key < 0x7f)
		return static_cast<int>(key);
	return Qt::Key_unknown;
}


uint32
to_be_key(int qtKey)
{
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.qtKey == qtKey)
			return special.beKey;
	}
	// Letters must be caught before the general range, which would return them in upper case.
	if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
		return 'a' + static_cast<uint32>(qtKey - Qt::Key_A);
	if (qtKey > ' ' && qtKey < 0x7f)
		return static_cast<uint32>(qtKey);
	return 0;
}


Qt::KeyboardModifiers
to_qt_modifiers(uint32 modifiers)
{
	Qt::KeyboardModifiers result;
	for (const ModifierPair& pair : kModifiers) {
		if ((modifiers & pair.beModifier) != 0)
			result |= pair.qtModifier;
	}
	return result;
}


uint32
to_be_modifiers(Qt::KeyboardModifiers modifiers)
{
	uint32 result = 0;
	for (const ModifierPair& pair : kModifiers) {
		if (modifiers.testFlag(pair.qtModifier))
			result |= pair.beModifier;
	}
	return result;
}


QKeySequence
to_shortcut_sequence(uint32 key, uint32 modifiers)
{
	// A key without a Qt name yields an empty sequence, which matches no key press. Otherwise 's'
	// with no modifiers becomes Ctrl+S, and with B_SHIFT_KEY Ctrl+Shift+S.
	int qtKey = to_qt_key(key);
	if (qtKey == Qt::Key_unknown)
		return QKeySequence();
	return QKeySequence(QKeyCombination(to_qt_modifiers(modifiers | B_COMMAND_KEY),
		static_cast<Qt::Key>(qtKey)));
}


std::string
to_key_bytes(const QKeyEvent& event)
{
	// The table goes before the event's text, because keys such as the arrows have none and others
	// must give the kit's byte rather than Qt's text.
	for (const SpecialKey& special : kSpecialKeys) {
		if (special.qtKey == event.key())
			return std::string(1, static_cast<char>(special.beKey));
	}
	return to_utf8(event.text());
}
