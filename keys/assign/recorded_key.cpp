#include "keys/assign/recorded_key.h"

#include "keys/tables/key_table.h"

#include <array>

namespace kv_macro_keys {
namespace {

// The shifted characters of the main block (US layout, the key tables' own)
// and the key that makes each of them.
struct Shifted {
    char symbol;
    char key;
};
constexpr std::array<Shifted, 21> kShifted{{
    {'!', '1'}, {'@', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
    {'*', '8'}, {'(', '9'}, {')', '0'}, {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
    {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
}};

int unmodified(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (qtKey == Qt::Key_Backtab)
        return Qt::Key_Tab;
    if (modifiers & Qt::KeypadModifier)
        return qtKey;
    for (const Shifted &s : kShifted)
        if (qtKey == s.symbol)
            return s.key;
    return qtKey;
}

bool is_letter_or_digit(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

} // namespace

RecordedKey recorded_key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    RecordedKey key;
    key.qtKey = unmodified(qtKey, modifiers);
    key.code = static_cast<quint8>(key_table::key_map_change(key.qtKey));
    // Letters are named as typed without a modifier, as the stored macros name them.
    key.name = is_letter_or_digit(key.qtKey) ? QString(QChar(key.qtKey)).toLower()
                                              : key_table::key_press_to_string(key.qtKey);
    return key;
}

} // namespace kv_macro_keys
