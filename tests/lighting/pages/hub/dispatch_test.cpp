// Device-type dispatch: which types each operation serves, and the arguments
// it passes (scaling, periods, the mice's argument shapes, sync clearing).
#include "hub_fakes.h"

#include "core/greeting.h"

#include <functional>
#include <vector>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Each test starts with a hub already built and an empty log. The log is cleared after make(), so
// whatever building the hub writes there cannot be taken for a result of the operation under test.
class DispatchTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
        log.clear();
    }
};

using V = light_control_view;

// One operation of the table test: how to call it for a given type, which types must react, and
// how its first call must begin. A null firstOp leaves the name unchecked, so that only the
// receiver of the first call is verified.
struct Row {
    const char *name;
    std::function<void(V &, int)> call;
    TypeSet served;
    const char *firstOp;  // the operation name of the first call made
};

const TypeSet kAll = types::kLit;
const TypeSet kAllBut0 = types::kLitButZ7;
using K = kv::effects::EffectKind;
// The fan link of the temperature effect is the keyboards' own.
const TypeSet kKeyboardsWithCpu = TypeSet::where([](const kv_catalogue::DeviceTraits &t) {
    // Both conditions count: a keyboard without the Cpu effect is left out, and so is a type that
    // has the effect but is no keyboard.
    return types::kKeyboards.has(t.type) && kv::effects::has_effect(t.type, K::Cpu);
});

const std::vector<Row> &rows()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The stop in the first row also needs a mode, which it reads from the session for the type
    // being probed.
    static const std::vector<Row> r = {
        {"all_timer_stop", [](V &v, int t) { v.session().light_control_cmd_light_all_timer_stop(t, v.session().light_control_view_mode(t)); }, kAllBut0, nullptr},
        {"device_timer_stop", [](V &v, int t) { v.light_control_cmd_light_device_timer_stop(t); }, kAllBut0,
         "all_timer_stop"},
        {"inside_timer_stop", [](V &v, int t) { v.session().light_control_cmd_light_inside_timer_stop(t); },
         types::kInsideStop, nullptr},
        {"set_led_full", [](V &v, int t) { v.session().light_control_cmd_light_set_led_full(t, 1, 2, 3); }, kAll, nullptr},
    };
    return r;
}

// Every device type, and values that are none (the swap's 99).
std::vector<int> probed_types()
{
    // The three values in front are the misses: one below the range, one just past its end and the
    // marker of a page swap. The loop then adds each real type, so a type added to the catalogue
    // is probed without a change here.
    std::vector<int> out{-1, kv_catalogue::kTypeCount, kv_catalogue::kSwitchingType};
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
        out.push_back(type);
    return out;
}

TEST_F(DispatchTest, EachDispatcherServesExactlyItsTypes)
{
    for (const Row &row : rows()) {
        for (int type : probed_types()) {
            // Cleared for each type, since the checks below read the first line of the log as the
            // first call of this operation.
            log.clear();
            row.call(*hub, type);
            const bool served = row.served.has(type);
            // Works in both directions: a served type must log something, and an unserved one must
            // leave the log empty.
            EXPECT_EQ(!log.lines.isEmpty(), served) << row.name << " type " << type;
            // An unserved type has no call to inspect. The second condition covers a served type
            // that stayed silent: the expectation above has already failed, and first() must not
            // run on an empty list.
            if (!served || log.lines.isEmpty())
                continue;
            // Log lines begin with the receiving command object, so a call for type 4 has to start
            // with "cmd4:". A call sent to another type's object fails here.
            const QString prefix = QStringLiteral("cmd%1:").arg(type);
            EXPECT_TRUE(log.lines.first().startsWith(prefix)) << row.name << " " << qPrintable(log.lines.first());
            // The opening bracket is part of the comparison, so the whole name must match and not
            // just its beginning. For device_timer_stop this requires the stop of all timers to
            // come first.
            if (row.firstOp) {
                EXPECT_TRUE(log.lines.first().mid(prefix.size()).startsWith(QLatin1String(row.firstOp) + "("))
                    << row.name << " " << qPrintable(log.lines.first());
            }
        }
    }
}

TEST_F(DispatchTest, StoredColoursAreScaledByTheirLevel)
{
    // A level counts for 25 percent and the division drops the remainder: 255 at level 1 is 255 *
    // 25 / 100 = 63, at level 3 it is 191, and level 4 gives the full 255. Level 0 still sends the
    // colour, as black.
    struct Case {
        int bir;
        int r;
    };
    // The static of a type not shown: its stored colour at its level.
    for (const Case c : {Case{0, 0}, Case{1, 63}, Case{2, 127}, Case{3, 191}, Case{4, 255}}) {
        log.clear();
        hub->session().effect_settings(4, 0).r = 255;
        hub->session().effect_settings(4, 0).g = 100;
        hub->session().effect_settings(4, 0).bir = c.bir;
        hub->socke_change_mode(4, 0);
        // Comparing with a one-element list also requires that the colour is sent exactly once.
        // Green starts at 100 and so arrives as 0, 25, 50, 75 and 100.
        EXPECT_EQ(cmd(4).filter("set_full_static_color("),
                  QStringList{QStringLiteral("set_full_static_color(%1,%2,0)").arg(c.r).arg(100 * c.bir * 25 / 100)})
            << c.bir;
    }
    // A fresh record gives known defaults, among them red 255. At level 1 this becomes the 63
    // expected below, and the sync set here is the closing 1 of that call.
    hub->session().effect_settings(5, 2) = EffectRecord{};
    hub->session().effect_settings(5, 2).bir = 1;
    hub->session().effect_settings(5, 2).sync = true;
    hub->session().effect_settings(12, 14).bir = 2;
    // The edge takes its type's lighting colour.
    hub->session().set_colour_of(12, LightColour{200, 0, 0});
    // The lighting colour set above replaces the record's own: 200 at level 2 is 200 * 50 / 100 =
    // 100, where the record's red of 255 would have given 127.
    log.clear();
    hub->socke_change_mode(5, 2);
    hub->socke_change_mode(12, 14);
    // A direct fill bypasses the records: the 255s must arrive unscaled although the flash record
    // of type 5 is at level 1.
    hub->session().light_control_cmd_light_set_led_full(5, 255, 255, 255);
    EXPECT_EQ(cmd(5).filter("apply_flash_function("), QStringList{"apply_flash_function(5,0,63,0,0,1)"});
    EXPECT_EQ(cmd(12).filter("apply_plus_outside_function("), QStringList{"apply_plus_outside_function(12,0,100,0,0,0)"});
    EXPECT_EQ(cmd(5).last(), "set_full_static_color(255,255,255)");
}

TEST_F(DispatchTest, StepPeriodsFollowTheSpeedExceptOnTheMice)
{
    // Applied pulse and flash start with their period: by speed on the
    // keyboard's keys and edge, fixed on the mice.
    struct Case {
        int type;
        int id;
        const char *start;
        std::function<int(int speed)> period;
    };
    // Higher speeds mean shorter periods: 95 at speed 0 falls to 35 at speed 4. The mice's fixed
    // 35 equals the keyboard's fastest step.
    const auto pulse = [](int speed) { return 95 - 15 * speed; };
    // Runs from 850 at speed 0 down to 250 at speed 4, which is again the fixed value of the mice.
    const auto flash = [](int speed) { return 850 - 150 * speed; };
    const Case cases[] = {
        {1, 1, "start_pluse(", pulse},
        {1, 2, "start_flash(", flash},
        {1, 14, "start_pluse_outside(", pulse},
        {1, 15, "start_flash_outside(", flash},
        {13, 1, "start_pluse(", [](int) { return 35; }},
        {14, 1, "start_pluse(", [](int) { return 35; }},
        {6, 2, "start_flash(", [](int) { return 250; }},
    };
    for (int speed = 0; speed <= 4; ++speed) {
        for (const Case &c : cases) {
            hub->session().effect_settings(c.type, c.id).speed = speed;
            hub->session().effect_settings(c.type, c.id).mode = 1;  // the edge flash starts once more in mode 0
            log.clear();
            hub->socke_change_mode(c.type, c.id);
            // The names in the table end in the bracket, so "start_pluse(" does not pick up
            // "start_pluse_outside(". The one-element list demands a single start per apply.
            EXPECT_EQ(cmd(c.type).filter(c.start),
                      QStringList{QStringLiteral("%1%2)").arg(QLatin1String(c.start)).arg(c.period(speed))})
                << c.type << " " << c.id << " speed " << speed;
        }
        // The spectrum's start, applied: its period by speed, the mice's fixed.
        hub->session().effect_settings(1, 5).speed = speed;
        hub->session().effect_settings(13, 5).speed = speed;
        // The spectrum needs a level above 0 to start, as level 0 makes the key area stop it
        // instead.
        hub->session().effect_settings(1, 5).bir = 4;
        hub->session().effect_settings(13, 5).bir = 4;
        log.clear();
        hub->socke_change_mode(1, 5);
        hub->socke_change_mode(13, 5);
        // The period goes from 120 at speed 0 to 40 at speed 4 in steps of 20. The mouse stays at
        // 40 whatever its record says.
        EXPECT_EQ(cmd(1).filter("mode_spectrum("), QStringList{QStringLiteral("mode_spectrum(%1)").arg((6 - speed) * 20)})
            << speed;
        EXPECT_EQ(cmd(13).filter("mode_spectrum("), QStringList{"mode_spectrum(40)"}) << speed;
    }
}

TEST_F(DispatchTest, MiceGetTheirRegionFirst)
{
    // What the mice receive after their zone's stop, per applied effect and
    // mode: the region in front of the settings and of the customised colours
    // (per region on every mouse for the static, on the wireless mouse only
    // for the pulse and the flash).
    struct Case {
        int type;
        int id;
        int mode;
        QStringList calls;
    };
    // In the settings calls the region 3 comes first, then the mode and the speed 2, then the
    // colour. The speed is still passed on although the start period stays at 35 or 250. For
    // customised pulses type 6 gets one set of 18 colours, while type 14 gets 2 colours together
    // with the region.
    const Case cases[] = {
        {13, 1, 0, {"apply_mouse_plus_function(3,0,2,255,0,0)", "start_pluse(35)"}},
        {6, 0, 1, {"set_mouse_customized_color(3,4,colours[18])", "customized_apply()"}},
        {6, 1, 2,
         {"apply_mouse_plus_function(3,2,2,255,0,0)", "set_led_full(0,0,0)", "set_plus_customized_color(colours[18])",
          "start_pluse(35)"}},
        {14, 1, 2,
         {"apply_mouse_plus_function(3,2,2,255,0,0)", "set_led_full(0,0,0)",
          "set_mouse_plus_customized_color(3,colours[2])", "start_pluse(35)"}},
        {14, 2, 2,
         {"apply_mouse_flash_function(3,2,2,255,0,0)", "set_led_full(0,0,0)",
          "set_mouse_flash_customized_color(3,colours[2])", "start_flash(250)"}},
        {14, 0, 0, {"set_full_mouse_static_color(3,255,0,0)"}},
    };
    hub->session().mouse_region = 3;
    for (const Case &c : cases) {
        hub->session().effect_settings(c.type, c.id).mode = c.mode;
        hub->session().effect_settings(c.type, c.id).speed = 2;
        log.clear();
        hub->socke_change_mode(c.type, c.id);
        const QStringList calls = cmd(c.type);
        // Stops the test here if nothing was sent, because first() below needs a non-empty list.
        ASSERT_FALSE(calls.isEmpty()) << c.type << " " << c.id;
        EXPECT_EQ(calls.first(), QStringLiteral("mouse_timer_stop_by_mode(%1,3)").arg(c.id)) << c.type << " " << c.id;
        // Everything after the stop is compared as a whole, so an extra call, a missing one or a
        // changed order fails.
        EXPECT_EQ(calls.mid(1), c.calls) << c.type << " " << c.id;
    }
    log.clear();
    // The stop is given the mode that is shown, 5, and adds the region itself. The fill that
    // follows carries neither a region nor a level.
    hub->session().set_light_control_view_mode(6, 5);
    hub->session().light_control_cmd_light_all_timer_stop(6, hub->session().light_control_view_mode(6));
    hub->session().light_control_cmd_light_set_led_full(6, 1, 2, 3);
    EXPECT_EQ(log.lines, (QStringList{"cmd6:mouse_timer_stop_by_mode(5,3)", "cmd6:set_led_full(1,2,3)"}));
}

TEST_F(DispatchTest, AppliedSpectrumOnAMouseTakesTheRegion)
{
    hub->session().mouse_region = 3;
    hub->session().effect_settings(6, 5).speed = 4;
    hub->session().effect_settings(6, 5).bir = 4;
    hub->socke_change_mode(6, 5);
    // The filter keeps both the settings call and the start, so their order is checked too: the
    // settings with region 3 go out before the period.
    EXPECT_EQ(cmd(6).filter("spectrum"), (QStringList{"mode_mouse_spectrum_set(6,3,4,4)", "mode_spectrum(40)"}));
    // The edge keyboard's key area has no region form.
    hub->socke_change_mode(12, 5);
    EXPECT_EQ(cmd(12).filter("spectrum_set"), QStringList{"mode_spectrum_set(12,0,4,4)"});
}

TEST_F(DispatchTest, StoppingWaveSpiralOrSpectrumClearsSyncTargetsOnlyOnTheEdgeKeyboards)
{
    // Applied at brightness 0, the key area's wave, spiral rainbow and
    // spectrum stop; the edge keyboards clear their sync targets after each,
    // never after the edge's own stop.
    auto stops = [this](int t) {
        // Collects just the effect stops and the sync clears, in the order sent. Stops of timers
        // are left out by name, and a stop that takes arguments does not end in "_stop()".
        QStringList out;
        for (const QString &l : cmd(t)) {
            if ((l.endsWith("_stop()") && !l.contains("timer")) || l == "set_sync_clear()")
                out << l;
        }
        return out;
    };
    // Level 0 is also stored for the edge effects 16 to 18, but only the key area's 3 to 5 are
    // applied in this loop. Type 1 uses the edge levels further down.
    for (int t : {1, 5, 12}) {
        for (int id : {3, 4, 5, 16, 17, 18})
            hub->session().effect_settings(t, id).bir = 0;
        for (int id : {3, 4, 5})
            hub->socke_change_mode(t, id);
    }
    EXPECT_EQ(stops(1), (QStringList{"mode_wave_stop()", "set_sync_clear()", "mode_gyrate_stop()", "set_sync_clear()",
                                     "mode_spectrum_stop()", "set_sync_clear()"}));
    EXPECT_EQ(stops(5), (QStringList{"mode_wave_stop()", "mode_gyrate_stop()", "mode_spectrum_stop()"}));
    EXPECT_EQ(stops(12).filter("set_sync_clear").size(), 3);
    // Without this, the key area's stops of type 1 would still be in the list compared below.
    log.clear();
    for (int id : {16, 17, 18})
        hub->socke_change_mode(1, id);
    EXPECT_EQ(stops(1), (QStringList{"mode_wave_outside_stop()", "mode_gyrate_outside_stop()",
                                     "mode_spectrum_outside_stop()"}));
}

TEST_F(DispatchTest, AppliedRunsReachOnlyTheTypesOfTheirEffect)
{
    // Each row names a call that must appear when the effect is applied to a served type and must
    // be absent for the others. An id may have several rows when its calls reach different sets of
    // types.
    struct Case {
        int id;
        const char *set;  // the set call's name
        TypeSet served;
    };
    // Names beginning with an underscore match the keyboard and the mouse form alike:
    // "_static_color(" fits set_full_static_color and set_full_mouse_static_color. They do not
    // match the edge calls, whose names have "outside" before the last word.
    const Case cases[] = {
        {0, "_static_color(", kAll},
        {1, "_plus_function(", kAll},
        {2, "_flash_function(", types::kFlash},
        {3, "mode_wave_set(", with_effect(K::Wave)},
        {4, "mode_gyrate_set(", with_effect(K::Gyrate)},
        {5, "_spectrum_set(", kAll},
        {16, "mode_wave_outside_set(", types::kEdge},
        {17, "mode_gyrate_outside_set(", types::kEdge},
        {18, "mode_spectrum_outside_set(", types::kEdge},
        {9, "set_rain(", with_effect(K::Rain)},
        {10, "set_mode_marquee(", with_effect(K::Marquee)},
        {13, "set_full_outside_color(", types::kEdge},
        {14, "apply_plus_outside_function(", types::kEdge},
        {15, "apply_flash_outside_function(", types::kEdge},
        {21, "set_rain_outside(", types::kEdge},
        {22, "set_scan_mode(", types::kEdge},
        {23, "set_radar_mode(", types::kEdge},
        {24, "set_marquee_outside_color(", types::kEdge},
        {6, "set_reactive(", with_effect(K::Reactive)},
        {7, "set_arrow(", with_effect(K::Arrow)},
        {8, "set_ripple_device(", with_effect(K::Ripple)},
        {19, "set_reactive_outside(", types::kEdge},
        {20, "set_arrow_outside(", types::kEdge},
        {kv_core::kGreetingModeId, "set_hello_kv_color(", with_effect(K::Hello)},
        {kv_core::kGreetingModeId, "mode_hello_kv(", with_effect(K::Hello)},
        {12, "mode_cpu(", with_effect(K::Cpu)},
        // The fan link is the keyboards' own.
        {12, "set_wirra_link_flag(", kKeyboardsWithCpu},
        {11, "set_music_color(", with_effect(K::Music)},
    };
    for (const Case &c : cases) {
        for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
            log.clear();
            hub->socke_change_mode(type, c.id);
            EXPECT_EQ(!cmd(type).filter(c.set).isEmpty(), c.served.has(type)) << c.id << " type " << type;
        }
    }
}

TEST_F(DispatchTest, ColourStopsAndCustomisedColoursTravelAsCopies)
{
    kv::effects::ColourStops stops;
    stops.r[3] = 77;
    stops.used[3] = true;
    hub->session().set_colour_stops(1, stops);
    hub->socke_change_mode(1, 3);
    kv::effects::WaveSettings sent;
    // Verb and kind are tested before the settings are read, because std::get throws when the
    // variant holds another type. If several calls match, the last one is kept.
    for (const kv::effects::EffectCall &c : ports[1]->effects) {
        if (c.verb == kv::effects::EffectVerb::Set && c.kind == kv::effects::EffectKind::Wave)
            sent = std::get<kv::effects::WaveSettings>(c.settings);
    }
    // Changing the page's copy later does not reach what was sent.
    stops.r[3] = 1;
    hub->session().set_colour_stops(1, stops);
    EXPECT_EQ(sent.stops.r[3], 77);
    EXPECT_TRUE(sent.stops.used[3]);

    hub->session().customized_colours(1).r[10] = 99;
    // Mode 1 makes the reactive effect use the customised colours, which then travel in a Colours
    // call of their own.
    hub->session().effect_settings(1, 6).mode = 1;
    hub->socke_change_mode(1, 6);
    kv::effects::ReactiveColours colours;
    for (const kv::effects::EffectCall &c : ports[1]->effects) {
        if (c.verb == kv::effects::EffectVerb::Colours && c.kind == kv::effects::EffectKind::Reactive)
            colours = std::get<kv::effects::ReactiveColours>(c.settings);
    }
    hub->session().customized_colours(1).r[10] = 0;
    // The whole set of 180 LEDs is sent, not just the one that was changed.
    EXPECT_EQ(colours.colours.size(), 180);
    EXPECT_EQ(colours.colours.red(10), 99);
}

TEST_F(DispatchTest, LedFlushAndEdgeFullActOnTheCurrentType)
{
    setCurrent(14);
    // Starts at region 2 so that the reset to 1 shows. The flush must also have sent the colour to
    // region 4, which was not the selected one.
    hub->session().mouse_region = 2;
    hub->session().light_control_cmd_light_set_led_flush();
    EXPECT_EQ(hub->session().mouse_region, 1);
    EXPECT_TRUE(cmd(14).contains("set_full_mouse_static_color(4,255,0,0)"));
    log.clear();
    setCurrent(5);
    hub->session().light_control_cmd_light_set_led_flush();
    // Type 5 must ignore this call. The same call with type 12 current is the one that appears in
    // the log.
    hub->session().light_control_cmd_light_set_led_outside_full(1, 2, 3);
    setCurrent(12);
    hub->session().light_control_cmd_light_set_led_outside_full(1, 2, 3);
    EXPECT_EQ(log.lines, (QStringList{"cmd5:set_led_flush()", "cmd12:set_full_outside_color(1,2,3)"}));
}

TEST_F(DispatchTest, TypesWithoutACommandObjectAreSkipped)
{
    // The fixture's hub is destroyed before another is built, this time with a command object for
    // type 1 alone.
    hub.reset();
    make(TypeSet{1});
    log.clear();
    for (int t = 0; t <= 20; ++t)
        hub->session().light_control_cmd_light_set_led_full(t, 0, 0, 0);
    EXPECT_EQ(log.lines, (QStringList{"cmd1:set_full_static_color(0,0,0)"}));
    log.clear();
    for (int t = 0; t <= 20; ++t) {
        hub->session().effect_settings(t, 5).bir = 4;
        hub->socke_change_mode(t, 5);
    }
    // The log may hold lines of other receivers than the command objects, so only the part before
    // the colon of "cmd" lines is gathered. Type 1 logs several calls, hence the removal of
    // duplicates.
    QStringList commands;
    for (const QString &l : log.lines) {
        if (l.startsWith("cmd"))
            commands << l.section(':', 0, 0);
    }
    commands.removeDuplicates();
    EXPECT_EQ(commands, QStringList{"cmd1"});
    // Makes sure that type 1 was really served, with the period of the default speed 4: (6 - 4) *
    // 20 = 40.
    EXPECT_TRUE(cmd(1).contains("mode_spectrum(40)"));
}

} // namespace
