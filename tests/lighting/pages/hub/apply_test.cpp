// Effect application: the call sequence per effect id on the command object
// and the lighting setting record written for the active profile (the effects
// that react to keys, the sound control, the temperature and the greeting:
// run_calls_test.cpp).
#include "hub_fakes.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class ApplyTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        log.clear();
    }

    // Applies `id` on `type` and answers the type's calls after the stops and
    // the sync permission that every application starts with.
    QStringList applyBody(int type, int id)
    {
        log.clear();
        hub->socke_change_mode(type, id);
        QStringList calls = cmd(type);
        const int skip = types::kSyncMasters.has(type) && hub->light_control_view_mode(type) == id ? 3 : 0;
        return calls.mid(skip);
    }
};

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
        QFile::remove(lightFile(1));
        hub->def_light_flag_data_set();
        hub->color_r = 255;
        hub->color_g = 0;
        hub->color_b = 0;
        log.clear();
        hub->socke_change_mode(1, c.id);
        const QStringList calls = cmd(1);
        ASSERT_GE(calls.size(), 3) << c.id;
        EXPECT_EQ(calls.at(0), "all_timer_stop()") << c.id;
        EXPECT_EQ(calls.at(1), c.id >= 13 ? "outside_all_timer_stop()" : "inside_timer_stop()") << c.id;
        EXPECT_EQ(calls.at(2), "set_can_sync(1)") << c.id;
        EXPECT_EQ(calls.mid(3), c.body) << c.id;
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
        {3, {"mode_wave_set(1,0,0,4,0,stops)", "mode_wave_stop()", "set_sync_clear()", "set_full_static_color(0,0,0)"}},
        {4, {"mode_gyrate_set(1,0,0,4,0,stops)", "set_full_static_color(0,0,0)", "mode_gyrate_stop()", "set_sync_clear()"}},
        {5, {"mode_spectrum_set(1,0,4,0)", "set_full_static_color(0,0,0)", "mode_spectrum_stop()", "set_sync_clear()"}},
        {9, {"set_rain(1,0,255,0,0,4,0,0)", "set_full_static_color(0,0,0)", "mode_rain_stop()"}},
        {10,
         {"set_send_cmd_flag(0)", "set_mode_marquee(1,0,0,0,4,0,255,0,0)", "set_full_static_color(0,0,0)",
          "set_send_cmd_flag(1)"}},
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
        hub->def_light_flag_data_set();
        hub->effect_settings(1, c.first).bir = 0;
        hub->color_r = 255;
        hub->color_g = 0;
        hub->color_b = 0;
        log.clear();
        hub->socke_change_mode(1, c.first);
        EXPECT_EQ(cmd(1).mid(3), c.second) << c.first;
        const char *group = kv::effects::is_edge_mode_id(c.first) ? "outside" : "Setting";
        EXPECT_EQ(contents(lightFile(1)), section(group, c.first, 0, 0, 255, 0, 0, 4, 0, 0, 0)) << c.first;
    }
}

TEST_F(ApplyTest, ApplicationRepaintsTheCurrentPictureAndTurnsPickingOff)
{
    hub->effect_settings(1, 0).bir = 2;
    hub->color_r = 200;
    hub->color_g = 100;
    hub->color_b = 0;
    hub->effect_applied_flag = false;
    hub->socke_change_mode(1, 0);
    EXPECT_TRUE(hub->effect_applied_flag);
    EXPECT_EQ(pageLog(1).mid(pageLog(1).size() - 2), (QStringList{"can_touch(0)", "all_color(100,50,0,255)"}));
    EXPECT_TRUE(cmd(1).contains("set_full_static_color(100,50,0)"));
    EXPECT_TRUE(cmd(1).contains("set_static_fan_color(100,50,0)"));
}

TEST_F(ApplyTest, LevelZeroLeavesTheDeviceBlackAndSavesLevelZero)
{
    hub->effect_settings(5, 3).bir = 0;
    log.clear();
    hub->socke_change_mode(5, 3);
    EXPECT_EQ(cmd(5).mid(2), (QStringList{"set_can_sync(0)", "mode_wave_set(5,0,0,4,0,stops)", "mode_wave_stop()",
                                          "set_full_static_color(0,0,0)"}));
    EXPECT_EQ(contents(lightFile(5)), section("Setting", 3, 0, 0, 255, 0, 0, 4, 0, 0, 0));

    hub->effect_settings(12, 6).bir = 0;
    hub->socke_change_mode(12, 6);
    EXPECT_FALSE(hub->settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
    hub->effect_settings(12, 6).bir = 3;
    hub->socke_change_mode(12, 6);
    EXPECT_TRUE(hub->settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
    // The next application stops the key-triggered effect again.
    hub->socke_change_mode(12, 0);
    EXPECT_FALSE(hub->settings_store().is_armed(12, EffectZone::Main, EffectKind::Reactive));
}

TEST_F(ApplyTest, EdgeEffectOnATypeWithoutEdgeStillSavesTheEdgeRecord)
{
    hub->effect_settings(4, 0).bir = 1;
    log.clear();
    hub->set_light_control_view_mode(4, 13);  // inside the page, not through the checked entry
    hub->connect_apply_function(4);
    EXPECT_EQ(cmd(4), QStringList{"all_timer_stop()"});
    EXPECT_EQ(contents(lightFile(4)), section("outside", 13, 0, 0, 255, 0, 0, 4, 4, 0, 0));
}

TEST_F(ApplyTest, RemoteIdsTheTypeCannotRunAreDropped)
{
    hub->set_light_control_view_mode(4, 5);
    log.clear();
    for (int id : {13, 24, 9487, 27, -1, 100})
        hub->socke_change_mode(4, id);
    hub->socke_change_mode(10, 0);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(hub->light_control_view_mode(4), 5);
    EXPECT_FALSE(QFile::exists(lightFile(4)));
}

TEST_F(ApplyTest, MiceSaveEveryRegionOrTheEditedOne)
{
    const QString file = path("KVR_TarsisMouse/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    hub->mouse_region = 4;
    hub->socke_change_mode(6, 0);
    QByteArray all;
    for (int region = 0; region < 4; ++region) {
        const QByteArray name = "Region" + QByteArray::number(region);
        all += (region ? "\n" : "") + section(name.constData(), 0, 0, 0, 255, 0, 0, 4, 4, 0, 0);
    }
    EXPECT_EQ(contents(file), all);
    QFile::remove(file);
    hub->mouse_region = 2;
    hub->socke_change_mode(6, 5);
    EXPECT_EQ(contents(file), section("Region2", 5, 0, 0, 255, 0, 0, 4, 4, 0, 0));
    // The spiral rainbow has no region branch (no mouse runs it: a remote
    // request for it is dropped, so it is applied here directly).
    hub->set_light_control_view_mode(13, 4);
    hub->connect_apply_function(13);
    EXPECT_EQ(contents(path("Calder_Mouse/PROFILE/PROFILE 1/lightfile/light_apply.ini")),
              section("Setting", 4, 0, 0, 255, 0, 0, 4, 4, 0, 0));
}

TEST_F(ApplyTest, CharacterEditionPulsePresetOnlyOnTheKeyboardAndMouse)
{
    hub->effect_settings(1, 1).mode = 3;
    hub->socke_change_mode(1, 1);
    EXPECT_EQ(hub->effect_settings(1, 1).mode, 2);
    const auto &c = hub->customized_colours(1);
    EXPECT_EQ((std::array<int, 3>{c.red(0), c.green(0), c.blue(0)}), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ((std::array<int, 3>{c.red(115), c.green(115), c.blue(115)}), (std::array<int, 3>{0, 255, 200}));
    EXPECT_EQ((std::array<int, 3>{c.red(120), c.green(120), c.blue(120)}), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ((std::array<int, 3>{c.red(130), c.green(130), c.blue(130)}), (std::array<int, 3>{255, 32, 140}));
    EXPECT_TRUE(cmd(1).contains("set_plus_customized_color(colours[180])"));

    setCurrent(4);
    hub->effect_settings(4, 1).mode = 3;
    log.clear();
    hub->socke_change_mode(4, 1);
    EXPECT_EQ(hub->effect_settings(4, 1).mode, 3);
    EXPECT_EQ(cmd(4), (QStringList{"all_timer_stop()", "apply_plus_function(4,3,255,0,0,0)", "start_pluse(35)"}));
}

TEST_F(ApplyTest, TemperatureEffectStartsBlue)
{
    hub->socke_change_mode(3, 12);
    EXPECT_TRUE(cmd(3).contains("set_full_static_color(0,0,255)"));
    EXPECT_TRUE(cmd(3).contains("mode_cpu()"));
}

} // namespace
