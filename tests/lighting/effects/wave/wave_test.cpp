/*
 * Checks the wave effects by computing single frames from a hand-built gradient, and then through
 * the command object that ticks them. The direct tests hand a State to run, which computes one
 * frame and leaves the advanced offset in it, so repeated calls with one State form an animation.
 * The ramp gradient lets a test read the table entry off the red channel. The Wave fixture ticks a
 * light_wave_cmd instead and waits for each frame to be delivered before looking at it.
 */
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/wave/light_wave_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Entry e: red 10 x e, green 100, blue 250.
GradientTable rampGradient()
{
    GradientTable g;
    for (int e = 0; e < kWaveEntries; ++e) {
        g.r.append(10 * e);
        g.g.append(100);
        g.b.append(250);
    }
    return g;
}

// Group i holds just LED i, so a LED number or a position in the frame can be read as a group
// number. Groups from used onwards stay empty but still exist, which keeps the list at its full
// length.
WaveGroups oneLedPerGroup(int used = kWaveGroupCount)
{
    WaveGroups groups(kWaveGroupCount);
    for (int i = 0; i < used; ++i)
        groups[i] = {i};
    return groups;
}

WaveEffect::Settings keySettings(int direction, int brightness = 5, WaveGroups groups = oneLedPerGroup())
{
    WaveEffect::Settings s;
    s.direction = direction;
    s.brightness = brightness; // 5: channel = entry value
    s.gradient = rampGradient();
    s.groups = std::move(groups);
    return s;
}

// The entry each LED shows (from its red channel at brightness 5).
QVector<int> entries(const LedFrame &f)
{
    QVector<int> e;
    for (const LedColour &c : f.leds)
        e.append(c.r / 10);
    return e;
}

// The State belongs to the caller and carries the offset from one call to the next; the random
// source and the frame are new each time.
template <class Effect>
LedFrame run(const typename Effect::Settings &s, typename Effect::State &st, bool sync = false)
{
    ClockSeededRandom random;
    LedFrame out;
    Effect::computeFrame(s, st, FrameInputs{sync, 0}, random, out);
    return out;
}

} // namespace

TEST(WaveGradient, TwoStopsAndBrightness)
{
    ColourStops stops;
    stops.r[0] = 255;
    stops.b[1] = 255;
    stops.used[1] = true;
    // Stop 1 lands on entry 2, which leaves entry 1 halfway between the stops. Half of 255
    // truncates to 127, so blue climbs to 127 while red falls to 255 - 127 = 128.
    const GradientTable t = wave_color_compute(stops);
    ASSERT_EQ(t.size(), kWaveEntries);
    EXPECT_EQ((std::array<int, 3>{t.r[0], t.g[0], t.b[0]}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ((std::array<int, 3>{t.r[1], t.g[1], t.b[1]}), (std::array<int, 3>{128, 0, 127}));
    EXPECT_EQ((std::array<int, 3>{t.r[2], t.g[2], t.b[2]}), (std::array<int, 3>{0, 0, 255}));

    // Offset 0 puts entry 0 on group 0, and brightness 4 scales its red to 4 * 255 * 20 / 100 =
    // 204.
    WaveEffect::Settings s = keySettings(0, 4);
    s.gradient = t;
    WaveEffect::State st;
    EXPECT_EQ(run<WaveEffect>(s, st).leds.at(0), (LedColour{0, 204, 0, 0}));
}

// Key frames: the colour index of group g is (g + o) mod 21 and the offset
// moves toward group 0 in directions 0 and 3, away from it in 1 and 2.
TEST(WaveFrame, OffsetRuleByDirection)
{
    struct Case {
        int direction;
        int offset;
        int firstEntryOfGroup0;
        int nextOffset;
    };
    // The two ways of moving wrap differently: directions 0 and 3 step from 20 to 0, while 1 and 2
    // step from 1 to 21 and not to 0. A start at 0 in direction 1 also goes to 21, whose colours
    // equal those of 0 since 21 mod 21 = 0.
    const Case cases[] = {
        {0, 0, 0, 1}, {0, 20, 20, 0}, {3, 5, 5, 6}, {1, 0, 0, 21}, {1, 21, 0, 20}, {2, 1, 1, 21}, {1, 3, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " offset " << c.offset);
        WaveEffect::State st;
        st.offset = c.offset;
        const QVector<int> e = entries(run<WaveEffect>(keySettings(c.direction), st));
        ASSERT_EQ(e.size(), kWaveGroupCount);
        EXPECT_EQ(e[0], c.firstEntryOfGroup0);
        EXPECT_EQ(e[20], (20 + c.offset) % 21);
        EXPECT_EQ(st.offset, c.nextOffset);
    }
}

// The offset goes 0, 21, 20. Both 0 and 21 are 0 mod 21, so the first two frames match; at 20,
// group 1 shows (1 + 20) mod 21 = 0, the entry group 0 had a frame earlier.
TEST(WaveFrame, DirectionOneFromOffsetZeroRepeatsItsFirstFrame)
{
    WaveEffect::State st;
    const QVector<int> first = entries(run<WaveEffect>(keySettings(1), st));
    const QVector<int> second = entries(run<WaveEffect>(keySettings(1), st));
    const QVector<int> third = entries(run<WaveEffect>(keySettings(1), st));
    EXPECT_EQ(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(third[1], second[0]); // one group away from group 0 per frame
}

TEST(WaveFrame, VerticalMapWalksItsSixGroupsAndStops)
{
    for (int direction : {2, 3}) {
        WaveEffect::State st;
        WaveEffect::Settings s = keySettings(direction, 5, *waveGroupsForMap(100 + direction));
        const LedFrame f = run<WaveEffect>(s, st);
        int expected = 0;
        for (int g = 0; g < 6; ++g)
            expected += s.groups.at(g).size();
        EXPECT_EQ(f.leds.size(), expected) << direction;
    }
    // a hole ends the walk in directions 0 and 3 only
    WaveGroups holed = oneLedPerGroup(3);
    holed[5] = {5};
    WaveEffect::State st;
    EXPECT_EQ(ledsOf(run<WaveEffect>(keySettings(0, 5, holed), st)), (QVector<int>{0, 1, 2}));
    EXPECT_EQ(ledsOf(run<WaveEffect>(keySettings(1, 5, holed), st)), (QVector<int>{0, 1, 2, 5}));
}

TEST(WaveFrame, LedInTwoGroupsTakesTheLaterAndBadInputPaintsNothing)
{
    WaveEffect::State st;
    WaveEffect::Settings s = keySettings(0, 5, *waveGroupsForMap(600));
    const LedFrame f = run<WaveEffect>(s, st);
    // At offset 0 in direction 0 the entry equals the group number, so 7 means that group 7
    // coloured LED 11 last. A result of -1 would mean the LED was not in the frame.
    int last = -1;
    for (const LedColour &c : f.leds)
        if (c.led == 11)
            last = c.r / 10;
    EXPECT_EQ(last, 7);

    WaveEffect::Settings noGradient = keySettings(0);
    noGradient.gradient = GradientTable{};
    EXPECT_TRUE(run<WaveEffect>(noGradient, st, true).leds.isEmpty());
    EXPECT_TRUE(run<WaveEffect>(keySettings(4), st, true).leds.isEmpty());
    WaveEffect::Settings fresh = keySettings(0, 5, WaveGroups(kWaveGroupCount));
    EXPECT_TRUE(run<WaveEffect>(fresh, st).leds.isEmpty());
}

TEST(WaveFrame, FanRingFromLedEightAndPastTheTableReadsZero)
{
    // P[3 + k] = entry k (red 10 k), P[0..2] and P[25..26] = 0.
    WaveEffect::State st; // offset 0 -> 1 after the frame
    const LedFrame f = run<WaveEffect>(keySettings(0), st, true);
    ASSERT_TRUE(f.hasFanFrame);
    ASSERT_EQ(f.fanFrameR.size(), kFanRingLeds);
    EXPECT_EQ(f.fanFactors, QVector<float>(kFanRingFactors, 1.0f));
    // Distance of each ring LED from LED 8, the shorter way round. The frame reads P at the
    // already advanced offset 1 plus this distance: LED 2 is 6 away and reads P[7], which is entry
    // 4, red 40.
    const int d[kFanRingLeds] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
    auto padded = [](int i) { return i >= 3 && i <= 24 ? 10 * (i - 3) : 0; };
    for (int k = 0; k < kFanRingLeds; ++k) {
        EXPECT_EQ(f.fanFrameR[k], padded(1 + d[k])) << k;
        // Entry 0 and the padding both have red 0; blue tells them apart, as it is 250 for every
        // entry.
        EXPECT_EQ(f.fanFrameB[k], 1 + d[k] >= 3 ? 250 : 0) << k;
    }
    // offset 21 (direction 1 from 1): indices 21..27, past 26 reads 0
    WaveEffect::State back;
    back.offset = 1;
    const LedFrame g = run<WaveEffect>(keySettings(1), back, true);
    EXPECT_EQ(back.offset, 21);
    for (int k = 0; k < kFanRingLeds; ++k)
        EXPECT_EQ(g.fanFrameR[k], padded(21 + d[k])) << k;
    EXPECT_EQ(g.fanFrameR[2], 0); // index 27
    EXPECT_EQ(g.fanFrameR[8], 180);

    WaveEffect::State quiet;
    EXPECT_FALSE(run<WaveEffect>(keySettings(0), quiet, false).hasFanFrame);
}

// Edge frames: x = o + g (minus 20 past 21) toward group 0, o - g (plus 20
// below 0) away from it; eight groups on the vertical maps; o + 1 always.
TEST(WaveFrame, EdgeIndexRule)
{
    struct Case {
        int direction;
        int offset;
        int group;
        int entry;
    };
    // The wrap subtracts or adds 20, not 21, and index 21 itself is kept: 1 + 20 stays 21, 5 + 20
    // = 25 becomes 5, and 0 - 1 becomes 19.
    const Case cases[] = {
        {0, 0, 0, 0},  {0, 0, 20, 20}, {0, 1, 20, 21}, {0, 5, 20, 5}, {3, 2, 7, 9},
        {1, 0, 0, 0},  {1, 0, 1, 19},  {1, 10, 3, 7},  {2, 0, 7, 13}, {0, 21, 0, 0}, // 21 wraps to 0 first
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " offset " << c.offset << " group "
                                        << c.group);
        WaveEdgeEffect::Settings s;
        s.direction = c.direction;
        s.brightness = 5;
        s.gradient = rampGradient();
        s.groups = oneLedPerGroup();
        WaveEdgeEffect::State st;
        st.offset = c.offset;
        const LedFrame f = run<WaveEdgeEffect>(s, st);
        ASSERT_EQ(f.leds.size(), c.direction < 2 ? 21 : 8);
        EXPECT_EQ(f.leds.at(c.group).r / 10, c.entry);
        EXPECT_EQ(st.offset, (c.offset > 20 ? 0 : c.offset) + 1);
    }
}

// A start's groups and period, a restart and the channel: tests/lighting/effects/framework/group_gradients_test.cpp.
class Wave : public ::testing::Test {
protected:
    void SetUp() override
    {
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
        stops.r[0] = 255;
        stops.b[10] = 255;
        received.connectTo(&cmd);
    }
    void TearDown() override { EffectEnvironment::setSyncAnyActive(false); }

    void tick(EffectZone zone = EffectZone::Main)
    {
        // The frame arrives in two steps: wait blocks until the computer is done, then
        // sendPostedEvents delivers the queued result, since the test runs no event loop. Without
        // both, a test could look before the frame was received.
        cmd.zoneTick(zone);
        cmd.zoneComputer(zone)->wait();
        QCoreApplication::sendPostedEvents();
    }

    light_wave_cmd cmd;
    ColourStops stops;
    Received received;
};

TEST_F(Wave, TheViewColourLeavesTheGradientAndTheFramesAlone)
{
    cmd.mode_wave_set(1, stops, 0, false, 4, 4);
    cmd.mode_wave();
    tick();
    tick();
    const GradientTable before = cmd.compute()->settings().gradient;
    ColourStops other;
    other.g[0] = 255;
    cmd.set_keyboard_view_color(other);
    EXPECT_EQ(cmd.compute()->settings().gradient.r, before.r);
    EXPECT_EQ(cmd.compute()->settings().gradient.g, before.g);
    const LedFrame f = cmd.compute()->computeNow();
    // Two ticks moved the offset to 2, so group 0 shows entry 2, scaled for brightness 4. The view
    // colour is pure green, which neither stop contains, so green here could come only from it.
    EXPECT_EQ(f.leds.at(0).r, (4 * before.r[2] * 20) / 100);
    EXPECT_EQ(f.leds.at(0).g, 0);
    cmd.mode_wave_stop();
}

TEST_F(Wave, NoColourAfterAStop)
{
    cmd.mode_wave_set(1, stops, 0, false, 4, 4);
    cmd.mode_wave();
    tick();
    EXPECT_EQ(received.frames, 1);
    cmd.zoneTick(EffectZone::Main); // a frame in flight when the zone stops
    cmd.mode_wave_stop();
    // The late frame gets its chance to arrive: the computer finishes and posted events are
    // delivered after the stop, and the count still stays at 1.
    cmd.zoneComputer(EffectZone::Main)->wait();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(received.frames, 1);
}
