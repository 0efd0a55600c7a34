// Effect flags: the panels' values in the current type's settings.
#include "hub_fakes.h"
#include "panel_values.h"

#include <optional>
#include <vector>

using namespace kv::pages;
using namespace kv::pages::test;
using namespace kv_test;

namespace {

// The hub is built for each test and the log emptied afterwards, so the tests see default records
// with type 1 shown and only the calls they cause themselves.
class FlagsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        log.clear();
    }
};

// What a record holds, for comparing two of them.
std::vector<int> fields_of(const EffectRecord &s)
{
    // Flattens a record into 27 numbers, 9 single values and 6 slots of 3 colour parts. A field
    // missing from this list would go unnoticed in each comparison made with it.
    std::vector<int> out{s.mode, s.mode2, s.bir, s.speed, s.sync, s.pattern, s.r, s.g, s.b};
    for (int k = 0; k < 6; ++k)
        out.insert(out.end(), {s.colours.r[k], s.colours.g[k], s.colours.b[k]});
    return out;
}

TEST_F(FlagsTest, AValueGoesToTheRecordOfItsOwnTypeWhicheverIsShown)
{
    // Type 1 is shown; a value of the Calder keyboard's page is the Calder's.
    const std::vector<int> shownBefore = fields_of(hub->session().effect_settings(1, 3));
    // The type travels inside the value, so the record of type 12 changes although its page is not
    // the one shown.
    hub->session().effect_mode_set_function(on(12, 3, speed(1)));
    EXPECT_EQ(hub->session().effect_settings(12, 3).speed, 1);
    EXPECT_EQ(fields_of(hub->session().effect_settings(1, 3)), shownBefore);
    // A value of no device type is dropped.
    hub->session().effect_mode_set_function(on(-1, 3, speed(2)));
    // Records run from 0 to kSettingTypes - 1, so this is the first index past the end. Had either
    // value been written to type 12, its speed would now be 2 and not 1.
    hub->session().effect_mode_set_function(on(kSettingTypes, 3, speed(2)));
    EXPECT_EQ(hub->session().effect_settings(12, 3).speed, 1);
    EXPECT_EQ(fields_of(hub->session().effect_settings(1, 3)), shownBefore);
}

TEST_F(FlagsTest, ValuesReachOnlyTheFieldsTheirModeIdTakes)
{
    // Holds a pointer to the member to inspect, so one loop can check different fields. A refused
    // value is recognised by the field still having its default.
    struct Case {
        PanelValue value;
        int EffectRecord::*field;
        int expected;  // field value after the value (defaults are 4 / 0)
    };
    const Case cases[] = {
        {on(1, 6, brightness(1)), &EffectRecord::bir, 4},   // no brightness on reactive
        {on(1, 6, speed(2)), &EffectRecord::speed, 2},
        {on(1, 0, speed(2)), &EffectRecord::speed, 4},      // no speed on static
        {on(1, 0, brightness(1)), &EffectRecord::bir, 1},
        {on(1, 1, brightness(1)), &EffectRecord::bir, 4},   // no brightness on pulse
        {on(1, 2, brightness(1)), &EffectRecord::bir, 4},   // nor on flash
        {on(1, 3, brightness(0)), &EffectRecord::bir, 0},
        {on(1, 5, mode(3)), &EffectRecord::mode, 0},        // spectrum has no mode
        {on(1, 10, mode2(1)), &EffectRecord::mode2, 1},
        {on(1, 23, mode2(2)), &EffectRecord::mode2, 2},
        {on(1, 9, mode2(2)), &EffectRecord::mode2, 0},      // no direction on raindrop
        {on(1, 3, speed(7)), &EffectRecord::speed, 4},      // level 7 dropped
        {on(1, 3, brightness(-1)), &EffectRecord::bir, 4},  // as is a negative one
        {on(1, 3, mode(-1)), &EffectRecord::mode, 0},       // a negative mode names none
        {on(1, 3, mode(12)), &EffectRecord::mode, 12},      // a mode past 9 is a mode, not a direction
        {on(1, 3, mode(12)), &EffectRecord::mode2, 0},
    };
    for (const Case &c : cases) {
        // Every case starts from the defaults again, otherwise an accepted value would pass for
        // the starting value of the next case.
        hub->session().def_light_flag_data_set();
        // Set by hand, so that the mode cases of id 3 do not depend on whether the defaults clear
        // the mode.
        hub->session().effect_settings(1, 3).mode = 0;
        hub->session().effect_mode_set_function(c.value);
        EXPECT_EQ(hub->session().effect_settings(1, c.value.modeId).*c.field, c.expected) << testing::PrintToString(c.value);
    }
}

// The phone app's codes (group x 10 + value) give the record the panel's
// value gives, or change nothing.
TEST_F(FlagsTest, RemoteCodesGiveThePanelsRecordOrAreDropped)
{
    // A code splits into tens and units: 41 is group 4 with value 1, a brightness of 1, and 73 is
    // group 7 with value 3, colour slot 3. The value is then held to the same limits as one from
    // the panel.
    struct Case {
        int id;
        int code;
        std::optional<FieldValue> same;  // the panel's value of the code; none: dropped
    };
    const Case cases[] = {
        {0, 2, mode(2)},          {10, 11, mode2(1)},     {3, 30, speed(0)},       {3, 41, brightness(1)},
        {0, 50, FieldValue{EffectField::Sync, 0}},
        {11, 73, slot(3)},        {12, 75, slot(5)},
        {3, 35, std::nullopt},    // level 5
        {3, 49, std::nullopt},    // level 9
        {11, 78, std::nullopt},   // slot 8: six colours
        {0, 32, std::nullopt},    // static takes no speed
        {5, 3, std::nullopt},     // spectrum takes no mode
        {9, 12, std::nullopt},    // raindrop takes no direction
        {3, 60, std::nullopt},    // no such group
        {3, 20, std::nullopt},    // nor this
        {3, -4, std::nullopt},    // no code
        {3, 999, std::nullopt},
    };
    // A picked colour unlike the one in the slots, so that a slot code visibly changes the record.
    hub->session().color_r = 1;
    hub->session().color_g = 2;
    hub->session().color_b = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " code " << c.code);
        hub->session().def_light_flag_data_set();
        // Switched on for each case because the defaults leave sync alone. Code 50 turns it off,
        // which would change nothing if it were off already.
        hub->session().effect_settings(1, c.id).sync = true;
        // Taken by value, as it serves both as the reference for dropped codes and as the state to
        // return to.
        const EffectRecord saved = hub->session().effect_settings(1, c.id);
        hub->socke_effect_mode_set_function(c.id, c.code);
        const std::vector<int> byRemote = fields_of(hub->session().effect_settings(1, c.id));
        if (!c.same) {
            EXPECT_EQ(byRemote, fields_of(saved));
            continue;
        }
        // Guards the comparison below: if both routes did nothing, the two records would agree
        // without proving anything.
        EXPECT_NE(byRemote, fields_of(saved));
        // The panel's value must start from the same record as the code did, or the second route
        // would build on the result of the first.
        hub->session().effect_settings(1, c.id) = saved;
        hub->session().effect_mode_set_function(on(1, c.id, *c.same));
        EXPECT_EQ(fields_of(hub->session().effect_settings(1, c.id)), byRemote);
    }
}

TEST_F(FlagsTest, FanLinkAndColourSlots)
{
    hub->session().effect_mode_set_function({1, 0, EffectField::Sync, 1});
    EXPECT_TRUE(hub->session().effect_settings(1, 0).sync);
    hub->session().effect_mode_set_function({1, 0, EffectField::Sync, 0});
    EXPECT_FALSE(hub->session().effect_settings(1, 0).sync);
    // Any non-zero number switches the link on, not just 1.
    hub->session().effect_mode_set_function({1, 0, EffectField::Sync, 9});
    EXPECT_TRUE(hub->session().effect_settings(1, 0).sync);

    hub->session().color_r = 1;
    hub->session().color_g = 2;
    hub->session().color_b = 3;
    // A slot value carries no colour of its own: it stores the session's picked colour in that
    // slot, so red 1 and blue 3 land in slot 3.
    hub->session().effect_mode_set_function(on(1, 11, slot(3)));
    EXPECT_EQ(hub->session().effect_settings(1, 11).colours.r[3], 1);
    EXPECT_EQ(hub->session().effect_settings(1, 11).colours.b[3], 3);
    hub->session().effect_mode_set_function(on(1, 12, slot(5)));
    EXPECT_EQ(hub->session().effect_settings(1, 12).colours.g[5], 2);
    // Slots past the six colours are refused.
    const ColourSet before = hub->session().effect_settings(1, 11).colours;
    // Valid slots are 0 to 5. Comparing the whole set also shows that a refused slot is not
    // redirected to another one.
    hub->session().effect_mode_set_function(on(1, 11, slot(8)));
    hub->session().effect_mode_set_function(on(1, 11, slot(-1)));
    EXPECT_EQ(hub->session().effect_settings(1, 11).colours, before);
}

TEST_F(FlagsTest, StaticModesSwitchBetweenColourAndCustomisedView)
{
    hub->session().customized_colours(1).r[5] = 9;
    // Mode 5 selects the customised view: the effect no longer counts as applied and the picture
    // accepts touches for painting.
    hub->session().effect_mode_set_function(on(1, 0, mode(5)));
    EXPECT_EQ(hub->session().effect_settings(1, 0).mode, 5);
    EXPECT_FALSE(hub->relay().effect_applied_flag);
    EXPECT_TRUE(pageLog(1).contains("can_touch(1)"));
    // The customised view (keys 0-110, 125-135 and the edge), then the edge black.
    EXPECT_EQ(page(1)->singlePaints, 111 + 11 + 34 + 34);
    log.clear();
    // Only red is changed, so the page must be filled with 7,0,0. The check reads just the first
    // two page calls, and later ones are left open.
    hub->session().color_r = 7;
    hub->session().effect_mode_set_function(on(1, 0, mode(0)));
    EXPECT_EQ(pageLog(1).mid(0, 2), (QStringList{"change_color_init(255,0,0)", "all_color(7,0,0,255)"}));
    // A brightness changes the record only: the page is left as it shows.
    log.clear();
    hub->session().effect_mode_set_function(on(1, 0, brightness(2)));
    EXPECT_TRUE(pageLog(1).isEmpty());
}

TEST_F(FlagsTest, DefaultsKeepSyncAndPatterns)
{
    // Values unlike the defaults are stored first. The speed is the control: its return to 4
    // proves that the reset ran, while sync, pattern and the direction of effect 23 survive it.
    hub->session().effect_settings(1, 3).sync = true;
    hub->session().effect_settings(1, 3).pattern = 6;
    hub->session().effect_settings(1, 3).speed = 1;
    hub->session().effect_settings(1, 23).mode2 = 2;
    hub->session().def_light_flag_data_set();
    EXPECT_TRUE(hub->session().effect_settings(1, 3).sync);
    EXPECT_EQ(hub->session().effect_settings(1, 3).pattern, 6);
    EXPECT_EQ(hub->session().effect_settings(1, 3).speed, 4);
    EXPECT_EQ(hub->session().effect_settings(1, 23).mode2, 2);
}

TEST_F(FlagsTest, KeyPressOnTheTarsisGtPictureStartsPaintingOnlyForCustomisedChoices)
{
    setCurrent(5);
    hub->select_effect_view(5);
    hub->session().set_light_control_view_mode(5, 6);
    // Reactive with mode 1 uses customised colours, so the key press has to open the picture for
    // painting and clear the applied flag.
    hub->session().effect_settings(5, 6).mode = 1;
    log.clear();
    hub->session().effect_keyboard_static_touch_signal_function();
    EXPECT_FALSE(hub->relay().effect_applied_flag);
    EXPECT_EQ(pageLog(5), QStringList{"can_touch(1)"});
    // Raised again by hand, because the first press cleared it. Effect 3 has no customised choice
    // set, so the second press must leave the flag up and log nothing.
    hub->relay().effect_applied_flag = true;
    hub->session().set_light_control_view_mode(5, 3);
    log.clear();
    hub->session().effect_keyboard_static_touch_signal_function();
    EXPECT_TRUE(hub->relay().effect_applied_flag);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(FlagsTest, CustomisedLedSlotsAcceptOnlyLedsOfTheType)
{
    hub->session().color_r = 5;
    // Type 1 has 180 slots, so 179 is the last one accepted. The size check afterwards shows that
    // writing to 180 did not make the set grow.
    hub->session().effect_keyboard_customized_left_function(179);
    hub->session().effect_keyboard_customized_left_function(180);
    hub->session().effect_keyboard_customized_left_function(-1);
    EXPECT_EQ(hub->session().customized_colours(1).red(179), 5);
    EXPECT_EQ(hub->session().customized_colours(1).size(), 180);
    // The left action stores the picked colour and the right one erases the slot to 0.
    hub->session().effect_keyboard_customized_right_function(179);
    EXPECT_EQ(hub->session().customized_colours(1).red(179), 0);
    // Region 7 is refused and leaves the 0 in place, while 4 is taken.
    hub->session().effect_mouse_light_set_region_function(7);
    EXPECT_EQ(hub->session().mouse_region, 0);
    hub->session().effect_mouse_light_set_region_function(4);
    EXPECT_EQ(hub->session().mouse_region, 4);
}

TEST_F(FlagsTest, SettersDoNothingDuringAPageSwap)
{
    setCurrent(99);
    // The value names type 1 and would normally be stored whichever type is shown. During the swap
    // it must be dropped, so the loop looks at the record of every type and not only at that of
    // type 1.
    hub->session().effect_mode_set_function(on(1, 3, speed(1)));
    for (int t = 0; t < kSettingTypes; ++t)
        EXPECT_EQ(hub->session().effect_settings(t, 3).speed, 4);
    hub->session().def_light_flag_data_set();
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
