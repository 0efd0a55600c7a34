/*
 * Checks the conversions between settings and the raw bytes of a profile image, a button slot or a
 * macro block, using values in memory and no mouse. Writers such as setDpi and writeZoneLed change
 * an image in place, and the decoders turn its bytes back into plain numbers. Offsets are spelled
 * out as literals, so a layout change shows up as a failing byte. The tests share no state and can
 * run in any order.
 */
#include "devicelib/mouse/mouseimage.h"
#include "devicelib/mouse/mousemacro.h"
#include "devicelib/mouse/mouseresources.h"
#include "devicelib/mouse/mousetables.h"

#include <gtest/gtest.h>

using namespace kvmouse;

// Times outside 8 to 32 ms take the code of the nearer end, so 3 gives 11 and 40 gives 43.
// Neighbouring codes can decode to the same time, as 42 and 43 do, so the exact round trip runs
// from time to code and back.
TEST(MouseImage, ButtonResponseCodesBothWays)
{
    const struct { int ms; int code; } encode[] = {
        {3, 11}, {8, 11}, {9, 12}, {11, 15}, {12, 16}, {20, 27}, {31, 41}, {32, 43}, {40, 43},
    };
    for (const auto &c : encode)
        EXPECT_EQ(buttonResponseCode(c.ms), c.code) << c.ms;
    const struct { int code; int ms; } decode[] = {
        {0, 8}, {11, 8}, {14, 11}, {18, 14}, {22, 17}, {26, 20}, {30, 23}, {34, 26}, {38, 29}, {42, 32}, {43, 32},
    };
    for (const auto &c : decode)
        EXPECT_EQ(buttonResponseMs(static_cast<uint8_t>(c.code)), c.ms) << c.code;
    for (int ms = 8; ms <= 32; ++ms)
        EXPECT_EQ(buttonResponseMs(buttonResponseCode(ms)), ms);
}

// Both directions must agree for indexes 0 to 5. An index outside them falls back to code 1, the
// same as index 3, while an unknown code reports -1.
TEST(MouseImage, PollingRateCodes)
{
    const int codes[] = {8, 4, 2, 1, 0x20, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pollingRateCode(i), codes[i]);
        EXPECT_EQ(pollingRateIndex(static_cast<uint8_t>(codes[i])), i);
    }
    EXPECT_EQ(pollingRateCode(9), 1);
    EXPECT_EQ(pollingRateCode(-1), 1);
    EXPECT_EQ(pollingRateIndex(0x40), -1);
}

// A level takes four bytes from 12 + 4 * level: x then y, each divided by 50, low byte first.
// Level 2 starts at 20, so 1600 by 800 becomes 32, 0, 16, 0. Levels outside 0 to 5 must leave the
// image alone.
TEST(MouseImage, DpiLevelsAndLevelCount)
{
    ProfileImage image{};
    setDpi(image, 2, 1600, 800);
    EXPECT_EQ(image[20], 32);
    EXPECT_EQ(image[21], 0);
    EXPECT_EQ(image[22], 16);
    EXPECT_EQ(image[23], 0);
    const ProfileImage before = image;
    setDpi(image, 6, 800, 800);
    setDpi(image, -1, 800, 800);
    EXPECT_EQ(image, before);
    setDpi(image, 5, 26000, 16000);
    EXPECT_EQ(image[32] | (image[33] << 8), 520);

    // Byte 11 packs the level count in the high nibble and the current level in the low one.
    // Lowering the count pulls the current level down to the last one left, so 0x64 with count 2
    // becomes 0x21.
    const struct { int dpiByte; int count; int expected; } levels[] = {
        {0x64, 2, 0x21}, {0x64, 6, 0x64}, {0x61, 2, 0x21}, {0x60, 1, 0x10}, {0x63, 0, 0x10}, {0x61, 9, 0x61},
    };
    for (const auto &c : levels) {
        image[11] = static_cast<uint8_t>(c.dpiByte);
        setDpiMaxLevel(image, c.count);
        EXPECT_EQ(image[11], c.expected) << std::hex << c.dpiByte << " " << c.count;
    }
}

// The first slot byte selects the kind and the rest are parameters. Kind 0x03 stores a 16-bit
// usage low byte first, so 0x0226 becomes 0x26, 0x02. Function 160 stores its values divided by
// 50: 26000 is 520, or 0x08, 0x02.
TEST(MouseImage, FunctionEncodings)
{
    const struct { int function, p1, p2; ButtonSlot slot; } cases[] = {
        {152, 0, 0, {0x06, 0, 0, 0, 0}},
        {160, 800, 800, {0x10, 0x10, 0x00, 0x10, 0x00}},
        {160, 26000, 50, {0x10, 0x08, 0x02, 0x01, 0x00}},
        {136, 0, 0, {0x01, 1, 0, 0, 0}},
        {147, 0, 0, {0x01, 16, 0, 0, 0}},
        {138, 0, 0, {0x00, 0, 0, 0, 0}},
        {139, 0, 0, {0x00, 1, 0, 0, 0}},
        {5, 0, 0, {0x02, 0, 0x04, 0, 0}},
        {91, 0, 0, {0x02, 0x01, 0, 0, 0}},
        {100, 0, 0, {0x02, 0x80, 0, 0, 0}},
        {126, 0, 0, {0x03, 0xE2, 0x00, 0, 0}},
        {251, 0, 0, {0x03, 0x26, 0x02, 0, 0}},
        {157, 0, 0, {0x0D, 0, 0, 0, 0}},
        {65535, 0, 0, {0x15, 0, 0, 0, 0}},
        {65529, 0, 0, {0x17, 5, 0, 0, 0}},
        {234, 0, 0, {0x23, 2, 0, 0, 0}},
        {161, 0, 0, {0xFF, 0x10, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const auto slot = encodeFunction(c.function, c.p1, c.p2);
        // This must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(slot.has_value()) << c.function;
        EXPECT_EQ(*slot, c.slot) << c.function;
    }
    for (int unknown : {1006, 300, 148, 162, 999, -1, 65528})
        EXPECT_FALSE(encodeFunction(unknown, 0, 0).has_value()) << unknown;
}

// Unused positions are padded with -1. In a 0x02 slot a modifier comes first and keys follow; with
// mask 0x03 the second modifier gives way to the keys.
TEST(MouseImage, SlotDecodings)
{
    const struct { ButtonSlot slot; std::array<int, 3> decoded; } cases[] = {
        {{0x02, 0x01, 0x04, 0x00, 0x00}, {91, 5, -1}},
        {{0x02, 0x00, 0x04, 0x05, 0x13}, {5, 23, 42}},
        {{0x02, 0x03, 0x31, 0x60, 0x00}, {91, 53, 75}},   // keys from position 1
        {{0x02, 0x00, 0xFF, 0x00, 0x00}, {-1, -1, -1}},
        {{0x10, 0x10, 0x00, 0x10, 0x00}, {160, 0, 800}},   // read from bytes b and c
        {{0x00, 0x01, 0, 0, 0}, {139, -1, -1}},
        {{0x00, 0x02, 0, 0, 0}, {-1, -1, -1}},
        {{0x01, 0x08, 0, 0, 0}, {146, -1, -1}},
        {{0x03, 0x83, 0x01, 0, 0}, {236, -1, -1}},
        {{0x06, 0, 0, 0, 0}, {152, -1, -1}},
        {{0x0F, 0, 0, 0, 0}, {159, -1, -1}},
        {{0x17, 0x00, 0, 0, 0}, {65534, -1, -1}},
        {{0x23, 0x01, 0, 0, 0}, {233, -1, -1}},
        {{0xFF, 0x10, 0, 0, 0}, {161, -1, -1}},
        {{0x42, 0, 0, 0, 0}, {-1, -1, -1}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeSlot(c.slot.data()), c.decoded) << int(c.slot[0]);
}

// Walking the tables means a new entry is tested without editing the list. An entry that repeats
// an existing usage would fail here, since a usage decodes to a single function.
TEST(MouseImage, EveryTableFunctionSurvivesTheRoundTrip)
{
    std::vector<int> functions = {138, 139, 136, 137, 144, 146, 147, 152, 153, 159, 65535, 65534, 65529, 233, 234, 161};
    for (const CodePair &p : kKeyUsages)
        if (p.code != 120 && p.code != 46)   // they share their usage with 42 and 53
            functions.push_back(p.code);
    for (const CodePair &p : kModifierBits)
        functions.push_back(p.code);
    for (const CodePair &p : kConsumerUsages)
        functions.push_back(p.code);
    for (int f : functions) {
        const auto slot = encodeFunction(f, 0, 0);
        ASSERT_TRUE(slot.has_value()) << f;
        EXPECT_EQ(decodeSlot(slot->data())[0], f) << f;
    }
}

namespace {

// The three channels of each colour count up from 100, 150 and 200, so a shifted or swapped colour
// is noticed. 300 does not fit one byte and so exercises both halves of a 16-bit field.
std::array<int, kZoneEffectRecord> zoneRecord(int type)
{
    std::array<int, kZoneEffectRecord> r{};
    r[0] = type;
    r[1] = 300;   // p1
    r[2] = 7;     // p2
    r[3] = 2;     // p3
    r[4] = 11; r[5] = 22; r[6] = 33;
    for (int j = 0; j < 11; ++j) {
        r[7 + 3 * j] = 100 + j;
        r[8 + 3 * j] = 150 + j;
        r[9 + 3 * j] = 200 + j;
    }
    return r;
}

// Blocks of 103 bytes start at offset 60, so LED 17 is at 1811 and its block ends before 1914.
size_t led(int k) { return 60 + 103 * static_cast<size_t>(k); }

} // namespace

// Zone 1 is LED 16, zone 2 is LED 17, zone 3 is LEDs 0 to 7 and zone 4 starts at LED 8. The image
// is cleared between effect types so that leftover bytes cannot satisfy the next checks.
TEST(MouseImage, ZoneWriterPlacesEachTypeAndZone)
{
    ProfileImage image{};
    auto record = zoneRecord(2);
    writeZoneLed(image, record.data(), 3);
    for (int k = 0; k < 18; ++k)
        EXPECT_EQ(image[led(k)], k < 8 ? 2 : 0) << k;
    EXPECT_EQ(image[led(0) + 5], 300 & 0xFF);
    EXPECT_EQ(image[led(0) + 6], 300 >> 8);
    EXPECT_EQ(image[led(0) + 11], 7);
    // p3 is scaled by 28, so 2 is stored as 56. Each type 2 colour takes four bytes from +12, this
    // level and then three channels, which puts the last channel of colour 10 at 12 + 40 + 3.
    EXPECT_EQ(image[led(0) + 12], 56);
    EXPECT_EQ(image[led(0) + 13], 100);
    EXPECT_EQ(image[led(0) + 12 + 40 + 3], 210);

    image = {};
    record = zoneRecord(1);
    writeZoneLed(image, record.data(), 1);
    EXPECT_EQ(image[led(16)], 1);
    EXPECT_EQ(image[led(16) + 1], 56);
    EXPECT_EQ(image[led(16) + 2], 100);
    EXPECT_EQ(image[led(17)], 0);

    image = {};
    record = zoneRecord(5);
    writeZoneLed(image, record.data(), 1);   // type 5 fills LEDs 0-15 whatever the zone
    EXPECT_EQ(image[led(15)], 5);
    EXPECT_EQ(image[led(16)], 0);
    EXPECT_EQ(image[led(15) + 56], 300 & 0xFF);
    EXPECT_EQ(image[led(15) + 59], 56);

    image = {};
    record = zoneRecord(10);
    writeZoneLed(image, record.data(), 4);
    EXPECT_EQ(image[led(8) + 58], 7);
    // p1 times 60 is 18000, kept as a 16-bit value per LED from 2012. LED 0 lies outside zone 4,
    // so its entry stays zero.
    EXPECT_EQ(image[2012 + 2 * 8] | (image[2013 + 2 * 8] << 8), 18000);
    EXPECT_EQ(image[2012], 0);

    image = {};
    record = zoneRecord(19);
    writeZoneLed(image, record.data(), 2);
    EXPECT_EQ(image[led(0)], 19);
    EXPECT_EQ(image[1961] | (image[1962] << 8), 18000);
    EXPECT_EQ(image[1963], 7);
    EXPECT_EQ(image[1964], 56);
    EXPECT_EQ(image[1965], 11);
    EXPECT_EQ(image[1968], 56);
    EXPECT_EQ(image[1969], 100);

    image = {};
    record = zoneRecord(42);
    writeZoneLed(image, record.data(), 2);
    EXPECT_EQ(image[led(17)], 42);   // an unknown type stores its type byte only
    EXPECT_EQ(image[led(17) + 1], 0);
    const ProfileImage before = image;
    record = zoneRecord(2);
    writeZoneLed(image, record.data(), 5);
    writeZoneLed(image, nullptr, 1);
    EXPECT_EQ(image, before);
}

// The decoder returns stored values, not the parameters first given: p3 comes out as 56, and p1 as
// 18000 for type 8. Colour j starts at 7 + 4 * j, so colour 10 is at 47.
TEST(MouseImage, LightingDecodeReadsWhatTheWriterPlaced)
{
    ProfileImage image{};
    auto record = zoneRecord(2);
    writeZoneLed(image, record.data(), 1);
    int out[kDecodedLighting];
    decodeLighting(image, 16, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 300);
    EXPECT_EQ(out[2], 7);
    EXPECT_EQ(out[3], 56);
    EXPECT_EQ(out[7], 100);
    EXPECT_EQ(out[8], 150);
    EXPECT_EQ(out[9], 200);
    EXPECT_EQ(out[7 + 40], 110);

    record = zoneRecord(8);
    writeZoneLed(image, record.data(), 3);
    decodeLighting(image, 0, out);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(out[1], 18000);
    EXPECT_EQ(out[3], 56);
    EXPECT_EQ(out[4], 56);
    EXPECT_EQ(out[6], 56);
    EXPECT_EQ(out[7], 100);

    image[led(17)] = 1;
    image[led(17) + 1] = 9;
    image[led(17) + 4] = 77;
    decodeLighting(image, 17, out);
    EXPECT_EQ(out[3], 9);
    EXPECT_EQ(out[9], 77);
}

// Raw codes come out in usable units: 0x20 as polling index 4, 16 as 12 ms, and 0x42 as four
// levels with level 2 current. The sixth DPI level sits at the end, apart from the first five.
TEST(MouseImage, PerformanceDecode)
{
    ProfileImage image{};
    image[0] = 0x20;
    image[1] = 0x01;
    image[2] = 0x80;
    image[3] = 16;
    image[11] = 0x42;
    for (int n = 0; n < 6; ++n)
        setDpi(image, n, 800 * (n + 1), 400 * (n + 1));
    int out[kDecodedPerformance];
    decodePerformance(image, out);
    const int expected[kDecodedPerformance] = {4, 2, 800, 400, 1600, 800, 2400, 1200, 3200, 1600, 4000, 2000,
                                               1, 1, 4, 12, 4800, 2400};
    for (int i = 0; i < kDecodedPerformance; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

// Tarsis profiles have six levels with level p current, hence 0x60 + p. Moravel enables one level
// but still fills in all six entries, and its level 0 differs by profile.
TEST(MouseImage, FactoryProfilesOfBothBuilds)
{
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileImage t = builtInFactoryProfile(MouseVariant::Tarsis, p);
        EXPECT_EQ(t[0], 1);
        EXPECT_EQ(t[1], 1);
        EXPECT_EQ(t[2], 0);
        EXPECT_EQ(t[3], 16);
        EXPECT_EQ(t[11], 0x60 + p);
        EXPECT_EQ(t[12 + 16] | (t[13 + 16] << 8), 12000 / 50);
        EXPECT_EQ(t[2050], 16);
        EXPECT_EQ(t[2051], 10);
        const int slots[10] = {136, 137, 144, 146, 147, 161, 161, 157, 138, 139};
        for (int s = 0; s < 10; ++s)
            EXPECT_EQ(decodeSlot(t.data() + 2055 + 5 * s)[0], slots[s]);
        const int tarsisTypes[6] = {2, 5, 8, 3, 19, 9};
        for (int k = 0; k < 18; ++k)
            EXPECT_EQ(t[led(k)], tarsisTypes[p]);

        const ProfileImage m = builtInFactoryProfile(MouseVariant::Moravel, p);
        const int levelZero[6] = {1200, 1600, 3200, 6400, 16000, 800};
        const int moravelTypes[6] = {5, 3, 2, 20, 10, 1};
        EXPECT_EQ(m[11], 0x10);
        EXPECT_EQ((m[12] | (m[13] << 8)) * 50, levelZero[p]);
        const int moravelLevels[6] = {0, 1600, 3200, 6400, 16000, 800};
        for (int n = 1; n < kDpiLevels; ++n) {
            EXPECT_EQ((m[12 + 4 * n] | (m[13 + 4 * n] << 8)) * 50, moravelLevels[n]) << "level " << n;
            EXPECT_EQ((m[14 + 4 * n] | (m[15 + 4 * n] << 8)) * 50, moravelLevels[n]) << "level " << n;
        }
        EXPECT_EQ(m[led(0)], moravelTypes[p]);
        EXPECT_EQ(m[3], 16);
    }
}

// Events start at byte 48, four bytes each, with the delay low byte first. A release sets the top
// bit of the key code, so key 5 is 0x04 down and 0x84 up. Bytes 3 and 4 hold the events' length, 2
// * 4 = 8.
TEST(MouseMacro, BlockHeaderAndEvents)
{
    const MacroEvent down{5, 0, 30};
    const MacroEvent up{5, 1, 50};
    const MacroEvent *events[] = {&down, &up};
    MacroBlock block = buildMacroBlock(1, 2, events, 0);
    EXPECT_EQ(block[0], 7);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 3);
    EXPECT_EQ(block[3], 8);
    EXPECT_EQ(block[4], 0);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 48, block.begin() + 56),
              (std::vector<uint8_t>{0x04, 0x01, 0x1E, 0x00, 0x84, 0x01, 0x32, 0x00}));

    // The repeat byte is the count minus one, with 0 staying 0, except that mode 2 stores 0xFF.
    // Mode 9 is unknown and gets the play mode of 0.
    const struct { int mode, repeat, playMode, repeatByte; } headers[] = {
        {1, 0, 7, 0}, {1, 3, 7, 2}, {2, 5, 4, 0xFF}, {3, 1, 4, 0}, {0, 2, 5, 1}, {9, 0, 5, 0},
    };
    for (const auto &h : headers) {
        block = buildMacroBlock(h.mode, 0, nullptr, h.repeat);
        EXPECT_EQ(block[0], h.playMode) << h.mode;
        EXPECT_EQ(block[1], h.repeatByte) << h.mode;
        EXPECT_EQ(block[3], 0);
        EXPECT_EQ(block[4], 0);
    }
}

// Modifiers count up from 0x70 by bit number, so 100 with bit 7 gives 0x77. Buttons do the same
// from 0x78. A key without a macro code gives 0.
TEST(MouseMacro, KeyCodes)
{
    const struct { int key; int code; } cases[] = {
        {0, 0x35}, {120, 0x13}, {88, 0}, {108, 0}, {121, 0}, {123, 0}, {91, 0x70}, {100, 0x77},
        {136, 0x78}, {147, 0x7C}, {138, 0x7E}, {139, 0xFE}, {145, 0}, {-5, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(macroKeyCode(c.key), c.code) << c.key;
}

// Scaling these values as signed int would overflow, which is undefined behaviour, so the product
// must be taken as unsigned. -0x7FFFFFFF times 28 wraps to 28, and 0x7FFFFFFF times 60 wraps to a
// low byte of 0xC4.
TEST(MouseImage, ExtremeZoneParametersWrapInsteadOfOverflowing)
{
    ProfileImage image{};
    std::array<int, kZoneEffectRecord> record{};
    record[0] = 10;
    record[1] = 0x7FFFFFFF;
    record[3] = -0x7FFFFFFF;
    writeZoneLed(image, record.data(), 1);
    EXPECT_EQ(image[led(16) + 59], static_cast<uint8_t>(static_cast<unsigned>(record[3]) * 28u));
    record[0] = 7;
    writeZoneLed(image, record.data(), 3);
    EXPECT_EQ(image[1961], static_cast<uint8_t>(static_cast<unsigned>(record[1]) * 60u));
}
