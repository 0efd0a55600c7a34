/*
 * Maps a Qt key event to the name and keyboard usage that an assignment needs. The lookup goes
 * from the explicit table to the modifiers and then to the ranges of digits, function keys and
 * letters, whose usages are computed from the first of each range. The native scan code is
 * consulted just where the Qt key is ambiguous: the left or right modifier, and a digit on the
 * main row or the keypad. A key that matches no step yields an empty optional, which callers must
 * check before use.
 */
#include "keys/assign/single_key_capture.h"

#include <Qt>
#include <iterator>

#include "keys/assign/key_entry.h"
#include "platform/key_capture_codes.h"

namespace kv_assign {

namespace {

struct NamedKey {
    int qtKey;
    const char *name;
    unsigned char code;
};

// Matched by Qt key alone, without the scan code. Return and Enter can still differ, 0x28 and
// 0x58, because Qt reports them as separate keys. AltGr and the Win keys have one fixed usage here
// and so never reach the modifier step.
constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Space, "Space", 0x2C},       {Qt::Key_Apostrophe, "'", 0x34},
    {Qt::Key_Asterisk, "*", 0x55},        {Qt::Key_Plus, "+", 0x57},
    {Qt::Key_Comma, ",", 0x36},           {Qt::Key_Minus, "-", 0x2D},
    {Qt::Key_Period, ".", 0x37},          {Qt::Key_Slash, "/", 0x38},
    {Qt::Key_Semicolon, ";", 0x33},       {Qt::Key_Equal, "=", 0x2E},
    {Qt::Key_BracketLeft, "[", 0x2F},     {Qt::Key_Backslash, "\\", 0x31},
    {Qt::Key_BracketRight, "]", 0x30},    {Qt::Key_QuoteLeft, "`", 0x35},
    {Qt::Key_Escape, "Esc", 0x29},        {Qt::Key_Tab, "Tab", 0x2B},
    {Qt::Key_Backspace, "Backspace", 0x2A}, {Qt::Key_Return, "Enter", 0x28},
    {Qt::Key_Enter, "Enter", 0x58},       {Qt::Key_Insert, "Insert", 0x49},
    {Qt::Key_Delete, "Delete", 0x4C},     {Qt::Key_Pause, "Pause", 0x48},
    {Qt::Key_Print, "PrtScr", 0x46},      {Qt::Key_Home, "Home", 0x4A},
    {Qt::Key_End, "End", 0x4D},           {Qt::Key_Left, "Left", 0x50},
    {Qt::Key_Up, "Up", 0x52},             {Qt::Key_Right, "Right", 0x4F},
    {Qt::Key_Down, "Down", 0x51},         {Qt::Key_PageUp, "PageUp", 0x4B},
    {Qt::Key_PageDown, "PageDown", 0x4E}, {Qt::Key_CapsLock, "Caps", 0x39},
    {Qt::Key_NumLock, "Num", 0x53},       {Qt::Key_ScrollLock, "Scroll", 0x47},
    {Qt::Key_AltGr, "R Alt", hid::kRAlt}, {Qt::Key_Meta, "Win", hid::kLWin},
    {Qt::Key_Super_L, "Win", hid::kLWin}, {Qt::Key_Super_R, "Win", hid::kLWin},
};

// A modifier's name and usage for its left and right key and for a key that
// tells neither.
struct ModifierNames {
    int qtKey;
    const char *left;
    const char *right;
    const char *either;
    // Also the usage sent when the side is unknown.
    unsigned char leftCode;
    unsigned char rightCode;
};

constexpr ModifierNames kModifierNames[] = {
    {Qt::Key_Shift, "L Shift", "R Shift", "Shift", hid::kLShift, hid::kRShift},
    {Qt::Key_Control, "L Ctrl", "R Ctrl", "Ctrl", hid::kLCtrl, hid::kRCtrl},
    {Qt::Key_Alt, "L Alt", "R Alt", "Alt", hid::kLAlt, hid::kRAlt},
};

// Finds the names and usages of the modifier, then compares the scan code with the platform's pair
// for the same Qt key to tell the side.
std::optional<CapturedKey> modifier(int qtKey, quint32 scanCode)
{
    for (const ModifierNames &names : kModifierNames) {
        if (names.qtKey != qtKey)
            continue;
        for (const kv::ModifierScanCodes &codes : kv::kModifierScanCodes) {
            if (codes.qtKey != qtKey)
                continue;
            if (scanCode == codes.left)
                return CapturedKey{QString::fromLatin1(names.left), names.leftCode};
            if (scanCode == codes.right)
                return CapturedKey{QString::fromLatin1(names.right), names.rightCode};
        }
        // The scan code matched neither side: the name stays neutral, such as "Shift", but a usage
        // has to name one side, so the left one is taken.
        return CapturedKey{QString::fromLatin1(names.either), names.leftCode};
    }
    // Not a modifier, so capture_key goes on with its ranges.
    return std::nullopt;
}

} // namespace

std::optional<CapturedKey> capture_key(int qtKey, quint32 nativeScanCode, const QString &text)
{
    for (const NamedKey &key : kNamedKeys) {
        if (key.qtKey == qtKey)
            return CapturedKey{QString::fromLatin1(key.name), key.code};
    }
    if (auto mod = modifier(qtKey, nativeScanCode))
        return mod;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        // Qt gives the same key for a digit on either block, so the scan code decides: those above
        // the main row's last digit count as keypad.
        const bool keypad = nativeScanCode > kv::kLastMainRowDigitScanCode;
        // Usages run 1..9 then 0, on the main row and on the keypad alike.
        const unsigned char first = keypad ? hid::kKeypad1 : hid::kDigit1;
        // Digit 7 becomes first + 6 and digit 0 becomes first + 9, because 0 follows 9 in the
        // usage order.
        const unsigned char code = static_cast<unsigned char>(digit == 0 ? first + 9 : first + digit - 1);
        return CapturedKey{keypad ? QStringLiteral("num_") + text : text, code};
    }
    // Relies on both the Qt keys and the usages being consecutive: F5 is four past F1 in each.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return CapturedKey{QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1),
                           static_cast<unsigned char>(hid::kF1 + (qtKey - Qt::Key_F1))};
    // The name is the event's text as delivered, so it can vary with held modifiers, while the
    // usage depends on the key alone.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return CapturedKey{text, static_cast<unsigned char>(hid::kA + (qtKey - Qt::Key_A))};
    return std::nullopt;
}

} // namespace kv_assign
