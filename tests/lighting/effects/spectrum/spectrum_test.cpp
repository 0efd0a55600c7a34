/*
 * Follows the colour wheel from its bare arithmetic up to the running effect. SpectrumWheel and
 * levelScaled are checked alone; the Spectrum fixture then sets devices or mouse regions on
 * light_spectrum_cmd and reads the result in one of two ways. frame() computes directly and
 * advances the wheel, while tick() takes the controller's route through a zone's computer and the
 * event queue into got. The main and edge zones have their own timers, and the sync flag is shared
 * state outside the controller, so it is reset around each test.
 */
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/spectrum/light_spectrum_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

TEST(SpectrumWheel, WalksTheWheelInStepsOfFifteenAndReturnsAfter102)
{
    struct Expect {
        int steps, r, g, b;
    };
    // One channel moves at a time, and crossing 255 in steps of 15 takes 17 steps. Six such edges
    // make the round: 6 x 17 = 102, so step 103 equals step 1.
    const Expect expected[] = {{1, 255, 15, 0},  {17, 255, 255, 0}, {18, 240, 255, 0}, {34, 0, 255, 0},
                               {51, 0, 255, 255}, {68, 0, 0, 255},   {85, 255, 0, 255}, {101, 255, 0, 15},
                               {102, 255, 0, 0},  {103, 255, 15, 0}};
    SpectrumWheel w;
    int n = 0;
    for (const Expect &e : expected) {
        // One wheel serves the whole table and only moves forward, so the entries must stay in
        // ascending order of steps.
        while (n < e.steps) {
            w.step();
            ++n;
            ASSERT_EQ(w.r % 15 + w.g % 15 + w.b % 15, 0) << "step " << n;
        }
        EXPECT_EQ((std::array<int, 3>{w.r, w.g, w.b}), (std::array<int, 3>{e.r, e.g, e.b})) << "step " << e.steps;
    }
}

TEST(SpectrumWheel, BrightnessScalesByTwentyPercentPerLevel)
{
    // A level is worth one fifth: 255 x 4 / 5 = 204 and 15 x 1 / 5 = 3. Level 0 is black, and
    // level 4 still stays below full brightness.
    const int cases[][3] = {{255, 4, 204}, {255, 0, 0}, {255, 2, 102}, {15, 1, 3}, {255, 3, 153}};
    for (const auto &c : cases)
        EXPECT_EQ(levelScaled(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
}

class Spectrum : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag is static and outlives the fixture, so it is cleared here and again in
        // TearDown; otherwise a test that sets it would change the frames of later ones.
        EffectEnvironment::setSyncAnyActive(false);
        got.connectTo(&cmd);
    }
    void TearDown() override { EffectEnvironment::setSyncAnyActive(false); }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    // One timer tick through the controller, delivered.
    void tick(EffectZone zone)
    {
        // The result comes back as a posted event. Waiting for the computer first makes sure it
        // has been posted, and sendPostedEvents then delivers it, as no event loop runs in the
        // test.
        cmd.zoneTick(zone);
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    light_spectrum_cmd cmd;
    Received got;
};

TEST_F(Spectrum, WholeDeviceFramesLightTheMapCount)
{
    struct Case {
        int device, layout, count;
    };
    const Case cases[] = {{0, 1, 112}, {1, 2, 141}, {2, 0, 278}, {5, 1, 114}, {5, 2, 117}, {12, 3, 120}, {14, 0, 2}};
    for (const Case &c : cases) {
        // A new controller per case keeps the wheel at its start and prevents an LED count left by
        // the previous device from hiding a missing one.
        light_spectrum_cmd fresh;
        fresh.setKeyboardLayout(c.layout);
        fresh.mode_spectrum_set(c.device, false, 2, 4);
        const LedFrame f = fresh.compute()->computeNow();
        // The first frame already shows step one, (255, 15, 0), which level 4 scales to (204, 12,
        // 0).
        EXPECT_TRUE(allLeds(f, c.count, 204, 12, 0)) << "type " << c.device << " layout " << c.layout;
    }
}

TEST_F(Spectrum, UnknownMapKeepsThePreviousCountAndAFreshOneLightsNothing)
{
    cmd.mode_spectrum_set(20, false, 2, 4);
    EXPECT_TRUE(frame().leds.isEmpty());
    cmd.mode_spectrum_set(1, false, 2, 4);
    cmd.mode_spectrum_set(20, false, 2, 4);
    // Type 20 has no count of its own, so the 141 of type 1 remains in force.
    EXPECT_EQ(frame().leds.size(), 141);
}

TEST_F(Spectrum, FanColourFollowsSyncWhateverTheLink)
{
    cmd.mode_spectrum_set(1, false, 2, 2);
    EXPECT_FALSE(frame().hasFan);
    EffectEnvironment::setSyncAnyActive(true);
    const LedFrame f = frame();
    ASSERT_TRUE(f.hasFan);
    // The link argument was false, yet the fan colour appears once sync is active. This is the
    // second frame, so the wheel stands at (255, 30, 0), and level 2 gives 30 x 2 / 5 = 12.
    EXPECT_EQ((std::array<int, 3>{f.fanR, f.fanG, f.fanB}), (std::array<int, 3>{102, 12, 0}));
}

TEST_F(Spectrum, KeyboardWithEdgeLightsKeysAndEdgeSeparately)
{
    cmd.mode_spectrum_set(1, false, 4, 4);
    cmd.mode_spectrum_outside_set(1, false, 0, 2);
    cmd.mode_spectrum(999);
    cmd.mode_spectrum_outside();
    // The interval comes from the stored speed and not from the 999 passed above: 120 ms at speed
    // 0, less 20 ms per level, so speed 4 gives 40.
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 40);
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Edge)->interval(), 120);
    tick(EffectZone::Main);
    tick(EffectZone::Edge);
    ASSERT_EQ(got.main.size(), 141);
    EXPECT_EQ(got.main.first(), (LedColour{0, 204, 12, 0}));
    EXPECT_EQ(got.main.last().led, 140);
    ASSERT_EQ(got.edge.size(), 34);
    EXPECT_EQ(got.edge.first(), (LedColour{141, 102, 6, 0}));
    EXPECT_EQ(got.edge.last().led, 174);
}

TEST_F(Spectrum, ANewSpeedTakesEffectOnlyAfterAStop)
{
    cmd.mode_spectrum_set(2, false, 0, 4);
    cmd.mode_spectrum(0);
    cmd.mode_spectrum_set(2, false, 4, 4);
    cmd.mode_spectrum(0);
    // The second set and start leave the running timer at the interval of speed 0.
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 120);
    cmd.mode_spectrum_stop();
    cmd.mode_spectrum(0);
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 40);
}

TEST_F(Spectrum, WheelContinuesAcrossAStop)
{
    cmd.mode_spectrum_set(3, false, 2, 4);
    frame();
    frame();
    cmd.mode_spectrum_stop();
    // Third step overall, (255, 45, 0) before scaling: a stop does not rewind the wheel, so 45 x 4
    // / 5 = 36.
    EXPECT_EQ(frame().leds.at(0), (LedColour{0, 204, 36, 0}));
}

// Mouse of type 6: region 0 = LED 17, 1 = LED 16, 2 = LEDs 0..7, 3 = 8..15.
TEST_F(Spectrum, MouseRegionsStepAtTheirOwnPace)
{
    cmd.set_spectrum_mouse_flag(6, 0, 4, 4);
    cmd.set_spectrum_mouse_flag(6, 1, 2, 0);
    QVector<int> ledsPerFrame;
    for (int i = 0; i < 10; ++i)
        ledsPerFrame.append(ledsOf(frame()).size());
    // Region 0 every tick (1 LED), region 1 every fifth (1 LED more).
    EXPECT_EQ(ledsPerFrame, (QVector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1, 2}));
    const LedFrame f = frame();
    EXPECT_EQ(f.leds.at(0), (LedColour{17, 204, 132, 0})); // eleventh step: (255, 165, 0)
    EXPECT_FALSE(f.hasFan);
}

TEST_F(Spectrum, StoppingOneRegionFreezesOnlyItAndTheLastStopsTheTimer)
{
    // Region 4 stands for the four regions together: 1 + 1 + 8 + 8 = 18 LEDs.
    cmd.set_spectrum_mouse_flag(6, 4, 4, 4);
    cmd.mode_spectrum(40);
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 80); // the mice never set a key speed
    tick(EffectZone::Main);
    ASSERT_EQ(got.main.size(), 18);

    cmd.mode_mouse_spectrum_stop(2);
    EXPECT_FALSE(cmd.mouse_region_running(2));
    EXPECT_TRUE(cmd.zoneRunning(EffectZone::Main));
    got.clear();
    tick(EffectZone::Main);
    QVector<int> lit;
    for (const LedColour &c : got.main)
        lit.append(c.led);
    // Region 2 took its eight LEDs, 0 to 7, out of the frame: 18 - 8 = 10.
    EXPECT_EQ(lit.size(), 10);
    EXPECT_TRUE(std::none_of(lit.begin(), lit.end(), [](int led) { return led < 8; }));

    cmd.mode_mouse_spectrum_stop(4);
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Main));
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Main)->isActive());
    got.clear();
    // A tick that arrives after the stop must produce nothing. Waiting and delivering events as
    // usual keeps the check from passing just because a result was still on its way.
    cmd.zoneTick(EffectZone::Main);
    cmd.zoneComputer(EffectZone::Main)->wait(5000);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(got.main.isEmpty());
}

TEST_F(Spectrum, StoppingEachRegionInTurnStopsTheTimerWithTheLast)
{
    cmd.set_spectrum_mouse_flag(13, 4, 4, 4);
    cmd.mode_spectrum(0);
    for (int region : {0, 1, 2}) {
        cmd.mode_mouse_spectrum_stop(region);
        EXPECT_TRUE(cmd.zoneTimer(EffectZone::Main)->isActive()) << region;
    }
    // The timer serves the regions jointly and may stop only when no region is left running.
    cmd.mode_mouse_spectrum_stop(3);
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Main)->isActive());
}

TEST_F(Spectrum, ReEnabledRegionStartsFromRed)
{
    cmd.set_spectrum_mouse_flag(14, 0, 4, 4);
    frame();
    frame();
    // Setting a region again restarts its wheel, unlike a stop and restart of a whole device, so
    // the next frame is step one again.
    cmd.set_spectrum_mouse_flag(14, 0, 4, 4);
    EXPECT_EQ(frame().leds.at(0), (LedColour{0, 204, 12, 0}));
}

TEST_F(Spectrum, NoColourArrivesAfterAStop)
{
    cmd.mode_spectrum_set(1, false, 2, 4);
    cmd.mode_spectrum_outside_set(1, false, 2, 4);
    cmd.mode_spectrum(0);
    cmd.mode_spectrum_outside();
    for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
        cmd.zoneTick(zone);
        // The stop falls between starting the computation and delivering its result. A frame that
        // was already under way must therefore be dropped on arrival.
        if (zone == EffectZone::Main)
            cmd.mode_spectrum_stop();
        else
            cmd.mode_spectrum_outside_stop();
        ASSERT_TRUE(cmd.zoneComputer(zone)->wait(5000));
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(got.main.isEmpty());
    EXPECT_TRUE(got.edge.isEmpty());
    EXPECT_EQ(got.frames, 0);
}

TEST_F(Spectrum, ChannelSettingsReachTheirZone)
{
    EXPECT_TRUE(cmd.apply(EffectZone::Main, SpectrumSettings{12, true, 3, 1}));
    EXPECT_TRUE(cmd.apply(EffectZone::Edge, SpectrumSettings{12, false, 1, 3}));
    EXPECT_EQ(cmd.compute()->led_count(), 120);
    EXPECT_TRUE(cmd.compute()->settings().link);
    EXPECT_EQ(cmd.outside_compute()->led_count(), 50);
    EXPECT_EQ(cmd.zone_period_ms(EffectZone::Main), 60);
    EXPECT_EQ(cmd.zone_period_ms(EffectZone::Edge), 100);
    EXPECT_TRUE(cmd.apply(EffectZone::Main, SpectrumRegion{6, 3, 4, 4}));
    EXPECT_TRUE(cmd.mouse_region_running(3));
    // Regions belong to the main zone, so the edge refuses them. The next line shows that settings
    // of another effect are refused as well, and false is the only signal the caller gets.
    EXPECT_FALSE(cmd.apply(EffectZone::Edge, SpectrumRegion{6, 3, 4, 4}));
    EXPECT_FALSE(cmd.apply(EffectZone::Main, PulseSettings{}));
}

} // namespace
