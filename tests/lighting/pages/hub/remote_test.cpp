// Remote requests, key presses, the effect hot key and the lighting
// broadcast, on recording command-object ports and a recording bridge.
#include "hub_fakes.h"

#include <QSignalSpy>

#include <functional>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

// Feeds the hub with remote requests, key presses, the hot key and broadcast colours, then checks
// the calls logged by the ports, the settings kept in the session and the signal that goes with
// applying an effect. The bridge records its calls and returns results a test has chosen, so
// success and failure can both be played through. The fixture supplies it through a factory before
// the hub is made, and starts with no device connected and an empty log.
class FakeBridge : public broadcast_bridge {
public:
    explicit FakeBridge(QObject *parent) : broadcast_bridge(parent) {}
    int initRazerChroma() override
    {
        calls << QStringLiteral("init");
        return initResult;
    }
    int unInitRazerChroma() override
    {
        calls << QStringLiteral("uninit");
        return uninitResult;
    }
    void switchRazerChroma(bool on) override { calls << QStringLiteral("switch(%1)").arg(on); }
    // 0 is taken as success. The broadcast test puts 1627 here to make the start fail, and 3 in
    // uninitResult to make the release fail.
    int initResult = 0;
    int uninitResult = 0;
    QStringList calls;
};

// A Qt message handler is a plain function and cannot capture, so the list to fill is reached
// through this pointer. It is null outside lines_of, and keep_lines then drops the text.
QStringList *g_lines = nullptr;
void keep_lines(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (g_lines)
        *g_lines << text;
}

class RemoteTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        // Set before make(), so that the hub gets this bridge; the assignment inside keeps a
        // pointer to it for the tests.
        broadcast = [this](QObject *parent) -> broadcast_bridge * { return bridge = new FakeBridge(parent); };
        make();
        for (bool &c : connected)
            c = false;
        // The hub goes on reading this array after the call: tests later change entries and the
        // hub follows without being told again. The array has to live as long as the hub uses it.
        hub->set_connect_device(connected);
        log.clear();
    }
    // The log lines of one call.
    QStringList lines_of(const std::function<void()> &f)
    {
        QStringList lines;
        // The list is set before the handler goes in and cleared after the old one is back, so the
        // handler does not write to a list that is gone.
        g_lines = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(keep_lines);
        f();
        qInstallMessageHandler(previous);
        g_lines = nullptr;
        return lines;
    }
    FakeBridge *bridge = nullptr;
    bool connected[kv_catalogue::kTypeCount]{};
};

TEST_F(RemoteTest, HotKeyCyclesTheKeyboardsEffectAndApplies)
{
    QSignalSpy applied(hub.get(), &light_control_view::retuen_SYNC_Close_device);
    // The hot key steps up by one and wraps to 0, and the last effect depends on the type: 23 for
    // types 1 and 12, 11 for types 5 and 0. So type 1 goes from 4 to 5, and from 23 to 0.
    const struct {
        int type, from, to;
    } rows[] = {{1, 23, 0}, {1, 4, 5}, {12, 23, 0}, {5, 11, 0}, {0, 11, 0}, {5, 3, 4}};
    for (const auto &row : rows) {
        setCurrent(row.type);
        hub->session().set_light_control_view_mode(row.type, row.from);
        applied.clear();
        hub->hot_key_change_light_effect();
        EXPECT_EQ(hub->session().light_control_view_mode(row.type), row.to) << row.type << " " << row.from;
        EXPECT_EQ(applied.size(), 1);
    }
    // Another type keeps its effect and still applies it.
    setCurrent(4);
    hub->session().set_light_control_view_mode(4, 2);
    applied.clear();
    hub->hot_key_change_light_effect();
    EXPECT_EQ(hub->session().light_control_view_mode(4), 2);
    EXPECT_EQ(applied.size(), 1);
}

TEST_F(RemoteTest, OldestKeyboardKeepsItsPageNumbersAndAppliesTheSystemEffect)
{
    // Page number 2 is the wave.
    hub->connect_apply_function(0, 2);
    EXPECT_TRUE(cmd(0).contains("mode_wave()")) << cmd(0).join(QLatin1Char(' ')).toStdString();
    // Remote system ids are stored as page numbers; flash has none.
    hub->socke_change_mode(0, 2);
    EXPECT_EQ(hub->session().light_control_view_mode(0), 2);
    EXPECT_FALSE(effect_session::effect_id_valid_for(0, 2));
    EXPECT_FALSE(effect_session::effect_id_valid_for(0, 13));
    // Ids above the missing 2 sit one lower as page numbers: 12 is stored as 11, and 3 as 2, the
    // wave's page.
    hub->socke_change_mode(0, 12);
    EXPECT_EQ(hub->session().light_control_view_mode(0), 11);
    hub->socke_change_mode(0, 3);
    EXPECT_EQ(hub->session().light_control_view_mode(0), 2);
}

TEST_F(RemoteTest, KeyPressRunsTheArmedKeyEffectAndTheArmedEdgeEffect)
{
    using K = EffectKind;
    // Marks a zone to be disarmed. It is tested for before the cast, so K(-1) is not formed.
    constexpr int none = -1;
    const struct {
        int type;
        int key;   // the key area's armed effect (none: nothing armed)
        int edge;  // the edge's
        QStringList calls;
    } rows[] = {
        {1, int(K::Arrow), int(K::Arrow), {"mode_arrow(2,3)", "mode_arrow_outside(2,3)"}},
        {1, int(K::Ripple), int(K::Reactive), {"mode_ripple(2,3)", "mode_reactive_outside()"}},
        {1, int(K::Reactive), none, {"mode_reactive(2,3)"}},
        {12, none, int(K::Arrow), {"mode_arrow_outside(2,3)"}},
        {1, none, none, {}},
        // An effect that does not react to keys.
        {1, int(K::Wave), int(K::Wave), {}},
        // No edge on the GT or the oldest keyboard.
        {5, int(K::Ripple), int(K::Arrow), {"mode_ripple(2,3)"}},
        {0, int(K::Reactive), int(K::Reactive), {"mode_reactive(2,3)"}},
        // Not a keyboard.
        {4, int(K::Arrow), int(K::Arrow), {}},
    };
    for (const auto &row : rows) {
        EffectSettingsStore &store = hub->session().settings_store();
        for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
            // Both zones are set for each row, because rows of the same type share the store and
            // would otherwise inherit what an earlier row had armed.
            const int armed = zone == EffectZone::Main ? row.key : row.edge;
            if (armed == none)
                store.disarm(row.type, zone);
            else
                store.arm(row.type, zone, K(armed));
        }
        log.clear();
        // Set to another value first, so that finding 35 afterwards proves this call stored it.
        // The key is remembered even when no effect runs, as with type 4.
        session.set_last_key_value(0);
        hub->start_function_by_key(row.type, 35, 2, 3);
        EXPECT_EQ(log.lines, [&] {
            QStringList l;
            for (const QString &c : row.calls)
                l << QStringLiteral("cmd%1:").arg(row.type) + c;
            return l;
        }()) << row.type;
        EXPECT_EQ(session.last_key_value(), 35);
    }
}

TEST_F(RemoteTest, ApplyingArmsTheKeyEffectAndTheNextApplyOfItsZoneDisarmsIt)
{
    setCurrent(1);
    // Ids 7 and 8 arm the key area, 19 and 20 the edge. 3 after 7 disarms the key area, so a press
    // runs nothing. 20 after 8 concerns the other zone, so both effects run, as they do with 6
    // after 19. 16 after 20 disarms the edge.
    const struct {
        int armId;    // applied first
        int thenId;   // applied next
        QString before, after;
    } rows[] = {
        {7, 3, "cmd1:mode_arrow(2,3)", ""},
        {8, 20, "cmd1:mode_ripple(2,3)", "cmd1:mode_ripple(2,3) cmd1:mode_arrow_outside(2,3)"},
        {19, 6, "cmd1:mode_reactive_outside()", "cmd1:mode_reactive(2,3) cmd1:mode_reactive_outside()"},
        {20, 16, "cmd1:mode_arrow_outside(2,3)", ""},
    };
    for (const auto &row : rows) {
        hub->session().settings_store().disarm(1, EffectZone::Main);
        hub->session().settings_store().disarm(1, EffectZone::Edge);
        hub->socke_change_mode(1, row.armId);
        // Applying an effect can log calls of its own; they are removed so that the comparison
        // covers the key press alone.
        log.clear();
        hub->start_function_by_key(1, 35, 2, 3);
        EXPECT_EQ(log.lines.join(QLatin1Char(' ')), row.before) << row.armId;
        hub->socke_change_mode(1, row.thenId);
        log.clear();
        hub->start_function_by_key(1, 35, 2, 3);
        EXPECT_EQ(log.lines.join(QLatin1Char(' ')), row.after) << row.armId << " then " << row.thenId;
    }
}

TEST_F(RemoteTest, PhoneKeyReachesOnlyAnArmedReactiveKeyboard)
{
    setCurrent(1);
    hub->session().settings_store().disarm(1, EffectZone::Main);
    hub->start_function_by_soket_key(0x1E);
    EXPECT_TRUE(log.lines.isEmpty());
    hub->session().settings_store().arm(1, EffectZone::Main, EffectKind::Reactive);
    hub->start_function_by_soket_key(0x1E);
    EXPECT_EQ(log.lines, QStringList{"cmd1:mode_socket_reactive(30)"});
    log.clear();
    // Type 1 stays armed when type 4 becomes current, so the empty log shows both that type 4
    // ignores the key and that an armed keyboard which is not current is not reached.
    setCurrent(4);
    hub->session().settings_store().arm(4, EffectZone::Main, EffectKind::Reactive);
    hub->start_function_by_soket_key(0x1E);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(RemoteTest, SoundModeAndEffectChoiceWithoutApplying)
{
    setCurrent(1);
    // Starts at 5 so that the change shows: remote sound mode 1 is stored as 0, in effect 11's
    // settings.
    hub->session().effect_settings(1, 11).mode = 5;
    hub->socke_change_music_mode(1);
    EXPECT_EQ(hub->session().effect_settings(1, 11).mode, 0);

    QSignalSpy applied(hub.get(), &light_control_view::retuen_SYNC_Close_device);
    hub->select_effect_view(1);
    log.clear();
    // Stores effect 3 with its mode 1 and updates the page's controls, but sends nothing to the
    // device: neither the apply signal nor a port call may appear.
    hub->socke_change_mode_dir(3, 1);
    EXPECT_EQ(hub->session().light_control_view_mode(1), 3);
    EXPECT_EQ(hub->session().effect_settings(1, 3).mode, 1);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(cmd(1).isEmpty());
    EXPECT_TRUE(pageLog(1).contains("set_effect_control_count(3)"));

    // The colour only; the pulse colour applies at once.
    hub->socke_change_r_g_b_color(1, 2, 3);
    EXPECT_EQ((std::array<int, 3>{hub->session().color_r, hub->session().color_g, hub->session().color_b}), (std::array<int, 3>{1, 2, 3}));
    EXPECT_TRUE(cmd(1).isEmpty());
    hub->socke_change_plus_color(4, 5, 6);
    EXPECT_EQ(hub->session().color_b, 6);
    EXPECT_FALSE(log.of("cmd1:").isEmpty());
}

TEST_F(RemoteTest, InvalidRemoteValuesAreDroppedWithTheSettingUnchanged)
{
    setCurrent(1);
    hub->select_effect_view(1);
    hub->session().set_light_control_view_mode(1, 3);
    hub->session().effect_settings(1, 11).mode = 5;
    hub->session().effect_settings(1, 0).speed = 2;
    hub->session().effect_settings(1, 0).bir = 2;
    hub->session().color_r = 7;
    hub->session().color_g = 8;
    hub->session().color_b = 9;
    // Compares all the values set above after each request, so a bad request that altered some
    // other setting would be caught too.
    const auto unchanged = [this] {
        return hub->session().light_control_view_mode(1) == 3 && hub->session().effect_settings(1, 11).mode == 5 &&
               hub->session().effect_settings(1, 0).speed == 2 && hub->session().effect_settings(1, 0).bir == 2 && hub->session().color_r == 7 &&
               hub->session().color_g == 8 && hub->session().color_b == 9;
    };
    log.clear();
    // The labels read 35 as speed level 5 and 49 as brightness level 9, which is why effect 0's
    // speed and bir are watched. The last two rows address types 13 and 4 while 1 is current, and
    // there the empty log carries the check.
    const struct {
        const char *what;
        std::function<void(light_control_view &)> call;
    } rows[] = {
        {"colour above 255", [](light_control_view &h) { h.socke_change_r_g_b_color(256, 0, 0); }},
        {"negative colour", [](light_control_view &h) { h.socke_change_r_g_b_color(0, -1, 0); }},
        {"pulse colour above 255", [](light_control_view &h) { h.socke_change_plus_color(0, 0, 300); }},
        {"sound mode 0", [](light_control_view &h) { h.socke_change_music_mode(0); }},
        {"sound mode 11", [](light_control_view &h) { h.socke_change_music_mode(11); }},
        {"speed level 5", [](light_control_view &h) { h.socke_effect_mode_set_function(0, 35); }},
        {"brightness level 9", [](light_control_view &h) { h.socke_effect_mode_set_function(0, 49); }},
        {"pattern 16", [](light_control_view &h) { h.socke_change_pattern(16); }},
        {"negative pattern", [](light_control_view &h) { h.socke_change_pattern(-1); }},
        {"unknown effect id", [](light_control_view &h) { h.socke_change_mode(1, 99); }},
        {"edge id on a mouse", [](light_control_view &h) { h.socke_change_mode(13, 14); }},
        {"greeting on a pad", [](light_control_view &h) { h.socke_change_mode(4, 9487); }},
    };
    for (const auto &row : rows) {
        row.call(*hub);
        EXPECT_TRUE(unchanged()) << row.what;
        EXPECT_TRUE(log.lines.isEmpty()) << row.what << ": " << log.lines.join(QLatin1Char(' ')).toStdString();
        log.clear();
    }
}

TEST_F(RemoteTest, BroadcastSwitchFollowsTheBridgeResults)
{
    ASSERT_NE(bridge, nullptr);
    // Init succeeds: forwarding on; switching off releases it.
    QStringList lines = lines_of([this] { hub->setRazerChromaColor(true); });
    EXPECT_EQ(bridge->calls, (QStringList{"init", "switch(1)"}));
    EXPECT_TRUE(hub->chroma_init_flag);
    EXPECT_TRUE(lines.contains(QStringLiteral("雷蛇初始化成功")));
    bridge->calls.clear();
    lines = lines_of([this] { hub->setRazerChromaColor(true); });
    // The flag set by the first start spares a second init; forwarding is switched on all the
    // same.
    EXPECT_EQ(bridge->calls, QStringList{"switch(1)"});
    EXPECT_TRUE(lines.contains(QStringLiteral("已經初始化雷蛇")));

    // A release that fails keeps the library counted as initialised.
    bridge->calls.clear();
    bridge->uninitResult = 3;
    lines = lines_of([this] { hub->setRazerChromaColor(false); });
    // A release that returns 3 leaves the flag true, so the next switch-on goes straight to
    // switch(1). Once the release returns 0 the flag falls, and the next switch-on begins with
    // init again.
    EXPECT_EQ(bridge->calls, QStringList{"uninit"});
    EXPECT_TRUE(hub->chroma_init_flag);
    EXPECT_TRUE(lines.contains(QStringLiteral("解除Razer失敗")));
    bridge->calls.clear();
    hub->setRazerChromaColor(true);
    EXPECT_EQ(bridge->calls, QStringList{"switch(1)"});

    bridge->uninitResult = 0;
    bridge->calls.clear();
    lines = lines_of([this] { hub->setRazerChromaColor(false); });
    EXPECT_FALSE(hub->chroma_init_flag);
    EXPECT_TRUE(lines.contains(QStringLiteral("解除Razer成功")));

    // A failed init clears the switch.
    bridge->initResult = 1627;
    bridge->calls.clear();
    lines = lines_of([this] { hub->setRazerChromaColor(true); });
    // After a failed start forwarding is switched off, and the session's broadcast link is cleared
    // with it.
    EXPECT_EQ(bridge->calls, (QStringList{"init", "switch(0)"}));
    EXPECT_FALSE(hub->chroma_init_flag);
    EXPECT_FALSE(session.broadcast_link());
    EXPECT_TRUE(lines.contains(QStringLiteral("雷蛇初始化失敗")));
}

TEST_F(RemoteTest, BroadcastColoursPaintTheConnectedDevicesAsElevenStops)
{
    emit bridge->sendRazerChromaColor(5, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    EXPECT_TRUE(log.lines.isEmpty());

    connected[1] = connected[13] = connected[14] = true;
    emit bridge->sendRazerChromaColor(5, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    // Type 14 is connected as well and still gets nothing.
    EXPECT_EQ(log.lines, (QStringList{"cmd1:mode_wave_left([11],[11],[11])", "cmd13:mode_wave_left([11],[11],[11])"}));
    for (int type : {1, 13}) {
        const auto *c = std::get_if<dev::BroadcastFrame>(&ports[type]->last);
        ASSERT_NE(c, nullptr);
        // The last twelve arguments are four colours: (1,2,3), (4,5,6), (7,8,9) and (10,11,12).
        // They repeat until eleven stops are filled, so red is 1, 4, 7, 10 twice and then 1, 4, 7.
        // The first four arguments play no part.
        EXPECT_EQ(c->r, (QVector<int>{1, 4, 7, 10, 1, 4, 7, 10, 1, 4, 7}));
        EXPECT_EQ(c->g, (QVector<int>{2, 5, 8, 11, 2, 5, 8, 11, 2, 5, 8}));
        EXPECT_EQ(c->b, (QVector<int>{3, 6, 9, 12, 3, 6, 9, 12, 3, 6, 9}));
    }
}

TEST_F(RemoteTest, SwitchingTheBroadcastOffLeavesConnectedDevicesBlackAndStopped)
{
    connected[0] = connected[4] = connected[13] = true;
    hub->stop_all_device_timer();
    for (int type : {4, 13}) {
        const QStringList calls = cmd(type);
        ASSERT_FALSE(calls.isEmpty()) << type;
        EXPECT_EQ(calls.last(), "stop_timer()") << type;
        // Black goes out first and stop_timer() comes last. No call may contain the word start,
        // since a timer started on the way could paint over the black.
        EXPECT_TRUE(calls.first().contains("(0,0,0)")) << calls.first().toStdString();
        EXPECT_FALSE(calls.join(QLatin1Char(' ')).contains("start")) << type;
    }
    // The oldest keyboard only goes black.
    EXPECT_FALSE(cmd(0).contains("stop_timer()"));
    // Guards the check above, which an empty list would also pass.
    EXPECT_FALSE(cmd(0).isEmpty());
    EXPECT_TRUE(cmd(1).isEmpty());

    log.clear();
    hub->start_all_device_timer();
    EXPECT_EQ(cmd(4).last(), "start_cmd_timer()");
}

} // namespace
