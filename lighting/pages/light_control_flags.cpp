// Effect flags: the panels' values stored in the current device type's
// effect settings, with the page updates each effect's panel needs.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv::pages {

namespace {

// Takes one value from an effect panel, stores it in the settings record of the device type in
// use, then runs the page steps listed for that effect and field. The value is checked and written
// first, because the choice of steps depends on the sub-mode as it stands after the write. The
// remaining methods reset the records to defaults, edit single customised LEDs, let the keyboard
// picture take touches, select the mouse region and load the effect page. They ask the profile
// data for the current type on each call that needs it.
constexpr int kColourSlots = 6;

// Stores one panel value in a record. False when the value is out of range
// (a level or a colour slot: logged; a negative mode or switch names no
// choice) and dropped.
bool store_value(EffectRecord &s, const PanelValue &v, int r, int g, int b)
{
    // Caught ahead of the switch because the cases for these three fields store whatever they get.
    if (v.value < 0 && (v.field == EffectField::Mode || v.field == EffectField::Mode2 || v.field == EffectField::Sync))
        return false;
    switch (v.field) {
    case EffectField::Mode:
        s.mode = v.value;
        return true;
    case EffectField::Mode2:
        s.mode2 = v.value;
        return true;
    case EffectField::Speed:
    case EffectField::Brightness:
        // Both ends are inclusive. The bound matters beyond this record: the flash dispatchers
        // compute 850 - 150 * speed, so a speed of 6 would give -50.
        if (v.value < 0 || v.value > kMaxLevel) {
            qWarning() << "effect_mode_set_function()" << field_name(v.field) << "level" << v.value << "of mode id"
                       << v.modeId << "is outside 0..4 - dropped";
            return false;
        }
        (v.field == EffectField::Speed ? s.speed : s.bir) = v.value;
        return true;
    case EffectField::Sync:
        // Any positive number switches sync on; a negative one was already turned away above.
        s.sync = v.value != 0;
        return true;
    case EffectField::ColourSlot:
        // The slot indexes the three colour arrays, so it is checked before the writes: 0 to 5
        // pass, -1 and 6 are dropped. This is the one field that uses r, g and b.
        if (v.value < 0 || v.value >= kColourSlots) {
            qWarning() << "effect_mode_set_function() colour slot" << v.value << "of mode id" << v.modeId
                       << "has no colour - dropped";
            return false;
        }
        s.colours.r[v.value] = r;
        s.colours.g[v.value] = g;
        s.colours.b[v.value] = b;
        qDebug() << "effect_mode_set_function() slot" << v.value << r << g << b;
        return true;
    }
    // Reached only by a field that matches no case; nothing has been stored then.
    return false;
}

using K = kv::effects::EffectKind;
using Z = kv::effects::EffectZone;
constexpr int id_of(K kind, Z zone) { return EffectSettingsStore::mode_id_of(kind, zone); }

int now_type() { return Singleton_ProfileData::getInstance()->getNowUseDeviceCount(); }
// Guards the settings lookups: a current type of -1 or of kSettingTypes and above has no record.
bool settable(int t) { return t >= 0 && t < kSettingTypes; }

} // namespace

// ---------------------------------------------------------------- the panels' values

namespace {

// The steps of a value of the row's trigger field: the first case whose
// mode matches the setting's sub-mode, else the row's others.
const PageSteps &steps_for(const FlagRow &row, int mode)
{
    // A case with a negative mode can never match, so it serves as an empty entry. The result
    // refers into the row, which must outlive its use.
    for (const ModeSteps &c : row.cases) {
        if (c.mode >= 0 && c.mode == mode)
            return c.steps;
    }
    return row.other;
}

} // namespace

void light_control_view::effect_mode_set_function(const PanelValue &value)
{
    qDebug() << "effect_mode_set_function() ::" << value.modeId << field_name(value.field) << value.value;
    // An unknown mode id ends here, before anything is stored or shown.
    const EffectBinding *binding = effect_binding(value.modeId);
    if (!binding)
        return;
    const FlagRow &row = binding->flags;
    using field_bits::bit;
    const int t = now_type();
    if (!settable(t))
        return;
    // Each effect lists the fields it accepts as a bit mask. A field outside the mask is logged
    // and leaves the record untouched.
    if (!(row.accepted & bit(value.field))) {
        qWarning() << "effect_mode_set_function() mode id" << value.modeId << "takes no" << field_name(value.field)
                   << "- dropped";
        return;
    }
    // Held by reference, so the steps below see the value just stored, both in the choice by
    // s.mode and in the colour that Show passes on.
    EffectRecord &s = effect_settings(t, value.modeId);
    if (!store_value(s, value, color_r, color_g, color_b))
        return;
    // Null means the value is stored without any page update. Mode2 has a list of its own and
    // needs no trigger bit. Other fields run steps only if the row marks them as triggers: a new
    // Mode picks the steps of the new sub-mode, while a Brightness change picks those of the
    // sub-mode already set.
    const PageSteps *steps = nullptr;
    if (value.field == EffectField::Mode2)
        steps = &row.mode2;
    else if (row.triggers & bit(value.field))
        steps = &steps_for(row, s.mode);
    if (!steps)
        return;
    using Op = PageStep;
    // The order in the list counts. PaintOn has to precede Custom, for example, because the
    // customised painting gives up as soon as effect_applied_flag is false.
    for (Op op : *steps) {
        switch (op) {
        // Leaves the method, so entries after End never run.
        case Op::End: return;
        case Op::PaintOn: effect_applied_flag = true; break;
        case Op::PaintOff: effect_applied_flag = false; break;
        case Op::DeskOn: change_device_picture(true); break;
        case Op::DeskOff: change_device_picture(false); break;
        case Op::TouchOn: keyboard_view_set_light_can_touch(true); break;
        case Op::TouchOff: keyboard_view_set_light_can_touch(false); break;
        case Op::Custom: set_customized_keyboard_view(); break;
        case Op::WindowOn: light_effect_view_light_set_color_window(true); break;
        case Op::WindowOff: light_effect_view_light_set_color_window(false); break;
        case Op::PatternOn: light_effect_view_light_set_pattern_show(true); break;
        case Op::PatternOff: light_effect_view_light_set_pattern_show(false); break;
        case Op::Picture: keyboard_view_light_change_all_color(t, color_r, color_g, color_b, 255); break;
        case Op::PictureBlack: keyboard_view_light_change_all_color(t, 0, 0, 0, 255); break;
        case Op::EdgePicture: keyboard_view_light_change_outside_color(color_r, color_g, color_b, 255); break;
        case Op::EdgePictureBlack: keyboard_view_light_change_outside_color(0, 0, 0, 255); break;
        case Op::KeysBlack: sand_to_keyboard_inside_view_color_function(0, 0, 0); break;
        case Op::EdgeBlack: sand_to_keyboard_outside_view_color_function(0, 0, 0); break;
        case Op::Show: light_effect_view_change_color_init(s.r, s.g, s.b); break;
        // This step and LedsBlack go through the dispatchers to the device's command object. The
        // edge call finds the type itself, while LedsBlack uses the type read at the start.
        case Op::EdgeLedsBlack: light_control_cmd_light_set_led_outside_full(0, 0, 0); break;
        case Op::LedsBlack: light_control_cmd_light_set_led_full(t, 0, 0, 0); break;
        }
    }
}

// Puts the current type's records back to sub-mode 0, level 4 and red where the effect has such a
// value. It only writes settings: no page is updated and no command is sent, so callers must do
// that themselves if it is wanted.
void light_control_view::def_light_flag_data_set()
{
    const int t = now_type();
    if (!settable(t))
        return;
    // Leaves mode2 and sync as they were; effects that need mode2 cleared do so separately.
    auto colourful = [](EffectRecord &s) {
        s.mode = 0;
        s.bir = 4;
        s.speed = 4;
        s.r = 255;
        s.g = 0;
        s.b = 0;
    };
    // Static is written without a speed, so a speed held in these records survives the reset.
    for (int modeId : {id_of(K::Static, Z::Main), id_of(K::Static, Z::Edge)}) {
        EffectRecord &s = effect_settings(t, modeId);
        s.mode = 0;
        s.bir = 4;
        s.r = 255;
        s.g = 0;
        s.b = 0;
    }
    for (int modeId : {id_of(K::Pulse, Z::Main), id_of(K::Pulse, Z::Edge), id_of(K::Flash, Z::Main), id_of(K::Flash, Z::Edge),
                               id_of(K::Arrow, Z::Main), id_of(K::Arrow, Z::Edge), id_of(K::Reactive, Z::Main), id_of(K::Reactive, Z::Edge),
                               id_of(K::Rain, Z::Main), id_of(K::Rain, Z::Edge), id_of(K::Ripple, Z::Main), id_of(K::Scan, Z::Edge), id_of(K::Radar, Z::Edge)})
        colourful(effect_settings(t, modeId));
    // These effects keep their stored colour; just sub-mode, speed and brightness are reset.
    for (int modeId : {id_of(K::Wave, Z::Main), id_of(K::Wave, Z::Edge), id_of(K::Gyrate, Z::Main), id_of(K::Gyrate, Z::Edge)}) {
        EffectRecord &s = effect_settings(t, modeId);
        s.mode = 0;
        s.speed = 4;
        s.bir = 4;
    }
    for (int modeId : {id_of(K::Marquee, Z::Main), id_of(K::Marquee, Z::Edge)}) {
        // The shared defaults skip mode2, hence the extra write for the marquee.
        colourful(effect_settings(t, modeId));
        effect_settings(t, modeId).mode2 = 0;
    }
    // Spectrum keeps its sub-mode as well as its colour.
    for (int modeId : {id_of(K::Spectrum, Z::Main), id_of(K::Spectrum, Z::Edge)}) {
        effect_settings(t, modeId).bir = 4;
        effect_settings(t, modeId).speed = 4;
    }
    key_settings(t, EffectKind::Cpu).mode = 0;
    key_settings(t, EffectKind::Music).mode = 0;
    key_settings(t, EffectKind::Music).colours = default_music_colours();
}

// ---------------------------------------------------------------- customised LEDs and touch

void light_control_view::effect_keyboard_customized_left_function(int led)
{
    const int t = now_type();
    qDebug() << "effect_keyboard_customized_left_function()" << led << color_r << color_g << color_b;
    // The set test comes first so that m_customised is indexed only with a lit type. An empty
    // colour table rejects every LED number.
    if (!types::kLit.has(t) || led < 0 || led >= m_customised[t].size())
        return;
    LedColours &c = m_customised[t];
    // Changes just the stored table; the device sees the colour when a dispatcher next passes a
    // customised copy.
    c.r[led] = color_r;
    c.g[led] = color_g;
    c.b[led] = color_b;
}

void light_control_view::effect_keyboard_customized_right_function(int led)
{
    const int t = now_type();
    if (!types::kLit.has(t) || led < 0 || led >= m_customised[t].size())
        return;
    LedColours &c = m_customised[t];
    // Clearing an LED stores black and keeps the table's length, so the other LED numbers stay
    // valid.
    c.r[led] = 0;
    c.g[led] = 0;
    c.b[led] = 0;
}

void light_control_view::effect_keyboard_static_touch_signal_function()
{
    const int t = now_type();
    if (!types::kSyncMasters.has(t))
        return;
    const int m = m_mode[t];
    const bool edgeKeyboard = types::kEdge.has(t);
    // Modes 13, 14, 15 and 19 count only for a type with an edge. On a type without one, mode 13
    // returns here while mode 2 goes on.
    const bool goesOn = edgeKeyboard ? (m == 0 || m == 1 || m == 2 || m == 6 || m == 13 || m == 14 || m == 15 ||
                                        m == 19)
                                     : (m == 0 || m == 1 || m == 2 || m == 6);
    if (!goesOn)
        return;
    // The customised sub-mode is 1 for Static and Reactive but 2 for Pulse and Flash. One match
    // among the records is enough, whichever effect is running.
    bool customised = key_settings(t, EffectKind::Static).mode == 1 || key_settings(t, EffectKind::Pulse).mode == 2 || key_settings(t, EffectKind::Flash).mode == 2 ||
                      key_settings(t, EffectKind::Reactive).mode == 1;
    if (edgeKeyboard)
        customised = customised || edge_settings(t, EffectKind::Static).mode == 1 || edge_settings(t, EffectKind::Pulse).mode == 2 ||
                     edge_settings(t, EffectKind::Flash).mode == 2 || edge_settings(t, EffectKind::Reactive).mode == 1;
    if (!customised)
        return;
    // Cleared before touch is enabled, so that customised painting which tests the flag stops.
    effect_applied_flag = false;
    keyboard_view_set_light_can_touch(true);
}

void light_control_view::effect_mouse_light_set_region_function(int region)
{
    qDebug() << "effect_mouse_light_set_region_function()" << region;
    // A region outside the range leaves the earlier selection in force. Region 4 is the one the
    // LED flush selects for a while.
    if (region < 0 || region > 4) {
        qWarning() << "effect_mouse_light_set_region_function() region" << region << "is none of 0..4 - dropped";
        return;
    }
    mouse_region = region;
}

// ---------------------------------------------------------------- skins and first load

void light_control_view::light_control_set_sorra_keyboard_mode_flag(bool on)
{
    qDebug() << "light_control_set_sorra_keyboard_mode_flag()" << on;
    sorra_keyboard_mode_flag = on;
}

void light_control_view::light_control_set_sorra_mouse_mode_flag(bool on)
{
    qDebug() << "light_control_set_sorra_mouse_mode_flag()" << on;
    sorra_mouse_mode_flag = on;
}

void light_control_view::light_effect_fist_load()
{
    qDebug() << "light_effect_fist_load()" << now_type();
    if (light_effect_page *page = effect_view(now_type()))
        page->key_r_base_layer_combo_function(0);
}

void light_control_view::light_effect_init_load()
{
    // The page can be null, and then the combo steps are skipped; the customised colours are read
    // in either case.
    if (light_effect_page *page = effect_view(now_type())) {
        page->key_r_insertcombo();
        page->key_r_base_layer_combo_function(0);
    }
    read_customized_color(now_type());
}

void light_control_view::light_effect_view_change_color_init(int r, int g, int b)
{
    if (light_effect_page *page = effect_view(now_type()))
        page->change_color_init(r, g, b);
}

} // namespace kv::pages
