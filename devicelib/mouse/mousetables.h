// The mouse's code tables: the main program's key numbers to HID keyboard
// usages, modifier bits, consumer usages, button slots and the button
// response codes. Pure data with small lookups.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvmouse {

struct CodePair {
    int code;
    uint16_t value;
};

// Key numbers to HID keyboard usages (42 and 120 share 0x13, 46 and 53 share 0x31).
constexpr CodePair kKeyUsages[] = {
    {0, 0x35}, {1, 0x1E}, {2, 0x2B}, {3, 0x14}, {4, 0x39}, {5, 0x04}, {7, 0x1D}, {8, 0x1F}, {9, 0x20}, {10, 0x1A},
    {11, 0x08}, {12, 0x16}, {13, 0x07}, {14, 0x1B}, {15, 0x06}, {16, 0x21}, {17, 0x22}, {18, 0x15}, {19, 0x17}, {20, 0x09},
    {21, 0x0A}, {22, 0x19}, {23, 0x05}, {24, 0x23}, {25, 0x24}, {26, 0x1C}, {27, 0x18}, {28, 0x0B}, {29, 0x0D}, {30, 0x11},
    {31, 0x10}, {32, 0x25}, {33, 0x26}, {34, 0x0C}, {35, 0x12}, {36, 0x0E}, {37, 0x0F}, {38, 0x36}, {39, 0x37}, {40, 0x27},
    {41, 0x2D}, {42, 0x13}, {43, 0x2F}, {44, 0x33}, {45, 0x34}, {46, 0x31}, {48, 0x2E}, {49, 0x2A}, {50, 0x30}, {51, 0x38},
    {52, 0x28}, {53, 0x31}, {56, 0x49}, {57, 0x4A}, {58, 0x4C}, {59, 0x4D}, {60, 0x65}, {61, 0x52}, {62, 0x51}, {63, 0x50},
    {64, 0x4B}, {66, 0x4E}, {67, 0x43}, {68, 0x44}, {69, 0x45}, {70, 0x4F}, {71, 0x62}, {72, 0x53}, {73, 0x54}, {74, 0x5F},
    {75, 0x60}, {76, 0x5C}, {77, 0x5D}, {78, 0x59}, {79, 0x5A}, {80, 0x55}, {81, 0x56}, {82, 0x61}, {83, 0x57}, {84, 0x5E},
    {85, 0x58}, {86, 0x5B}, {87, 0x63}, {88, 0x85}, {93, 0x2C}, {96, 0x29}, {97, 0x3A}, {98, 0x3B}, {99, 0x3C}, {102, 0x46},
    {103, 0x47}, {104, 0x3D}, {105, 0x3E}, {106, 0x3F}, {107, 0x48}, {108, 0x89}, {112, 0x40}, {113, 0x41}, {114, 0x42}, {120, 0x13},
    {121, 0x8B}, {122, 0x8A}, {123, 0x87},
};

// Modifier keys to the bit number of the HID modifier byte.
constexpr CodePair kModifierBits[] = {
    {91, 0}, {6, 1}, {92, 2}, {90, 3}, {54, 4}, {47, 5}, {94, 6}, {100, 7},
};

// Consumer controls to HID consumer usages.
constexpr CodePair kConsumerUsages[] = {
    {118, 0x00B5}, {119, 0x00B6}, {117, 0x00B7}, {127, 0x00CD}, {126, 0x00E2}, {246, 0x00E9},
    {245, 0x00EA}, {236, 0x0183}, {237, 0x018A}, {238, 0x0192}, {239, 0x0194}, {247, 0x0221},
    {248, 0x0223}, {249, 0x0224}, {250, 0x0225}, {251, 0x0226},
};

// Mouse buttons: function code and button mask of slot kind 0x01.
constexpr CodePair kMouseButtonMasks[] = {
    {136, 1}, {137, 2}, {144, 4}, {146, 8}, {147, 16},
};

// Mouse buttons as macro key codes.
constexpr CodePair kMacroMouseButtons[] = {
    {136, 0x78}, {137, 0x79}, {144, 0x7A}, {146, 0x7B}, {147, 0x7C}, {138, 0x7E}, {139, 0xFE},
};

// Keys whose usage has no macro key code.
constexpr int kKeysWithoutMacroCode[] = {88, 108, 121, 122, 123};

// Physical buttons in slot order (slot s belongs to kSlotButtons[s]).
constexpr int kSlotButtons[10] = {136, 137, 144, 140, 141, 142, 143, 145, 138, 139};
constexpr int kDefaultSlot = 7;

// Button response: milliseconds 8..32 to the on-board code.
constexpr uint8_t kButtonResponseCodes[25] = {
    11, 12, 13, 15, 16, 17, 19, 20, 21, 23, 24, 25, 27, 28, 29, 31, 32, 33, 35, 36, 37, 39, 40, 41, 43,
};

// Polling rate: index 0..5 to the on-board code.
constexpr uint8_t kPollingRateCodes[6] = {8, 4, 2, 1, 0x20, 0};

template <size_t N>
constexpr int findValue(const CodePair (&table)[N], int code)
{
    for (const CodePair &entry : table)
        if (entry.code == code)
            return entry.value;
    return -1;
}

template <size_t N>
constexpr int findCode(const CodePair (&table)[N], int value)
{
    for (const CodePair &entry : table)
        if (entry.value == value)
            return entry.code;
    return -1;
}

// Slot of a physical button code; codes not listed use slot 7.
constexpr int buttonSlot(int buttonCode)
{
    for (int s = 0; s < 10; ++s)
        if (kSlotButtons[s] == buttonCode)
            return s;
    return kDefaultSlot;
}

// Physical button code of a button index in the mouse's event reports; -1 outside 0..9.
constexpr int buttonOfIndex(int index)
{
    return index >= 0 && index < 10 ? kSlotButtons[index] : -1;
}

} // namespace kvmouse
