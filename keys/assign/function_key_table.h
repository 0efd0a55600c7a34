#pragma once
// The codes of the media keys (1..7), the stored-only media codes (100..104),
// the Windows shortcuts (200..217), the common shortcuts (300..319) and the
// mouse functions (700..708): the item text each sub-page shows and the keys
// the code presses. Codes 0xE9..0xFC and 0x88..0x9C are device codes of the
// firmware and the mouse library, sent as they stand.
#include <cstddef>
#include <iterator>

#include "keys/assign/key_entry.h"

namespace kv_assign {

struct FunctionKeyRow {
    int code;
    const char *name; // item text of its sub-page; nullptr where no sub-page offers it
    KeyEntry entry;
};

namespace function_key_rows {
using namespace hid;
inline constexpr FunctionKeyRow kRows[] = {
    {1, "Play/Pause", keys(0xF0)},
    {2, "Stop", keys(0xF1)},
    {3, "Previous Track", keys(0xF2)},
    {4, "Next Track", keys(0xF3)},
    {5, "Volume Up", keys(0xF6)},
    {6, "Volume Down", keys(0xF5)},
    {7, "Mute Mic", keys(0xF4)},
    {100, nullptr, special(0xF0)},
    {101, nullptr, special(0xF1)},
    {102, nullptr, special(0xF2)},
    {103, nullptr, keys(kLAlt, kLeft)},
    {104, nullptr, keys(kLAlt, kRight)},
    {200, "E-mail", keys(0xED)},
    {201, "Media Player", keys(0xEC)},
    {202, "Calculator", keys(0xEE)},
    {203, "Computer", keys(0xEF)},
    {204, "Switch Applications", keys(kLAlt, kTab)},
    {205, "Lock Screan", keys(kLWin, kL)},
    {206, "Open Task Manager", keys(kLCtrl, kLShift, kEsc)},
    {207, "Open Run Dialog", keys(kLWin, kR)},
    {208, "Minimize Window", keys(kLWin, kDown)},
    {209, "Maximize Window", keys(kLWin, kUp)},
    {210, "Show Taskbar", keys(kLWin)},
    {211, "Open System Info", keys(kLWin, kPause)},
    {212, "Align Window Left", keys(kLWin, kLeft)},
    {213, "Align Window Right", keys(kLWin, kRight)},
    {214, "Move Window to Left", keys(kLWin, kLShift, kLeft)},
    {215, "Move Window to Right", keys(kLWin, kLShift, kRight)},
    {216, "System Shut Down", keys(0xE9)},
    {217, "System Sleep", keys(0xEA)},
    {300, "Copy(Ctrl + C)", keys(kLCtrl, kC)},
    {301, "Cut(Ctrl + X)", keys(kLCtrl, kX)},
    {302, "Paste(Ctrl + V)", keys(kLCtrl, kV)},
    {303, "Undo(Ctrl + Z)", keys(kLCtrl, kZ)},
    {304, "Redo(Ctrl + Y)", keys(kLCtrl, kY)},
    {305, "Close Window/Tab", keys(kLCtrl, kF4)},
    {306, "Close Application", keys(kLAlt, kF4)},
    {307, "Alt + PrtSc", keys(kLAlt, kPrintScreen)},
    {308, "Show Desktop", keys(kLWin, kM)},
    {309, "Alt + Space + X", keys(kLAlt, kSpace, kX)},
    {310, "Alt + Space + N)", keys(kLAlt, kSpace, kN)},
    {311, "Ctrl + Tab", keys(kLCtrl, kTab)},
    {312, "Ctrl + Shift + Tab", keys(kLCtrl, kLShift, kTab)},
    {313, "Zoom In", keys(kLCtrl, kKeypadPlus)},
    {314, "Zoom Out", keys(kLCtrl, kKeypadMinus)},
    {315, "Ctrl + 0", keys(kLCtrl, kKeypad0)},
    {316, "Browser Search", keys(0xF7)},
    {317, "Browser Home", keys(0xF8)},
    {318, "Browser Stop", keys(0xFB)},
    {319, "Browser Refresh", keys(0xFC)},
    {700, "Left Button", keys(0x88)},
    {701, "Right Button", keys(0x89)},
    {702, "Middle Button", keys(0x90)},
    {703, "Back Button", keys(0x92)},
    {704, "Forward Button", keys(0x93)},
    {705, "Scroll Up", keys(0x8A)},
    {706, "Scroll Down", keys(0x8B)},
    {707, "Cyclic DPI + ", keys(0x9B)},
    {708, "Cyclic DPI - ", keys(0x9C)},
};
} // namespace function_key_rows

inline constexpr const auto &kFunctionKeyRows = function_key_rows::kRows;

// The row of a code, nullptr for a code outside the table.
constexpr const FunctionKeyRow *function_key_row(int code)
{
    for (const FunctionKeyRow &row : kFunctionKeyRows) {
        if (row.code == code)
            return &row;
    }
    return nullptr;
}

// First codes of the item lists that the sub-pages offer.
constexpr int kMediaFirstCode = 1;
constexpr int kMediaItemCount = 7;
constexpr int kWindowsShortcutFirstCode = 200;
constexpr int kWindowsShortcutCount = 18;
constexpr int kCommonShortcutFirstCode = 300;
constexpr int kCommonShortcutCount = 20;
constexpr int kMouseFunctionFirstCode = 700;
constexpr int kMouseFunctionCount = 9;

} // namespace kv_assign
