// What an effect page reports reaches the hub's per-type state: the wiring
// and its exceptions, the effect-choice table, panel codes, colour stops,
// patterns, customised LEDs and the LED reset.
#include "hub_fakes.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Each test starts with a built hub, then plays the page's part by emitting the page's own signals
// and reads the result from the hub's session, relay or log.
class PageRequestsTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        make();
    }
    void show(int type)
    {
        hub->select_effect_view(type);
        // A page replaced by the selection is deleted later through the event queue. Forcing that
        // here means it is gone before the test emits anything, and clearing the log afterwards
        // also drops whatever the swap logged.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        log.clear();
    }
};

TEST_F(PageRequestsTest, WiringLeavesOutWhatAPageDoesNotReport)
{
    // The three flags say whether a type's page has its pattern count, customised LED colour and
    // mouse region connected to the hub. Every signal is emitted for every row; only the connected
    // ones may change the state.
    const struct {
        int type;
        bool stops, buffer, region;
    } rows[] = {
        {0, true, false, false}, {1, true, true, false},  {5, true, true, false}, {8, false, true, false},
        {6, true, true, true},   {14, true, true, true},  {4, true, true, false}, {19, true, true, false},
    };
    for (const auto &row : rows) {
        show(row.type);
        ASSERT_NE(page(row.type), nullptr) << row.type;
        // The state is set to a value other than the emitted one, so an unconnected signal shows
        // as no change. For type 8 the count stays 0, 0 == 3 is false, and that matches its stops
        // flag.
        hub->session().base_layer_combo_count = 0;
        emit page(row.type)->effect_r_base_layer_combo_count(3);
        EXPECT_EQ(hub->session().base_layer_combo_count == 3, row.stops) << row.type;

        hub->session().customized_colours(row.type).r[1] = 0;
        // The first three values are the colour and the fourth is the LED, so red 9 is looked for
        // at LED 1.
        emit page(row.type)->connect_effect_view_set_color_buf(9, 8, 7, 1, 0);
        EXPECT_EQ(hub->session().customized_colours(row.type).red(1) == 9, row.buffer) << row.type;

        hub->session().mouse_region = 0;
        emit page(row.type)->effect_mouse_light_set_region(2);
        EXPECT_EQ(hub->session().mouse_region == 2, row.region) << row.type;

        // Every page's choice, colour and apply.
        emit page(row.type)->effect_control_count(1);
        EXPECT_EQ(hub->session().light_control_view_mode(row.type), 1) << row.type;
        emit page(row.type)->effect_color_code(row.type, 1, 2, 3);
        EXPECT_EQ(hub->session().color_b, 3);
    }
}

TEST_F(PageRequestsTest, EffectChoicePaintsAndFlagsByTheTable)
{
    struct Row {
        int type;
        int id;
        bool paintAfter;
        int singlePaints;  // LEDs painted black
        const char *window; // the colour window's state after, "" for untouched
    };
    const Row rows[] = {
        {1, 3, false, 34, ""},         // wave: edge black
        {12, 3, false, 50, ""},
        {5, 3, false, 0, ""},          // no edge to paint
        {1, 16, false, 111 + 11, ""},  // edge wave: keys black
        {1, 18, false, 111 + 11, "color_window(1)"},
        {4, 3, true, 0, "color_window(0)"},
        {4, 5, true, 0, "color_window(1)"},
        {19, 4, true, 0, ""},          // spiral: nothing on the desk and headset
        {0, 4, true, 0, "color_window(1)"},  // the oldest keyboard's spectrum
    };
    for (const Row &row : rows) {
        show(row.type);
        setCurrent(row.type);
        // The flag starts true, so a false afterwards can only come from the choice. Choosing 3 on
        // type 1 clears it, while the same id on type 4 leaves it true.
        hub->relay().effect_applied_flag = true;
        // The count is zeroed after the page is shown, so paints made during the selection don't
        // add to those of the choice.
        page(row.type)->singlePaints = 0;
        emit page(row.type)->effect_control_count(row.id);
        EXPECT_EQ(hub->relay().effect_applied_flag, row.paintAfter) << row.type << " id " << row.id;
        EXPECT_EQ(page(row.type)->singlePaints, row.singlePaints) << row.type << " id " << row.id;
        EXPECT_EQ(hub->session().light_control_view_mode(row.type), row.id);
        const QStringList windows = pageLog(row.type).filter("color_window");
        // An empty window text expects no color_window call at all. Otherwise exactly one is
        // expected, so a second call fails even with the same argument.
        EXPECT_EQ(windows, QString(row.window).isEmpty() ? QStringList() : QStringList{row.window})
            << row.type << " id " << row.id;
    }

    // The Calder keyboard shows the chosen panel before the flag setter runs.
    show(12);
    // These two values make the panel call recognisable: mode 0 and brightness 3 must appear as
    // static_view(0,3).
    hub->session().effect_settings(12, 0).mode = 0;
    hub->session().effect_settings(12, 0).bir = 3;
    emit page(12)->effect_control_count(0);
    const QStringList calls = pageLog(12);
    const int panel = calls.indexOf("static_view(0,3)");
    // A missing call gives index -1, and the order checks after it would then compare against
    // nothing, so the test stops here.
    ASSERT_GE(panel, 0) << calls.join(' ').toStdString();
    EXPECT_GT(calls.indexOf(QRegularExpression("change_color_init.*")), panel);
    EXPECT_LT(calls.indexOf("color_window(0)"), panel);
}

TEST_F(PageRequestsTest, PatternGoesToTheChosenEffectsSetting)
{
    show(1);
    for (int id : {0, 1, 9}) {
        // With 0, 1 or 9 chosen on type 1, the count 6 reaches the session's shared value but none
        // of these three records. On type 14 with 3 chosen, the count 4 is stored in record 3.
        hub->session().set_light_control_view_mode(1, id);
        emit page(1)->effect_r_base_layer_combo_count(6);
        EXPECT_EQ(hub->session().base_layer_combo_count, 6);
        EXPECT_EQ(hub->session().effect_settings(1, 0).pattern, 0);
        EXPECT_EQ(hub->session().effect_settings(1, 1).pattern, 0);
        EXPECT_EQ(hub->session().effect_settings(1, 9).pattern, 0);
    }
    show(14);
    hub->session().set_light_control_view_mode(14, 3);
    emit page(14)->effect_r_base_layer_combo_count(4);
    EXPECT_EQ(hub->session().effect_settings(14, 3).pattern, 4);
}

TEST_F(PageRequestsTest, APanelsValueReachesTheRecordOfThePanelsModeId)
{
    show(1);
    // The stored choice is Static; the Wave panel's values are the Wave's.
    hub->session().set_light_control_view_mode(1, 0);
    // Static gets brightness 3 in advance, so the edge's brightness of 1 would be noticed if it
    // were written to the wrong record.
    hub->session().effect_settings(1, 0).bir = 3;
    // The second value names the record to write, whatever effect is chosen. Speed 2 sent with id
    // 3 lands in record 3, and record 0 keeps its speed of 4 although 0 is the stored choice.
    emit page(1)->effect_mode_set({1, 3, EffectField::Speed, 2});
    emit page(1)->effect_mode_set({1, 3, EffectField::Mode, 1});
    EXPECT_EQ(hub->session().effect_settings(1, 3).speed, 2);
    EXPECT_EQ(hub->session().effect_settings(1, 3).mode, 1);
    EXPECT_EQ(hub->session().effect_settings(1, 0).speed, 4);
    EXPECT_EQ(hub->session().effect_settings(1, 0).mode, 0);
    // The edge Static's brightness stays the edge's.
    emit page(1)->effect_mode_set({1, 13, EffectField::Brightness, 1});
    EXPECT_EQ(hub->session().effect_settings(1, 13).bir, 1);
    EXPECT_EQ(hub->session().effect_settings(1, 0).bir, 3);
}

TEST_F(PageRequestsTest, StopsPreviewTheTypesOwnWaveOrSpiral)
{
    kv::effects::ColourStops stops;
    stops.r[0] = 200;
    // Each entry holds a type, its chosen effect and the one command expected, with empty text for
    // none. Type 20 is listed twice to show that the choice decides: effect 4 sends a preview,
    // effect 0 doesn't.
    for (auto [type, id, expected] : {std::tuple{3, 4, "cmd3:set_color_select_btn_rgb_array(3,[11],[11],[11],[11])"},
                                      std::tuple{20, 4, "cmd20:set_color_select_btn_rgb_array(3,[11],[11],[11],[11])"},
                                      std::tuple{1, 3, "cmd1:set_color_select_btn_rgb_array(2,[11],[11],[11],[11])"},
                                      std::tuple{20, 0, ""}, std::tuple{9, 3, ""}}) {
        show(type);
        hub->session().set_light_control_view_mode(type, id);
        {
            kv::pages::ColourStopFlags all{};
            all.fill(true);
            // The used flags and the colours arrive as two separate signals. The whole log is
            // compared after both, so marking the stops must not send a command of its own.
            emit page(type)->effect_color_select_btn_ishere(all);
        }
        emit page(type)->effect_color_select_btn_rgb_array(stops);
        EXPECT_EQ(log.lines, QString(expected).isEmpty() ? QStringList() : QStringList{expected}) << type;
        // The stops are stored even where nothing is previewed: type 9 with effect 3 sends no
        // command, yet its red 200 and its used flags are kept.
        EXPECT_EQ(hub->session().colour_stops(type).r[0], 200);
        EXPECT_TRUE(hub->session().colour_stops(type).used[5]);
    }
}

TEST_F(PageRequestsTest, CustomisedLedOutsideTheArrayIsDropped)
{
    show(19);
    // Type 19 holds 30 customised LEDs, so 29 is the last valid index, and 30 and -1 lie just
    // outside on either side. Neither may make the array grow.
    emit page(19)->connect_effect_view_set_color_buf(1, 2, 3, 29, 0);
    emit page(19)->connect_effect_view_set_color_buf(1, 2, 3, 30, 0);
    emit page(19)->connect_effect_view_set_color_buf(1, 2, 3, -1, 0);
    EXPECT_EQ(hub->session().customized_colours(19).size(), 30);
    EXPECT_EQ(hub->session().customized_colours(19).blue(29), 3);
}

TEST_F(PageRequestsTest, LedResetWritesTheStaticRedSections)
{
    // Picks pure red, emits the page's LED reset and returns the text of the type's light file.
    // The picked 255, 0, 0 is what the sections below must contain.
    const auto reset = [this](int type) {
        show(type);
        setCurrent(type);
        hub->session().color_r = 255;
        hub->session().color_g = 0;
        hub->session().color_b = 0;
        hub->session().effect_settings(type, 0).bir = 3;
        emit page(type)->effect_led_reset_emit();
        return QString::fromUtf8(contents(lightFile(type)));
    };
    // The static brightness written is the one the flag defaults leave.
    const QString mouse = reset(6);
    // The brightness is read back after the reset because the 3 set beforehand need not survive
    // it. The same value is then expected in the pad's Setting section.
    const int bir = hub->session().effect_settings(6, 0).bir;
    // The mouse file has one section for each of four regions, and all of them must get the same
    // red.
    for (const char *region : {"Region0", "Region1", "Region2", "Region3"})
        EXPECT_TRUE(mouse.contains(QString::fromUtf8(section(region, 0, 0, 0, 255, 0, 0, 4, bir, 0, 0))))
            << region << mouse.toStdString();
    const QString pad = reset(4);
    EXPECT_TRUE(pad.contains(QString::fromUtf8(section("Setting", 0, 0, 0, 255, 0, 0, 4, bir, 0, 0))))
        << pad.toStdString();
    // The pad's edge has a section of its own with id 13. It carries a fixed 4 where the Setting
    // section carries the brightness read back above.
    EXPECT_TRUE(pad.contains(QString::fromUtf8(section("outside", 13, 0, 0, 255, 0, 0, 4, 4, 0, 0))))
        << pad.toStdString();
    // Showing the pad cleared the log, so this command can't come from the mouse's reset. Any
    // command to type 4 that carries the red triple is accepted.
    EXPECT_TRUE(log.lines.contains("cmd4:set_full_static_color(255,0,0)") ||
                log.of("cmd4:").join(' ').contains("(255,0,0)"));
}

TEST_F(PageRequestsTest, ShortDeviceCommandIsRefused)
{
    // The spy counts what leaves the hub: 10 bytes must send nothing and 64 bytes must send one
    // command. Lengths in between are not pinned here.
    QSignalSpy sent(hub.get(), &light_control_view::effect_control_cmd);
    hub->connect_cmd_sand_cmd_function(QByteArray(10, 1));
    EXPECT_TRUE(sent.isEmpty());
    hub->connect_cmd_sand_cmd_function(QByteArray(64, 1));
    EXPECT_EQ(sent.size(), 1);
}

} // namespace
