// Host key codes, key names and characters of the macro editor, and the phone
// app's key presses.
#include <gtest/gtest.h>

#include <climits>

#include "keys/tables/key_table.h"

namespace {

// Where char is signed, 0xE0 would compare as -32, so the value is widened through unsigned char
// first.
int code(char c) { return static_cast<unsigned char>(c); }

TEST(KeyTableHostKeys, QtKeyToFirmwareCode)
{
    struct Case {
        int qtKey;
        int code;
    };
    // Qt reports a letter key by its upper-case code, so 0x41 gives 0x04 and 0x61 gives nothing.
    // Enter and Return keep separate codes, 0x58 and 0x28. Here 0 means no code.
    const Case cases[] = {
        {0x41, 0x04},          {0x5A, 0x1D},         {0x30, 0x27},        {0x31, 0x1E},
        {0x39, 0x26},          {0x2D, 0x56},         {0x2A, 0x55},        {0x2B, 0x57},
        {0x2F, 0x54},          {0x20, 0x2C},         {0x27, 0x34},        {0x2C, 0x36},
        {0x3B, 0x33},          {0x3D, 0x2E},         {0x5B, 0x2F},        {0x5C, 0x31},
        {0x5D, 0x30},          {0x60, 0x35},         {Qt::Key_Enter, 0x58},
        {Qt::Key_Return, 0x28}, {Qt::Key_Escape, 0x29}, {Qt::Key_Tab, 0x2B},
        {Qt::Key_Backspace, 0x2A}, {Qt::Key_Insert, 0x49}, {Qt::Key_Delete, 0x4C},
        {Qt::Key_Pause, 0x48}, {Qt::Key_Home, 0x4A},  {Qt::Key_End, 0x4D},
        {Qt::Key_Left, 0x50},  {Qt::Key_Up, 0x52},    {Qt::Key_Right, 0x4F},
        {Qt::Key_Down, 0x51},  {Qt::Key_PageUp, 0x4B}, {Qt::Key_PageDown, 0x4E},
        {Qt::Key_Shift, 0xE1}, {Qt::Key_Control, 0xE0}, {Qt::Key_Meta, 0xE3},
        {Qt::Key_Alt, 0xE2},   {Qt::Key_CapsLock, 0x39}, {Qt::Key_NumLock, 0x53},
        {Qt::Key_ScrollLock, 0x47}, {Qt::Key_F1, 0x3A}, {Qt::Key_F12, 0x45},
        // keys without a code
        {0x2E, 0},             {Qt::Key_Print, 0},   {Qt::Key_Menu, 0},   {Qt::Key_Backtab, 0},
        {Qt::Key_F13, 0},      {0x61, 0},            {0x7E, 0},           {-1, 0},
        {0, 0},                {INT_MIN, 0},         {INT_MAX, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(key_table::key_map_change(c.qtKey)), c.code) << std::hex << c.qtKey;
        // The two-argument form must give the same code whatever its first argument.
        EXPECT_EQ(code(key_table::key_map_change(2, c.qtKey)), c.code) << "layout ignored";
    }
}

TEST(KeyTableHostKeys, KeyNames)
{
    struct Case {
        int qtKey;
        const char* name;
    };
    // Letters and digits give an empty name, as do unknown keys, so a caller can't tell these
    // apart by the result. Enter and Return share one name although their codes differ, and 0x5C
    // and 0x60 are named by their shifted characters.
    const Case cases[] = {
        {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"}, {0x5C, "|"},    {0x60, "~"},
        {Qt::Key_Meta, "Win"},     {0x20, "Space"},          {0x27, "'"},    {0x2E, "."},
        {Qt::Key_Delete, "Del"},   {Qt::Key_CapsLock, "Caps"}, {Qt::Key_NumLock, "Num"},
        {Qt::Key_ScrollLock, "Scroll"}, {Qt::Key_Control, "Ctrl"}, {Qt::Key_Escape, "Esc"},
        {Qt::Key_PageDown, "PageDown"}, {Qt::Key_F1, "F1"},  {Qt::Key_F10, "F10"},
        {Qt::Key_F12, "F12"},
        {0x41, ""}, {0x31, ""}, {Qt::Key_Print, ""}, {Qt::Key_F13, ""}, {-1, ""}, {INT_MAX, ""},
        {INT_MIN, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_table::key_press_to_string(c.qtKey), QString::fromLatin1(c.name))
            << std::hex << c.qtKey;
        EXPECT_EQ(key_table::key_press_to_string(3, c.qtKey), QString::fromLatin1(c.name));
    }
}

TEST(KeyTableHostKeys, TextMacroCharacters)
{
    struct Case {
        QString text;
        int code;
    };
    // Exactly one character is expected, and letters in lower case: "a" gives 0x04, "A" and "ab"
    // give 0xFF. No key is 0xFF here, not the 0 of key_map_change. The last text is a single
    // symbol but two QChars long, so it is refused as well.
    const Case cases[] = {
        {"a", 0x04}, {"z", 0x1D}, {"1", 0x1E}, {"9", 0x26}, {"0", 0x27}, {".", 0x63},
        {"?", 0x38}, {"/", 0x54}, {"*", 0x55}, {"-", 0x56}, {"+", 0x57}, {"`", 0x35},
        {"[", 0x2F}, {"]", 0x30}, {"\"", 0x31}, {";", 0x33}, {"'", 0x34}, {",", 0x36},
        // no key
        {"A", 0xFF}, {" ", 0xFF}, {"=", 0xFF}, {"\\", 0xFF}, {"ab", 0xFF}, {"", 0xFF},
        {QString(QChar(0xE9)), 0xFF}, {QString::fromUtf8("\xF0\x9F\x98\x80"), 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(code(key_table::key_string_to_char(c.text)), c.code) << c.text.toStdString();
}

TEST(KeyTableHostKeys, PhoneAppKeyToRipple)
{
    struct Case {
        int fwCode;
        int ripple;
    };
    // The ripple cell is row * 100 + column, so 0x2C lands at row 5, column 5. Codes are not cut
    // to their low byte: 0x29 gives cell 1, but 0x129 gives 0.
    const Case cases[] = {
        {0x29, 1},   {0x3A, 2},   {0x04, 301}, {0x2C, 505}, {0xE0, 500}, {0xE4, 513},
        {0xE5, 411}, {0x58, 420}, {0x31, 213}, {0x63, 519}, {0xE6, 510}, {0xE1, 400},
        // Menu, 0x32, the GUI keys and codes outside the keyboard
        {0x65, 0},   {0x32, 0},   {0xE3, 0},   {0xE7, 0},   {0x00, 0},   {0x03, 0},
        {0x64, 0},   {0xFF, 0},   {0x129, 0},  {-1, 0},     {INT_MIN, 0}, {INT_MAX, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(key_table::key_socket_to_ripple(c.fwCode), c.ripple) << std::hex << c.fwCode;

    // Every code the US keyboard carries, Menu aside, lands on a key's cell.
    int placed = 0;
    for (int c = 0; c < 256; ++c) {
        const int cell = key_table::key_socket_to_ripple(c);
        // 0 can serve as "no cell" because row 0, column 0 holds no key.
        if (cell == 0)
            continue;
        ++placed;
        // The cell must lead back to a real key in the US grid, which catches a code placed in a
        // gap between keys.
        EXPECT_NE(key_table::key_ripple_to_table(cell / 100, cell % 100), 300) << c;
    }
    // Fixes the number of codes that have a cell, so an entry lost from or added to the table is
    // noticed even if the others still land on keys.
    EXPECT_EQ(placed, 101);
}

} // namespace
