// Effect flags: panel codes decoded into the current type's settings.
#include "hub_fakes.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class FlagsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        log.clear();
    }
};

TEST_F(FlagsTest, CodesReachOnlyTheFieldsTheirSetterTakes)
{
    struct Case {
        int id;
        int code;
        int settingsId;
        int EffectRecord::*field;
        int expected;  // field value after the code (defaults are 4 / 0)
    };
    const Case cases[] = {
        {6, 45, 6, &EffectRecord::bir, 4},   // no 40s on reactive
        {6, 32, 6, &EffectRecord::speed, 2},
        {0, 32, 0, &EffectRecord::speed, 4},   // no 30s on static
        {0, 41, 0, &EffectRecord::bir, 1},
        {1, 41, 1, &EffectRecord::bir, 4},       // no 40s on pulse
        {2, 41, 2, &EffectRecord::bir, 4},      // nor on flash
        {3, 40, 3, &EffectRecord::bir, 0},
        {5, 3, 5, &EffectRecord::mode, 0},   // spectrum has no mode
        {10, 11, 10, &EffectRecord::mode2, 1},
        {23, 12, 23, &EffectRecord::mode2, 2},
        {9, 12, 9, &EffectRecord::mode2, 0},     // no 10s on raindrop
        {3, 37, 3, &EffectRecord::speed, 4},     // level 7 dropped
        {3, 60, 3, &EffectRecord::mode, 0},      // no such group
    };
    for (const Case &c : cases) {
        hub->def_light_flag_data_set();
        hub->effect_settings(1, 3).mode = 0;
        hub->effect_mode_set_function(c.id, c.code);
        EXPECT_EQ(hub->effect_settings(1, c.settingsId).*c.field, c.expected) << c.id << " code " << c.code;
    }
}

TEST_F(FlagsTest, FanLinkAndColourSlots)
{
    hub->effect_mode_set_function(0, 51);
    EXPECT_TRUE(hub->effect_settings(1, 0).sync);
    hub->effect_mode_set_function(0, 50);
    EXPECT_FALSE(hub->effect_settings(1, 0).sync);
    hub->effect_mode_set_function(0, 59);
    EXPECT_TRUE(hub->effect_settings(1, 0).sync);

    hub->color_r = 1;
    hub->color_g = 2;
    hub->color_b = 3;
    hub->effect_mode_set_function(11, 73);
    EXPECT_EQ(hub->effect_settings(1, 11).colours.r[3], 1);
    EXPECT_EQ(hub->effect_settings(1, 11).colours.b[3], 3);
    hub->effect_mode_set_function(12, 75);
    EXPECT_EQ(hub->effect_settings(1, 12).colours.g[5], 2);
    // Slots past the six colours are refused.
    const ColourSet before = hub->effect_settings(1, 11).colours;
    hub->effect_mode_set_function(11, 78);
    EXPECT_EQ(hub->effect_settings(1, 11).colours, before);
}

TEST_F(FlagsTest, StaticModeCodesSwitchBetweenColourAndCustomisedView)
{
    hub->customized_colours(1).r[5] = 9;
    hub->effect_mode_set_function(0, 5);
    EXPECT_EQ(hub->effect_settings(1, 0).mode, 5);
    EXPECT_FALSE(hub->effect_applied_flag);
    EXPECT_TRUE(pageLog(1).contains("can_touch(1)"));
    // The customised view (keys 0-110, 125-135 and the edge), then the edge black.
    EXPECT_EQ(page(1)->singlePaints, 111 + 11 + 34 + 34);
    log.clear();
    hub->color_r = 7;
    hub->effect_mode_set_function(0, 0);
    EXPECT_EQ(pageLog(1).mid(0, 2), (QStringList{"change_color_init(255,0,0)", "all_color(7,0,0,255)"}));
}

TEST_F(FlagsTest, DefaultsKeepSyncAndPatterns)
{
    hub->effect_settings(1, 3).sync = true;
    hub->effect_settings(1, 3).pattern = 6;
    hub->effect_settings(1, 3).speed = 1;
    hub->effect_settings(1, 23).mode2 = 2;
    hub->def_light_flag_data_set();
    EXPECT_TRUE(hub->effect_settings(1, 3).sync);
    EXPECT_EQ(hub->effect_settings(1, 3).pattern, 6);
    EXPECT_EQ(hub->effect_settings(1, 3).speed, 4);
    EXPECT_EQ(hub->effect_settings(1, 23).mode2, 2);
}

TEST_F(FlagsTest, KeyPressOnTheTarsisGtPictureStartsPaintingOnlyForCustomisedChoices)
{
    setCurrent(5);
    hub->select_effect_view(5);
    hub->set_light_control_view_mode(5, 6);
    hub->effect_settings(5, 6).mode = 1;
    log.clear();
    hub->effect_keyboard_static_touch_signal_function();
    EXPECT_FALSE(hub->effect_applied_flag);
    EXPECT_EQ(pageLog(5), QStringList{"can_touch(1)"});
    hub->effect_applied_flag = true;
    hub->set_light_control_view_mode(5, 3);
    log.clear();
    hub->effect_keyboard_static_touch_signal_function();
    EXPECT_TRUE(hub->effect_applied_flag);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(FlagsTest, CustomisedLedSlotsAcceptOnlyLedsOfTheType)
{
    hub->color_r = 5;
    hub->effect_keyboard_customized_left_function(179);
    hub->effect_keyboard_customized_left_function(180);
    hub->effect_keyboard_customized_left_function(-1);
    EXPECT_EQ(hub->customized_colours(1).red(179), 5);
    EXPECT_EQ(hub->customized_colours(1).size(), 180);
    hub->effect_keyboard_customized_right_function(179);
    EXPECT_EQ(hub->customized_colours(1).red(179), 0);
    hub->effect_mouse_light_set_region_function(7);
    EXPECT_EQ(hub->mouse_region, 0);
    hub->effect_mouse_light_set_region_function(4);
    EXPECT_EQ(hub->mouse_region, 4);
}

TEST_F(FlagsTest, SettersDoNothingDuringAPageSwap)
{
    setCurrent(99);
    hub->effect_mode_set_function(3, 31);
    for (int t = 0; t < kSettingTypes; ++t)
        EXPECT_EQ(hub->effect_settings(t, 3).speed, 4);
    hub->def_light_flag_data_set();
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
