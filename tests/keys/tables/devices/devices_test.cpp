// LED orders and snake paths of the stands, pads, bungee, mice and desk, and the mouse
// libraries' key codes.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "keys/tables/key_table_devices.h"

namespace {

// Values outside the tables on both sides, including the int limits.
const int kOdd[] = {-1, 128, INT_MIN, INT_MAX, 1000, 256};

TEST(DeviceLedOrders, HeadsetStand)
{
    // Each id is 8 * a + b, for example 33 = 8 * 4 + 1. With a and b from 0 to 4 there are 25 such
    // ids, so 25 different ones within those bounds fill the whole grid.
    const int ids[25] = {0, 8,  16, 24, 1, 9,  17, 25, 33, 2,  10, 18, 26,
                         32, 34, 3, 11, 19, 27, 35, 4, 12, 20, 28, 36};
    std::set<int> seen;
    for (int i = 0; i < 25; ++i) {
        const int id = key_table_headsetstand::key_count_to_table(i);
        EXPECT_EQ(id, ids[i]) << i;
        EXPECT_TRUE(seen.insert(id).second);
        EXPECT_LE(id % 8, 4);  // 8 * a + b, a and b 0..4
        EXPECT_LE(id / 8, 4);
    }
    // Positions outside the table answer 0, which is also the id of position 0, so a caller can't
    // tell the two apart by the result.
    for (int v : kOdd)
        EXPECT_EQ(key_table_headsetstand::key_count_to_table(v), 0) << v;
    EXPECT_EQ(key_table_headsetstand::key_count_to_table(25), 0);
}

TEST(DeviceLedOrders, MousePadAndIdentities)
{
    const int ids[15] = {0, 8, 16, 1, 9, 17, 2, 10, 18, 3, 11, 19, 4, 12, 20};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(key_table_mousepad::key_count_to_table(i), ids[i]) << i;
    // Unlike the headset stand, the mouse pad hands an unknown position back unchanged, and the
    // three tables below do so for the valid ones as well.
    for (int v : {15, 128, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(key_table_mousepad::key_count_to_table(v), v);
    for (int v : {0, 12, 19, 128, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(key_table_Bungee::key_count_to_table(v), v);
        EXPECT_EQ(key_table_calder_headset_stand::key_count_to_table(v), v);
        EXPECT_EQ(key_table_moravelmousepad::key_count_to_table(v), v);
    }
}

TEST(DeviceSnakePaths, VisitEveryLedOnce)
{
    struct Path {
        int (*fn)(int);
        int leds;
    };
    for (const Path& p : {Path{key_table_mousepad::key_marquee_to_table, 18},
                          Path{key_table_moravelmousepad::key_marquee_to_table, 27},
                          Path{key_table_kvrdisk::key_marquee_to_table, 278}}) {
        std::set<int> seen;
        for (int s = 0; s < p.leds; ++s) {
            const int led = p.fn(s);
            EXPECT_GE(led, 0);
            EXPECT_LT(led, p.leds);
            seen.insert(led);
        }
        // As the steps and the LED numbers share one range, as many different LEDs as steps means
        // that each LED is visited once.
        EXPECT_EQ(static_cast<int>(seen.size()), p.leds);
    }
    const int mouse[][2] = {{4, 5}, {5, 4}, {8, 17}, {12, 10}, {18, 18}, {9, 8}, {17, 16}};
    for (const auto& c : mouse)
        EXPECT_EQ(key_table_mousepad::key_marquee_to_table(c[0]), c[1]) << c[0];
    const int moravel[][2] = {{0, 25}, {1, 0}, {15, 26}, {16, 14}, {26, 24}, {27, 27}};
    for (const auto& c : moravel)
        EXPECT_EQ(key_table_moravelmousepad::key_marquee_to_table(c[0]), c[1]) << c[0];
    // From step 180 on the path runs backwards as 457 - step: 180 gives 277 and 277 gives 180.
    // Steps up to 179 and negative ones come back unchanged.
    const int desk[][2] = {{179, 179}, {180, 277}, {277, 180}, {0, 0}, {-1, -1}};
    for (const auto& c : desk)
        EXPECT_EQ(key_table_kvrdisk::key_marquee_to_table(c[0]), c[1]) << c[0];
    // The desk is left out here because 128 is one of its steps and its mirrored part has no upper
    // end. INT_MAX therefore gives 457 - INT_MAX, which still fits an int.
    for (int v : {-1, 128, INT_MIN, INT_MAX}) {
        EXPECT_EQ(key_table_mousepad::key_marquee_to_table(v), v);
        EXPECT_EQ(key_table_moravelmousepad::key_marquee_to_table(v), v);
    }
    EXPECT_EQ(key_table_kvrdisk::key_marquee_to_table(INT_MIN), INT_MIN);
    EXPECT_EQ(key_table_kvrdisk::key_marquee_to_table(INT_MAX), 457 - INT_MAX);
}

TEST(MouseKeyCodes, Translation)
{
    // Pairs of keyboard code and expected mouse code. 0x104 is cut to 0x04 and gives 5, and -1 is
    // cut to 0xFF, which passes unchanged.
    const int cases[][2] = {
        {0x04, 5},   {0x1D, 7},  {0x1E, 1},  {0x27, 40},  {0x29, 96},  {0x2C, 93},
        {0x3C, 99},  {0x45, 69}, {0x4A, 57}, {0x52, 61},  {0x63, 87},  {0x65, 60},
        {0x31, 53},  {0x30, 50}, {0x32, 50}, {0x35, 0},   {0x38, 51},  {0x39, 4},
        {0xE0, 91},  {0xE1, 6},  {0xE3, 90}, {0xE5, 47},  {0xE7, 100}, {0xF0, 127},
        {0xF4, 126}, {0x58, 85}, {0x59, 78}, {0x62, 71},
        // passed unchanged
        {0x00, 0},   {0x03, 3},  {0x64, 100}, {0x66, 0x66}, {0xDF, 0xDF}, {0xE8, 0xE8},
        {0xEF, 0xEF}, {0xF5, 0xF5}, {0xFF, 0xFF},
        // only the low byte counts
        {0x104, 5},  {0x1FF, 0xFF}, {-1, 0xFF}, {INT_MIN, 0}, {INT_MAX, 0xFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(key_table_mousepad::key_fw_code_to_mouse_code(c[0]), c[1]) << std::hex << c[0];

    // Every mouse code of the keyboard range decodes back to one key, except that
    // 0x32 shares 50 with ].
    std::set<int> codes;
    int translated = 0;
    for (int c = 0; c < 256; ++c) {
        const int m = key_table_mousepad::key_fw_code_to_mouse_code(c);
        // The translated ranges hold 96 + 1 + 8 + 5 codes, the 110 counted at the end. A code
        // added to the table must be added here too.
        const bool inTable = (c >= 0x04 && c <= 0x63) || c == 0x65 || (c >= 0xE0 && c <= 0xE7) ||
                             (c >= 0xF0 && c <= 0xF4);
        if (!inTable) {
            // Codes passed through stay out of the set, because they may equal a translated one:
            // 0x64 stays 100, and 0xE7 also gives 100.
            EXPECT_EQ(m, c);
            continue;
        }
        ++translated;
        EXPECT_GE(m, 0);
        EXPECT_LE(m, 127);
        if (c != 0x32) {
            EXPECT_TRUE(codes.insert(m).second) << std::hex << c;
        }
    }
    EXPECT_EQ(translated, 110);
}

} // namespace
