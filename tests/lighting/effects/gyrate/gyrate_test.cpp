/*
 * Tests the gyrate effect at two levels: the frame arithmetic alone, and the controller that ticks
 * it and passes its frames on. The frame tests call computeFrame with made-up gradients and
 * groups; a call that paints also moves the offset in the state on by one, so calls that share a
 * state form a sequence. The controller tests tick a zone, wait for its computer and then deliver
 * the posted events, because frames arrive that way.
 */
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/gyrate/light_gyrate_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Entry e: red 10 x e, green 100, blue 250 (so a fan at 150 % overflows).
GradientTable rampGradient()
{
    GradientTable g;
    for (int e = 0; e < kGyrateEntries; ++e) {
        g.r.append(10 * e);
        g.g.append(100);
        g.b.append(250);
    }
    return g;
}

// LED i alone in group i.
GyrateGroups oneLedPerGroup()
{
    // With LED i alone in group i, position i in a frame can be read as group i.
    GyrateGroups groups(kGyrateGroupCount);
    for (int i = 0; i < kGyrateGroupCount; ++i)
        groups[i] = {i};
    return groups;
}

GyrateEffect::Settings keySettings(int direction, int brightness = 5)
{
    GyrateEffect::Settings s;
    s.direction = direction;
    s.brightness = brightness; // 5: channel = entry, easy to read back
    s.gradient = rampGradient();
    s.groups = oneLedPerGroup();
    return s;
}

// The entry each LED shows (from its red channel at brightness 5).
QVector<int> entries(const LedFrame &f)
{
    // Works only with rampGradient at brightness 5, where red is passed on unscaled: red 70 gives
    // entry 7.
    QVector<int> e;
    for (const LedColour &c : f.leds)
        e.append(c.r / 10);
    return e;
}

// The state is taken by reference and keeps its offset for the next call, so two calls in a row
// give two successive frames. Passing sync as true asks for the fan frame as well.
template <class Effect>
LedFrame run(const typename Effect::Settings &s, typename Effect::State &st, bool sync = false)
{
    ClockSeededRandom random;
    LedFrame out;
    Effect::computeFrame(s, st, FrameInputs{sync, 0}, random, out);
    return out;
}

// Each group takes over the entry of its neighbour from one frame to the next.
TEST(GyrateFrame, GroupsTakeTheirNeighboursEntry)
{
    struct Case {
        const char *what;
        bool edge;
        int direction;
        int neighbour; // +1: the higher group's entry, -1: the lower one's
    };
    // The same direction value turns the edge the opposite way round to the keys, so the expected
    // neighbour changes sign between the two zones.
    const Case cases[] = {
        {"keys clockwise", false, 0, +1},
        {"keys counterclockwise", false, 1, -1},
        {"edge clockwise", true, 0, -1},
        {"edge counterclockwise", true, 1, +1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<int> before, after;
        if (c.edge) {
            GyrateEdgeEffect::Settings s;
            s.direction = c.direction;
            s.brightness = 5;
            s.gradient = rampGradient();
            s.groups = oneLedPerGroup();
            GyrateEdgeEffect::State st;
            st.offset = 7;
            before = entries(run<GyrateEdgeEffect>(s, st));
            after = entries(run<GyrateEdgeEffect>(s, st));
        } else {
            GyrateEffect::State st;
            st.offset = 7;
            before = entries(run<GyrateEffect>(keySettings(c.direction), st));
            after = entries(run<GyrateEffect>(keySettings(c.direction), st));
        }
        // A shorter frame would make the indexing below run past its end, so the sizes are
        // asserted first.
        ASSERT_EQ(before.size(), kGyrateGroupCount);
        ASSERT_EQ(after.size(), kGyrateGroupCount);
        // Adding the group count keeps the index from going negative: group 0 with neighbour -1
        // reads (0 - 1 + 23) % 23 = 22.
        for (int i = 0; i < kGyrateGroupCount; ++i)
            EXPECT_EQ(after[i], before[(i + c.neighbour + kGyrateGroupCount) % kGyrateGroupCount]) << "group " << i;
    }
}

TEST(GyrateFrame, OtherDirectionsAndMissingGradientPaintNothing)
{
    GyrateEffect::State st;
    EXPECT_TRUE(run<GyrateEffect>(keySettings(2), st, true).leds.isEmpty());
    GyrateEffect::Settings noGradient = keySettings(0);
    noGradient.gradient = GradientTable{};
    // Sync is on here, so the absent fan frame comes from the empty gradient and not from a
    // missing sync target.
    const LedFrame f = run<GyrateEffect>(noGradient, st, true);
    EXPECT_TRUE(f.leds.isEmpty());
    EXPECT_FALSE(f.hasFanFrame);
}

TEST(GyrateFrame, BrightnessFourGivesKeysEightyAndFansOneHundredFiftyPercentClamped)
{
    GyrateEffect::State st; // offset 0
    const LedFrame f = run<GyrateEffect>(keySettings(0, 4), st, true);
    // group 3 shows entry 3: red 30, green 100, blue 250
    EXPECT_EQ(f.leds.at(3), (LedColour{3, 24, 80, 200}));
    ASSERT_TRUE(f.hasFanFrame);
    ASSERT_EQ(f.fanFrameR.size(), kFanRingLeds);
    ASSERT_EQ(f.fanFactors, QVector<float>(kFanRingFactors, 1.0f));
    // the ring starts at the new offset 1: entries 1..12
    for (int k = 0; k < kFanRingLeds; ++k) {
        // Red is entry 1 + k at 150 %, from 15 up to 12 x 15 = 180, so only blue goes over 255 and
        // is clamped.
        EXPECT_EQ(f.fanFrameR[k], std::min(255, 15 * (1 + k))) << k;
        EXPECT_EQ(f.fanFrameG[k], 150);
        EXPECT_EQ(f.fanFrameB[k], 255); // 375 clamped
    }
}

TEST(GyrateFrame, FanRingWrapsAndRepeatsAtOffsetTwentyTwo)
{
    GyrateEffect::State st;
    // The ring is read from the offset after the move, so this first frame starts at entry 21 and
    // its third LED has already wrapped to entry 0.
    st.offset = 20;
    const LedFrame at21 = run<GyrateEffect>(keySettings(0, 2), st, true);
    // At brightness 2 the fans get 4 x 25 = 100 %, so entry 22 shows its full red of 220.
    EXPECT_EQ(at21.fanFrameR.at(1), (4 * 220 * 25) / 100); // entry 22
    EXPECT_EQ(at21.fanFrameR.at(2), 0);                    // entry 0
    const LedFrame at22 = run<GyrateEffect>(keySettings(0, 2), st, true);
    EXPECT_TRUE(at22.hasFanFrame);
    // At offset 22 the ring of offset 21 is sent again, although the state itself has moved on.
    EXPECT_EQ(at22.fanFrameR, at21.fanFrameR);
    EXPECT_EQ(st.offset, 22);
    const LedFrame at0 = run<GyrateEffect>(keySettings(0, 2), st, true);
    EXPECT_EQ(at0.fanFrameR.at(0), 0); // offset wrapped to 0
}

TEST(GyrateFrame, NoFanFrameWithoutAnActiveSyncTarget)
{
    for (int direction : {0, 1}) {
        GyrateEffect::State st;
        // The keys must still be painted in both directions; only the fan part depends on sync.
        const LedFrame f = run<GyrateEffect>(keySettings(direction), st, false);
        EXPECT_FALSE(f.hasFanFrame);
        EXPECT_FALSE(f.leds.isEmpty());
    }
}

TEST(GyrateFrame, ThreeGroupTableChangesOnlyThoseLeds)
{
    GyrateEffect::Settings s = keySettings(0);
    // This table has three groups instead of 23, so the frame has to follow the size of the table
    // it is given.
    s.groups = *gyrateGroupsForMap(700);
    GyrateEffect::State st;
    EXPECT_EQ(ledsOf(run<GyrateEffect>(s, st)), (QVector<int>{0, 1, 2}));
}

TEST(GyrateFrame, KeyListedTwiceEndsInTheLaterGroupsColour)
{
    GyrateEffect::Settings s = keySettings(0);
    s.groups = *gyrateGroupsForMap(100);
    GyrateEffect::State st; // offset 0: group i shows entry i
    const LedFrame f = run<GyrateEffect>(s, st);
    // LED 48 is in groups 5 and 9 of this map and so appears twice in the frame. Keeping the last
    // match mirrors a receiver that applies the colours in order, and red 90 / 10 gives 9.
    int last = -1;
    for (const LedColour &c : f.leds) {
        if (c.led == 48)
            last = c.r / 10;
    }
    EXPECT_EQ(last, 9);
}

// A start's groups and period, a restart and the channel: tests/lighting/effects/framework/group_gradients_test.cpp.
class Gyrate : public ::testing::Test {
protected:
    // The layout and the sync flag are static and outlive a test, so they are set before each one.
    // Layout 0 makes type 1 look up the groups of map 100.
    void SetUp() override
    {
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
        stops.r[0] = 255;
        stops.b[10] = 255;
        received.connectTo(&cmd);
    }
    void TearDown() override { EffectEnvironment::setSyncAnyActive(false); }

    // One tick through the controller's gate.
    void tick(EffectZone zone = EffectZone::Main)
    {
        // The order matters: the tick starts the frame, the wait lets it finish, and only then can
        // the posted events deliver it.
        cmd.zoneTick(zone);
        cmd.zoneComputer(zone)->wait();
        QCoreApplication::sendPostedEvents();
    }

    light_gyrate_cmd cmd;
    ColourStops stops;
    Received received;
};

TEST_F(Gyrate, KeyboardViewColourLeavesTheDeviceAlone)
{
    cmd.mode_gyrate_set(1, stops, 0, 0, 4, 4);
    cmd.mode_gyrate();
    // This is a copy, so the later change to the settings cannot alter what it is compared with.
    const auto before = cmd.compute()->settings();
    // Drops whatever the start itself may have sent, so the count below covers only the view
    // colour call.
    received.clear();
    ColourStops other;
    other.g.fill(200);
    cmd.set_keyboard_view_color(other);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(received.frames, 0);
    const auto after = cmd.compute()->settings();
    EXPECT_EQ(after.gradient.r, before.gradient.r);
    // The view colour goes into a gradient of its own, picture, and the one that paints the device
    // stays as it was.
    EXPECT_EQ(after.picture.g, gyrate_color_compute(other).g);
    cmd.mode_gyrate_stop();
}

TEST_F(Gyrate, FanFrameReachesItsSignalAndNothingAfterAStop)
{
    QVector<QVector<int>> fans;
    QObject::connect(&cmd, &light_gyrate_cmd::cmd_wirra_compute_color_sand_cmd, &cmd,
            [&](QVector<int> r, QVector<int>, QVector<int>, QVector<float> f) {
                fans.append(r);
                EXPECT_EQ(f.size(), kFanRingFactors);
            });
    // Sync has to be active before the tick, since without it a frame carries no fan part and the
    // signal would not be seen.
    EffectEnvironment::setSyncAnyActive(true);
    cmd.mode_gyrate_set(1, stops, 0, 0, 4, 4);
    cmd.mode_gyrate();
    tick();
    EXPECT_EQ(fans.size(), 1);
    // Map 100 lists 124 entries with repeats, so a key listed twice is counted twice here.
    EXPECT_EQ(received.main.size(), 124);
    received.clear();
    // a frame that finishes after the stop paints nothing
    cmd.zoneTick(EffectZone::Main);
    // The steps of tick are written out so that the stop falls between the finished computation
    // and its delivery. Calling tick here would deliver the frame before the stop.
    cmd.zoneComputer(EffectZone::Main)->wait();
    cmd.mode_gyrate_stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(received.frames, 0);
    EXPECT_TRUE(received.main.isEmpty());
    // Still the one fan frame from before the stop: the late frame is dropped for the fans as well
    // as for the keys.
    EXPECT_EQ(fans.size(), 1);
}

} // namespace
