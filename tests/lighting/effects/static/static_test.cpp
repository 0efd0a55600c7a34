/*
 * Checks fixed colours, from the stored arrays to the LEDs that are sent. A test stores colours
 * with a level in light_static_cmd and then applies them for a device, which picks the LED list;
 * the resulting frame reaches got within the call, without waiting or event delivery. Keys, mouse
 * regions and the edge strip have separate setters. The fan relay is the timed part: it runs on
 * the main zone's timer, depends on the shared sync flag and delivers through posted events.
 */
#include "lighting/effects/framework/effect_environment.h"
#include "lighting/effects/static/light_static_cmd.h"

#include "tests/lighting/effects/common/effect_test_support.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace kv::effects;
using namespace kv::effects::test;

namespace {

class Static : public ::testing::Test {
protected:
    void SetUp() override
    {
        EffectEnvironment::setSyncAnyActive(false);
        got.connectTo(&cmd);
        // Every LED a different, non-black colour.
        for (int i = 0; i < 300; ++i) {
            // Red carries the array index, so an expected colour also tells which slot an LED was
            // read from. It wraps to 0 at 256, where the constant green keeps the colour from
            // being black.
            colours.r.append(i % 256);
            colours.g.append(255);
            colours.b.append(4);
        }
    }
    void TearDown() override { EffectEnvironment::setSyncAnyActive(false); }
    QVector<int> applied(int device)
    {
        // Results add up in got, so it is emptied first; this also resets the frame count that a
        // test may compare.
        got.clear();
        cmd.customized_apply(device);
        QVector<int> leds;
        for (const LedColour &c : got.main)
            leds.append(c.led);
        return leds;
    }

    light_static_cmd cmd;
    Received got;
    LedColours colours;
};

TEST_F(Static, KeyboardListsPerLayout)
{
    cmd.set_customized_color(colours, 4);
    struct Case {
        int device, layout, count;
        QVector<int> absent;
        QVector<int> present;
    };
    // The lists have gaps, so the count alone would not pin them. Type 0 with layout 1 runs from 0
    // to 111 without 40, which makes 111 LEDs; with layout 2 it runs to 114 without 41, 109 and
    // 110, which makes 112. Type 1 adds eleven LEDs, 125 to 135, after its keys.
    const Case cases[] = {
        {0, 1, 111, {40}, {39, 41, 111}},
        {0, 2, 112, {41, 109, 110}, {40, 108, 111, 114}},
        {0, 0, 111, {111}, {110}},
        {1, 0, 111 + 11, {111, 124, 136}, {125, 135}},
        {1, 2, 116 + 11, {116}, {115, 125, 135}},
        {5, 2, 117, {117}, {116}},
        {12, 1, 114, {114}, {40, 113}},
        {2, 3, 278, {278}, {0, 277}},
        {3, 0, 25, {25}, {24}},
        {8, 0, 2, {2}, {1}},
        {17, 0, 13, {13}, {12}},
    };
    for (const Case &c : cases) {
        // The layout is looked up at apply time: it changes from case to case while the colours
        // are stored just once.
        cmd.setKeyboardLayout(c.layout);
        const QVector<int> leds = applied(c.device);
        EXPECT_EQ(leds.size(), c.count) << c.device << "/" << c.layout;
        EXPECT_TRUE(std::is_sorted(leds.begin(), leds.end()));
        for (int led : c.absent)
            EXPECT_FALSE(leds.contains(led)) << c.device << "/" << c.layout << " led " << led;
        for (int led : c.present)
            EXPECT_TRUE(leds.contains(led)) << c.device << "/" << c.layout << " led " << led;
    }
}

TEST_F(Static, DevicesWithoutAListAndUnknownLayoutsEmitNothing)
{
    cmd.set_customized_color(colours, 4);
    for (int device : {10, 11, 15, 19, 20, 99, -1})
        EXPECT_TRUE(applied(device).isEmpty()) << device;
    cmd.setKeyboardLayout(7);
    EXPECT_TRUE(applied(1).isEmpty());
    // Type 2 does not depend on the keyboard layout, so it still lights up under the unknown
    // layout 7.
    EXPECT_EQ(applied(2).size(), 278);
}

TEST_F(Static, BrightnessScalesEveryChannel)
{
    cmd.set_customized_color(LedColours::filled(300, 255, 100, 3), 3);
    applied(2);
    // Levels are quarters here, not the fifths of the spectrum effect: 255 x 3 / 4 = 191, 100 x 3
    // / 4 = 75 and 3 x 3 / 4 = 2, rounded down. Level 4 passes colours through unchanged.
    EXPECT_EQ(got.main.at(0), (LedColour{0, 191, 75, 2}));
    cmd.set_customized_color(LedColours::filled(300, 255, 100, 3), 0);
    applied(2);
    EXPECT_EQ(got.main.at(277), (LedColour{277, 0, 0, 0}));
    cmd.set_customized_color(colours, 4);
    applied(2);
    EXPECT_EQ(got.main.at(200), (LedColour{200, 200, 255, 4}));
    EXPECT_EQ(got.frames, 1);
}

TEST_F(Static, ShortArraysLightTheMissingLedsBlack)
{
    cmd.set_customized_color(LedColours::filled(10, 9, 9, 9), 4);
    applied(2);
    ASSERT_EQ(got.main.size(), 278);
    EXPECT_EQ(got.main.at(9), (LedColour{9, 9, 9, 9}));
    // Ten colours fill slots 0 to 9. The list still decides how many LEDs are sent, so LED 10
    // onwards must be read as black and not past the end of the arrays.
    EXPECT_EQ(got.main.at(10), (LedColour{10, 0, 0, 0}));
}

TEST_F(Static, MiceApplyTheirStoredRegion)
{
    cmd.set_mouse_customized_color(2, colours, 4);
    EXPECT_EQ(applied(6), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // The newly stored region replaces the earlier one: LEDs 0 to 7 are no longer sent.
    cmd.set_mouse_customized_color(3, colours, 4);
    EXPECT_EQ(applied(6), (QVector<int>{8, 9, 10, 11, 12, 13, 14, 15}));
    cmd.set_mouse_customized_color(4, colours, 4);
    EXPECT_EQ(applied(13).size(), 27);
    cmd.set_mouse_customized_color(1, colours, 4);
    EXPECT_EQ(applied(14), (QVector<int>{1}));
}

TEST_F(Static, EdgeApplyNeedsItsArraysAndUsesTheKeyboardsCount)
{
    cmd.customized_outside_apply();
    EXPECT_TRUE(got.main.isEmpty());
    cmd.set_outside_customized_color(1, colours, 4);
    cmd.customized_outside_apply();
    ASSERT_EQ(got.main.size(), 34);
    // The arrays are indexed by LED number and not from the start of the strip, so the first edge
    // LED reads slot 141. In this class edge frames arrive in got.main too.
    EXPECT_EQ(got.main.first(), (LedColour{141, 141, 255, 4}));
    EXPECT_EQ(got.main.last().led, 174);
    got.clear();
    cmd.set_outside_customized_color(12, colours, 2);
    cmd.customized_outside_apply();
    ASSERT_EQ(got.main.size(), 50);
    // Slot 190 holds (190, 255, 4), and level 2 halves it, rounding 127.5 down to 127.
    EXPECT_EQ(got.main.last(), (LedColour{190, 95, 127, 2}));
    got.clear();
    cmd.set_outside_customized_color(5, colours, 4); // count stays 50
    cmd.customized_outside_apply();
    EXPECT_EQ(got.main.size(), 50);
}

TEST_F(Static, FanRelayStartsOnlyWithASyncTargetAndNeverTwice)
{
    cmd.mode_static_fan_link();
    EXPECT_FALSE(cmd.zoneTimer(EffectZone::Main)->isActive());
    EffectEnvironment::setSyncAnyActive(true);
    cmd.mode_static_fan_link();
    QTimer *timer = cmd.zoneTimer(EffectZone::Main);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 40);
    const int timerId = timer->timerId();
    cmd.mode_static_fan_link();
    // Starting an active QTimer again would stop and restart it, delaying its next timeout. An
    // unchanged id shows that the second call left the timer alone.
    EXPECT_EQ(timer->timerId(), timerId);
    cmd.stop_static_wirra();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(Static, FanRelaySendsTheFullColourUnscaledAndNothingAfterAStop)
{
    QVector<QVector<int>> fans;
    QObject::connect(&cmd, &light_static_cmd::cmd_change_wirra_all_color,
                     [&](int r, int g, int b) { fans.append({r, g, b}); });
    EffectEnvironment::setSyncAnyActive(true);
    cmd.set_full_static_color(200, 10, 3);
    cmd.mode_static_fan_link();
    cmd.zoneTick(EffectZone::Main);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fans, (QVector<QVector<int>>{{200, 10, 3}}));
    EXPECT_TRUE(got.main.isEmpty());

    cmd.set_static_color(1, 2, 3);
    cmd.zoneTick(EffectZone::Main);
    ASSERT_TRUE(cmd.compute()->wait(5000));
    // The result is finished but not yet delivered at this point, so the stop has to discard an
    // event that is already waiting.
    cmd.stop_static_wirra();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(fans.size(), 1);
}

} // namespace
