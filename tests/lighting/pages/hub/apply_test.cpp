// Effect application: the call sequence per effect id on the command object
// and the lighting setting record written for the active profile (the effects
// that react to keys, the sound control, the temperature and the greeting:
// run_calls_test.cpp).
#include "hub_fakes.h"

#include "lighting/effects/framework/effect_rows.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class ApplyTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        // Building the hub already leaves calls in the log. They are dropped so that a test sees
        // what its own requests cause.
        log.clear();
    }

    // Applies `id` on `type` and answers the type's calls after the stops and
    // the sync permission that every application starts with.
    QStringList applyBody(int type, int id)
    {
        log.clear();
        hub->socke_change_mode(type, id);
        QStringList calls = cmd(type);
        const int skip = types::kSyncMasters.has(type) && hub->session().light_control_view_mode(type) == id ? 3 : 0;
        return calls.mid(skip);
    }

    // The customised colours of the last colours call the type's port took
    // (empty: none).
    kv::effects::LedColours lastColours(int type) const
    {
        // Later calls overwrite earlier ones, so the answer is the last set sent. It stays empty
        // when no call carried colours, which is why callers check the size before they index it.
        kv::effects::LedColours out;
        for (const kv::effects::EffectCall &call : ports[type]->effects) {
            if (call.verb != kv::effects::EffectVerb::Colours)
                continue;
            std::visit(
                [&out](const auto &v) {
                    // std::visit instantiates this lambda for every settings form, and not every
                    // form has a colours member. The test has to be made at compile time, because
                    // an ordinary if would not compile for the others.
                    if constexpr (kv::effects::ColoursForm<std::decay_t<decltype(v)>>::value != 0)
                        out = v.colours;
                },
                call.settings);
        }
        return out;
    }
};

// Describes one effect id by what follows the three opening calls and by the record it leaves. A
// case fills setting or outside according to the area the id lights, or neither when nothing is
// saved.
struct ApplyCase {
    int id;
    QStringList body;   // calls on the type-1 keyboard after the common start
    QByteArray setting; // [Setting] record written, empty for none
    QByteArray outside; // [outside] record written, empty for none
};

TEST_F(ApplyTest, EveryEffectIdRunsItsSequenceAndSavesItsRecord)
{
    const QByteArray keyDefault = section("Setting", 0, 0, 0, 255, 0, 0, 4, 4, 0, 0);
    auto key = [](int id) { return section("Setting", id, 0, 0, 255, 0, 0, 4, 4, 0, 0); };
    auto edge = [](int id) { return section("outside", id, 0, 0, 255, 0, 0, 4, 4, 0, 0); };
    // Rain and marquee fill their area with black before they start. The key area's marquee also
    // wraps its calls between command flag 0 and 1, so that order counts. Ids 25 and 26 go no
    // further than the opening calls and save nothing.
    const QList<ApplyCase> cases = {
        {0, {"set_full_static_color(255,0,0)", "set_static_fan_color(255,0,0)", "mode_static_fan_link()"}, key(0), {}},
        {1, {"apply_plus_function(1,0,255,0,0,0)", "start_pluse(35)"}, key(1), {}},
        {2, {"apply_flash_function(1,0,255,0,0,0)", "start_flash(250)"}, key(2), {}},
        {3, {"mode_wave_set(1,0,0,4,4,stops)", "mode_wave()"}, key(3), {}},
        {4, {"mode_gyrate_set(1,0,0,4,4,stops)", "mode_gyrate()"}, key(4), {}},
        {5, {"mode_spectrum_set(1,0,4,4)", "mode_spectrum(40)"}, key(5), {}},
        {9, {"set_rain(1,0,255,0,0,4,4,0)", "set_full_static_color(0,0,0)", "mode_rain()"}, key(9), {}},
        {10,
         {"set_send_cmd_flag(0)", "set_mode_marquee(1,0,0,0,4,4,255,0,0)", "set_full_static_color(0,0,0)",
          "mode_marquee()", "set_send_cmd_flag(1)"},
         key(10),
         {}},
        {13, {"set_full_outside_color(255,0,0)"}, {}, edge(13)},
        {14, {"apply_plus_outside_function(1,0,255,0,0,0)", "start_pluse_outside(35)"}, {}, edge(14)},
        {15,
         {"apply_flash_outside_function(1,0,255,0,0,0)", "start_flash_outside(250)", "start_flash_outside(250)"},
         {},
         edge(15)},
        {16, {"mode_wave_outside_set(1,0,0,4,4,stops)", "mode_wave_outside()"}, {}, edge(16)},
        {17, {"mode_gyrate_outside_set(0,0,4,4,stops)", "mode_gyrate_outside()"}, {}, edge(17)},
        {18, {"mode_spectrum_outside_set(1,0,4,4)", "mode_spectrum_outside()"}, {}, edge(18)},
        {21, {"set_rain_outside(1,0,255,0,0,4,4)", "set_full_outside_color(0,0,0)", "mode_rain_outside()"}, {},
         edge(21)},
        {22, {"set_scan_mode(0,255,0,0,4,4)", "set_full_outside_color(0,0,0)", "mode_scan()"}, {}, edge(22)},
        {23, {"set_radar_mode(1,0,255,0,0,4,4,0)", "set_full_outside_color(0,0,0)", "mode_radar()"}, {}, edge(23)},
        {24,
         {"set_marquee_outside_color(1,0,0,0,4,4,255,0,0)", "set_full_outside_color(0,0,0)", "mode_marquee_outside()"},
         {},
         edge(24)},
        {25, {}, {}, {}},
        {26, {}, {}, {}},
    };
    for (const ApplyCase &c : cases) {
        // Records of different groups can share this file, so it is removed before each id. What
        // is read back then belongs to this id alone.
        QFile::remove(lightFile(1));
        hub->session().def_light_flag_data_set();
        hub->session().color_r = 255;
        hub->session().color_g = 0;
        hub->session().color_b = 0;
        log.clear();
        hub->socke_change_mode(1, c.id);
        const QStringList calls = cmd(1);
        // Guards the three indexed reads below, which would run past the end if an application
        // gave up early.
        ASSERT_GE(calls.size(), 3) << c.id;
        EXPECT_EQ(calls.at(0), "all_timer_stop()") << c.id;
        // Ids from 13 up light the edge and stop the edge timers; lower ids stop the key area's.
        // The general stop comes before either.
        EXPECT_EQ(calls.at(1), c.id >= 13 ? "outside_all_timer_stop()" : "inside_timer_stop()") << c.id;
        EXPECT_EQ(calls.at(2), "set_can_sync(1)") << c.id;
        EXPECT_EQ(calls.mid(3), c.body) << c.id;
        // For 25 and 26 both parts are empty, which demands that nothing was written since the
        // removal above.
        QByteArray expected = c.setting;
        if (!c.outside.isEmpty())
            expected += (expected.isEmpty() ? QByteArray() : QByteArray("\n")) + c.outside;
        EXPECT_EQ(contents(lightFile(1)), expected) << c.id;
    }
}

TEST_F(ApplyTest, AtLevelZeroEachTimedEffectStopsOrBlanksInItsOrder)
{
    // The calls on the edge keyboard after the common start, brightness 0.
    const QList<QPair<int, QStringList>> cases = {
        // The pulse leaves the keys to its black colour, the flash flashes it.
        {1, {"apply_plus_function(1,0,0,0,0,0)"}},
        {2, {"apply_flash_function(1,0,0,0,0,0)", "start_flash(250)"}},
        {3, {"mode_wave_set(1,0,0,4,0,stops)", "mode_wave_stop()", "set_sync_clear()", "set_full_static_color(0,0,0)"}},
        {4, {"mode_gyrate_set(1,0,0,4,0,stops)", "set_full_static_color(0,0,0)", "mode_gyrate_stop()", "set_sync_clear()"}},
        {5, {"mode_spectrum_set(1,0,4,0)", "set_full_static_color(0,0,0)", "mode_spectrum_stop()", "set_sync_clear()"}},
        {9, {"set_rain(1,0,255,0,0,4,0,0)", "set_full_static_color(0,0,0)", "mode_rain_stop()"}},
        {10,
         {"set_send_cmd_flag(0)", "set_mode_marquee(1,0,0,0,4,0,255,0,0)", "set_full_static_color(0,0,0)",
          "set_send_cmd_flag(1)"}},
        {14, {"apply_plus_outside_function(1,0,0,0,0,0)", "set_full_outside_color(0,0,0)"}},
        // In mode 0 the edge flash starts before the brightness step.
        {15, {"apply_flash_outside_function(1,0,0,0,0,0)", "start_flash_outside(250)", "set_full_outside_color(0,0,0)"}},
        {17, {"mode_gyrate_outside_set(0,0,4,0,stops)", "set_full_outside_color(0,0,0)", "mode_gyrate_outside_stop()"}},
        {21, {"set_rain_outside(1,0,255,0,0,4,0)", "set_full_outside_color(0,0,0)", "mode_rain_outside_stop()"}},
        {22, {"set_scan_mode(0,255,0,0,4,0)", "set_full_outside_color(0,0,0)"}},
        {23, {"set_radar_mode(1,0,255,0,0,4,0,0)", "set_full_outside_color(0,0,0)"}},
        {24,
         {"set_marquee_outside_color(1,0,0,0,4,0,255,0,0)", "mode_marquee_outside_stop()",
          "set_full_outside_color(0,0,0)"}},
    };
    for (const auto &c : cases) {
        QFile::remove(lightFile(1));
        hub->session().def_light_flag_data_set();
        // Must follow the reset in the line before, which would otherwise put the level back to
        // its default of 4.
        hub->session().effect_settings(1, c.first).bir = 0;
        hub->session().color_r = 255;
        hub->session().color_g = 0;
        hub->session().color_b = 0;
        log.clear();
        hub->socke_change_mode(1, c.first);
        EXPECT_EQ(cmd(1).mid(3), c.second) << c.first;
        const char *group = kv::effects::is_edge_mode_id(c.first) ? "outside" : "Setting";
        // Pulse and flash are sent black, but the record keeps the chosen 255,0,0 beside level 0.
        // The colour therefore survives being dimmed to nothing.
        EXPECT_EQ(contents(lightFile(1)), section(group, c.first, 0, 0, 255, 0, 0, 4, 0, 0, 0)) << c.first;
    }
    // The key area's pulse at level 0 blacks the picture, not the device.
    hub->session().effect_settings(1, 1).bir = 0;
    log.clear();
    hub->socke_change_mode(1, 1);
    // The shown picture is painted black exactly once, while the device gets no fill at all for
    // this effect. Its black arrives through the pulse colour, as the first case above lists.
    EXPECT_EQ(pageLog(1).filter("all_color"), QStringList{"all_color(0,0,0,255)"});
    EXPECT_TRUE(cmd(1).filter("set_full_static_color").isEmpty());
}

TEST_F(ApplyTest, CustomisedModesSendTheTypesColoursAsTheSecondCallAndSaveThem)
{
    // The calls on the edge keyboard after the common start, in the mode of
    // each effect that shows the customised colours.
    struct Case {
        int id;
        int mode;
        QStringList body;
    };
    // The static effects use mode 1 for the customised colours, the pulse and flash use mode 2.
    // For the latter a black fill goes out before the colours and the start call comes last. The
    // log shows the number of entries in place of the colours.
    const Case cases[] = {
        {0, 1, {"set_customized_color(4,colours[180])", "customized_apply()"}},
        {1, 2,
         {"apply_plus_function(1,2,255,0,0,0)", "set_full_static_color(0,0,0)", "set_plus_customized_color(colours[180])",
          "start_pluse(35)"}},
        {2, 2,
         {"apply_flash_function(1,2,255,0,0,0)", "set_full_static_color(0,0,0)",
          "set_flash_customized_color(colours[180])", "start_flash(250)"}},
        {13, 1, {"set_customized_outside_color(4,colours[180])", "customized_outside_apply()"}},
        {14, 2,
         {"apply_plus_outside_function(1,2,255,0,0,0)", "set_full_outside_color(0,0,0)",
          "set_plus_outside_customized_color(colours[180])", "start_pluse_outside(35)"}},
        {15, 2,
         {"apply_flash_outside_function(1,2,255,0,0,0)", "set_full_outside_color(0,0,0)",
          "set_flash_outside_customized_color(colours[180])", "start_flash_outside(250)"}},
    };
    const QString customised = path(kv_catalogue::device_folder(1) + "/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini");
    for (const Case &c : cases) {
        // Removed for each case, so a file left by the one before cannot pass for this one's save.
        QFile::remove(customised);
        hub->session().def_light_flag_data_set();
        hub->session().effect_settings(1, c.id).mode = c.mode;
        // Marks one entry with a value to look for in both the call and the file. It is set back
        // to 0 after the application, so a call that merely pointed at the session's colours would
        // then read 0 and fail.
        hub->session().customized_colours(1).r[10] = 99;
        log.clear();
        hub->socke_change_mode(1, c.id);
        EXPECT_EQ(cmd(1).mid(3), c.body) << c.id;
        // The colours went out as a copy of the type's, and were saved.
        hub->session().customized_colours(1).r[10] = 0;
        const kv::effects::LedColours sent = lastColours(1);
        ASSERT_EQ(sent.size(), 180) << c.id;
        EXPECT_EQ(sent.red(10), 99) << c.id;
        // Ten zeros stand before the 99, which puts the marker at entry 10 of the saved red row.
        EXPECT_TRUE(contents(customised).contains("color_r=\"0,0,0,0,0,0,0,0,0,0,99,")) << c.id;
        // Clearing the log is not relied on for the recorded port calls. Without this, a case that
        // sent no colours would be answered with those of the case before.
        ports[1]->effects.clear();
    }
}

TEST_F(ApplyTest, EachRecordKeepsItsColourSpeedAndFields)
{
    // Types not shown, whose stored colour differs from their lighting colour;
    // the fields an effect's record does not keep are written as 0.
    struct Case {
        int type;
        int id;
        QByteArray record;
    };
    // The record's own colour is 10,20,30 and the type's lighting colour is 200,0,0, so the colour
    // columns show which one was saved. Type 5 saves its own for static but the lighting colour
    // for pulse, and type 13 saves the lighting colour for static. Static records show speed 4
    // although 2 was set. Level 3 and the sync flag are kept throughout, while mode2 and pattern
    // do not appear.
    const Case cases[] = {
        {5, 0, section("Setting", 0, 0, 0, 10, 20, 30, 4, 3, 0, 1)},
        {5, 1, section("Setting", 1, 0, 0, 200, 0, 0, 2, 3, 0, 1)},
        {5, 2, section("Setting", 2, 0, 0, 10, 20, 30, 2, 3, 0, 1)},
        {13, 0, section("Region1", 0, 0, 0, 200, 0, 0, 4, 3, 0, 1)},
        {13, 2, section("Region1", 2, 0, 0, 10, 20, 30, 2, 3, 0, 1)},
        {12, 13, section("outside", 13, 0, 0, 200, 0, 0, 4, 3, 0, 1)},
        {12, 14, section("outside", 14, 0, 0, 200, 0, 0, 2, 3, 0, 1)},
        {12, 15, section("outside", 15, 0, 0, 200, 0, 0, 2, 3, 0, 1)},
    };
    // Reaches the type 13 cases alone, whose records go to Region1. The other types here name
    // their group by area.
    hub->session().mouse_region = 1;
    for (const Case &c : cases) {
        QFile::remove(lightFile(c.type));
        EffectRecord &s = hub->session().effect_settings(c.type, c.id);
        // Assigns through the reference, so the session's own record is emptied before the chosen
        // fields are filled in.
        s = EffectRecord{};
        s.r = 10;
        s.g = 20;
        s.b = 30;
        s.speed = 2;
        s.bir = 3;
        s.sync = true;
        s.mode2 = 1;
        s.pattern = 2;
        hub->session().set_colour_of(c.type, LightColour{200, 0, 0});
        hub->socke_change_mode(c.type, c.id);
        EXPECT_EQ(contents(lightFile(c.type)), c.record) << c.type << " " << c.id;
    }
}

TEST_F(ApplyTest, ApplicationRepaintsTheCurrentPictureAndTurnsPickingOff)
{
    // Level 4 is full and 2 is half, so 200,100,0 becomes 100,50,0. The picture and the device
    // must both get the scaled colour.
    hub->session().effect_settings(1, 0).bir = 2;
    hub->session().color_r = 200;
    hub->session().color_g = 100;
    hub->session().color_b = 0;
    // Lowered by hand so that finding it raised afterwards can be put down to this application.
    hub->relay().effect_applied_flag = false;
    hub->socke_change_mode(1, 0);
    EXPECT_TRUE(hub->relay().effect_applied_flag);
    // Then the page shows the effect the request ran.
    EXPECT_EQ(pageLog(1).mid(pageLog(1).size() - 3),
              (QStringList{"can_touch(0)", "all_color(100,50,0,255)", "set_effect_control_count(0)"}));
    EXPECT_TRUE(cmd(1).contains("set_full_static_color(100,50,0)"));
    EXPECT_TRUE(cmd(1).contains("set_static_fan_color(100,50,0)"));

    // The edge's static paints the edge of the shown picture.
    hub->session().effect_settings(1, 13).bir = 2;
    log.clear();
    hub->socke_change_mode(1, 13);
    // The colour is still 200,100,0 from above, and the level set for id 13 halves it in the same
    // way. The level of id 0 plays no part, since each effect has its own.
    EXPECT_EQ(cmd(1).mid(3), QStringList{"set_full_outside_color(100,50,0)"});
    EXPECT_EQ(pageLog(1).filter("outside_color"), QStringList{"outside_color(100,50,0,255)"});
}

TEST_F(ApplyTest, LevelZeroLeavesTheDeviceBlackAndSavesLevelZero)
{
    hub->session().effect_settings(5, 3).bir = 0;
    log.clear();
    hub->socke_change_mode(5, 3);
    // Skips the two stop calls but keeps the sync permission, which is 0 here where the type 1
    // keyboard got 1. The set_sync_clear call that follows the wave's stop on that keyboard is
    // absent too.
    EXPECT_EQ(cmd(5).mid(2), (QStringList{"set_can_sync(0)", "mode_wave_set(5,0,0,4,0,stops)", "mode_wave_stop()",
                                          "set_full_static_color(0,0,0)"}));
    EXPECT_EQ(contents(lightFile(5)), section("Setting", 3, 0, 0, 255, 0, 0, 4, 0, 0, 0));

    hub->session().effect_settings(12, 6).bir = 0;
    hub->socke_change_mode(12, 6);
    // The reactive effect waits for key presses, so at level 0 it must not be armed. At level 3
    // the same request arms it, and applying static disarms it again.
    EXPECT_FALSE(hub->session().settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
    hub->session().effect_settings(12, 6).bir = 3;
    hub->socke_change_mode(12, 6);
    EXPECT_TRUE(hub->session().settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
    // The next application stops the key-triggered effect again.
    hub->socke_change_mode(12, 0);
    EXPECT_FALSE(hub->session().settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
}

TEST_F(ApplyTest, EdgeEffectOnATypeWithoutEdgeStillSavesTheEdgeRecord)
{
    // Sets the level of id 0, not of id 13. The saved edge record still shows level 4, so the two
    // areas do not share it.
    hub->session().effect_settings(4, 0).bir = 1;
    log.clear();
    hub->session().apply(4, 13);  // the session's apply itself, past the checked APPLY and remote entries
    // Nothing is sent for the edge after the general stop, yet the record is still written.
    EXPECT_EQ(cmd(4), QStringList{"all_timer_stop()"});
    EXPECT_EQ(contents(lightFile(4)), section("outside", 13, 0, 0, 255, 0, 0, 4, 4, 0, 0));
}

TEST_F(ApplyTest, RemoteIdsTheTypeCannotRunAreDropped)
{
    // Gives the type a known current effect, so that a dropped request can be told from one that
    // changed it.
    hub->session().set_light_control_view_mode(4, 5);
    log.clear();
    // The edge, the greeting, the first id past the rows and ids of nothing.
    for (int id : {13, 24, 9487, kv::effects::kModeIdCount, -1, 100})
        hub->socke_change_mode(4, id);
    // Id 0 is an ordinary effect elsewhere, but type 10 refuses even that one.
    hub->socke_change_mode(10, 0);
    // One check covers all the requests above: none may reach a device or a page, so they have to
    // be refused before the opening stop call.
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(hub->session().light_control_view_mode(4), 5);
    EXPECT_FALSE(QFile::exists(lightFile(4)));
}

TEST_F(ApplyTest, MiceSaveEveryRegionOrTheEditedOne)
{
    const QString file = path("KVR_TarsisMouse/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    // Region 4 stands for all four regions, so one request writes Region0 to Region3 with equal
    // contents. A value from 0 to 3 writes that region alone, as the second request shows with 2.
    hub->session().mouse_region = 4;
    hub->socke_change_mode(6, 0);
    QByteArray all;
    for (int region = 0; region < 4; ++region) {
        const QByteArray name = "Region" + QByteArray::number(region);
        all += (region ? "\n" : "") + section(name.constData(), 0, 0, 0, 255, 0, 0, 4, 4, 0, 0);
    }
    EXPECT_EQ(contents(file), all);
    // Without the removal the four sections written before would still be in the file, and the
    // single Region2 section could not be compared with the whole contents.
    QFile::remove(file);
    hub->session().mouse_region = 2;
    hub->socke_change_mode(6, 5);
    EXPECT_EQ(contents(file), section("Region2", 5, 0, 0, 255, 0, 0, 4, 4, 0, 0));
    // The spiral rainbow has no region branch (no mouse runs it: APPLY and a
    // remote request refuse it, so the session applies it here directly).
    hub->session().apply(13, 4);
    // The edited region is still 2 here, but the record lands in Setting.
    EXPECT_EQ(contents(path("Calder_Mouse/PROFILE/PROFILE 1/lightfile/light_apply.ini")),
              section("Setting", 4, 0, 0, 255, 0, 0, 4, 4, 0, 0));
}

TEST_F(ApplyTest, CharacterEditionPulsePresetOnlyOnTheKeyboardAndMouse)
{
    hub->session().effect_settings(1, 1).mode = 3;
    hub->socke_change_mode(1, 1);
    // Mode 3 is used up by the application: it paints the preset into the customised colours and
    // leaves mode 2, which shows them. Applying again in mode 2 would not repaint them.
    EXPECT_EQ(hub->session().effect_settings(1, 1).mode, 2);
    const auto &c = hub->session().customized_colours(1);
    // Samples four parts of the preset: green at entry 0, a blue green at 115, black at 120 and
    // pink at 130. Black entries belong to the preset as well.
    EXPECT_EQ((std::array<int, 3>{c.red(0), c.green(0), c.blue(0)}), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ((std::array<int, 3>{c.red(115), c.green(115), c.blue(115)}), (std::array<int, 3>{0, 255, 200}));
    EXPECT_EQ((std::array<int, 3>{c.red(120), c.green(120), c.blue(120)}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ((std::array<int, 3>{c.red(130), c.green(130), c.blue(130)}), (std::array<int, 3>{255, 32, 140}));
    EXPECT_TRUE(cmd(1).contains("set_plus_customized_color(colours[180])"));
    // The preset is the applied type's, whichever type is shown: painted into
    // its colours and sent, not saved.
    const QString customised = path(kv_catalogue::device_folder(1) + "/PROFILE/PROFILE 1/lightfile/CUSTOMIZED.ini");
    QFile::remove(customised);
    // Spoils the first entry, so finding 0,255,0 there afterwards proves that the preset was
    // painted anew.
    hub->session().customized_colours(1).r[0] = 7;
    setCurrent(4);
    // The first application turned the mode into 2, so 3 has to be set again to ask for the
    // preset.
    hub->session().effect_settings(1, 1).mode = 3;
    hub->socke_change_mode(1, 1);
    EXPECT_EQ(hub->session().effect_settings(1, 1).mode, 2);
    EXPECT_EQ(hub->session().customized_colours(1).red(0), 0);
    EXPECT_EQ(hub->session().customized_colours(1).green(0), 255);
    const kv::effects::LedColours sent = lastColours(1);
    ASSERT_EQ(sent.size(), 180);
    EXPECT_EQ((std::array<int, 3>{sent.red(0), sent.green(0), sent.blue(0)}), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ((std::array<int, 3>{sent.red(1), sent.green(1), sent.blue(1)}), (std::array<int, 3>{0, 255, 200}));
    // Type 4 is the shown type now, and its colours must stay black while the preset is painted
    // for type 1.
    for (int i = 0; i < hub->session().customized_colours(4).size(); ++i)
        EXPECT_TRUE(hub->session().customized_colours(4).isBlack(i)) << i;
    EXPECT_FALSE(QFile::exists(customised));

    setCurrent(4);
    hub->session().effect_settings(4, 1).mode = 3;
    log.clear();
    hub->socke_change_mode(4, 1);
    // On type 4 the mode stays 3 and goes out unchanged in the pulse call, with no colours sent.
    // The opening is also shorter here, a single stop with no sync permission.
    EXPECT_EQ(hub->session().effect_settings(4, 1).mode, 3);
    EXPECT_EQ(cmd(4), (QStringList{"all_timer_stop()", "apply_plus_function(4,3,255,0,0,0)", "start_pluse(35)"}));
}

TEST_F(ApplyTest, TemperatureEffectStartsBlue)
{
    hub->socke_change_mode(3, 12);
    // Checks that both calls were made but not their order, so the blue fill and the start may
    // have others between them.
    EXPECT_TRUE(cmd(3).contains("set_full_static_color(0,0,255)"));
    EXPECT_TRUE(cmd(3).contains("mode_cpu()"));
}

} // namespace
