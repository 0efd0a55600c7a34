// The wireless mouse command object on the recording wireless library: its
// take-over, sync against hardware-effect mode, the zone records and their
// codes, and the profile report gate.
#include "mouse_fixture.h"

#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"

#include "core/shared_state.h"
#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QSignalSpy>

#include <functional>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;

// Runs the wireless object on state the test can steer: presence flags and profile numbers live in
// the member named shared, the shown type in the fixture's session. The flags choose the
// behaviour. Receiver and cable together give sync mode, where the host sends colour frames; the
// receiver alone gives hardware mode, where zone records are written instead. Most tests build the
// object through make(), call it directly, then compare the library's recorded calls.
class WirelessMouse : public MouseFixture {
protected:
    void SetUp() override
    {
        MouseFixture::SetUp();
        // Type 14 is the type under which these tests read the stored profile back; each test
        // starts with profile 1.
        shared.set_profile_number(14, 1);
    }

    // The presence flags, as the port hands them.
    SharedFlags flags() const
    {
        // The flags are pointers into shared, not copies, so shared has to stay alive for as long
        // as an object holds them.
        SharedFlags f;
        f.wirelessReceiver = &shared.wirelessReceiver;
        f.wirelessCable = &shared.wirelessCable;
        return f;
    }

    // receiver and cable: the shared flags while the test runs.
    light_control_cmd_CalderMouseWIFI *make(bool receiver, bool cable)
    {
        // The flags are set before the object is built and taken over, because the take-over
        // already depends on whether the cable is present.
        shared.wirelessReceiver = receiver;
        shared.wirelessCable = cable;
        auto *m = new light_control_cmd_CalderMouseWIFI(source());
        // The fixture owns the object, and m only keeps its concrete type. The next call of make()
        // destroys it, so a pointer from an earlier call must not be used after that.
        cmd.reset(m);
        handContext(*cmd, session);
        m->set_shared_flags(flags());
        // The stored profiles, in the shared state as the port hands them.
        m->set_profile_record({[this](int type) { return shared.profile_number(type); },
                               [this](int type, int number) { shared.set_profile_number(type, number); }});
        cmd->test_init();
        cmd->set_usb_dev_handle();
        // Drops what the take-over recorded, so tests see only the calls they cause themselves.
        wirelessLibrary->clear();
        return m;
    }
    light_control_cmd_CalderMouseWIFI *hardwareMode() { return make(true, false); }
    light_control_cmd_CalderMouseWIFI *syncMode() { return make(true, true); }

    QStringList calls() const { return wirelessLibrary->calls(); }

    // As a member of the derived class this is destroyed before the fixture's cmd. The inherited
    // TearDown resets cmd earlier, so the object is gone before its flag pointers and profile
    // functions lose their target.
    kv::SharedState shared;
};

// What write_zone_settings sends for one zone.
QStringList zoneWrite(int zone, int mode, int parameter, int brightness, int speed, int r, int g, int b)
{
    QStringList out;
    // Mode 4 is written without a colour, so r, g and b are ignored for it. Any other mode gives
    // four calls: zoneWrite(1, 1, 0, 255, 50, 255, 0, 0) yields Set_Light_Color(1,255,0,0),
    // Set_Light_Mode(1,1,0), Set_Light_Brightness(1,255) and Set_Light_Speed(1,50).
    if (mode != 4)
        out << QStringLiteral("Set_Light_Color(%1,%2,%3,%4)").arg(zone).arg(r).arg(g).arg(b);
    out << QStringLiteral("Set_Light_Mode(%1,%2,%3)").arg(zone).arg(mode).arg(parameter)
        << QStringLiteral("Set_Light_Brightness(%1,%2)").arg(zone).arg(brightness)
        << QStringLiteral("Set_Light_Speed(%1,%2)").arg(zone).arg(speed);
    return out;
}

TEST_F(WirelessMouse, TakeOverSwitchesHostLedsOnOnlyOnTheCable)
{
    for (bool cable : {true, false}) {
        shared.wirelessReceiver = true;
        shared.wirelessCable = cable;
        wirelessLibrary->clear();
        wirelessLibrary->sleepTime = 600;
        wirelessLibrary->batteryLow = 12;
        // Built by hand and not through make(), which would clear the very calls this test
        // compares and would run the take-over before the spies exist.
        auto mouse = std::make_unique<light_control_cmd_CalderMouseWIFI>(source());
        mouse->set_shared_flags(flags());
        cmd = std::move(mouse);
        cmd->test_init();
        // The string form looks the signal up at run time in the object's real class, so the base
        // pointer in cmd is enough. Both spies must be in place before the hand-over, which emits
        // the answers.
        QSignalSpy sleep(cmd.get(), SIGNAL(return_GetSleepTime_function(int)));
        QSignalSpy low(cmd.get(), SIGNAL(return_Get_BatteryLow_function(int)));
        cmd->set_usb_dev_handle();
        // The whole sequence is compared, so order counts: callbacks are registered before the
        // profile settings are loaded, and the sleep time and battery limit are read last.
        QStringList want{"scaningConnectedDevices(0,same)", "activatingDevice(0)", "SetMouseButtonCallBack()",
                         "SetMouseProfileDPICallBack()", "SetMouseRGBColorCallBack()",
                         "SetButtonClickReportCallBack()", "SetFirmwareUpdateCallBack()",
                         "SetWirelessConnectedCallBack()", "LoadMouseProfileSetting(tables)"};
        if (cable)
            want << "SetLEDSyncMode(1,1)";
        want << "SetMouseProfile(1)" << "WriteSettingToMouse()" << "Get_Mouse_Sleep_Time(0)" << "Get_BatteryLow(0)";
        EXPECT_EQ(calls(), want) << cable;
        ASSERT_EQ(sleep.size(), 1);
        EXPECT_EQ(sleep.at(0).at(0).toInt(), 600);
        ASSERT_EQ(low.size(), 1);
        EXPECT_EQ(low.at(0).at(0).toInt(), 12);
    }
}

TEST_F(WirelessMouse, InSyncModeATickSendsTheSixIntsAndMissingRegionsPaintNothing)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    m->cmd_change_signle_color_function(0, 1, 2, 3);
    m->cmd_change_signle_color_function(1, 4, 5, 6);
    m->send_cmd_timer_function();
    // Regions 2 and 3 do not exist on this mouse, so their 9s must not show up in any frame.
    m->set_full_mouse_static_color(2, 9, 9, 9);
    m->set_full_mouse_static_color(3, 9, 9, 9);
    m->receiveSyncRGB({255, 255}, {255, 255}, {255, 255});
    m->send_cmd_timer_function();
    const QVector<int> frame{1, 2, 3, 4, 5, 6};
    // All four frames hold both colours. The first single-colour call therefore sends nothing by
    // itself, as a frame sent at that point would lack 4, 5 and 6. The 255s of receiveSyncRGB
    // leave the frame alone as well.
    EXPECT_EQ(wirelessLibrary->colourBlocks(), (QVector<QVector<int>>{frame, frame, frame, frame}));
    EXPECT_TRUE(wirelessLibrary->callsOf("Set_Light").isEmpty());
}

TEST_F(WirelessMouse, InHardwareModeATickOnlyUpdatesThePicture)
{
    // The shown type is set before the object is made, because make() hands over the context.
    session.set_shown_type(14);
    light_control_cmd_CalderMouseWIFI *m = hardwareMode();
    QSignalSpy picture(&m->picture(), &kv::commands::PictureReports::sand_to_keyboard_view_colors);
    m->send_cmd_timer_function();
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(picture.size(), 1);
}

TEST_F(WirelessMouse, AStaticRegionInHardwareModeWritesTheZonesOnceThenSends)
{
    struct Case {
        int region;
        QVector<int> zones;
    };
    // Region 4 stands for both zones, regions 0 and 1 for one zone each.
    for (const Case &c : {Case{0, {0}}, Case{1, {1}}, Case{4, {0, 1}}}) {
        light_control_cmd_CalderMouseWIFI *m = hardwareMode();
        m->set_full_mouse_static_color(c.region, 10, 20, 30);
        QStringList want;
        for (int z = 0; z < 2; ++z) {
            const bool set = c.zones.contains(z);
            // Both zones are written even if only one changed. For region 1, zone 0 goes out with
            // its initial speed 50 and 255, 0, 0, while zone 1 goes out with speed 100 and 10, 20,
            // 30.
            want << zoneWrite(z, 1, 0, 255, set ? 100 : 50, set ? 10 : 255, set ? 20 : 0, set ? 30 : 0);
        }
        want << "WriteSettingToMouse()";
        EXPECT_EQ(calls(), want) << c.region;
        // The host frame is painted too, though only the picture shows it.
        EXPECT_EQ(m->frame_snapshot().red(c.zones[0]), 10);
    }
    // Region 2 has no zone record, so even the closing WriteSettingToMouse() is left out.
    light_control_cmd_CalderMouseWIFI *m = hardwareMode();
    m->set_full_mouse_static_color(2, 10, 20, 30);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(WirelessMouse, TheCodeTables)
{
    struct Row {
        int value, speed, flash, brightness;
    };
    // Values 0 to 4 are the valid steps. Anything outside, here 5 and -1, falls back to 4, 4 and
    // 255; for the flash speed that differs from step 4, which gives 200.
    const Row rows[] = {{0, 12, 900, 20}, {1, 10, 700, 50}, {2, 8, 500, 100}, {3, 6, 350, 200},
                        {4, 4, 200, 255}, {5, 4, 4, 255},   {-1, 4, 4, 255}};
    for (const Row &r : rows) {
        EXPECT_EQ(wirelessSpeedCode(r.value), r.speed) << r.value;
        EXPECT_EQ(wirelessFlashSpeedCode(r.value), r.flash) << r.value;
        EXPECT_EQ(wirelessBrightnessCode(r.value), r.brightness) << r.value;
    }
}

TEST_F(WirelessMouse, EffectCallsChangeTheRecordsAndWriteThemWhereTheyShould)
{
    fx::ColourStops stops;
    for (int i = 0; i < 11; ++i) {
        stops.r[static_cast<std::size_t>(i)] = i;
        stops.g[static_cast<std::size_t>(i)] = 20 + i;
        // Blue is put above one byte on purpose: the expected pattern holds only the low byte, so
        // 0x105 goes out as 5.
        stops.b[static_cast<std::size_t>(i)] = 0x100 + i;
    }
    // The lists are per channel, not per zone: zone 0 takes the first entries, 1, 3, 5, and zone 1
    // the second, 2, 4, 6.
    const fx::LedColours two{{1, 2}, {3, 4}, {5, 6}};
    // Each case gives both records as they stand after the call and the exact library calls it
    // causes, where an empty list means none.
    struct Case {
        const char *what;
        fx::EffectCall call;
        ZoneLight zone0, zone1;
        QStringList calls;
    };
    // An untouched record has mode 1, parameter 0, speed 50, brightness 255 and the colour 255, 0,
    // 0. ZoneLight lists speed before brightness, whereas zoneWrite takes brightness first.
    const ZoneLight idle{};
    const QStringList writeIdle = zoneWrite(0, 1, 0, 255, 50, 255, 0, 0) + zoneWrite(1, 1, 0, 255, 50, 255, 0, 0) +
                                  QStringList{"WriteSettingToMouse()"};
    // Setting an effect changes records without writing them, though a wave sends its pattern at
    // once; colour calls and a start do write. Steps pass through the code tables: the flash with
    // step 3 gets speed 350, the reactive effect with steps 0 and 3 gets speed 12 and brightness
    // 200. Static colours give speed 50 for region 4 but 5 for region 1 alone.
    const Case cases[] = {
        {"pulse on zone 1", fx::effect_set(fx::EffectZone::Main, fx::PulseRegionSettings{1, 2, 1, 7, 8, 9}), idle,
         ZoneLight{2, 0, 10, 255, 7, 8, 9}, {}},
        {"flash on both", fx::effect_set(fx::EffectZone::Main, fx::FlashRegionSettings{4, 1, 3, 7, 8, 9}),
         ZoneLight{3, 1, 350, 255, 7, 8, 9}, ZoneLight{3, 1, 350, 255, 7, 8, 9}, {}},
        {"spectrum on zone 0", fx::effect_set(fx::EffectZone::Main, fx::SpectrumRegion{14, 0, 0, 2}),
         ZoneLight{6, 0, 12, 100, 255, 0, 0}, idle, {}},
        {"wave sends its pattern first", fx::effect_set(fx::EffectZone::Main, fx::WaveSettings{14, stops, 2, false, 1, 4}),
         ZoneLight{4, 0, 10, 255, 255, 0, 0}, ZoneLight{4, 0, 10, 255, 255, 0, 0},
         {"Set_Light_Pattern([0 1 2 3 4 5 6 7 8 9 10],[20 21 22 23 24 25 26 27 28 29 30],[0 1 2 3 4 5 6 7 8 9 10])"}},
        {"reactive", fx::effect_set(fx::EffectZone::Main, fx::ReactiveSettings{2, 7, 8, 9, 0, 3, false}),
         ZoneLight{7, 1, 12, 200, 7, 8, 9}, ZoneLight{7, 1, 12, 200, 7, 8, 9}, {}},
        {"static colours on both", fx::effect_colours(fx::EffectZone::Main, fx::StaticRegionColours{4, two, -1}),
         ZoneLight{1, 0, 50, 255, 1, 3, 5}, ZoneLight{1, 0, 50, 255, 2, 4, 6},
         zoneWrite(0, 1, 0, 255, 50, 1, 3, 5) + zoneWrite(1, 1, 0, 255, 50, 2, 4, 6) +
             QStringList{"WriteSettingToMouse()"}},
        {"static colours on zone 1", fx::effect_colours(fx::EffectZone::Main, fx::StaticRegionColours{1, two, -1}),
         idle, ZoneLight{1, 0, 5, 255, 2, 4, 6},
         zoneWrite(0, 1, 0, 255, 50, 255, 0, 0) + zoneWrite(1, 1, 0, 255, 5, 2, 4, 6) +
             QStringList{"WriteSettingToMouse()"}},
        {"flash colours of zone 0", fx::effect_colours(fx::EffectZone::Main, fx::FlashRegionColours{0, two, -1}),
         ZoneLight{1, 0, 50, 255, 1, 3, 5}, idle,
         zoneWrite(0, 1, 0, 255, 50, 1, 3, 5) + zoneWrite(1, 1, 0, 255, 50, 255, 0, 0) +
             QStringList{"WriteSettingToMouse()"}},
        {"a region without records", fx::effect_set(fx::EffectZone::Main, fx::FlashRegionSettings{2, 1, 3, 7, 8, 9}),
         idle, idle, {}},
        {"a start writes", fx::effect_start(EffectKind::Spectrum, fx::EffectZone::Main), idle, idle, writeIdle},
    };
    for (const Case &c : cases) {
        // A fresh object for each case brings both records back to idle, so no case builds on the
        // one before.
        light_control_cmd_CalderMouseWIFI *m = hardwareMode();
        ASSERT_TRUE(m->effect_call(c.call)) << c.what;
        const ZoneLights zones = m->zone_lights();
        for (int z = 0; z < 2; ++z) {
            const ZoneLight &got = zones[static_cast<std::size_t>(z)];
            const ZoneLight &want = z == 0 ? c.zone0 : c.zone1;
            EXPECT_EQ((std::array<int, 7>{got.mode, got.parameter, got.speed, got.brightness, got.r, got.g, got.b}),
                      (std::array<int, 7>{want.mode, want.parameter, want.speed, want.brightness, want.r, want.g,
                                          want.b}))
                << c.what << " zone " << z;
        }
        EXPECT_EQ(calls(), c.calls) << c.what;
    }
}

TEST_F(WirelessMouse, AWaveZoneIsWrittenWithoutItsColour)
{
    light_control_cmd_CalderMouseWIFI *m = hardwareMode();
    ASSERT_TRUE(m->effect_call(fx::effect_set(fx::EffectZone::Main, fx::WaveSettings{14, {}, 0, false, 4, 0})));
    // Setting the wave has already sent its pattern, which must not count among the calls of the
    // start.
    wirelessLibrary->clear();
    ASSERT_TRUE(m->effect_call(fx::effect_start(EffectKind::Wave, fx::EffectZone::Main)));
    // Speed step 4 becomes code 4 and brightness step 0 becomes 20. The closing zeros are only
    // placeholders, as zoneWrite drops the colour for mode 4.
    EXPECT_EQ(calls(), zoneWrite(0, 4, 1, 20, 4, 0, 0, 0) + zoneWrite(1, 4, 1, 20, 4, 0, 0, 0) +
                           QStringList{"WriteSettingToMouse()"});
    EXPECT_TRUE(wirelessLibrary->callsOf("Set_Light_Color").isEmpty());
}

TEST_F(WirelessMouse, InSyncModeOnlyThePulseChangesTheRecordsAndNothingIsWritten)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    m->effect_call(fx::effect_set(fx::EffectZone::Main, fx::FlashRegionSettings{4, 1, 3, 7, 8, 9}));
    m->effect_call(fx::effect_start(EffectKind::Flash, fx::EffectZone::Main));
    m->effect_call(fx::effect_set(fx::EffectZone::Main, fx::PulseRegionSettings{0, 1, 0, 7, 8, 9}));
    // The pulse on region 0 puts zone 0 into mode 2. Zone 1 still has mode 1, which shows that the
    // flash set for both zones left no trace.
    EXPECT_EQ(m->zone_lights()[0].mode, 2);
    EXPECT_EQ(m->zone_lights()[1].mode, 1);
    EXPECT_TRUE(wirelessLibrary->callsOf("Set_Light").isEmpty());
    EXPECT_TRUE(wirelessLibrary->callsOf("WriteSettingToMouse").isEmpty());
}

TEST_F(WirelessMouse, AReactiveCustomColourEndsTheRandomColourOfAZone)
{
    light_control_cmd_CalderMouseWIFI *m = hardwareMode();
    m->effect_call(fx::effect_set(fx::EffectZone::Main, fx::ReactiveSettings{2, 7, 8, 9, 0, 3, false}));
    m->effect_call(fx::effect_colours(fx::EffectZone::Main, fx::ReactiveColours{fx::LedColours{{1, 2}, {3, 4}, {5, 6}}}));
    const ZoneLights zones = m->zone_lights();
    // The reactive settings had put parameter 1 into both records; the custom colours turn it to 0
    // and give zone 1 the second entry of each channel.
    EXPECT_EQ(zones[1].parameter, 0);
    EXPECT_EQ((std::array<int, 3>{zones[1].r, zones[1].g, zones[1].b}), (std::array<int, 3>{2, 4, 6}));
}

TEST_F(WirelessMouse, ProfileReportsAreEmittedOnlyWhileShownOrForTheStoredProfile)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    QSignalSpy spy(m, &light_control_cmd_mouse::return_ProfileDPICallBack_cmd);

    session.set_shown_type(1);
    handContext(*m, session);
    shared.set_profile_number(14, 2);
    // Reports count from 0 and stored numbers from 1. None of 3, 0 and 4 matches the number stored
    // when it arrives, so nothing is emitted, but the last one leaves 5 stored. A repeated report
    // of 4 then matches and is passed on.
    for (int profile : {3, 0, 4})
        m->return_ProfileDPICallBack_function(profile, 1);
    EXPECT_EQ(spy.size(), 0);
    EXPECT_EQ(shared.profile_number(14), 5);
    // The stored profile's report is handed on.
    m->return_ProfileDPICallBack_function(4, 2);
    EXPECT_EQ(spy.size(), 1);

    session.set_shown_type(14);
    // The context is handed over again after each change of the shown type, so the object works
    // with the new one. With type 14 shown, all three reports pass, which raises the count from 1
    // to 4.
    handContext(*m, session);
    for (int profile : {0, 1, 5})
        m->return_ProfileDPICallBack_function(profile, 0);
    EXPECT_EQ(spy.size(), 4);
    EXPECT_EQ(shared.profile_number(14), 5);
}

TEST_F(WirelessMouse, PerformanceSwitchesBeforeItWrites)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    m->mouse_performanceView_function(QVector<int>{800, -1, 1600, 1600, 2400, 2400, 3200, 3200, 4000, 4000, 4800, 4800,
                                                   0, 1, 4, 3, 2});
    // The first six calls are the SetDPI calls, one for each pair; in the first pair the -1 is
    // replaced by 800. The tail 0, 1, 4, 3, 2 follows, with 3 and 2 arriving as maximum level 4
    // and level 3. The level is switched before the write.
    EXPECT_EQ(calls().mid(6), (QStringList{"SetAngleSnap(0)", "SetReportRate(1,0)", "SetButtonDeBounce(4)",
                                           "SetDPIMaxLevel(4)", "SwitchDPIToLevel(3)", "WriteSettingToMouse()"}));
    EXPECT_EQ(calls().first(), "SetDPI(1,800,800)");
}

TEST_F(WirelessMouse, WirelessSettingsAnswerWithSignals)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    QSignalSpy battery(m, &light_control_cmd_CalderMouseWIFI::BatteryValue);
    QSignalSpy connected(m, &light_control_cmd_CalderMouseWIFI::return_GetWirelessConnected_cmd);
    QSignalSpy receiver(m, &light_control_cmd_CalderMouseWIFI::return_CheckMouseFirmwareUpdateW_cmd);
    m->GetBatteryValue();
    m->mouse_GetWirelessConnected();
    m->mouse_CheckMouseFirmwareUpdateW();
    m->SetSleepMode(300, 10);
    m->mouse_change_profile_function(3);
    ASSERT_EQ(battery.size(), 1);
    EXPECT_EQ(battery.at(0).at(0).toInt(), 88);
    ASSERT_EQ(connected.size(), 1);
    ASSERT_EQ(receiver.size(), 1);
    // The three queries record one call each, which mid(3) skips. The sleep settings and the
    // profile change each end with a write of their own.
    EXPECT_EQ(calls().mid(3), (QStringList{"Set_Mouse_Sleep_Time(300)", "Set_BatteryLow(10)", "WriteSettingToMouse()",
                                           "SetMouseProfile(3)", "WriteSettingToMouse()"}));
}

TEST_F(WirelessMouse, PageMode6StopsEverything)
{
    light_control_cmd_CalderMouseWIFI *m = syncMode();
    ASSERT_TRUE(m->effect_call(fx::effect_set(fx::EffectZone::Main, fx::PulseRegionSettings{4, 1, 2, 255, 0, 0})));
    // The 0 passed along with mode 6 does not limit the stop to region 0, as region 1 has to be
    // stopped too.
    m->mouse_timer_stop_by_mode(6, 0);
    EXPECT_FALSE(m->effects().pulse()->mouse_region_running(1));
}

TEST_F(WirelessMouse, WithTheAbsentLibraryEveryCallFailsQuietly)
{
    shared.wirelessReceiver = true;
    shared.wirelessCable = true;
    light_control_cmd_CalderMouseWIFI m;  // the process's library: absent here
    m.set_shared_flags(flags());
    // This object runs on its own thread, so the battery answer comes from there and the test has
    // to wait for it.
    m.start_thread();
    m.test_init();
    m.set_usb_dev_handle();
    QSignalSpy battery(&m, &light_control_cmd_CalderMouseWIFI::BatteryValue);
    m.GetBatteryValue();
    m.set_full_mouse_static_color(4, 1, 2, 3);
    // The answer may arrive before the wait begins, and wait() would then run into its timeout;
    // hence the look at the spy first.
    ASSERT_TRUE(!battery.isEmpty() || battery.wait(5000));
    // Without a library the battery value is still reported, as 0.
    EXPECT_EQ(battery.at(0).at(0).toInt(), 0);
    m.shutdown();
}

} // namespace
} // namespace kv::commands::test
