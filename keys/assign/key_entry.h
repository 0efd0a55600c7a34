#pragma once
// What one assignment code presses: one to three key codes in press order, or
// the one key of the special press (its own event types and delay).
#include <array>
#include <cstdint>

namespace kv_assign {

struct KeyEntry {
    std::array<std::uint8_t, 3> keys{};
    int count = 0;        // 0: presses nothing
    bool special = false; // one key, sent with the special press and release
};

constexpr KeyEntry keys(std::uint8_t a) { return {{a, 0, 0}, 1, false}; }
constexpr KeyEntry keys(std::uint8_t a, std::uint8_t b) { return {{a, b, 0}, 2, false}; }
constexpr KeyEntry keys(std::uint8_t a, std::uint8_t b, std::uint8_t c) { return {{a, b, c}, 3, false}; }
constexpr KeyEntry special(std::uint8_t a) { return {{a, 0, 0}, 1, true}; }
inline constexpr KeyEntry kNoKeys{};

// Keyboard usages (HID usage page 0x07) that the tables name.
namespace hid {
constexpr std::uint8_t letter(char c) { return static_cast<std::uint8_t>(0x04 + (c - 'A')); }
constexpr std::uint8_t kA = letter('A'), kB = letter('B'), kC = letter('C'), kD = letter('D'), kE = letter('E'),
                       kF = letter('F'), kG = letter('G'), kH = letter('H'), kI = letter('I'), kJ = letter('J'),
                       kK = letter('K'), kL = letter('L'), kM = letter('M'), kN = letter('N'), kO = letter('O'),
                       kP = letter('P'), kQ = letter('Q'), kR = letter('R'), kS = letter('S'), kT = letter('T'),
                       kU = letter('U'), kV = letter('V'), kW = letter('W'), kX = letter('X'), kY = letter('Y'),
                       kZ = letter('Z');
constexpr std::uint8_t kDigit1 = 0x1E, kDigit2 = 0x1F, kDigit3 = 0x20, kDigit4 = 0x21, kDigit5 = 0x22,
                       kDigit6 = 0x23, kDigit7 = 0x24, kDigit8 = 0x25, kDigit9 = 0x26, kDigit0 = 0x27;
constexpr std::uint8_t kEnter = 0x28, kEsc = 0x29, kBackspace = 0x2A, kTab = 0x2B, kSpace = 0x2C, kMinus = 0x2D,
                       kEquals = 0x2E, kBackslash = 0x31, kGrave = 0x35, kComma = 0x36, kPeriod = 0x37,
                       kSlash = 0x38;
constexpr std::uint8_t kF1 = 0x3A, kF2 = 0x3B, kF3 = 0x3C, kF4 = 0x3D, kF5 = 0x3E, kF6 = 0x3F, kF7 = 0x40,
                       kF8 = 0x41, kF9 = 0x42, kF10 = 0x43, kF11 = 0x44, kF12 = 0x45;
constexpr std::uint8_t kPrintScreen = 0x46, kPause = 0x48, kRight = 0x4F, kLeft = 0x50, kDown = 0x51, kUp = 0x52,
                       kNumLock = 0x53, kKeypadMinus = 0x56, kKeypadPlus = 0x57;
constexpr std::uint8_t kKeypad1 = 0x59, kKeypad2 = 0x5A, kKeypad3 = 0x5B, kKeypad4 = 0x5C, kKeypad5 = 0x5D,
                       kKeypad6 = 0x5E, kKeypad7 = 0x5F, kKeypad8 = 0x60, kKeypad9 = 0x61, kKeypad0 = 0x62;
constexpr std::uint8_t kLCtrl = 0xE0, kLShift = 0xE1, kLAlt = 0xE2, kLWin = 0xE3, kRCtrl = 0xE4, kRShift = 0xE5,
                       kRAlt = 0xE6;
} // namespace hid

} // namespace kv_assign
