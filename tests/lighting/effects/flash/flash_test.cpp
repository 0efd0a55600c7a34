/*
 * Checks the flash effect frame by frame: whole-device colours, random colours, per-LED colours,
 * mouse regions and the edge strip. Settings go in through the command object's setters, and the
 * cases then call computeNow on the main or edge computer directly, so each call is one tick and
 * no timer has to fire. Both computers draw from scripted random sources. The lit or dark phase
 * lives in the computer and outlasts a settings change, so the order of setters and frames decides
 * what each case sees.
 */
#include "lighting/effects/flash/light_flash_cmd.h"
#include "lighting/effects/framework/effect_environment.h"

#include "tests/lighting/effects/common/effect_test_support.h"


#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

// Each zone has its own script, so edge draws cannot use up values queued for the main zone.
// Layout and sync flag are set here because they are shared across tests.
class Flash : public ::testing::Test {
protected:
    void SetUp() override
    {
        EffectEnvironment::setKeyboardLayout(0);
        EffectEnvironment::setSyncAnyActive(false);
        script = scriptRandom(cmd.compute());
        edgeScript = scriptRandom(cmd.outside_compute());
    }
    void TearDown() override { EffectEnvironment::setSyncAnyActive(false); }
    LedFrame frame() { return cmd.compute()->computeNow(); }
    LedFrame edgeFrame() { return cmd.outside_compute()->computeNow(); }

    light_flash_cmd cmd;
    std::shared_ptr<ScriptedRandom::Shared> script;
    std::shared_ptr<ScriptedRandom::Shared> edgeScript;
};

TEST_F(Flash, OneColourAlternatesLitAndDark)
{
    cmd.set_flash_mode_flag(1, 200, 100, 0, false, 0);
    ASSERT_EQ(cmd.compute()->led_count(), 141);
    EXPECT_TRUE(allLeds(frame(), 141, 200, 100, 0));
    EXPECT_TRUE(allLeds(frame(), 141, 0, 0, 0));
    EXPECT_TRUE(allLeds(frame(), 141, 200, 100, 0));
}

// A pick takes three draws: the selector names the channel set to 255 and the other two fill the
// remaining channels in order, so 1, 3, 4 gives (3, 255, 4). The setter already makes the first
// pick, hence the values are queued before it. The colour arguments 9, 9, 9 are not used in this
// mode.
TEST_F(Flash, RandomColourChangesOnlyAfterADarkFrame)
{
    queueColour(*script, 0, 1, 2); // setter
    queueColour(*script, 1, 3, 4); // after the first dark frame
    cmd.set_flash_mode_flag(2, 9, 9, 9, false, 1);
    EXPECT_EQ(frame().leds.at(0), (LedColour{0, 255, 1, 2}));
    EXPECT_EQ(script->reseeds, 1);
    EXPECT_EQ(frame().leds.at(0), (LedColour{0, 0, 0, 0}));
    // The dark frame itself picks the colour for the next lit one, with one reseed per pick.
    EXPECT_EQ(script->reseeds, 2);
    EXPECT_EQ(frame().leds.at(0), (LedColour{0, 3, 255, 4}));
}

// A lit frame leaves out LED 1 because its colour is black, while the dark frame still lists all
// three LEDs. Whoever reads the frames must therefore not expect a fixed size.
TEST_F(Flash, PerLedModeSkipsBlackLedsWhenLit)
{
    cmd.set_flash_mode_flag(7, 0, 0, 0, false, 2); // extended pad: 3 LEDs
    LedColours own = LedColours::filled(3, 10, 20, 30);
    own.r[1] = own.g[1] = own.b[1] = 0;
    cmd.set_flash_customized_color(own);
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{0, 10, 20, 30}, {2, 10, 20, 30}}));
    EXPECT_TRUE(allLeds(frame(), 3, 0, 0, 0));
}

TEST_F(Flash, PerLedModeWithoutColoursLightsNothing)
{
    cmd.set_flash_mode_flag(7, 0, 0, 0, false, 2);
    EXPECT_TRUE(frame().leds.isEmpty());
    EXPECT_TRUE(allLeds(frame(), 3, 0, 0, 0));
}

// In the one-colour mode the fan gets the lit colour and then black. In the per-LED mode there is
// no single colour to send, so a lit frame carries no fan value, but the dark frame still turns
// the fan black.
TEST_F(Flash, FanColourFollowsTheWholeDevicePasses)
{
    EffectEnvironment::setSyncAnyActive(true);
    cmd.set_flash_mode_flag(7, 200, 100, 0, false, 0);
    LedFrame lit = frame();
    LedFrame dark = frame();
    ASSERT_TRUE(lit.hasFan && dark.hasFan);
    EXPECT_EQ(lit.fanR, 200);
    EXPECT_EQ(dark.fanR + dark.fanG + dark.fanB, 0);

    // The first pair of frames ended dark, so the next frame is lit again under the new settings.
    cmd.set_flash_mode_flag(7, 0, 0, 0, false, 2);
    cmd.set_flash_customized_color(LedColours::filled(3, 5, 5, 5));
    lit = frame();
    dark = frame();
    EXPECT_FALSE(lit.hasFan);
    ASSERT_TRUE(dark.hasFan);
    EXPECT_EQ(dark.fanR + dark.fanG + dark.fanB, 0);
}

// The setter replaces the colour but does not restart the phase: after a lit red frame comes a
// dark one, and green shows only on the frame after that.
TEST_F(Flash, NewSettingsWhileLitMakeTheNextFrameDark)
{
    cmd.set_flash_mode_flag(9, 200, 0, 0, false, 0);
    frame(); // lit
    cmd.set_flash_mode_flag(9, 0, 200, 0, false, 0);
    EXPECT_TRUE(allLeds(frame(), 3, 0, 0, 0));
    EXPECT_TRUE(allLeds(frame(), 3, 0, 200, 0));
}

// The fourth argument sets the cadence: 4 draws a region at each tick, 0 at every fifth. A region
// that is not due is absent from the frame, so its LEDs appear only at ticks 5 and 10, first dark
// and then lit.
TEST_F(Flash, MouseRegionsToggleAtTheirOwnCadence)
{
    cmd.set_flash_mouse_mode_flag(6, 0, 0, 4, 255, 0, 0); // region 0 (LED 17), every tick
    cmd.set_flash_mouse_mode_flag(6, 2, 0, 0, 0, 0, 255); // region 2 (LEDs 0..7), every fifth tick
    QVector<int> region0Red, region2Ticks, region2Blue;
    for (int tick = 1; tick <= 10; ++tick) {
        const LedFrame f = frame();
        const QVector<int> leds = ledsOf(f);
        ASSERT_TRUE(leds.contains(17));
        region0Red.append(f.leds.at(leds.indexOf(17)).r);
        if (leds.contains(0)) {
            region2Ticks.append(tick);
            region2Blue.append(f.leds.at(leds.indexOf(0)).b);
            EXPECT_EQ(leds.count(), 1 + 8);
        }
    }
    // A region starts dark.
    EXPECT_EQ(region0Red, (QVector<int>{0, 255, 0, 255, 0, 255, 0, 255, 0, 255}));
    EXPECT_EQ(region2Ticks, (QVector<int>{5, 10}));
    EXPECT_EQ(region2Blue, (QVector<int>{0, 255}));
}

// Region number 4 addresses all four regions at once. Regions without LEDs pick too, which is why
// the setter and the first frame each add four reseeds.
TEST_F(Flash, RandomRegionPicksAtEveryDraw)
{
    // All regions of the wireless mouse (2 LEDs): regions 0 and 1 hold one LED
    // each, regions 2 and 3 are empty. The setter picks once per region.
    cmd.set_flash_mouse_mode_flag(14, 4, 1, 4, 0, 0, 0);
    ASSERT_EQ(cmd.compute()->led_count(), 2);
    EXPECT_EQ(script->reseeds, 4);
    // Regions start dark; every region draw picks, dark or lit.
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{0, 0, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_EQ(script->reseeds, 8);
    // Regions draw in order, so the first triple goes to region 0 and the second to region 1. The
    // two empty regions find the queue empty and draw zeros.
    queueColour(*script, 1, 2, 2);
    queueColour(*script, 2, 7, 8);
    EXPECT_EQ(frame().leds, (QVector<LedColour>{{0, 2, 255, 2}, {1, 7, 8, 255}}));
}

// Stopping region 1 leaves region 0 with its single LED 26, so the timer must go on. Stopping
// number 4 ends all regions and with them the timer.
TEST_F(Flash, RegionStopsKeepTheTimerForTheOthers)
{
    cmd.set_flash_mouse_mode_flag(13, 0, 0, 4, 255, 0, 0);
    cmd.set_flash_mouse_mode_flag(13, 1, 0, 4, 255, 0, 0);
    cmd.mode_flash_run(250);
    QTimer *timer = cmd.zoneTimer(EffectZone::Main);
    cmd.mode_mouse_flash_stop(1);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(ledsOf(frame()), (QVector<int>{26}));
    cmd.mode_mouse_flash_stop(4);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(frame().leds.isEmpty());
    cmd.mode_mouse_flash_stop(7); // ignored
}

// Edge LEDs use the frame slots after the 141 main ones, so 50 LEDs cover slots 141 to 190.
TEST_F(Flash, EdgeLedsFlashOnSlotsFrom141)
{
    queueColour(*edgeScript, 2, 0, 0); // setter: (0, 0, 255)
    queueColour(*edgeScript, 0, 0, 0); // after the dark frame: (255, 0, 0)
    cmd.set_flash_outside_mode_flag(12, 0, 0, 0, false, 1);
    ASSERT_EQ(cmd.outside_compute()->led_count(), 50);
    LedFrame f = edgeFrame();
    ASSERT_EQ(f.leds.size(), 50);
    EXPECT_EQ(f.leds.first(), (LedColour{141, 0, 0, 255}));
    EXPECT_EQ(f.leds.last(), (LedColour{190, 0, 0, 255}));
    EXPECT_EQ(edgeFrame().leds.last(), (LedColour{190, 0, 0, 0}));
    EXPECT_EQ(edgeFrame().leds.first(), (LedColour{141, 255, 0, 0}));

    // Per-slot colours on the series keyboard; the phase carries on (dark next).
    cmd.set_flash_outside_mode_flag(1, 0, 0, 0, false, 2);
    // The colours are indexed by frame slot, not by position on the edge: 176 entries are 141 main
    // plus 35 edge slots, and slot 150 is the tenth edge LED, at index 9.
    LedColours edge = LedColours::filled(176, 0, 0, 0);
    edge.g[150] = 77;
    cmd.set_flash_outside_customized_color(edge);
    f = edgeFrame();
    ASSERT_EQ(f.leds.size(), 35);
    EXPECT_EQ(f.leds.at(9), (LedColour{150, 0, 0, 0}));
    // Only slot 150 has a colour, so the lit frame holds just that LED.
    EXPECT_EQ(edgeFrame().leds, (QVector<LedColour>{{150, 0, 77, 0}}));
}

} // namespace
