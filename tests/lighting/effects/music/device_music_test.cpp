// The Sound Control drawings of the desk, stands, mice, pads and bungee:
// recorded frames of the computes for given levels, counters and sub-modes.
#include "lighting/effects/music/device_music_compute.h"

#include "tests/lighting/effects/music/music_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Judging by the expected colours, slot i has a red of 10 * i + 10, so the red of an LED tells
// which slot painted it at full level.
MusicFrameInput input(int mode, kv::VolumeLevels levels)
{
    MusicFrameInput in;
    in.mode = mode;
    in.colours = slotColours();
    in.levels = levels;
    return in;
}

// The compute is passed by reference because its step, row and centre counters carry over from one
// frame to the next.
LedFrame frameOf(DeviceMusicCompute &c, int mode, kv::VolumeLevels levels)
{
    LedFrame out;
    c.computeFrame(input(mode, levels), out);
    return out;
}

DeviceMusicCompute computeFor(int type)
{
    const MusicDeviceDescriptor *d = musicDeviceDescriptor(type);
    EXPECT_NE(d, nullptr) << type;
    return DeviceMusicCompute(*d);
}

// The LEDs a frame left lit (the last write of each LED counts), ascending.
QVector<int> lit(const LedFrame &f, int leds)
{
    // -1 marks an LED that was not written and 0 one written black; both count as unlit. Red alone
    // is enough, as no slot has a red of 0.
    QVector<int> colour(leds, -1);
    for (const LedColour &c : f.leds) {
        EXPECT_GE(c.led, 0);
        EXPECT_LT(c.led, leds);
        // The expectations above do not end the function, so this test keeps a stray LED number
        // from indexing outside the vector.
        if (c.led >= 0 && c.led < leds)
            colour[c.led] = c.r;
    }
    QVector<int> out;
    for (int led = 0; led < leds; ++led) {
        if (colour[led] > 0)
            out.append(led);
    }
    return out;
}

TEST(DeviceMusic, OneFrameOfEachDrawing)
{
    // A frame also writes the LEDs it leaves dark: the pad bar at 17 lights 2 and writes 15, so 13
    // are painted black and a longer bar from before is cleared. A written count of 0 means that
    // the frame stays empty, which is not the same as black. The desk bar skips LEDs 76 to 88,
    // hence 265 of 278. Row spread and centre fill begin with band 0, so their cases set only the
    // first level.
    const struct {
        const char *what;
        int type, mode;
        kv::VolumeLevels levels;
        QVector<int> lit;
        int written; // LEDs written, -1: any
    } cases[] = {
        {"pad bar at 17", 4, 1, all(17), {0, 1}, 15},
        {"pad bar at 18", 4, 1, all(18), {0, 1, 2, 3}, 15},
        {"pad centre at 18", 4, 2, all(18), {2, 3, 4, 5, 6}, 15},
        {"long pad bar at 86", 18, 1, all(86), span(0, 19), 20},
        {"three-zone pad bar", 7, 1, all(10), {0, 1}, 3},
        {"the other three-zone pad draws alike", 9, 1, all(10), {0, 1}, 3},
        {"three-zone flood", 9, 0, all(50), {0, 1, 2}, 3},
        {"mouse bars at 35", 6, 1, all(35), {4, 5, 6, 7, 8, 9, 10, 11, 17}, 18},
        {"Moravel mouse bars at 85", 13, 1, all(85), span(0, 26), 27},
        {"Tarsis mouse flood", 6, 2, all(50), span(0, 17), 18},
        {"centre fill at 75", 3, 2, {75, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, span(0, 18), 25},
        {"centre fill at 100", 16, 2, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, span(0, 19), 20},
        {"row spread at 20 on the stand", 3, 1, {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, span(10, 14), 25},
        {"row spread at 100 on the Calder stand", 16, 1, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, span(2, 19), 18}, // LEDs 0 and 1 unwritten, none past 19
        {"desk bar at 1", 2, 2, all(1), span(227, 230), 265},
        {"desk bar at 100", 2, 2, all(100), span(0, 75) + span(89, 277), 265},
        {"desk regions with band 0 at 9", 2, 1, {9, 100, 100, 100, 0, 0, 0, 0, 0, 0, 0},
         QVector<int>{0} + span(41, 277), -1},
        {"desk regions with band 2 at 15", 2, 1, {100, 100, 15, 100, 0, 0, 0, 0, 0, 0, 0},
         span(0, 139) + span(180, 277), -1},
        {"desk regions, odd band 1 darkens its last pair", 2, 1, {100, 5, 100, 100, 0, 0, 0, 0, 0, 0, 0},
         span(0, 40) + span(89, 92) + span(140, 277), -1},
        {"desk regions, a band silent", 2, 1, {100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0},
        {"desk bar, band 4 silent", 2, 2, all(0), {}, 0},
        {"a sub-mode past 2", 4, 3, all(100), {}, 0},
    };
    for (const auto &c : cases) {
        // A new compute for each case starts the counters afresh, so no case depends on the one
        // before.
        DeviceMusicCompute compute = computeFor(c.type);
        const LedFrame f = frameOf(compute, c.mode, c.levels);
        const MusicDeviceDescriptor *d = musicDeviceDescriptor(c.type);
        EXPECT_EQ(lit(f, d->leds), c.lit) << c.what;
        if (c.written >= 0) {
            QVector<int> leds;
            for (const LedColour &l : f.leds)
                leds.append(l.led);
            // An LED can be written more than once in a frame. Sorting brings repeats together,
            // which std::unique needs in order to drop them.
            std::sort(leds.begin(), leds.end());
            leds.erase(std::unique(leds.begin(), leds.end()), leds.end());
            EXPECT_EQ(leds.size(), c.written) << c.what;
        }
    }
}

TEST(DeviceMusic, SlotsAndScaling)
{
    // Mouse bars at 35 on the Tarsis mouse: slots 0, 1, 1, 1, 1, 2, 2, 2, 2.
    DeviceMusicCompute mouse = computeFor(6);
    const LedFrame bars = frameOf(mouse, 1, all(35));
    QVector<int> reds;
    for (const LedColour &l : bars.leds) {
        if (l.r > 0)
            reds.append(l.r);
    }
    // The reds are the full slot values, so in the bars the level sets the length and does not dim
    // the colour.
    EXPECT_EQ(reds, (QVector<int>{10, 20, 20, 20, 20, 30, 30, 30, 30}));
    // The flood scales slot i mod 6 by band 3; the bungee's logo takes slot 0.
    DeviceMusicCompute bungee = computeFor(17);
    const LedFrame flood = frameOf(bungee, 0, {0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0});
    // LED 5 takes slot 5, whose red of 60 at level 50 becomes 30. LED 10 would take slot 4 by the
    // modulo and show 25, but as part of the logo it shows slot 0, which is 5.
    EXPECT_EQ(flood.leds.at(5), (LedColour{5, 30, 50, 1}));
    EXPECT_EQ(flood.leds.at(10), (LedColour{10, 5, 50, 1}));
    EXPECT_EQ(flood.leds.at(12), (LedColour{12, 5, 50, 1}));
    // The bungee's pad centre gives LED 10 slot 0 like its logo neighbours.
    const LedFrame centre = frameOf(bungee, 2, all(100));
    EXPECT_EQ(centre.leds.at(10), (LedColour{10, 10, 100, 2}));
    // Silence writes LED 10 black here, where other drawings leave the frame empty.
    EXPECT_EQ(frameOf(bungee, 2, all(0)).leds.at(10), (LedColour{10, 0, 0, 0}));
}

TEST(DeviceMusic, StepCyclesAndTheirCounters)
{
    // A silent band keeps the step.
    DeviceMusicCompute stand = computeFor(3);
    stand.setStep(2);
    // Band 2, the one at the current step, is silent while its neighbours are not, so the step's
    // own band decides.
    EXPECT_TRUE(frameOf(stand, 0, {50, 50, 0, 50, 50, 50, 0, 0, 0, 0, 0}).leds.isEmpty());
    EXPECT_EQ(stand.step(), 2);
    // From step 4: slot 5 at band 5's level, then the cycle starts again.
    DeviceMusicCompute mouse = computeFor(6);
    mouse.setStep(4);
    // The step moves on before painting: band 4 is not silent and lets it go to 5, then slot 5 is
    // scaled by band 5, so 60 * 80 / 100 gives 48.
    const LedFrame f = frameOf(mouse, 0, {0, 0, 0, 0, 50, 80, 0, 0, 0, 0, 0});
    ASSERT_EQ(f.leds.size(), 18);
    EXPECT_EQ(f.leds.at(17), (LedColour{17, 48, 80, 1}));
    EXPECT_EQ(mouse.step(), 5);
    frameOf(mouse, 0, all(10));
    // After 5 the cycle leaves the step at 1, not at 0.
    EXPECT_EQ(mouse.step(), 1);
    // The stands and the Moravel mouse wrap alike: no slot past 5.
    for (int type : {3, 13, 16}) {
        DeviceMusicCompute c = computeFor(type);
        // Twelve frames are more than two full cycles, so the wrap is passed more than once.
        for (int frame = 0; frame < 12; ++frame) {
            frameOf(c, 0, all(100));
            EXPECT_LE(c.step(), 5) << type;
            EXPECT_GE(c.step(), 1) << type;
        }
    }
    // The desk uses its step, then moves it on, 0 to 5.
    DeviceMusicCompute desk = computeFor(2);
    for (int slot = 0; slot < 7; ++slot) {
        // Only band 5 has a level, yet every step paints, so the desk takes its level from that
        // band whatever the step. The seventh frame is back at slot 0.
        const LedFrame d = frameOf(desk, 0, {0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0});
        ASSERT_EQ(d.leds.size(), 278);
        EXPECT_EQ(d.leds.at(100).r, 10 * (slot % 6) + 10);
    }
    EXPECT_TRUE(frameOf(desk, 0, all(0)).leds.isEmpty());
    // The row and centre counters walk the bands 0..5 and persist.
    DeviceMusicCompute rows = computeFor(16);
    for (int frame = 0; frame < 7; ++frame)
        frameOf(rows, 1, all(100));
    // Six frames take the row through bands 0 to 5 and the seventh returns it to 0. The centre
    // counter is separate and still has its starting value of -1.
    EXPECT_EQ(rows.row(), 0);
    EXPECT_EQ(rows.centre(), -1);
}

TEST(DeviceMusic, OnlyTheDevicesWithSuchADrawing)
{
    for (int type : {2, 3, 4, 6, 7, 9, 13, 16, 17, 18})
        EXPECT_NE(makeDeviceMusicCompute(type), nullptr) << type;
    // A null result is the normal answer for a type without such a drawing, so callers have to
    // test for it.
    for (int type : {0, 8, 14, 19, 20, 99})
        EXPECT_EQ(makeDeviceMusicCompute(type), nullptr) << type;
    // The keyboard types come from the same factory.
    for (int type : {1, 5, 12})
        EXPECT_NE(makeDeviceMusicCompute(type), nullptr) << type;
}

} // namespace
