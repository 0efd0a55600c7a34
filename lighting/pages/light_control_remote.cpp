// Remote and broadcast requests of the lighting page: the phone app's and the
// voice assistant's changes (through the window), key presses and the effect
// hot key of the keyboards, and the lighting broadcast. Values a peer sends
// are checked before anything is stored; what fails is logged and dropped.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"


#include <QDebug>

#include <optional>

namespace kv::pages {

namespace {

bool is_colour(int v) { return v >= 0 && v <= 255; }

bool colour_valid(const char *request, int r, int g, int b)
{
    if (is_colour(r) && is_colour(g) && is_colour(b))
        return true;
    qWarning() << request << "colour" << r << g << b << "is outside 0..255 - dropped";
    return false;
}

// The keyboards react to key presses. Their hot key cycles through the
// key-area ids 0..11, on a keyboard with an edge on through 23 (the edge
// reacts on the types with an edge).
constexpr int last_hot_key_id(int type) { return types::kEdge.has(type) ? 23 : 11; }

// The types a broadcast paints, as a left-to-right wave, are the command
// rows' (kBroadcastTypes, lighting/pages/light_cmd_models.h).
constexpr int kBroadcastStops = 11;

// The phone app's code of a panel value: group x 10 + value, by the groups
// below. A code of no group is logged and dropped.
struct PeerGroup {
    int group;
    EffectField field;
};
constexpr PeerGroup kPeerGroups[] = {
    {0, EffectField::Mode},  {1, EffectField::Mode2}, {3, EffectField::Speed},
    {4, EffectField::Brightness}, {5, EffectField::Sync},  {7, EffectField::ColourSlot},
};

std::optional<PanelValue> peer_value(const char *request, int type, int modeId, int code)
{
    if (code >= 0) {
        for (const PeerGroup &g : kPeerGroups) {
            if (code / 10 == g.group)
                return PanelValue{type, modeId, g.field, code % 10};
        }
    }
    qWarning() << request << "code" << code << "of mode id" << modeId << "names no setting - dropped";
    return std::nullopt;
}

} // namespace

// ------------------------------------------------------------ remote requests

void light_control_view::socke_change_mode_dir(int id, int code)
{
    qDebug() << "socke_change_mode_dir()" << id << code;
    const int type = current_type();
    if (!effect_session::effect_id_valid_for(type, id)) {
        qWarning() << "socke_change_mode_dir() effect id" << id << "is not one of device type" << type
                   << "- dropped";
        return;
    }
    if (const std::optional<PanelValue> value = peer_value("socke_change_mode_dir()", type, id, code))
        m_session->effect_mode_set_function(*value);
    const int stored = stored_mode_id(type, id);
    m_session->set_light_control_view_mode(type, stored);
    m_relay.light_effect_view_light_set_effect_control_count(type, stored);
}

void light_control_view::socke_effect_mode_set_function(int id, int code)
{
    qDebug() << "socke_effect_mode_set_function()" << id << code;
    if (const std::optional<PanelValue> value =
            peer_value("socke_effect_mode_set_function()", current_type(), id, code))
        m_session->effect_mode_set_function(*value);
}

void light_control_view::socke_change_music_mode(int mode)
{
    qDebug() << "socke_change_music_mode()" << mode;
    if (mode < 1 || mode > 10) {
        qWarning() << "socke_change_music_mode() sound mode" << mode << "is outside 1..10 - dropped";
        return;
    }
    m_session->effect_mode_set_function({current_type(), kv::effects::effect_row(EffectKind::Music, EffectZone::Main)->modeId,
                                         EffectField::Mode, mode - 1});
}

void light_control_view::socke_change_pattern(int index)
{
    qDebug() << "socke_change_pattern()" << index;
    m_relay.light_effect_view_light_change_pattern_cpountb_by_socker(index);
}

void light_control_view::socke_change_r_g_b_color(int r, int g, int b)
{
    qDebug() << "light_control_view_socke_change_r_g_b_color()" << r << g << b;
    if (!colour_valid("socke_change_r_g_b_color()", r, g, b))
        return;
    m_session->color_r = r;
    m_session->color_g = g;
    m_session->color_b = b;
}

void light_control_view::socke_change_plus_color(int r, int g, int b)
{
    qDebug() << "socke_change_plus_color()" << r << g << b;
    if (!colour_valid("socke_change_plus_color()", r, g, b))
        return;
    socke_change_r_g_b_color(r, g, b);
    // The device's present effect runs again at once, in the new colour.
    const int type = current_type();
    m_session->apply(type, m_session->light_control_view_mode(type));
    page_follows(type);
}

void light_control_view::page_follows(int type)
{
    light_effect_page *page = type == current_type() ? m_relay.page(type) : nullptr;
    if (!page)
        return;
    // The page chooses the effect as a restore shows it; choosing shows, it
    // does not recolour what runs.
    const LightColour ran = m_session->colour_of(type);
    m_relay.light_effect_view_light_set_effect_control_count(type, m_session->light_control_view_mode(type));
    m_session->color_r = ran.r;
    m_session->color_g = ran.g;
    m_session->color_b = ran.b;
    page->show_colour(ran.r, ran.g, ran.b);
}

void light_control_view::start_function_by_soket_key(int key)
{
    qDebug() << "start_function_by_soket_key()" << key;
    const int type = current_type();
    if (!types::kKeyboards.has(type) ||
        !m_session->settings_store().is_armed(type, EffectZone::Main, EffectKind::Reactive))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->effect(fx::effect_press(EffectKind::Reactive, fx::FirmwareKey{key}));
}

// ------------------------------------------------------------ keyboards

void light_control_view::start_function_by_key(int type, int index, int row, int column)
{
    qDebug() << "start_function_by_key()" << type << row << column;
    m_shown.set_last_key_value(index);
    if (!types::kKeyboards.has(type))
        return;
    light_cmd_port *cmd = light_cmd(type);
    if (!cmd)
        return;
    // The effect armed in each zone reacts, where it takes a key press: the
    // key area's, then the edge's (an edge press of the reactive effect
    // names no key).
    auto press = [cmd, row, column](EffectKind kind, EffectZone zone) {
        const fx::EffectCall call = fx::effect_press(kind, zone, {row, column});
        if (fx::has_entry(call))
            cmd->effect(call);
    };
    const EffectSettingsStore &armed = m_session->settings_store();
    EffectKind kind{};
    if (armed.armed(type, EffectZone::Main, kind)) {
        qDebug() << "start_function_by_key() key area" << kv::effects::effect_kind_name(kind);
        press(kind, EffectZone::Main);
    }
    if (types::kEdge.has(type) && armed.armed(type, EffectZone::Edge, kind))
        press(kind, EffectZone::Edge);
}

void light_control_view::hot_key_change_light_effect()
{
    qDebug() << "hot_key_change_light_effect()";
    const int type = current_type();
    if (types::kKeyboards.has(type)) {
        const int id = m_session->light_control_view_mode(type);
        m_session->set_light_control_view_mode(type, id >= 0 && id < last_hot_key_id(type) ? id + 1 : 0);
    }
    m_session->apply(type, m_session->light_control_view_mode(type));
    page_follows(type);
}

// ------------------------------------------------------------ broadcast

void light_control_view::setRazerChromaColor(bool on)
{
    qDebug() << "setRazerChromaColor() " << on;
    m_shown.set_broadcast_link(on);
    receiveSwitchRazer();
}

void light_control_view::receiveSwitchRazer()
{
    qDebug() << "receiveSwitchRazerChroma";
    const bool on = m_shown.broadcast_link();
    if (!chroma_sync) {
        qWarning() << "receiveSwitchRazerChroma: no broadcast bridge";
        m_shown.set_broadcast_link(false);
        return;
    }
    if (chroma_init_flag)
        qDebug() << "已經初始化雷蛇";
    if (on) {
        if (chroma_init_flag) {
            chroma_sync->switchRazerChroma(true);
            return;
        }
        if (chroma_sync->initRazerChroma() == 0) {
            qDebug() << "雷蛇初始化成功";
            chroma_init_flag = true;
            chroma_sync->switchRazerChroma(true);
        } else {
            qDebug() << "雷蛇初始化失敗";
            chroma_init_flag = false;
            m_shown.set_broadcast_link(false);
            chroma_sync->switchRazerChroma(false);
        }
        return;
    }
    // Off: the library is released; one that cannot be stays counted as
    // initialised, so the next switch-on only turns forwarding back on.
    if (chroma_sync->unInitRazerChroma() == 0) {
        chroma_init_flag = false;
        qDebug() << "解除Razer成功";
    } else {
        qDebug() << "解除Razer失敗";
        chroma_init_flag = true;
    }
}

void light_control_view::sendRazerChromaColor_function(int, int, int, int, int r1, int g1, int b1, int r2, int g2,
                                                       int b2, int r3, int g3, int b3, int r4, int g4, int b4)
{
    qDebug() << "sendRazerChromaColor_function()" << r1;
    const int reds[4] = {r1, r2, r3, r4}, greens[4] = {g1, g2, g3, g4}, blues[4] = {b1, b2, b3, b4};
    QVector<int> red(kBroadcastStops), green(kBroadcastStops), blue(kBroadcastStops);
    for (int i = 0; i < kBroadcastStops; ++i) {
        red[i] = reds[i % 4];
        green[i] = greens[i % 4];
        blue[i] = blues[i % 4];
    }
    if (!connect_device)
        return;
    for (int type = 0; type < kSettingTypes; ++type) {
        if (!connect_device[type])
            continue;
        qDebug() << "sendRazerChromaColor_function()" << type << connect_device[type];
        if (!kBroadcastTypes.has(type))
            continue;
        if (light_cmd_port *cmd = light_cmd(type))
            cmd->call(dev::BroadcastFrame{red, green, blue});
    }
}

namespace {

// Every connected device goes black, then its frame timer is started or
// stopped (the oldest keyboard only goes black).
void blank_connected(light_control_view &page, const bool *connected, void (light_cmd_port::*timer)())
{
    if (!connected)
        return;
    for (int type = 0; type < kSettingTypes; ++type) {
        if (!connected[type])
            continue;
        page.session().light_control_cmd_light_set_led_full(type, 0, 0, 0);
        if (light_cmd_port *cmd = types::kLitButZ7.has(type) ? page.light_cmd(type) : nullptr)
            (cmd->*timer)();
    }
}

} // namespace

void light_control_view::start_all_device_timer()
{
    qDebug() << "start_all_device_timer()";
    blank_connected(*this, connect_device, &light_cmd_port::start_cmd_timer);
}

void light_control_view::stop_all_device_timer()
{
    qDebug() << "stop_all_device_timer()";
    blank_connected(*this, connect_device, &light_cmd_port::stop_timer);
}

void light_control_view::stop_mouse_region_timer(int region, int mode)
{
    qDebug() << "stop_mouse_region_timer()" << region << mode;
    if (mode == 99)
        return;
    for (int type : types::kRegionTimers)
        if (light_cmd_port *cmd = light_cmd(type))
            cmd->call(dev::RegionTimerStop{region});
}

} // namespace kv::pages
