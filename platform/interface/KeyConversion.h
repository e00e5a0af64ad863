#ifndef _KEY_CONVERSION_H
#define _KEY_CONVERSION_H

// Private to the kits: keys as the kits name them (a character, or one of
// the special key bytes of InterfaceDefs.h, with B_*_KEY modifiers) and as
// Qt names them. On this desktop B_COMMAND_KEY is Ctrl, B_OPTION_KEY is Alt
// and B_CONTROL_KEY is the Meta key.

#include <SupportDefs.h>

#include <QKeySequence>
#include <Qt>

#include <string>

class QKeyEvent;

// Qt::Key_unknown for a key the desktop has no name for.
int to_qt_key(uint32 key);
// The kits' name for a Qt key: a lower-case letter, another character, or
// a special key byte; 0 when there is none.
uint32 to_be_key(int qtKey);
Qt::KeyboardModifiers to_qt_modifiers(uint32 modifiers);
uint32 to_be_modifiers(Qt::KeyboardModifiers modifiers);
// A shortcut's key sequence; B_COMMAND_KEY is always part of it.
QKeySequence to_shortcut_sequence(uint32 key, uint32 modifiers);
// The bytes a key message carries for the key: its UTF-8 text, or the
// special key byte for keys without text.
std::string to_key_bytes(const QKeyEvent& event);

#endif
