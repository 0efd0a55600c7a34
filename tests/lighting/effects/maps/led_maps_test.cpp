/*
 * Pins down the lookups that tell the effects how many LEDs a device has, which index range a
 * mouse region covers and which spans a keyboard's colour lists hold. The count lookup gives no
 * value for an unknown id, while the objects built on such lookups remember their last result, so
 * the order of calls matters for them. The tests therefore use a fresh object where history must
 * not count and reuse one where it must.
 */
#include "lighting/effects/maps/led_lists.h"
#include "lighting/effects/maps/led_maps.h"
#include "lighting/effects/maps/light_effect_mouse_region.h"

#include <gtest/gtest.h>

using namespace kv::effects;

namespace {

// A map id is the device type times 100, plus the layout times 10, plus a variant digit: 1212 is
// device 12, layout 1, variant 2. A layout digit of 9 stands for the edge zones, as in 1293.
struct CountCase {
    LedCountFamily family;
    int mapId;
    int expected; // -1: no entry
};

class LedCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(LedCountTable, GivesTheCountOfTheMapId)
{
    const CountCase c = GetParam();
    const auto n = ledCountForMap(c.family, c.mapId);
    // No expected count is negative in the second branch, so the -1 put in for a missing entry
    // fails the comparison there.
    if (c.expected < 0)
        EXPECT_FALSE(n.has_value()) << c.mapId;
    else
        EXPECT_EQ(n.value_or(-1), c.expected) << c.mapId;
}

using F = LedCountFamily;
// The count depends on family and id together: id 500 gives 110 for Rain but 113 for Pulse. Which
// variant digits are accepted differs too, so 1292 has an entry for Radar and none for Rain.
INSTANTIATE_TEST_SUITE_P(
    Table, LedCountTable,
    ::testing::Values(
        // Cases the effects rely on.
        CountCase{F::Pulse, 510, 114}, CountCase{F::Rain, 500, 110}, CountCase{F::Pulse, 500, 113},
        CountCase{F::Rain, 190, 34}, CountCase{F::Pulse, 190, 35}, CountCase{F::Rain, 2000, -1},
        // Layout columns and device-0 rows.
        CountCase{F::Flash, 0, 110}, CountCase{F::Flash, 10, 112}, CountCase{F::Flash, 20, 115},
        CountCase{F::Flash, 30, 112}, CountCase{F::Flash, 40, -1}, CountCase{F::Flash, 1200, 110},
        CountCase{F::Flash, 1220, 115}, CountCase{F::Marquee, 110, 109}, CountCase{F::Marquee, 530, 111},
        // Variants accepted per family.
        CountCase{F::Pulse, 103, 141}, CountCase{F::Pulse, 193, 35}, CountCase{F::Pulse, 203, -1},
        CountCase{F::Pulse, 1293, 50}, CountCase{F::Pulse, 1203, -1}, CountCase{F::Rain, 192, -1},
        CountCase{F::Rain, 1291, 50}, CountCase{F::Rain, 1292, -1}, CountCase{F::Rain, 1602, -1},
        CountCase{F::Rain, 1601, 20}, CountCase{F::Spectrum, 1902, -1}, CountCase{F::Spectrum, 1901, 30},
        CountCase{F::Marquee, 1202, -1}, CountCase{F::Marquee, 1212, 109}, CountCase{F::Marquee, 299, 34},
        CountCase{F::Cpu, 100, 175}, CountCase{F::Cpu, 101, -1}, CountCase{F::Cpu, 1210, 191},
        CountCase{F::Cpu, 530, -1}, CountCase{F::Cpu, 520, 117},
        // Devices a family has no entry for, edge-only radar, and junk ids.
        CountCase{F::Flash, 300, -1}, CountCase{F::Flash, 600, -1}, CountCase{F::Pulse, 800, 1},
        CountCase{F::Spectrum, 800, 2}, CountCase{F::Rain, 1400, -1}, CountCase{F::Radar, 190, 34},
        CountCase{F::Radar, 1292, 50}, CountCase{F::Radar, 100, -1}, CountCase{F::Cpu, 190, -1},
        CountCase{F::Pulse, -5, -1}, CountCase{F::Pulse, 2090, -1}, CountCase{F::Pulse, 1294, -1}, CountCase{F::Pulse, 1300, 27}));

// Id 2000 is asked for twice because its result depends on what came before: 0 on a fresh object,
// 278 once id 200 has been found.
TEST(LedCountMap, KeepsThePreviousCountForAnIdWithoutEntry)
{
    light_rain_map rain;
    EXPECT_EQ(rain.get_led_count(), 0);
    rain.set_rain_map(2000);
    EXPECT_EQ(rain.get_led_count(), 0);
    rain.set_rain_map(200);
    EXPECT_EQ(rain.get_led_count(), 278);
    rain.set_rain_map(2000);
    EXPECT_EQ(rain.get_led_count(), 278);
}

TEST(MouseRegion, RangesPerDeviceAndRegion)
{
    // The end is one past the last LED, so 17 to 18 is a single LED and equal values are an empty
    // range.
    struct Case {
        int device, region, start, end;
    };
    const Case cases[] = {
        {6, 0, 17, 18}, {6, 1, 16, 17}, {6, 2, 0, 8}, {6, 3, 8, 16}, {6, 4, 0, 18}, {13, 0, 26, 27},
        {13, 1, 25, 26}, {13, 2, 0, 25}, {13, 4, 0, 27}, {14, 0, 0, 1}, {14, 1, 1, 2}, {14, 2, 0, 0},
        {14, 3, 0, 0}, {14, 4, 0, 2}, {14, 7, 0, 0}, {14, -1, 0, 0},
    };
    for (const Case &c : cases) {
        // A new object for each case keeps a remembered range from passing as a looked-up one.
        light_effect_mouse_region r;
        EXPECT_EQ(r.mouse_device_region_startkey(c.device, c.region), c.start) << c.device << "/" << c.region;
        EXPECT_EQ(r.mouse_device_region_endkey(c.device, c.region), c.end) << c.device << "/" << c.region;
    }
}

// Start and end are remembered separately, so both are asked for region 1 first, which leaves 25
// and 26 behind.
TEST(MouseRegion, UndefinedRegionsReturnThePreviousValues)
{
    light_effect_mouse_region r;
    EXPECT_EQ(r.mouse_device_region_startkey(13, 3), 0); // fresh: 0
    r.mouse_device_region_startkey(13, 1);
    r.mouse_device_region_endkey(13, 1);
    EXPECT_EQ(r.mouse_device_region_startkey(13, 3), 25);
    EXPECT_EQ(r.mouse_device_region_endkey(13, 3), 26);
    EXPECT_EQ(r.mouse_device_region_startkey(2, 0), 25); // not a mouse
    EXPECT_EQ(r.mouse_device_region_endkey(6, 7), 26);   // no such region
    // The wireless mouse empties the range for a region outside 0..4.
    r.mouse_device_region_endkey(14, 1);
    // Region 1 has just set the end to 2, so this 0 is a reset and not the old value.
    EXPECT_EQ(r.mouse_device_region_endkey(14, 7), 0);
}

// Both ends of a span belong to it, hence the + 1: 125..135 counts 11 LEDs. An empty list gives 0.
int total(const QVector<LedSpan> &spans)
{
    int n = 0;
    for (const LedSpan &s : spans)
        n += s.last - s.first + 1;
    return n;
}

TEST(LedLists, KeyboardListsFollowTheLayout)
{
    // Pulse: 111 keys (US) plus 125..135 on device types 0 and 1.
    EXPECT_EQ(total(pulseCustomLeds(1, 0)), 111 + 11);
    EXPECT_EQ(total(pulseCustomLeds(1, 1)), 112 - 3 + 11);
    EXPECT_EQ(total(pulseCustomLeds(1, 3)), 112 - 2 + 11);
    // Device type 12 gets no extra 125..135, so only the skipped keys change its count.
    EXPECT_EQ(total(pulseCustomLeds(12, 1)), 114 - 3);
    // A layout past 3 empties the list even for a known keyboard.
    EXPECT_EQ(total(pulseCustomLeds(1, 4)), 0);
    EXPECT_EQ(total(pulseCustomLeds(2, 3)), 278);
    EXPECT_EQ(total(pulseCustomLeds(20, 0)), 0);
    // Static: device 0 JP skips 41, 109 and 110.
    EXPECT_EQ(total(staticCustomLeds(0, 2)), 115 - 3);
    // The static list skips nothing here and gives 124, where the pulse list for the same keyboard
    // and layout gives 120.
    EXPECT_EQ(total(staticCustomLeds(1, 1)), 113 + 11);
    EXPECT_EQ(total(staticCustomLeds(19, 0)), 0);
}

} // namespace
