/*
 * Follows rain drops from the random draw that places them to the LED colours a frame reports.
 * Both zones of the command have a computer with its own scripted random source, and a script that
 * has run out yields 0, so later drops land on LED 0 and leave the watched LED alone. A drop is
 * kept as a phase and a colour per LED, and its brightness is a share of 39. Most tests compute
 * frames directly; the stop test goes through the zone tick, and two pad tests call the effect
 * with a state they own.
 */
#include "lighting/effects/rain/light_rain_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// The colour of `led` in the frame, or nullptr.
const LedColour *find(const LedFrame &f, int led)
{
    // The result points into the frame's own list, so the frame must outlive it and stay unchanged
    // while it is used.
    for (const LedColour &c : f.leds) {
        if (c.led == led)
            return &c;
    }
    return nullptr;
}

class Rain : public ::testing::Test {
protected:
    void SetUp() override
    {
        script = scriptRandom(cmd.compute());
        edgeScript = scriptRandom(cmd.outside_compute());
    }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    LedFrame edgeFrame() { return cmd.outside_compute()->computeNow(); }

    light_rain_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    std::shared_ptr<ScriptedRandom::Shared> edgeScript;
};

TEST_F(Rain, ADropRisesToFullAndFadesOverFiftyThreeFrames)
{
    cmd.set_rain(3, 0, 255, 0, 0, 2, 4, false);
    ASSERT_EQ(cmd.compute()->led_count(), 25);
    script->values = {5}; // the first drop on LED 5, the later ones on LED 0
    struct Expect {
        int frame, red;
    };
    // Frame 1 shows 26/39 of 255, which is 170, and each frame adds 1/39 until 39/39 at frame 14.
    // That is held for one more frame, then the drop falls by 1/39 a frame: 2/39 (13) at frame 52,
    // 1/39 (6) at 53, and no entry at 54.
    const Expect expected[] = {{1, 170}, {2, 176}, {13, 248}, {14, 255}, {15, 255},
                               {16, 248}, {17, 241}, {52, 13}, {53, 6}, {54, -1}};
    int n = 0;
    for (const Expect &e : expected) {
        LedFrame f;
        // The count only runs forward, so the expected frames must be listed in rising order with
        // no repeats; otherwise f would stay empty.
        while (n < e.frame) {
            f = frame();
            ++n;
        }
        const LedColour *c = find(f, 5);
        if (e.red < 0) {
            EXPECT_EQ(c, nullptr) << "frame " << e.frame;
            continue;
        }
        // This must end the test on failure, because the next check dereferences the pointer.
        ASSERT_NE(c, nullptr) << "frame " << e.frame;
        EXPECT_EQ(*c, (LedColour{5, e.red, 0, 0})) << "frame " << e.frame;
    }
}

TEST_F(Rain, LevelZeroShowsBlackWhileTheDropsRun)
{
    cmd.set_rain(3, 0, 255, 255, 255, 2, 0, false);
    script->values = {1, 2, 3, 4};
    for (int i = 0; i < 10; ++i) {
        const LedFrame f = frame();
        // A dark drop still sends its LED as black, so an empty frame would be wrong here.
        ASSERT_FALSE(f.leds.isEmpty());
        for (const LedColour &c : f.leds)
            EXPECT_EQ(c, (LedColour{c.led, 0, 0, 0}));
    }
    EXPECT_NE(cmd.compute()->state().drops.phase[1], 0);
}

TEST_F(Rain, KeysWithoutTheirOwnLedTakeTheDropAndItsTwins)
{
    struct Case {
        int device, layout, position, lit;
        QVector<int> twins;
    };
    const Case cases[] = {
        {1, 0, 110, 109, {110}},      // series keyboard US: 110 -> 109, copied to 110
        {1, 0, 104, 0, {104, 105}},   // 104 -> 0, and 0's colour goes to 104 and 105
        {1, 1, 126, 126, {125}},      // a pair of the side bar, every layout
        {5, 2, 41, 0, {106, 107}},    // Tarsis GT JP: 41 -> 0
        {0, 2, 110, 0, {}},           // oldest keyboard JP: 110 -> 0, no twins
        {3, 0, 24, 24, {}},           // no filter on a stand
    };
    for (const Case &c : cases) {
        for (int device : drawersOfMaps(c.device)) {
            cmd.setKeyboardLayout(c.layout);
            cmd.set_rain(device, 0, 255, 0, 0, 2, 4, false);
            // One device's drops must not reach the next: the exact list below holds only if
            // set_rain clears the earlier ones. The script is filled after set_rain, since the
            // drop is drawn by the frame.
            script->values = {c.position};
            const LedFrame f = frame();
            // The LED that takes the drop comes first and its twins follow, all at the first-frame
            // value 170.
            QVector<int> expected{c.lit};
            expected += c.twins;
            EXPECT_EQ(ledsOf(f), expected) << "device " << device << " position " << c.position;
            for (const LedColour &led : f.leds)
                EXPECT_EQ(led, (LedColour{led.led, 170, 0, 0}));
        }
    }
}

TEST_F(Rain, EdgeLedsTwentySevenAndThirtyShowTheirNeighbours)
{
    cmd.set_rain_outside(1, 0, 0, 255, 0, 2, 4);
    ASSERT_EQ(cmd.outside_compute()->led_count(), 34);
    edgeScript->values = {27};
    // Strip index 27 is LED 168 (141 + 27). Its drop goes to index 26, LED 167, and 168 copies
    // that colour.
    EXPECT_EQ(edgeFrame().leds, (QVector<LedColour>{{167, 0, 170, 0}, {168, 0, 170, 0}}));
    edgeScript->values = {30};
    const LedFrame f = edgeFrame();
    // The first drop is still alive in the second frame, so its pair comes before the new one:
    // index 30 is LED 171, which copies LED 170.
    EXPECT_EQ(ledsOf(f), (QVector<int>{167, 168, 170, 171}));
    const RainDrops drops = cmd.outside_compute()->state().drops;
    EXPECT_EQ(drops.phase[27], 0);
    EXPECT_EQ(drops.phase[30], 0);
}

TEST_F(Rain, RandomDropsHaveOneChannelAtFull)
{
    cmd.set_rain(3, 1, 0, 0, 0, 2, 4, false);
    for (int selector = 0; selector < 3; ++selector) {
        script->values = {7 + selector};
        // The colour is queued behind the LED number because a drop draws its place first, then
        // the full channel and the two others.
        queueColour(*script, selector, 30, 60);
        cmd.compute()->computeNow();
        const RainDrops d = cmd.compute()->state().drops;
        const int p = 7 + selector;
        // The state holds the drop's colour unfaded, so 255 can be read here although the frame
        // shows it dimmed by the phase.
        const std::array<int, 3> colour{d.r[p], d.g[p], d.b[p]};
        EXPECT_EQ(colour[selector], 255);
        EXPECT_EQ(colour[(selector + 1) % 3] + colour[(selector + 2) % 3], 90);
    }
}

TEST_F(Rain, TheDeskStartsWithADropPerLedThatItsFirstFrameShows)
{
    // The script has to be filled before set_rain, which makes the desk's two draws per LED
    // itself, 556 in all, before any frame is computed.
    for (int i = 0; i < 278; ++i) {
        script->values.push_back(i);  // the LED
        script->values.push_back(20); // its phase
    }
    cmd.set_rain(2, 0, 0, 0, 255, 2, 4, false);
    EXPECT_EQ(script->draws, 2 * 278);
    const LedFrame f = frame();
    EXPECT_EQ(f.leds.size(), 278);
    // The drawn phase is shown as it stands, before it moves on.
    EXPECT_EQ(f.leds.last(), (LedColour{277, 0, 0, 130})); // 255 x 20 / 39
}

TEST_F(Rain, NoLedsNoDropAndNoDraw)
{
    cmd.set_rain(20, 0, 255, 0, 0, 2, 4, false);
    // With no LEDs there is no range to draw a place from, so the random source must stay
    // untouched.
    EXPECT_EQ(cmd.compute()->led_count(), 0);
    EXPECT_TRUE(frame().leds.isEmpty());
    light_rain_outside_compute fresh;
    EXPECT_TRUE(fresh.computeNow().leds.isEmpty());
    EXPECT_EQ(script->draws, 0);
}

TEST_F(Rain, NoColourReachesTheCommandObjectAfterAStop)
{
    Received got;
    got.connectTo(&cmd);
    cmd.set_rain(3, 0, 255, 0, 0, 2, 4, false);
    cmd.set_rain_outside(12, 0, 255, 0, 0, 2, 4);
    cmd.mode_rain();
    cmd.mode_rain_outside();
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 120);
    // wait() lets the computation finish before the stop, so its result may already be queued.
    // Only sendPostedEvents would deliver it, and the stop in between has to prevent that.
    for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
        cmd.zoneTick(zone);
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
    }
    cmd.mode_rain_stop();
    cmd.mode_rain_outside_stop();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_TRUE(got.edge.isEmpty());
    EXPECT_EQ(got.frames, 0);
}

TEST(RainPads, TheExtendedPadDropsEveryFrameTheLargeOneEveryEighteenth)
{
    struct Case {
        int device;
        int framesWithANewDrop;
    };
    for (const Case c : {Case{7, 36}, Case{9, 2}}) {
        RainPadEffect::Settings s;
        s.device = c.device;
        s.level = 4;
        RainPadEffect::State st;
        st.drops.reset(3);
        // The empty script yields 0, so each new drop lands on LED 0 and one phase is enough to
        // count them.
        ScriptedRandom random(std::make_shared<ScriptedRandom::Shared>());
        int newDrops = 0;
        for (int i = 0; i < 36; ++i) {
            LedFrame out;
            RainPadEffect::computeFrame(s, st, FrameInputs{}, random, out);
            if (st.drops.phase[0] == 62) // placed this frame, advanced once
                ++newDrops;
        }
        // Device 7 shows 62 in all 36 frames, so a new drop replaces the one still running on that
        // LED. Device 9 places one in 18 frames, and 36 / 18 gives 2.
        EXPECT_EQ(newDrops, c.framesWithANewDrop) << "device " << c.device;
    }
}

TEST(RainPads, APadDropRisesInStepsOfTwo)
{
    RainPadEffect::Settings s;
    s.device = 7;
    s.level = 4;
    s.r = 255;
    RainPadEffect::State st;
    st.drops.reset(3);
    auto shared = std::make_shared<ScriptedRandom::Shared>();
    // Only the first drop goes to LED 1; the later ones fall on LED 0 and cannot restart it.
    shared->values = {1};
    ScriptedRandom random(shared);
    QVector<int> shown;
    for (int i = 0; i < 12; ++i) {
        LedFrame out;
        RainPadEffect::computeFrame(s, st, FrameInputs{}, random, out);
        for (const LedColour &c : out.leds) {
            if (c.led == 1)
                shown.append(c.r);
        }
    }
    // 21/39, 23/39 .. 37/39, full twice, then 38/39
    EXPECT_EQ(shown, (QVector<int>{137, 150, 163, 176, 189, 202, 215, 228, 241, 255, 255, 248}));
}

TEST(RainPads, ThePadControllersRunOneZone)
{
    light_rain_cmd_R540mousepad pad;
    light_rain_cmd_ZaZivevUre extended;
    pad.set_rain(9, 0, 255, 0, 0, 3, 4, false);
    EXPECT_EQ(pad.compute()->led_count(), 3);
    // The pads have no edge zone, so settings for it are refused and apply returns false.
    EXPECT_FALSE(pad.apply(EffectZone::Edge, RainSettings{9}));
    pad.mode_rain();
    EXPECT_EQ(pad.zoneTimer(EffectZone::Main)->interval(), 80);
    pad.mode_rain_stop();
    EXPECT_FALSE(pad.zoneTimer(EffectZone::Main)->isActive());
    EXPECT_TRUE(extended.apply(EffectZone::Main, RainSettings{7, 0, 1, 2, 3, 4, 4, false}));
    EXPECT_EQ(extended.compute()->led_count(), 3);
}

} // namespace
