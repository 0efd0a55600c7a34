/*
 * Steps the edge strip's sweep frame by frame through computeNow and compares LED numbers, their
 * order and colours. A sweep lays its colour down pair by pair, then lays black over it the same
 * way, so it lasts as many frames as the strip has LEDs. The fixture ties scripted random numbers
 * to the computer before any settings go in, so random colours are predictable. Settings must come
 * before frames, because set_radar_mode puts the step back to its start.
 */
#include "lighting/effects/radar/light_radar_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

class Radar : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = scriptRandom(cmd.compute());
        got.connectTo(&cmd);
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    // The frames 1..n of the sweep; frames[0] is frame 1.
    QVector<LedFrame> frames(int n)
    {
        QVector<LedFrame> v;
        for (int i = 0; i < n; ++i)
            v.append(frame());
        return v;
    }

    light_radar_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    Received got;
};

// Both ends are included and the sign of step picks the comparison: range(174, 158, -1) gives 17
// values. Step must not be 0.
QVector<int> range(int from, int to, int step = 1)
{
    QVector<int> v;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        v.append(i);
    return v;
}

TEST_F(Radar, FromTheEndsTowardTheMiddleOnTheTarsisStrip)
{
    cmd.set_radar_mode(1, 0, 255, 0, 0, 4, 2, 0);
    const QVector<LedFrame> f = frames(35);
    EXPECT_EQ(f[0].leds, (QVector<LedColour>{{141, 102, 0, 0}, {174, 102, 0, 0}}));
    EXPECT_EQ(ledsOf(f[1]), (QVector<int>{141, 142, 174, 173}));
    EXPECT_EQ(ledsOf(f[16]), range(141, 157) + range(174, 158, -1));
    for (const LedColour &c : f[16].leds)
        EXPECT_EQ(c.r, 102) << c.led;
    // The 34 LEDs form 17 pairs, so frame 17 fills the strip with 102 (255 x 2/5) and frame 18
    // starts the black pass.
    EXPECT_EQ(f[17].leds, (QVector<LedColour>{{141, 0, 0, 0}, {174, 0, 0, 0}}));
    EXPECT_EQ(ledsOf(f[33]), range(141, 157) + range(174, 158, -1));
    for (const LedColour &c : f[33].leds)
        EXPECT_EQ(c.r, 0) << c.led;
    EXPECT_EQ(f[34].leds, f[0].leds);
}

TEST_F(Radar, FromTheMiddleTowardTheEnds)
{
    cmd.set_radar_mode(1, 0, 255, 0, 0, 4, 2, 1);
    const QVector<LedFrame> f = frames(18);
    EXPECT_EQ(ledsOf(f[0]), (QVector<int>{157, 158}));
    QVector<int> full;
    // This direction lists the pairs interleaved, 157, 158, 156, 159, and the comparison depends
    // on that order.
    for (int i = 0; i < 17; ++i)
        full << 157 - i << 158 + i;
    EXPECT_EQ(ledsOf(f[16]), full);
    EXPECT_EQ(f[17].leds, (QVector<LedColour>{{157, 0, 0, 0}, {158, 0, 0, 0}}));
}

TEST_F(Radar, CalderStripHasFiftyLedsAndAnUnknownMapKeepsTheCount)
{
    const int cases[][3] = {
        // device, mode, frames in a sweep
        {12, 0, 50},
        {12, 1, 50},
        {5, 0, 50}, // no entry: the last count stays
    };
    // The cases share one object, so their order matters: device 5 finds 50 LEDs only because
    // device 12 ran before it.
    for (const auto &c : cases) {
        cmd.set_radar_mode(c[0], c[1], 255, 0, 0, 4, 2, 0);
        const QVector<LedFrame> f = frames(c[2] + 1);
        EXPECT_EQ(ledsOf(f[0]), (QVector<int>{141, 190})) << c[0] << "/" << c[1];
        EXPECT_EQ(f[24].leds.size(), 50);
        EXPECT_EQ(f[c[2]].leds, f[0].leds);
    }
    light_radar_cmd fresh;
    fresh.set_radar_mode(5, 0, 255, 0, 0, 4, 2, 0);
    EXPECT_TRUE(fresh.compute()->computeNow().leds.isEmpty());
    EXPECT_EQ(fresh.compute()->state().step, 1);
}

TEST_F(Radar, RandomModeTakesANewColourForEachLaterSweep)
{
    queueColour(*script, 2, 5, 6);
    cmd.set_radar_mode(1, 1, 10, 20, 30, 4, 4, 0);
    const QVector<LedFrame> f = frames(35);
    EXPECT_EQ(f[0].leds.at(0), (LedColour{141, 8, 16, 24}));
    // The first sweep uses the given colour; the three draws make the next one, 5, 6, 255. At 4/5
    // the 6 becomes 4.8, cut to 4.
    EXPECT_EQ(script->draws, 3);
    EXPECT_EQ(f[34].leds.at(0), (LedColour{141, 4, 4, 204}));
}

// The period of each start: tests/lighting/effects/framework/edge_sweeps_test.cpp.
TEST_F(Radar, ARestartKeepsTheStep)
{
    cmd.set_radar_mode(1, 0, 255, 0, 0, 0, 2, 0);
    cmd.mode_radar();
    frames(3);
    cmd.set_radar_mode(1, 0, 255, 0, 0, 4, 2, 0);
    frames(3);
    cmd.mode_radar();
    // Three frames from step 1 give 4; without the reset in set_radar_mode it would be 7.
    EXPECT_EQ(cmd.compute()->state().step, 4);
    EXPECT_TRUE(cmd.zoneRunning(EffectZone::Edge));
}

TEST_F(Radar, TheChannelTakesEdgeSettingsOnly)
{
    EXPECT_TRUE(cmd.apply(EffectZone::Edge, RadarSettings{1, 0, 255, 0, 0, 3, 2, 1}));
    EXPECT_EQ(cmd.radar_speed(), 3);
    EXPECT_EQ(cmd.compute()->settings().direction, 1);
    EXPECT_FALSE(cmd.apply(EffectZone::Main, RadarSettings{1, 0, 255, 0, 0, 3, 2, 1}));
}

} // namespace
