/*
 * Translates key numbers into macro codes and packs events into a fixed-size block: header first,
 * events from byte 48. Unused bytes stay zero.
 */
#include "devicelib/mouse/mousemacro.h"

#include "devicelib/mouse/mousetables.h"

namespace kvmouse {

uint8_t macroKeyCode(int key)
{
    // Tested first: key 88 has usage 0x85, which would read as the release form of 0x05.
    for (int without : kKeysWithoutMacroCode)
        if (key == without)
            return 0;
    if (const int usage = findValue(kKeyUsages, key); usage >= 0)
        return static_cast<uint8_t>(usage);
    // Key 6 is modifier bit 1, giving 0x71.
    if (const int bit = findValue(kModifierBits, key); bit >= 0)
        return static_cast<uint8_t>(0x70 + bit);
    if (const int code = findValue(kMacroMouseButtons, key); code >= 0)
        return static_cast<uint8_t>(code);
    return 0;
}

MacroBlock buildMacroBlock(int mode, int count, const MacroEvent *const *events, int repeat)
{
    MacroBlock block{};
    block[0] = mode == 1 ? 7 : (mode == 2 || mode == 3 ? 4 : 5);
    // Stores repeats minus one: 3 becomes 2, and both 0 and 1 become 0.
    if (mode == 2)
        block[1] = 0xFF;
    else
        block[1] = static_cast<uint8_t>((repeat == 0 ? 1 : repeat) - 1);
    block[2] = 3;
    // An invalid count yields a block without events.
    if (count < 0 || count > kMaxMacroEvents || (count > 0 && !events))
        count = 0;
    // At most 52 * 4 = 208 bytes.
    const int length = count * 4;
    block[3] = static_cast<uint8_t>(length & 0xFF);
    block[4] = static_cast<uint8_t>(length >> 8);
    for (int i = 0; i < count; ++i) {
        const MacroEvent *event = events[i];
        if (!event)
            continue;
        uint8_t *at = block.data() + 48 + 4 * i;
        at[0] = static_cast<uint8_t>(macroKeyCode(event->key) + ((event->flag & 1) ? 0x80 : 0));
        at[1] = 1;
        at[2] = static_cast<uint8_t>(event->delay & 0xFF);
        at[3] = static_cast<uint8_t>((event->delay >> 8) & 0xFF);
    }
    return block;
}

} // namespace kvmouse
