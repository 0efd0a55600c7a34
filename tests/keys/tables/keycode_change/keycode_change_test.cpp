// Firmware key codes and key numbers of the four layouts.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "keys/tables/keycode_change.h"

namespace {

using Forward = int (*)(unsigned char);
using Inverse = char (*)(int);

// The tables return char, which may be signed; 0xE1 would then compare as -31. Going through
// unsigned char gives 225 on every platform.
int code(char c) { return static_cast<unsigned char>(c); }

struct Layout {
    const char* name;
    Forward forward;
    // Answers 0 for a key without a code. That is unambiguous, since the forward tables have no
    // key for code 0.
    Inverse inverse;
    int keys;      // key numbers 0..keys-1
    // Two less than `keys` in each layout: US keys 67 and 71 have no code, and in JP it is 70 and
    // 76.
    int withCode;  // how many of them carry a code
};

// Each row pairs the two directions of one layout. Mixing layouts in a row would break the round
// trip, because key numbers shift: code 0x31 is key 40 in UK but 41 in JP.
const Layout kLayouts[] = {
    {"US", keycode_change::key_fw_code_to_number, keycode_change::key_number_to_fw_code, 104, 102},
    {"UK", keycode_change::key_fw_code_to_number_uk, keycode_change::key_number_to_fw_code_uk, 106, 104},
    {"JP", keycode_change::key_fw_code_to_number_jp, keycode_change::key_number_to_fw_code_jp, 109, 107},
    {"KR", keycode_change::key_fw_code_to_number_kr, keycode_change::key_number_to_fw_code_kr, 106, 104},
};

// 300 marks a code without a key, and the same code can have a key in one layout only: 0x64 gives
// 300 in US but 56 in UK. In US both 0x05 and 0x32 lead to key 59, so the forward direction is not
// one to one.
TEST(KeycodeChange, ForwardExamples)
{
    struct Case {
        Forward fn;
        int code;
        int key;
    };
    const Case cases[] = {
        {keycode_change::key_fw_code_to_number, 0x29, 0},
        {keycode_change::key_fw_code_to_number, 0x04, 42},
        {keycode_change::key_fw_code_to_number, 0xE1, 54},
        {keycode_change::key_fw_code_to_number, 0xE5, 65},
        {keycode_change::key_fw_code_to_number, 0xE0, 66},
        {keycode_change::key_fw_code_to_number, 0xE4, 73},
        {keycode_change::key_fw_code_to_number, 0x50, 84},
        {keycode_change::key_fw_code_to_number, 0x4F, 86},
        {keycode_change::key_fw_code_to_number, 0x65, 72},
        {keycode_change::key_fw_code_to_number, 0x61, 93},
        {keycode_change::key_fw_code_to_number, 0x05, 59},
        {keycode_change::key_fw_code_to_number, 0x32, 59},
        {keycode_change::key_fw_code_to_number, 0x00, 300},
        {keycode_change::key_fw_code_to_number, 0x64, 300},
        {keycode_change::key_fw_code_to_number, 0xE3, 300},
        {keycode_change::key_fw_code_to_number, 0xE7, 300},
        {keycode_change::key_fw_code_to_number, 0x87, 300},
        {keycode_change::key_fw_code_to_number, 0xFF, 300},
        {keycode_change::key_fw_code_to_number_uk, 0x32, 53},
        {keycode_change::key_fw_code_to_number_uk, 0x64, 56},
        {keycode_change::key_fw_code_to_number_uk, 0x31, 40},
        {keycode_change::key_fw_code_to_number_uk, 0x58, 103},
        {keycode_change::key_fw_code_to_number_uk, 0x28, 54},
        {keycode_change::key_fw_code_to_number_jp, 0x89, 26},
        {keycode_change::key_fw_code_to_number_jp, 0x52, 88},
        {keycode_change::key_fw_code_to_number_jp, 0x51, 90},
        {keycode_change::key_fw_code_to_number_jp, 0xE2, 71},
        {keycode_change::key_fw_code_to_number_jp, 0xE6, 300},
        {keycode_change::key_fw_code_to_number_jp, 0x31, 41},
        {keycode_change::key_fw_code_to_number_jp, 0x32, 54},
        {keycode_change::key_fw_code_to_number_kr, 0x91, 69},
        {keycode_change::key_fw_code_to_number_kr, 0x90, 71},
        {keycode_change::key_fw_code_to_number_kr, 0x4F, 88},
        {keycode_change::key_fw_code_to_number_kr, 0x57, 96},
        {keycode_change::key_fw_code_to_number_kr, 0x32, 59},
        {keycode_change::key_fw_code_to_number_kr, 0x2C, 70},
    };
    // The cast matches the parameter type of the tables, and std::hex prints a failing code in the
    // form used in the list.
    for (const Case& c : cases)
        EXPECT_EQ(c.fn(static_cast<unsigned char>(c.code)), c.key) << std::hex << c.code;
}

// Of the two US codes that lead to key 59, the inverse has to pick 0x05. The cases at 104 and 106
// check where the layouts end: 104 is past the last US key but has code 0x62 in UK, where 106 is
// the first number without a key.
TEST(KeycodeChange, InverseExamples)
{
    struct Case {
        Inverse fn;
        int key;
        int code;
    };
    const Case cases[] = {
        {keycode_change::key_number_to_fw_code, 52, 0x34},
        {keycode_change::key_number_to_fw_code, 62, 0x36},
        {keycode_change::key_number_to_fw_code, 54, 0xE1},
        {keycode_change::key_number_to_fw_code, 68, 0xE2},
        {keycode_change::key_number_to_fw_code, 93, 0x61},
        {keycode_change::key_number_to_fw_code, 59, 0x05},
        {keycode_change::key_number_to_fw_code, 73, 0xE4},
        {keycode_change::key_number_to_fw_code, 67, 0},
        {keycode_change::key_number_to_fw_code, 71, 0},
        {keycode_change::key_number_to_fw_code, 104, 0},
        {keycode_change::key_number_to_fw_code, 300, 0},
        {keycode_change::key_number_to_fw_code_uk, 104, 0x62},
        {keycode_change::key_number_to_fw_code_uk, 105, 0x63},
        {keycode_change::key_number_to_fw_code_uk, 40, 0x31},
        {keycode_change::key_number_to_fw_code_uk, 106, 0},
        {keycode_change::key_number_to_fw_code_jp, 53, 0x34},
        {keycode_change::key_number_to_fw_code_jp, 70, 0},
        {keycode_change::key_number_to_fw_code_jp, 76, 0},
        {keycode_change::key_number_to_fw_code_jp, 73, 0x2C},
        {keycode_change::key_number_to_fw_code_jp, 108, 0x63},
        {keycode_change::key_number_to_fw_code_kr, 69, 0x91},
        {keycode_change::key_number_to_fw_code_kr, 70, 0x2C},
        {keycode_change::key_number_to_fw_code_kr, 71, 0x90},
        {keycode_change::key_number_to_fw_code_kr, 72, 0xE6},
        {keycode_change::key_number_to_fw_code_kr, 105, 0x63},
        {keycode_change::key_number_to_fw_code_kr, 106, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(code(c.fn(c.key)), c.code) << c.key;
}

TEST(KeycodeChange, RoundTripsInEveryLayout)
{
    for (const Layout& l : kLayouts) {
        std::set<int> codes;
        for (int n = 0; n < l.keys; ++n) {
            const int c = code(l.inverse(n));
            // Keys without a code have no way back, so they are left out here; the count after the
            // loop makes sure that there are exactly as many as expected.
            if (c == 0)
                continue;
            // A code shared by two keys could lead back to only one of them.
            EXPECT_TRUE(codes.insert(c).second) << l.name << " code twice: " << c;
            EXPECT_EQ(l.forward(static_cast<unsigned char>(c)), n) << l.name << " " << n;
        }
        EXPECT_EQ(static_cast<int>(codes.size()), l.withCode) << l.name;
        // An int counter, because an unsigned char would wrap from 255 to 0 and never end the
        // loop.
        for (int c = 0; c < 256; ++c) {
            const int n = l.forward(static_cast<unsigned char>(c));
            // 0x32 is left out because it can be a second code for a key: in US it leads to 59,
            // whose inverse is 0x05.
            if (n == 300 || c == 0x32)
                continue;
            EXPECT_EQ(code(l.inverse(n)), c) << l.name << " " << c;
        }
    }
}

TEST(KeycodeChange, LayoutsKeepThePhysicalKeysCodes)
{
    // The same physical key carries the same code in every layout.
    const int sameKey[][4] = {
        // US, UK, JP, KR key numbers of one physical key
        {0, 0, 0, 0},       {26, 26, 27, 26},  {39, 39, 40, 39},  {53, 54, 55, 53},
        {54, 55, 56, 54},   {65, 67, 68, 65},  {69, 71, 73, 70},  {73, 75, 78, 75},
        {74, 76, 79, 76},   {103, 105, 108, 105},
    };
    // The US code is the reference for the other three. In the row {69, 71, 73, 70}, JP 73 and KR
    // 70 both carry 0x2C, so US 69 and UK 71 must carry it too. A key inserted in one layout moves
    // the numbers after it, and this test notices if the codes do not move along.
    for (const auto& k : sameKey) {
        const int us = code(keycode_change::key_number_to_fw_code(k[0]));
        EXPECT_EQ(code(keycode_change::key_number_to_fw_code_uk(k[1])), us) << k[0];
        EXPECT_EQ(code(keycode_change::key_number_to_fw_code_jp(k[2])), us) << k[0];
        EXPECT_EQ(code(keycode_change::key_number_to_fw_code_kr(k[3])), us) << k[0];
    }
}

// The inverse takes an int, so values beyond a byte can reach it. If 256 were cut down to a byte,
// it would become key 0 and in US return 0x29 instead of 0. INT_MIN and INT_MAX cover both ends of
// the range, and 128 and 255 are numbers that fit a byte but belong to no key.
TEST(KeycodeChange, TotalOverAllInts)
{
    for (const Layout& l : kLayouts) {
        for (int v : {-1, 128, INT_MIN, INT_MAX, 255, 256, 1000})
            EXPECT_EQ(code(l.inverse(v)), 0) << l.name << " " << v;
    }
}

} // namespace
