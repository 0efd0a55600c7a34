/*
 * Checks the colour that follows the CPU temperature, from the pure frame computation up to the
 * controller that delivers it. The first cases call CpuEffect directly with a state they own, so
 * every frame is exact and needs no thread or timer. The count cases go through light_cpu_compute,
 * and the controller cases run a real tick: worker thread, queued hand-over, signals. The
 * temperature and the sync flag are globals shared with other tests, so the fixture resets them.
 */
#include "lighting/effects/cpu/light_cpu_cmd.h"
#include "lighting/effects/framework/effect_environment.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Computes one frame and advances the caller's state, so repeated calls with the same state walk
// the colour on. The temperature comes in through the inputs, not the global.
LedFrame frameAt(const CpuEffect::Settings &s, CpuEffect::State &st, int celsius, bool sync = false)
{
    NoRandom random;
    FrameInputs in;
    in.cpuTemperature = celsius;
    in.syncAnyActive = sync;
    LedFrame out;
    CpuEffect::computeFrame(s, st, in, random, out);
    return out;
}

// The ramp changes one channel per stretch of six degrees, about 42.5 a degree, cut to an integer:
// 42 gives green 42, and 50, halfway from 47 to 53, gives blue 127. Above 65 the blue counts from
// 64, so it jumps from 0 at 65 to 85 at 66. Both ends are clamped.
TEST(CpuFrames, TargetColourOfATemperature)
{
    const struct {
        int celsius;
        CpuEffect::Colour colour;
    } cases[] = {
        {-5, {0, 0, 255}},   {0, {0, 0, 255}},     {41, {0, 0, 255}},   {42, {0, 42, 255}},
        {47, {0, 255, 255}}, {53, {0, 255, 0}},    {59, {255, 255, 0}}, {65, {255, 0, 0}},
        {66, {255, 0, 85}},  {69, {255, 0, 212}},  {70, {255, 0, 255}}, {95, {255, 0, 255}},
        {50, {0, 255, 127}}, {61, {255, 170, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CpuEffect::target(c.celsius), c.colour) << c.celsius;
}

TEST(CpuFrames, TheColourWalksOneStepPerFrame)
{
    CpuEffect::Settings s;
    s.count = 3;
    CpuEffect::State st;
    // A new state starts at blue (0, 0, 255) and 65 degrees asks for red, so red rises by one and
    // blue falls by one at once.
    const LedFrame first = frameAt(s, st, 65);
    EXPECT_EQ(first.leds, (QVector<LedColour>{{0, 1, 0, 254}, {1, 1, 0, 254}, {2, 1, 0, 254}}));
    // Frames 2 to 254 bring the total to 254 steps, one short of the target.
    for (int frame = 2; frame < 255; ++frame)
        frameAt(s, st, 65);
    EXPECT_EQ(st.colour, (CpuEffect::Colour{254, 0, 1}));
    EXPECT_EQ(frameAt(s, st, 65).leds.at(2), (LedColour{2, 255, 0, 0}));
    EXPECT_EQ(frameAt(s, st, 65).leds.at(0), (LedColour{0, 255, 0, 0})); // there it stays
    frameAt(s, st, 47); // each channel on its own
    // The target is now (0, 255, 255): red steps down while green and blue step up, from (255, 0,
    // 0).
    EXPECT_EQ(st.colour, (CpuEffect::Colour{254, 1, 1}));
}

TEST(CpuFrames, FansOnlyWhileASyncTargetIsOn)
{
    CpuEffect::Settings s;
    s.fanLink = true;
    CpuEffect::State st;
    const LedFrame quiet = frameAt(s, st, 30);
    EXPECT_FALSE(quiet.hasFan);
    EXPECT_TRUE(quiet.leds.isEmpty()); // no count: nothing painted
    const LedFrame synced = frameAt(s, st, 30, true);
    EXPECT_TRUE(synced.hasFan);
    EXPECT_EQ((CpuEffect::Colour{synced.fanR, synced.fanG, synced.fanB}), (CpuEffect::Colour{0, 0, 255}));
}

// A new computer for each row keeps one device's count from carrying over into the next. The
// layout is set first because choosing the device looks up the count and returns the opening blue
// frame.
TEST(CpuCounts, DeviceNumberAndLayoutPickTheCount)
{
    const struct {
        int device, layout, count;
    } cases[] = {
        {1, 0, 175}, {12, 2, 191}, {2, 1, 278}, {0, 2, 115}, {5, 0, 113}, {5, 2, 117}, {3, 0, 25}, {8, 0, 2},
    };
    for (const auto &c : cases) {
        light_cpu_compute compute;
        compute.setKeyboardLayout(c.layout);
        const LedFrame blue = compute.set_cpu_device(c.device);
        EXPECT_TRUE(allLeds(blue, c.count, 0, 0, 255)) << c.device << "/" << c.layout;
        EXPECT_EQ(compute.settings().count, c.count);
    }
    // The Tarsis GT has no KR entry: a fresh map paints nothing, a used one
    // keeps its count.
    light_cpu_compute fresh;
    fresh.setKeyboardLayout(3);
    EXPECT_TRUE(fresh.set_cpu_device(5).leds.isEmpty());
    fresh.setKeyboardLayout(0);
    fresh.set_cpu_device(5);
    fresh.setKeyboardLayout(3);
    // 113 is the count found under layout 0; the failed lookup under layout 3 leaves it in place.
    EXPECT_EQ(fresh.set_cpu_device(5).leds.size(), 113);
    light_cpu_compute none;
    EXPECT_TRUE(none.set_cpu_device(10).leds.isEmpty());
}

class CpuController : public ::testing::Test {
protected:
    void SetUp() override
    {
        cpu_temperature = 0;
        cmd.setDeviceType(3);
        got.connectTo(&cmd);
    }
    void TearDown() override
    {
        EffectEnvironment::setSyncAnyActive(false);
        cpu_temperature = 0;
    }
    // Runs one whole tick without waiting for the timer. The wait ends the worker's computation,
    // and the posted events then carry its frame to the controller in this thread; without that
    // call nothing would reach the recorder.
    void tick()
    {
        cmd.zoneTick(EffectZone::Main);
        ASSERT_TRUE(cmd.compute()->wait(5000));
        QCoreApplication::sendPostedEvents();
    }

    light_cpu_cmd cmd;
    Received got;
};

TEST_F(CpuController, AStartPaintsBlueAtOnceThenFollowsTheTemperature)
{
    cmd.start(EffectZone::Main, 15);
    EXPECT_TRUE(cmd.zoneRunning(EffectZone::Main));
    // The interval is 40 although the start asked for 15.
    EXPECT_EQ(cmd.zoneTimer(EffectZone::Main)->interval(), 40);
    ASSERT_EQ(got.main.size(), 25); // the headset stand's count
    EXPECT_EQ(got.main.last(), (LedColour{24, 0, 0, 255}));
    got.clear();
    cpu_temperature = 70;
    tick();
    // Blue is already at its target of 255, so only red moves on the first step.
    EXPECT_EQ(got.main.first(), (LedColour{0, 1, 0, 255})); // toward purple

    // The audio headsets paint by the stand's count.
    light_cpu_cmd headset;
    headset.setDeviceType(20);
    // The map device, not the device type, decides how many LEDs are painted here.
    headset.set_map_device(3);
    Received painted;
    painted.connectTo(&headset);
    headset.start(EffectZone::Main, 40);
    EXPECT_EQ(painted.main.size(), 25);
}

TEST_F(CpuController, TheFanColourGoesOutAsAValueWhileSyncing)
{
    QSignalSpy fan(&cmd, &light_cpu_cmd::cmd_change_wirra_full_color);
    EXPECT_TRUE(cmd.apply(EffectZone::Main, CpuFanLink{true}));
    EXPECT_TRUE(cmd.compute()->settings().fanLink);
    EXPECT_FALSE(cmd.apply(EffectZone::Edge, CpuFanLink{true}));
    cpu_temperature = 65;
    cmd.mode_cpu_function(3);
    tick();
    EXPECT_EQ(fan.count(), 0);
    EffectEnvironment::setSyncAnyActive(true);
    tick();
    ASSERT_EQ(fan.count(), 1);
    // Two ticks have lowered blue from 255 to 253, so the colour also walked during the tick that
    // sent no fan colour.
    EXPECT_EQ(fan.at(0).at(2).toInt(), 253);
}

TEST_F(CpuController, NoColourArrivesAfterAStop)
{
    cmd.mode_cpu_function(3);
    got.clear();
    // The stop comes while the frame is computing or waiting in the event queue. Delivery happens
    // in this thread, so the frame cannot arrive before the stop, and the controller has to drop
    // it afterwards.
    cmd.zoneTick(EffectZone::Main);
    cmd.mode_cpu_function_stop();
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(got.frames, 0);
    EXPECT_FALSE(cmd.zoneRunning(EffectZone::Main));
    // The colour is kept for the next start.
    EXPECT_EQ(cmd.compute()->state().colour, (CpuEffect::Colour{0, 0, 255}));
}

} // namespace
