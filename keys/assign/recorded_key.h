#pragma once
// The key of a key event as the macro recorder keeps it: the key itself, not
// the character that the held modifiers make of it. Shift+1 is the key 1
// (its Qt key is "!"), Ctrl+C the key C (its text is a control character),
// Shift+Tab the key Tab. The name follows from the key alone, so a key has
// one name whatever was held with it.
#include <QString>
#include <Qt>

namespace kv_macro_keys {

struct RecordedKey {
    int qtKey = 0;    // the unmodified key
    quint8 code = 0;  // its key code, 0 for a key the key table does not know
    QString name;     // empty for such a key
};

// qtKey and modifiers as a key event gives them (the keypad's keys keep theirs).
RecordedKey recorded_key(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kv_macro_keys
