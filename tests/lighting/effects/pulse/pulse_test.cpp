/*
 * Steps the pulse effect frame by frame and checks the exact colours. Most tests set a mode and
 * then call computeNow directly, so one call is one frame and no timer is involved; the forwarding
 * tests go through ticks, a wait and a flush of posted events instead. Random picks come from
 * scripts attached to the main and the edge compute. The keyboard layout and the sync flag are
 * process-wide, so they are reset around the fixture's tests.
 */
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

class Pulse : public ::testing::Test {
protected:
    void SetUp() override
    {
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
        // The returned state is shared with the compute's random source, so a test can queue picks
        // and count reseeds after the source is installed.
        script = scriptRandom(cmd.compute());
        edgeScript = scriptRandom(cmd.outside_compute());
    }
    void TearDown() override
    {
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
    }
    // Computes in the calling thread and moves the breath on by one step, so even a call whose
    // result is ignored counts as a frame.
    LedFrame frame() { return cmd.compute()->computeNow(); }

    light_pulse_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    std::shared_ptr<ScriptedRandom::Shared> edgeScript;
};

TEST_F(Pulse, OneColourBreathesInStepsOfFivePercent)
{
    cmd.set_plus_mode_flag(2, 200, 100, 0, false, 0);
    ASSERT_EQ(cmd.compute()->led_count(), 278);
    struct Expect {
        int frame, r, g, b;
    };
    // Full brightness lasts two frames, then each frame takes off 5 %: frame 3 is 95 % of (200,
    // 100, 0), or (190, 95, 0), and frame 21 is 5 %, or (10, 5, 0). Frames 22 and 23 are both
    // dark, and 24 is back at 5 %.
    const Expect expected[] = {{1, 200, 100, 0}, {2, 200, 100, 0}, {3, 190, 95, 0}, {21, 10, 5, 0},
                               {22, 0, 0, 0},    {23, 0, 0, 0},    {24, 10, 5, 0}};
    // Runs on across the rows, so their frame numbers must ascend.
    int n = 0;
    for (const Expect &e : expected) {
        LedFrame f;
        while (n < e.frame) {
            f = frame();
            ++n;
        }
        EXPECT_TRUE(allLeds(f, 278, e.r, e.g, e.b)) << "frame " << e.frame;
        EXPECT_FALSE(f.hasFan);
    }
}

TEST_F(Pulse, BreathIsFortyTwoFramesWithBothExtremesTwice)
{
    // A red of 100 makes each value read as the percentage itself. There are 21 levels from 0 to
    // 100 in steps of 5, each met once falling and once rising, which gives 42 frames. List index
    // i is frame i + 1.
    cmd.set_plus_mode_flag(7, 100, 0, 0, false, 0);
    QVector<int> reds;
    for (int i = 0; i < 46; ++i)
        reds.append(frame().leds.at(0).r);
    EXPECT_EQ(reds.mid(0, 4), (QVector<int>{100, 100, 95, 90}));
    EXPECT_EQ(reds.mid(20, 4), (QVector<int>{5, 0, 0, 5}));
    EXPECT_EQ(reds.mid(40, 2), (QVector<int>{90, 95}));
    EXPECT_EQ(reds.mid(42, 4), (QVector<int>{100, 100, 95, 90})); // the next breath
}

TEST_F(Pulse, RandomColourChangesOnlyAtTheDarkPoint)
{
    // The first number picks the channel held at 255 and the other two fill the remaining channels
    // in order: 0, 127, 5 gives (255, 127, 5), and 2, 10, 200 gives (10, 200, 255).
    queueColour(*script, 0, 127, 5);   // the setter's pick
    queueColour(*script, 2, 10, 200);  // the pick at the bottom
    cmd.set_plus_mode_flag(2, 1, 2, 3, false, 1);
    EXPECT_EQ(script->reseeds, 1);
    for (int i = 1; i <= 22; ++i) {
        const LedFrame f = frame();
        if (i <= 2) {
            EXPECT_EQ(f.leds.at(0), (LedColour{0, 255, 127, 5}));
        }
        // The new colour is drawn on frame 22, the first dark one, so the change of hue cannot be
        // seen.
        EXPECT_EQ(script->reseeds, i < 22 ? 1 : 2) << i;
    }
    EXPECT_TRUE(allLeds(frame(), 278, 0, 0, 0)); // frame 23: still dark
    // Fractions are cut off, not rounded: 0.5 becomes 0 and 12.75 becomes 12.
    EXPECT_TRUE(allLeds(frame(), 278, 0, 10, 12)); // 5 % of (10, 200, 255)
    EXPECT_EQ(script->reseeds, 2);
}

TEST_F(Pulse, NewSettingsKeepTheBreathGoing)
{
    cmd.set_plus_mode_flag(2, 200, 0, 0, false, 0);
    for (int i = 0; i < 3; ++i)
        frame();
    cmd.set_plus_mode_flag(2, 0, 200, 0, false, 0);
    // The fourth frame of the breath is at 90 %, so green is 180. A restarted breath would show
    // 200.
    EXPECT_TRUE(allLeds(frame(), 278, 0, 180, 0));
}

TEST_F(Pulse, FanColourOnlyWhileASyncTargetIsOn)
{
    cmd.set_plus_mode_flag(2, 200, 100, 0, false, 0);
    EffectEnvironment::setSyncAnyActive(true);
    const LedFrame f = frame();
    ASSERT_TRUE(f.hasFan);
    EXPECT_EQ((QVector<int>{f.fanR, f.fanG, f.fanB}), (QVector<int>{200, 100, 0}));
}

TEST_F(Pulse, PerLedModeOnTheSeriesKeyboardInTheUkLayout)
{
    EffectEnvironment::setKeyboardLayout(1);
    cmd.set_plus_mode_flag(1, 0, 0, 0, false, 2);
    ASSERT_EQ(cmd.compute()->led_count(), 141);
    // The arrays are longer than the 141 LEDs of the mode; the surplus must not add LEDs to the
    // frame.
    LedColours own = LedColours::filled(300, 100, 50, 20);
    own.r[5] = own.g[5] = own.b[5] = 0; // a black LED
    cmd.set_plus_customized_color(own);
    const LedFrame f = frame();
    const QVector<int> leds = ledsOf(f);
    for (int skipped : {5, 40, 106, 107, 112, 124, 136})
        EXPECT_FALSE(leds.contains(skipped)) << skipped;
    for (int lit = 125; lit <= 135; ++lit)
        EXPECT_TRUE(leds.contains(lit)) << lit;
    // LEDs 0 to 111 make 112. Take away 40, 106 and 107, which this layout lacks, and the black
    // LED 5, then add the eleven from 125 to 135: 119 in all.
    EXPECT_EQ(leds.size(), 112 - 3 - 1 + 11);
    EXPECT_EQ(f.leds.at(0), (LedColour{0, 100, 50, 20}));
    EXPECT_FALSE(f.hasFan);
}

TEST_F(Pulse, PerLedCopyTakesTheCountOfTheLastModeAndShortArraysReadBlack)
{
    cmd.set_plus_mode_flag(3, 0, 0, 0, false, 2); // headset stand: 25 LEDs, list 0..23
    // Ten colours for a list of 24 LEDs: indexes 10 to 23 read as black, and black LEDs are left
    // out of a per-LED frame, so ten remain.
    cmd.set_plus_customized_color(LedColours::filled(10, 80, 0, 0));
    const LedFrame f = frame();
    EXPECT_EQ(ledsOf(f).size(), 10);
    // A device without a per-LED list lights nothing.
    cmd.set_plus_mode_flag(13, 0, 0, 0, false, 2);
    cmd.set_plus_customized_color(LedColours::filled(300, 80, 0, 0));
    EXPECT_TRUE(frame().leds.isEmpty());
}

TEST_F(Pulse, MouseRegionsBreatheAtTheirOwnPace)
{
    // Series mouse: region 0 is LED 17, region 2 LEDs 0..7.
    cmd.set_plus_mouse_mode_flag(6, 255, 0, 0, 0, 0, 2);
    // The last argument sets the pace: with 4 a region is drawn on each tick, with 2 on every
    // third.
    cmd.set_plus_mouse_mode_flag(6, 0, 0, 200, 2, 0, 4);
    QVector<int> region0Ticks;
    int region2Draws = 0;
    QVector<int> region2Blue;
    for (int tick = 1; tick <= 12; ++tick) {
        const LedFrame f = frame();
        const QVector<int> leds = ledsOf(f);
        if (leds.contains(17))
            region0Ticks.append(tick);
        // Unlike the per-LED mode, a region's LEDs are in the frame even when black, so the dark
        // ticks count as draws too.
        if (leds.contains(0)) {
            ++region2Draws;
            region2Blue.append(f.leds.at(leds.indexOf(0)).b);
        }
        // LED 16 lies in neither of the two regions set up here.
        EXPECT_FALSE(leds.contains(16));
    }
    EXPECT_EQ(region0Ticks, (QVector<int>{3, 6, 9, 12}));
    EXPECT_EQ(region2Draws, 12);
    // A region starts dark, turns at the bottom, then rises.
    EXPECT_EQ(region2Blue.mid(0, 4), (QVector<int>{0, 0, 10, 20}));
}

TEST_F(Pulse, RandomMouseRegionTakesANewSharedColourAtItsDarkPoint)
{
    queueColour(*script, 1, 40, 60); // the setter's pick
    queueColour(*script, 2, 10, 20); // the pick at the region's first turn
    cmd.set_plus_mouse_mode_flag(14, 0, 0, 0, 1, 1, 4); // wireless mouse, region 1 = LED 1
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{1, 0, 0, 0}}));
    // One reseed for the setter and one for this first frame. The region starts at its dark point,
    // so the setter's colour is replaced before it is ever seen.
    EXPECT_EQ(script->reseeds, 2);
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{1, 0, 0, 0}}));
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{1, 0, 1, 12}})); // 5 % of (10, 20, 255)
}

TEST_F(Pulse, RegionStopsKeepTheTimerForTheOthers)
{
    cmd.set_plus_mouse_mode_flag(6, 255, 0, 0, 0, 0, 4);
    cmd.set_plus_mouse_mode_flag(6, 255, 0, 0, 1, 0, 4);
    cmd.mode_plus_run(35);
    QTimer *timer = cmd.zoneTimer(EffectZone::Main);
    ASSERT_TRUE(timer->isActive());
    cmd.mode_mouse_plus_stop(1);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(cmd.mouse_region_running(0));
    EXPECT_FALSE(cmd.mouse_region_running(1));
    // Region 1 had the pace that draws on each tick, so the absence of LED 16 means it has stopped
    // and is not merely between draws.
    EXPECT_FALSE(ledsOf(frame()).contains(16));
    // Here 4 is not a region number but stops the regions still running. With none left the timer
    // stops as well.
    cmd.mode_mouse_plus_stop(4);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(cmd.mouse_region_running(0));
    EXPECT_TRUE(frame().leds.isEmpty());
    // Out-of-range regions are ignored.
    cmd.set_plus_mouse_mode_flag(6, 255, 0, 0, 9, 0, 4);
    cmd.mode_mouse_plus_stop(-1);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(Pulse, EdgeLedsUseSlotsFrom141AndTheirOwnMap)
{
    cmd.set_plus_outside_mode_flag(1, 200, 100, 0, false, 0);
    ASSERT_EQ(cmd.outside_compute()->led_count(), 35);
    LedFrame f = cmd.outside_compute()->computeNow();
    ASSERT_EQ(f.leds.size(), 35);
    EXPECT_EQ(f.leds.first(), (LedColour{141, 200, 100, 0}));
    EXPECT_EQ(f.leds.last(), (LedColour{175, 200, 100, 0}));

    cmd.set_plus_outside_mode_flag(12, 0, 0, 0, false, 2);
    // The edge arrays are indexed by LED number, not from the start of the edge, so reaching LED
    // 190 takes 191 entries. All but the two set below stay black and are left out.
    LedColours edge = LedColours::filled(191, 0, 0, 0);
    edge.r[141] = 100;
    edge.b[190] = 60;
    cmd.set_plus_outside_customized_color(edge);
    f = cmd.outside_compute()->computeNow();
    EXPECT_EQ(f.leds, (QVector<LedColour>{{141, 100, 0, 0}, {190, 0, 0, 60}}));
}

TEST_F(Pulse, ControllerForwardsMainAndEdgeFramesWhileRunning)
{
    Received got;
    got.connectTo(&cmd);
    int fans = 0;
    // Counts only calls with red 200, the main zone's colour; the edge colour has no red and would
    // not add to it.
    QObject::connect(&cmd, &light_pulse_cmd::cmd_change_wirra_all_color, [&](int r, int, int) { fans += r == 200; });
    EffectEnvironment::setSyncAnyActive(true);
    cmd.set_plus_mode_flag(17, 200, 0, 0, false, 0);
    cmd.set_plus_outside_mode_flag(1, 0, 0, 9, false, 0);
    cmd.mode_plus_run(95);
    cmd.mode_plus_outside_run(95);
    cmd.zoneTick(EffectZone::Main);
    cmd.zoneTick(EffectZone::Edge);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    ASSERT_TRUE(cmd.outside_compute()->wait(5000));
    // Delivers the posted frames without running timers, so the two 95 ms timers add no frames of
    // their own and the counts below stay exact.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.main.size(), 13);
    EXPECT_EQ(got.edge.size(), 35);
    EXPECT_EQ(fans, 1);
    EXPECT_EQ(got.frames, 2);
}

} // namespace

#include "tests/lighting/effects/common/recording_command_object.h"

namespace {

TEST(PulseWiring, CommandObjectReceivesMainEdgeAndFanColours)
{
    EffectEnvironment::setKeyboardLayout(0);
    EffectEnvironment::setSyncAnyActive(true);
    light_pulse_cmd cmd;
    RecordingCommandObject device(181);
    device.wire(&cmd);
    cmd.set_plus_mode_flag(1, 200, 0, 0, false, 0);
    cmd.set_plus_outside_mode_flag(1, 0, 0, 100, false, 0);
    cmd.mode_plus_run(95);
    cmd.mode_plus_outside_run(95);
    cmd.zoneTick(EffectZone::Main);
    cmd.zoneTick(EffectZone::Edge);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    ASSERT_TRUE(cmd.outside_compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    // Main LEDs fill slots 0 to 140 and edge LEDs 141 to 175. The sum shows that neither zone
    // overwrites or loses slots at the border, and the checks of 140 and 175 look at the last LED
    // of each.
    EXPECT_EQ(device.stored, 141 + 35);
    EXPECT_EQ(device.droppedIndices, 0);
    EXPECT_EQ(device.r[140], 200);
    EXPECT_EQ(device.b[175], 100);
    // A single entry: the edge frame passes no fan colour on, even with sync on.
    EXPECT_EQ(device.fanColours, (QVector<QVector<int>>{{200, 0, 0}}));
    cmd.mode_plus_stop();
    cmd.mode_plus_outside_stop();
    // This test has no fixture to tidy up after it, so it has to clear the process-wide flag
    // itself.
    EffectEnvironment::setSyncAnyActive(false);
}

} // namespace
