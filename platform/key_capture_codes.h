#pragma once
// Native key codes of the Linux desktop (X11 and Wayland key codes, as Qt
// reports them in QKeyEvent::nativeScanCode) that tell keys apart where Qt
// gives both the same key: the left and right modifiers, and the digits of the
// main row (10..19) from those of the keypad (79..90).
#include <Qt>
#include <cstdint>

namespace kv {

struct ModifierScanCodes {
    int qtKey;
    std::uint32_t left;
    std::uint32_t right;
};

inline constexpr ModifierScanCodes kModifierScanCodes[] = {
    {Qt::Key_Shift, 50, 62},
    {Qt::Key_Control, 37, 105},
    {Qt::Key_Alt, 64, 108},
};

// A digit key whose native code is above this one is on the keypad.
constexpr std::uint32_t kLastMainRowDigitScanCode = 50;

} // namespace kv
