// Effect page requests: the wiring of a new page and the slots that take its
// reports (effect choice, panel values, colour stops, pattern, colour,
// customised LEDs, LED reset) as values into the hub's per-type state.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include "core/light_record.h"
#include "core/singleton_profiledata.h"

#include <QDebug>

#include <iterator>

namespace kv::pages {

namespace {

using V = light_control_view;
using P = light_effect_page;

// The effect choice's steps, in the order they run.
enum class Do { End, PaintOn, PaintOff, WindowOn, WindowOff, EdgeBlack, KeysBlack, Flag };
using Steps = std::array<Do, 4>;
constexpr Steps kNone{};

// The pages' groups in the effect-choice table are the model rows' choice
// groups (core/device_models.h); the columns of kKeyRows follow their order.
using Group = kv_catalogue::ChoiceGroup;
constexpr int kGroups = kv_catalogue::kChoiceGroupCount;
static_assert(int(Group::Desk) + 1 == kGroups, "one kKeyRows column per choice group");

constexpr Group group_of(int type)
{
    const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
    return row ? row->choiceGroup : Group::None;
}

using D = Do;
const Steps kStaticOn{D::PaintOn, D::WindowOff, D::Flag};
const Steps kFlag{D::Flag};
const Steps kWindowOff{D::WindowOff};
const Steps kWindowOn{D::WindowOn};
const Steps kPaintOffFlag{D::PaintOff, D::Flag};
const Steps kKeysWave{D::PaintOff, D::EdgeBlack};

using kv::effects::is_edge_mode_id;
using kv::effects::is_key_mode_id;
using kv::effects::kFirstEdgeModeId;

// Key-area ids 0.. by group: Edge, Gt, Mice, Pads, Stands, DeskHeadset, Desk.
const Steps kKeyRows[][kGroups] = {
    {kStaticOn, kStaticOn, kStaticOn, kStaticOn, kStaticOn, kStaticOn, {D::PaintOff, D::WindowOff, D::Flag}},
    {kFlag, kFlag, kFlag, kFlag, kFlag, kFlag, kFlag},
    {kFlag, kFlag, kFlag, kNone, kNone, kFlag, kNone},
    {kKeysWave, kKeysWave, kWindowOff, kWindowOff, kWindowOff, kWindowOff, kNone},
    {kKeysWave, kKeysWave, kWindowOff, kWindowOff, kWindowOff, kNone, kWindowOff},
    {{D::PaintOff, D::EdgeBlack, D::WindowOn}, {D::PaintOff, D::EdgeBlack, D::WindowOn}, kWindowOn, kWindowOn,
     kWindowOn, kWindowOn, kWindowOn},
    {kFlag, kFlag, kFlag, kFlag, kNone, kNone, kNone},
    {kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kNone, kNone, kNone},
    {kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kNone, kNone, kNone},
    {kFlag, kFlag, kFlag, kFlag, kFlag, kFlag, kFlag},
    {kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag, kPaintOffFlag},
    {kWindowOff, kWindowOff, kWindowOff, kWindowOff, kWindowOff, kNone, kWindowOff},
    {kWindowOff, kWindowOff, kWindowOff, kWindowOff, kWindowOff, kWindowOff, kWindowOff},
};

// Edge ids of the keyboards with an edge, from the first.
const Steps kEdgeRows[] = {
    {D::PaintOff, D::WindowOff, D::Flag}, kFlag, kFlag, {D::PaintOff, D::KeysBlack}, {D::PaintOff, D::KeysBlack},
    {D::PaintOff, D::KeysBlack, D::WindowOn}, kFlag, kPaintOffFlag, kFlag, kFlag, kFlag, kPaintOffFlag, kWindowOff,
    kWindowOff,
};

// The oldest keyboard's page numbers 0..11 and their steps.
const Steps kOldRows[12] = {
    {D::PaintOff, D::WindowOff, D::Flag}, kFlag, kWindowOff, kWindowOff, kWindowOn, kFlag, kPaintOffFlag,
    kPaintOffFlag, kFlag, kPaintOffFlag, kWindowOff, kWindowOff,
};

int system_id(int type, int id) { return system_mode_id(type, id); }

// The pages of the mice's choice group that are not mice (the pads and the
// headset) keep their stops only.
constexpr TypeSet kStopsKeptOnly = TypeSet::where([](const kv_catalogue::ModelRow &m) {
    return m.choiceGroup == Group::Mice && !kv_catalogue::kDeviceTraits[std::size_t(m.type)].mouse();
});
static_assert((kStopsKeptOnly.bits() & ((1u << kv_catalogue::kTypeCount) - 1)) == TypeSet{7, 8, 9}.bits(),
              "of the types 0..20, the two-LED and R540 pads and the headset keep their stops only");

// Ids whose settings take the pattern index: those whose restore reads it.
bool takes_pattern(int id)
{
    const EffectBinding *binding = effect_binding(id);
    if (!binding || !binding->fill.restored)
        return false;
    for (kv_profile::LightField field : binding->fill.fields) {
        if (field == kv_profile::kPattern)
            return true;
    }
    return false;
}

} // namespace

// ------------------------------------------------------------ wiring

void light_control_view::connect_page(light_effect_page *page, int type)
{
    connect(page, &P::effect_mode_set, this, &V::effect_mode_set_function);
    connect(page, &P::effect_color_code, this, &V::connect_set_coloe_code_function);
    connect(page, &P::effect_control_count, this, [this, type](int id) { set_effect_control(type, id); });
    connect(page, &P::effect_apply_signals, this, &V::connect_apply_function);
    connect(page, &P::effect_led_reset_emit, this, &V::connect_reset_function);
    // A page without stops (the fan-brand headset's) reports no stops, used flags or pattern.
    if (!types::kWithoutStops.has(type)) {
        connect(page, &P::effect_color_select_btn_rgb_array, this,
                [this, type](const ColourStops &stops) { color_select_btn_rgb_array(type, stops); });
        connect(page, &P::effect_r_base_layer_combo_count, this, &V::connect_effect_r_base_layer_combo_count_functio);
        connect(page, &P::effect_color_select_btn_ishere, this, &V::connect_color_select_btn_ishere_function);
    }
    if (kv_catalogue::device_traits(type)->legacyKeyboard)
        return;
    connect(page, &P::connect_effect_view_set_color_buf, this, &V::connect_effect_view_set_color_buf_function);
    connect(page, &P::effect_keyboard_customized_left, this, &V::effect_keyboard_customized_left_function);
    connect(page, &P::effect_keyboard_customized_right, this, &V::effect_keyboard_customized_right_function);
    if (types::kSyncMasters.has(type))
        connect(page, &P::effect_keyboard_static_touch_signal, this, &V::effect_keyboard_static_touch_signal_function);
    if (types::kMice.has(type))
        connect(page, &P::effect_mouse_light_set_region, this, &V::effect_mouse_light_set_region_function);
}

// ------------------------------------------------------------ effect choice

void light_control_view::set_effect_control(int type, int id)
{
    qDebug() << "connect_set_effect_control_function()" << type << id;
    if (!types::kPaged.has(type))
        return;
    m_mode[type] = id;
    keyboard_view_set_light_can_touch(false);
    const int t = current_type();
    if (types::kChoicePicture.has(type) && t == type)
        change_device_picture(true);

    // The steps of the choosing page's row; the settings are the current type's.
    const Steps *steps = nullptr;
    int effect = id;
    if (kv_catalogue::device_traits(type)->legacyKeyboard) {
        if (id >= 0 && id < 12) {
            steps = &kOldRows[id];
            effect = system_id(type, id);
        }
    } else if (is_key_mode_id(id) && id < int(std::size(kKeyRows)) && group_of(type) != Group::None) {
        steps = &kKeyRows[id][int(group_of(type))];
    } else if (is_edge_mode_id(id) && id - kFirstEdgeModeId < int(std::size(kEdgeRows)) && types::kEdge.has(type)) {
        steps = &kEdgeRows[id - kFirstEdgeModeId];
    }
    if (!steps)
        return;
    const EffectBinding *binding = effect_binding(effect);
    // The Calder keyboard's page also shows the chosen key-area effect's
    // panel, before its flag setter (or last).
    const bool restorePanel = types::kChoicePanel.has(type) && effect >= 0 && effect <= 10 && binding && binding->fill.show;
    auto restore = [&] {
        if (light_effect_page *page = t >= 0 && t < kSettingTypes ? effect_view(t) : nullptr)
            binding->fill.show(page, effect_settings(t, binding->modeId));
    };
    bool restored = false;
    for (Do step : *steps) {
        switch (step) {
        case Do::End:
            break;
        case Do::PaintOn: effect_applied_flag = true; break;
        case Do::PaintOff: effect_applied_flag = false; break;
        case Do::WindowOn: light_effect_view_light_set_color_window(true); break;
        case Do::WindowOff: light_effect_view_light_set_color_window(false); break;
        case Do::EdgeBlack:
        case Do::KeysBlack: {
            // Black shows though painting was just turned off for the effect.
            const bool painting = effect_applied_flag;
            effect_applied_flag = true;
            if (step == Do::EdgeBlack)
                sand_to_keyboard_outside_view_color_function(0, 0, 0);
            else
                sand_to_keyboard_inside_view_color_function(0, 0, 0);
            effect_applied_flag = painting;
            break;
        }
        case Do::Flag:
            if (restorePanel && !restored) {
                restore();
                restored = true;
            }
            if (binding && binding->fill.restored && t >= 0 && t < kSettingTypes)
                effect_mode_set_function(
                    {binding->modeId, EffectField::Mode, effect_settings(t, binding->modeId).mode});
            break;
        }
    }
    if (restorePanel && !restored)
        restore();
}

// ------------------------------------------------------------ stops, pattern, colour

void light_control_view::connect_color_select_btn_ishere_function(const ColourStopFlags &used)
{
    qDebug() << "connect_color_select_btn_ishere_function()";
    for (int i = 0; i < int(m_stopUsed.size()) && i < int(used.size()); ++i)
        m_stopUsed[i] = used[size_t(i)];
    // Every type's stops read the flags last reported.
    for (ColourStops &stops : m_stops)
        stops.used = m_stopUsed;
}

void light_control_view::color_select_btn_rgb_array(int type, const ColourStops &stops)
{
    qDebug() << "connect_color_select_btn_rgb_array_function()" << type;
    if (!types::kPaged.has(type))
        return;
    ColourStops &kept = m_stops[type];
    kept.r = stops.r;
    kept.g = stops.g;
    kept.b = stops.b;
    kept.used = m_stopUsed;
    if (kStopsKeptOnly.has(type))
        return;
    const int effect = system_id(type, m_mode[type]);
    if (effect != 3 && effect != 4)
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::ColourBar{effect == 3 ? 2 : 3, kept});
}

void light_control_view::connect_effect_r_base_layer_combo_count_functio(int pattern)
{
    qDebug() << "connect_effect_r_base_layer_combo_count_functio()" << pattern;
    base_layer_combo_count = pattern;
    const int t = current_type();
    if (!types::kPaged.has(t))
        return;
    const int effect = system_id(t, m_mode[t]);
    const EffectBinding *binding = takes_pattern(effect) ? effect_binding(effect) : nullptr;
    if (binding && binding->fill.restored)
        effect_settings(t, binding->modeId).pattern = pattern;
}

void light_control_view::connect_set_coloe_code_function(int type, int r, int g, int b)
{
    qDebug() << "connect_set_coloe_code_function()" << type << r << g << b;
    if (type != current_type())
        return;
    color_r = r;
    color_g = g;
    color_b = b;
    set_mode_color(r, g, b);
}

void light_control_view::connect_effect_view_set_color_buf_function(int r, int g, int b, int led, int extra)
{
    qDebug() << "connect_effect_view_set_color_buf_function()" << r << g << b << led << extra;
    const int t = current_type();
    if (!types::kPaged.has(t))
        return;
    LedColours &c = m_customised[t];
    if (led < 0 || led >= c.size()) {
        qWarning() << "connect_effect_view_set_color_buf_function() LED" << led << "is outside device type" << t
                   << "- dropped";
        return;
    }
    c.r[led] = r;
    c.g[led] = g;
    c.b[led] = b;
}

// ------------------------------------------------------------ LED reset

void light_control_view::connect_reset_function()
{
    qDebug() << "connect_reset_function()";
    const int t = current_type();
    if (!types::kPaged.has(t))
        return;
    inside_timer_stop(t);
    outside_all_timer_stop(t);
    light_control_cmd_light_all_timer_stop(t);
    set_led_reset();
    def_light_flag_data_set();
    light_control_cmd_light_set_led_flush();

    effect_applied_flag = true;
    light_control_cmd_light_set_led_full(t, 255, 0, 0);
    if (types::kEdge.has(t)) {
        if (light_cmd_port *cmd = light_cmd(t))
            cmd->set_full_outside_color(255, 0, 0);
    }
    keyboard_view_light_change_all_color(t, 255, 0, 0, 255);
    reset_customized_color();
    def_light_flag_data_set();

    const QString profile = Singleton_ProfileData::getInstance()->getProfileName(t);
    const EffectRecord &s = key_settings(t, EffectKind::Static);
    const kv_profile::LightRecord keys =
        kv_profile::LightRecord::of(0, s.mode, 0, color_r, color_g, color_b, 4, s.bir, 0, s.sync ? 1 : 0);
    if (types::kMice.has(t)) {
        for (int region = 0; region < kv_profile::kMouseRegions; ++region)
            read_ini->write_light_record(keys, profile, t, kv_profile::light_region_section(region));
        return;
    }
    read_ini->write_light_record(keys, profile, t, kv_profile::light_setting_section());
    read_ini->write_light_record(kv_profile::LightRecord::of(13, 0, 0, color_r, color_g, color_b, 4, 4, 0, 0), profile,
                                 t, kv_profile::light_outside_section());
}

void light_control_view::set_led_reset()
{
    if (light_effect_page *page = current_page())
        page->set_led_reset();
}

void light_control_view::change_language()
{
    qDebug() << "change_language_light_ctrl()";
    if (light_effect_page *page = current_page())
        page->change_language();
}

// ------------------------------------------------------------ slots no page reaches yet

void light_control_view::connect_keyview_change_signle_color_function(int key, int r, int g, int b)
{
    qDebug() << "connect_keyview_change_signle_color_function()" << key << r << g << b;
    if (!effect_applied_flag)
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_signle_color(key, r, g, b);
}

void light_control_view::connect_cmd_sand_cmd_function(const QByteArray &command)
{
    if (command.size() < 64) {
        qWarning() << "connect_cmd_sand_cmd_function() command of" << command.size() << "bytes, not 64 - refused";
        return;
    }
    qDebug() << "connect_cmd_sand_cmd_function()" << quint8(command.at(0)) << quint8(command.at(4))
             << quint8(command.at(5)) << quint8(command.at(6));
    emit effect_control_cmd(command);
}

void light_control_view::connect_wirra_is_finish() { qDebug() << "connect_wirra_is_finish() "; }

} // namespace kv::pages
