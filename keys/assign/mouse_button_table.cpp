/*
 * Looks up buttons by code or index, picks the caption for a stored row and converts a Single Key
 * usage to its stored text and back.
 */
#include "keys/assign/mouse_button_table.h"

#include <cstdint>

namespace kv_mouse_assign {

int buttonIndexOfCode(int code)
{
    for (int i = 0; i < kButtonCount; ++i) {
        if (kButtons[i].code == code)
            return i;
    }
    return -1;
}

const MouseButton *buttonAt(int index)
{
    return index >= 0 && index < kButtonCount ? &kButtons[index] : nullptr;
}

bool captionOfRow(int index, const QString &type, const QString &value, QString *caption)
{
    const MouseButton *button = buttonAt(index);
    bool ok = false;
    const int t = type.toInt(&ok);
    if (!button || !ok || t < 0 || t > static_cast<int>(AssignType::Disable))
        return false;
    // Indexed by the type number. Types 0 to 2 take their caption from the button or the value, so
    // their null entries are never read.
    static const char *const kWords[] = {nullptr, nullptr, nullptr, "media", "hotkey",
                                         "file",  "game",  "mouse", "disable"};
    switch (static_cast<AssignType>(t)) {
    case AssignType::Default:
        *caption = QString::fromLatin1(button->caption);
        break;
    case AssignType::SingleKey:
    case AssignType::Macro:
        *caption = value;
        break;
    default:
        *caption = QString::fromLatin1(kWords[t]);
        break;
    }
    return true;
}

QString singleKeyExtra(int usage)
{
    return QString::number(static_cast<int>(static_cast<std::int8_t>(static_cast<std::uint8_t>(usage & 0xFF))));
}

int usageOfSingleKeyExtra(const QString &extra)
{
    // The mask undoes the sign: "-32" & 0xFF is 224, or 0xE0. Text that is not a number reads as
    // 0.
    return extra.toInt() & 0xFF;
}

} // namespace kv_mouse_assign
