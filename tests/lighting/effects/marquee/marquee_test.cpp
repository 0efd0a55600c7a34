/*
 * Tests a running-light effect whose snakes move along a ring of steps in the main zone and along
 * a strip starting at LED 141 in the edge zone. Setting a colour also places the snake, so a test
 * reads the starting ring straight after it and then computes frames one by one without the timer.
 * Random draws come from a script the fixture installs, which lets a test count them. The last
 * test goes through the timer, the computers and event delivery to check what each kind of stop
 * lets through.
 */
#include "lighting/effects/marquee/light_marquee_cmd.h"

#include "keys/tables/key_table_select.h"
#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Each zone has its own computer and so its own scripted random source; the tests queue values and
// read the draw count through the shared pointers.
class Marquee : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = scriptRandom(cmd.compute());
        edgeScript = scriptRandom(cmd.outside_compute());
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    LedFrame edgeFrame() { return cmd.outside_compute()->computeNow(); }
    // One intensity per path step, from 0 for dark to 10 for the head.
    QVector<int> ring() const { return cmd.compute()->state().ring; }
    // Device, mode, direction, brightness and colour; flag off, speed 2.
    void set(int device, int mode, int direction, int level, int r = 200, int g = 100, int b = 50)
    {
        cmd.set_marquee_color(device, mode, direction, false, 2, level, r, g, b);
    }
    void setEdge(int device, int mode, int direction, int level, int r = 200, int g = 100, int b = 40)
    {
        cmd.set_marquee_outside_color(device, mode, direction, false, 2, level, r, g, b);
    }

    light_marquee_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    std::shared_ptr<ScriptedRandom::Shared> edgeScript;
};

TEST_F(Marquee, TheSnakeMovesOneStepPerFrameAndWrapsRound)
{
    set(3, 0, 0, 4);
    ASSERT_EQ(cmd.compute()->led_count(), 25);
    const LedFrame f = frame();
    QVector<int> expected(25, 0);
    // The snake starts on steps 1 to 10, so after one frame it covers 2 to 11, with the tail at 1
    // and the head at 10.
    for (int i = 0; i < 10; ++i)
        expected[2 + i] = 1 + i;
    EXPECT_EQ(ring(), expected);
    // every step is painted, the last step first; the stand's path is the step
    ASSERT_EQ(f.leds.size(), 25);
    EXPECT_EQ(f.leds.first().led, 24);
    // Painting runs from step 24 down, so step n is at index 24 - n. A step gets its intensity in
    // tenths of the colour: the tail's 1 turns 200 into 20.
    EXPECT_EQ(f.leds[24 - 11], (LedColour{11, 200, 100, 50}));
    EXPECT_EQ(f.leds[24 - 2], (LedColour{2, 20, 10, 5}));
    // These 14 frames make 15 in all, and the head goes from 10 to 25, which is step 0 on a ring
    // of 25.
    for (int i = 1; i < 15; ++i)
        frame();
    EXPECT_EQ(ring()[0], 10);
}

TEST_F(Marquee, ARandomColourOnlyWhenAFrameStartsWithTheHeadOnStepZero)
{
    set(3, 1, 0, 4, 10, 20, 30);
    script->values = {99};             // the discarded draw
    queueColour(*script, 1, 40, 50);   // (40, 255, 50)
    // The 15 frames bring the head onto step 0, but the draw waits for the start of the next
    // frame, so nothing is drawn yet.
    for (int i = 0; i < 15; ++i)
        frame();
    EXPECT_EQ(script->draws, 0);
    EXPECT_EQ(cmd.compute()->state().r, 10);
    const LedFrame f = frame(); // starts with the head on step 0
    // One discarded draw and three for the colour. The new colour is in place before painting, so
    // the head on step 1 shows it in this same frame.
    EXPECT_EQ(script->draws, 4);
    EXPECT_EQ(f.leds[24 - 1], (LedColour{1, 40, 255, 50}));
}

TEST_F(Marquee, SnakePlacementByDevice)
{
    struct Case {
        int device, direction, layout;
        QVector<std::pair<int, int>> steps; // step, intensity
        int litSteps;
    };
    // With the head on 98 and the tail on 107 the snake runs towards lower steps. The UK path is
    // one step longer, which moves the whole snake up by one. On the desk fourteen snakes of ten
    // steps give 140.
    const Case cases[] = {
        {3, 0, 0, {{1, 1}, {10, 10}, {11, 0}}, 10},
        {1, 1, 0, {{98, 10}, {107, 1}, {97, 0}}, 10},   // series keyboard US, direction 1
        {1, 1, 1, {{99, 10}, {108, 1}}, 10},            // UK: 109 steps
        {5, 1, 0, {{98, 10}, {107, 1}}, 10},
        {12, 1, 0, {{1, 1}, {10, 10}}, 10},             // the second series runs tail first
        {6, 0, 0, {{1, 10}, {2, 0}}, 1},                 // series mouse: one lit LED
        {2, 0, 0, {{0, 1}, {9, 10}, {20, 1}, {29, 10}, {269, 10}, {270, 0}}, 140},
    };
    for (const Case &c : cases) {
        // The layout has to be set first, because the call after it builds the ring for the layout
        // in force.
        cmd.setKeyboardLayout(c.layout);
        set(c.device, 0, c.direction, 4);
        const QVector<int> r = ring();
        for (const auto &[step, value] : c.steps) {
            // Stops the test before the index below can run past a ring that is too short.
            ASSERT_LT(step, r.size()) << "device " << c.device;
            EXPECT_EQ(r[step], value) << "device " << c.device << " step " << step;
        }
        // Catches lit steps outside the few listed for the case.
        EXPECT_EQ(std::count_if(r.begin(), r.end(), [](int v) { return v != 0; }), c.litSteps)
            << "device " << c.device;
    }
    // a fresh computer keeps its count of 0 for an id without a count
    light_marquee_compute fresh;
    fresh.set_marquee_color(20, 0, 0, 255, 0, 0, 4, 0);
    EXPECT_TRUE(fresh.state().ring.isEmpty());
    EXPECT_TRUE(fresh.computeNow().leds.isEmpty());
}

TEST_F(Marquee, TheDeskCarriesFourteenSnakesTwentyStepsApart)
{
    set(2, 0, 0, 4);
    const QVector<int> r = ring();
    ASSERT_EQ(r.size(), 278);
    for (int k = 0; k < 14; ++k) {
        // The last snake starts at 260 and has only 18 steps up to 277, so the second condition
        // cuts its dark gap short.
        for (int i = 0; i < 20 && 20 * k + i < 278; ++i)
            EXPECT_EQ(r[20 * k + i], i < 10 ? i + 1 : 0) << "snake " << k;
    }
}

TEST_F(Marquee, TheSeriesKeyboardUsCopiesPathColoursToKeysOffThePath)
{
    set(1, 0, 1, 4);
    const LedFrame us = frame();
    const auto path = kv::keys::marqueeLookup(1, 0);
    ASSERT_NE(path, nullptr);
    // after every path LED with copies, its copies follow in the same colour
    int copies = 0;
    for (int i = 0; i < us.leds.size(); ++i) {
        if (us.leds[i].led == 0) {
            // LED 0 has two copies, 104 and 105, so two more entries must exist before they are
            // read.
            ASSERT_LT(i + 2, us.leds.size());
            EXPECT_EQ(us.leds[i + 1], (LedColour{104, us.leds[i].r, us.leds[i].g, us.leds[i].b}));
            EXPECT_EQ(us.leds[i + 2].led, 105);
            ++copies;
        }
    }
    // Without this the loop would also pass if LED 0 were never painted.
    EXPECT_GE(copies, 1);
    EXPECT_GT(us.leds.size(), 108);

    cmd.setKeyboardLayout(1);
    set(1, 0, 1, 4);
    // The UK path has no copies, so the frame holds exactly its 109 steps.
    EXPECT_EQ(frame().leds.size(), 109);
}

TEST_F(Marquee, BrightnessScalesTheStepColours)
{
    struct Case {
        int level;
        LedColour head;
    };
    // The level counts in quarters and the result is cut: 201 at level 2 gives 100 and at level 1
    // gives 50. Level 0 still writes the LED, in black.
    for (const Case c : {Case{4, {11, 201, 100, 51}}, Case{2, {11, 100, 50, 25}}, Case{1, {11, 50, 25, 12}},
                         Case{0, {11, 0, 0, 0}}}) {
        set(3, 0, 0, c.level, 201, 100, 51);
        EXPECT_EQ(frame().leds[24 - 11], c.head) << "level " << c.level;
    }
}

TEST_F(Marquee, EdgeSnakesEnterEveryElevenFramesDownAndEveryTenUp)
{
    struct Case {
        int direction;
        int entrySlot;
        QVector<int> entries;
    };
    // The 50 LEDs run from 141 to 190, so each direction enters at the opposite end.
    for (const Case &c : {Case{0, 141, {1, 12, 23, 34}}, Case{1, 190, {1, 11, 21, 31}}}) {
        setEdge(12, 0, c.direction, 4);
        ASSERT_EQ(cmd.outside_compute()->led_count(), 50);
        QVector<int> entries;
        for (int n = 1; n <= 40; ++n) {
            for (const LedColour &led : edgeFrame().leds) {
                // Only the head has the full colour, so this match marks the one frame in which a
                // snake enters.
                if (led == LedColour{c.entrySlot, 200, 100, 40})
                    entries.append(n);
            }
        }
        EXPECT_EQ(entries, c.entries) << "direction " << c.direction;
    }
}

TEST_F(Marquee, EdgeSnakeIsFourStepsWithTheStepBehindBlacked)
{
    setEdge(1, 0, 0, 4);
    for (int i = 0; i < 4; ++i)
        edgeFrame();
    // The head entered on 141 in the first frame and is on 145 in the fifth. The four steps get
    // quarters of the colour, 50 up to 200 in red. The order counts too: tail, blacked step, then
    // the rest towards the head.
    EXPECT_EQ(edgeFrame().leds, (QVector<LedColour>{{142, 50, 25, 10},
                                                    {141, 0, 0, 0},
                                                    {143, 100, 50, 20},
                                                    {144, 150, 75, 30},
                                                    {145, 200, 100, 40}}));
    // direction 1: when a tail stands on the last LED, LED 141 is blacked
    setEdge(12, 0, 1, 4);
    // The head enters on 190 and reaches 187 in the fourth frame, which puts the tail on 190. The
    // step behind it would lie past the strip, so the black goes to the other end.
    for (int i = 0; i < 3; ++i)
        edgeFrame();
    const LedFrame f = edgeFrame();
    EXPECT_TRUE(f.leds.contains(LedColour{141, 0, 0, 0}));
    EXPECT_TRUE(f.leds.contains(LedColour{190, 50, 25, 10}));
}

TEST_F(Marquee, ShortEdgePathsRunWithoutReadingPastTheirEnds)
{
    // a fresh edge computer, and an id without a count
    EXPECT_TRUE(edgeFrame().leds.isEmpty());
    setEdge(0, 0, 1, 4);
    EXPECT_EQ(cmd.outside_compute()->led_count(), 0);
    EXPECT_TRUE(edgeFrame().leds.isEmpty());
    // eleven steps: one snake, no second launch, both directions
    for (int direction : {0, 1}) {
        MarqueeEdgeEffect::Settings s;
        s.direction = direction;
        s.level = 4;
        MarqueeEdgeEffect::State st;
        st.r = 255;
        // Both buffers need the same length, since together they hold the path of eleven steps.
        st.cur.fill(0, 11);
        st.next.fill(0, 11);
        ScriptedRandom random(std::make_shared<ScriptedRandom::Shared>());
        int lit = 0;
        for (int n = 0; n < 30; ++n) {
            LedFrame out;
            MarqueeEdgeEffect::computeFrame(s, st, FrameInputs{}, random, out);
            for (const LedColour &c : out.leds) {
                EXPECT_GE(c.led, 141);
                EXPECT_LT(c.led, 152);
                // Only a head reaches 255, so 11 over thirty frames means one snake crossed each
                // step once and no other followed.
                lit += c.r == 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(lit, 11) << "direction " << direction;
    }
}

TEST_F(Marquee, StopsDropEveryColourAndTheFlagStopKeepsTheTimer)
{
    Received got;
    got.connectTo(&cmd);
    set(3, 0, 0, 4);
    setEdge(12, 0, 0, 4);
    cmd.mode_marquee();
    cmd.mode_marquee_outside();
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 180);
    for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
        // Both frames are computed but not yet delivered when the stops come, so the stops have to
        // discard finished colours as well.
        cmd.zoneTick(zone);
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
    }
    cmd.mode_marquee_stop();
    cmd.mode_marquee_outside_stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_TRUE(got.edge.isEmpty());

    cmd.mode_marquee();
    cmd.mode_marquee_wirra_stop();
    // This stop only clears the running flag: the timer goes on, and a tick gives no frame until
    // the next start.
    EXPECT_TRUE(cmd.zoneTimer(EffectZone::Main)->isActive());
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Main));
    cmd.zoneTick(EffectZone::Main);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    // a start runs it again on the same timer
    cmd.mode_marquee();
    cmd.zoneTick(EffectZone::Main);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 1);
    EXPECT_EQ(got.main.size(), 25);
}

} // namespace
