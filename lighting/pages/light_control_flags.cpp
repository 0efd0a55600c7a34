// Effect flags: panel codes decoded into the current device type's effect
// settings, with the page updates each effect's panel needs.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv::pages {

namespace {

// Code groups (code / 10) a setter accepts, as bits.
enum : unsigned {
    kMode = 1u << 0,
    kMode2 = 1u << 1,
    kSpeed = 1u << 3,
    kBir = 1u << 4,
    kSync = 1u << 5,
    kSlot = 1u << 7,
};

constexpr int kColourSlots = 6;

// Stores one panel code in a record. Answers the group stored (0 mode,
// 1 mode2, 3 speed, 4 bir, 5 sync, 7 colour slot) or -1 when the setter does
// not take the code or its value is out of range (logged and dropped).
int store_code(EffectRecord &s, int code, unsigned accepted, int r, int g, int b, const char *setter)
{
    if (code < 0)
        return -1;
    const int group = code / 10;
    const int value = code % 10;
    if (group > 31 || !(accepted & (1u << group)))
        return -1;
    switch (group) {
    case 0:
        s.mode = value;
        return 0;
    case 1:
        s.mode2 = value;
        return 1;
    case 3:
    case 4:
        if (value > kMaxLevel) {
            qWarning() << setter << "level" << value << "of code" << code << "is outside 0..4 - dropped";
            return -1;
        }
        (group == 3 ? s.speed : s.bir) = value;
        return group;
    case 5:
        s.sync = value != 0;
        return 5;
    case 7:
        if (value >= kColourSlots) {
            qWarning() << setter << "colour slot" << value << "has no colour - dropped";
            return -1;
        }
        s.colours.r[value] = r;
        s.colours.g[value] = g;
        s.colours.b[value] = b;
        return 7;
    default:
        return -1;
    }
}

using K = kv::effects::EffectKind;
using Z = kv::effects::EffectZone;
constexpr int id_of(K kind, Z zone) { return EffectSettingsStore::mode_id_of(kind, zone); }

int now_type() { return Singleton_ProfileData::getInstance()->getNowUseDeviceCount(); }
bool settable(int t) { return t >= 0 && t < kSettingTypes; }

} // namespace

void light_control_view::effect_mode_set_function(int id, int code)
{
    qDebug() << "effect_mode_set_function() ::" << id << code;
    if (const EffectBinding *binding = effect_binding(id))
        (this->*binding->flag)(code);
}

// Page actions of the setters, all on the current type `t` and its page.
#define PAINT(on) (self.effect_applied_flag = (on))
#define WINDOW(on) self.light_effect_view_light_set_color_window(on)
#define TOUCH(on) self.keyboard_view_set_light_can_touch(on)
#define CUSTOM_VIEW() self.set_customized_keyboard_view()
#define PATTERN(on) self.light_effect_view_light_set_pattern_show(on)
#define PICTURE_CURRENT() self.keyboard_view_light_change_all_color(t, self.color_r, self.color_g, self.color_b, 255)
#define PICTURE_BLACK() self.keyboard_view_light_change_all_color(t, 0, 0, 0, 255)
#define EDGE_PICTURE_CURRENT()                                                                                     \
    self.keyboard_view_light_change_outside_color(self.color_r, self.color_g, self.color_b, 255)
#define EDGE_PICTURE_BLACK() self.keyboard_view_light_change_outside_color(0, 0, 0, 255)
#define KEYS_BLACK() self.sand_to_keyboard_inside_view_color_function(0, 0, 0)
#define EDGE_BLACK() self.sand_to_keyboard_outside_view_color_function(0, 0, 0)
#define SHOW_COLOUR(s) self.light_effect_view_change_color_init((s).r, (s).g, (s).b)
#define DESK_VIEW(on) self.change_device_picture(on)

namespace {

// The current type's record of the table with the code stored in it; null
// when there is no current type or the setter does not take the code.
EffectRecord *store_current(light_control_view &self, int modeId, int code, unsigned accepted,
                            const char *name, int &t, int &group)
{
    t = now_type();
    if (!settable(t))
        return nullptr;
    EffectRecord &s = self.effect_settings(t, modeId);
    group = store_code(s, code, accepted, self.color_r, self.color_g, self.color_b, name);
    return group < 0 ? nullptr : &s;
}

} // namespace

#define STORE_PROLOGUE(modeId, accepted, name)                                                                     \
    int t = -1;                                                                                                     \
    int group = -1;                                                                                                 \
    EffectRecord *const stored = store_current(self, modeId, code, accepted, name, t, group);                       \
    if (!stored)                                                                                                    \
        return;                                                                                                     \
    EffectRecord &s = *stored;

#define SETTER_PROLOGUE(modeId, accepted, name)                                                                    \
    light_control_view &self = *this;                                                                               \
    STORE_PROLOGUE(modeId, accepted, name)

namespace {

// Key area or edge: the trigger group's code stops the painting and blacks
// the other area.
void paint_stop_flag(light_control_view &self, int modeId, int code, const char *name, bool edge,
                     unsigned accepted, int trigger)
{
    STORE_PROLOGUE(modeId, accepted, name)
    (void)s;
    if (group != trigger)
        return;
    PAINT(false);
    if (edge)
        KEYS_BLACK();
    else
        EDGE_BLACK();
}

// Wave and spiral rainbow: a mode code.
void band_flag(light_control_view &self, int modeId, int code, const char *name, bool edge)
{
    paint_stop_flag(self, modeId, code, name, edge, kMode | kSpeed | kBir | kSync, 0);
}

// Spectrum: a speed code.
void spectrum_flag(light_control_view &self, int modeId, int code, const char *name, bool edge)
{
    paint_stop_flag(self, modeId, code, name, edge, kSpeed | kBir | kSync, 3);
}

// Arrow and ripple: mode 1 hides the pattern and blacks the zone's picture;
// the others show the pattern over the current colour. The other zone goes
// black.
void pattern_flag(light_control_view &self, int modeId, int code, const char *name, bool edge)
{
    STORE_PROLOGUE(modeId, kMode | kSpeed | kBir, name)
    if (group != 0)
        return;
    PAINT(false);
    WINDOW(false);
    if (s.mode == 1) {
        PATTERN(false);
        if (edge) {
            EDGE_PICTURE_BLACK();
            KEYS_BLACK();
        } else {
            PICTURE_BLACK();
            EDGE_BLACK();
        }
    } else {
        PICTURE_CURRENT();
        PATTERN(true);
        if (edge) {
            SHOW_COLOUR(s);
            KEYS_BLACK();
        } else {
            EDGE_BLACK();
            SHOW_COLOUR(s);
        }
    }
}

// Rain: the zone's picture in the current colour, the colour window in mode
// 1, the other zone black.
void rain_flag(light_control_view &self, int modeId, int code, const char *name, bool edge)
{
    STORE_PROLOGUE(modeId, kMode | kSpeed | kBir | kSync, name)
    if (group != 0)
        return;
    PAINT(false);
    if (edge) {
        EDGE_PICTURE_CURRENT();
        WINDOW(s.mode == 1);
        SHOW_COLOUR(s);
        KEYS_BLACK();
    } else {
        PICTURE_CURRENT();
        WINDOW(s.mode == 1);
        EDGE_BLACK();
        SHOW_COLOUR(s);
    }
}

// Pulse and flash on the edge: mode 2 is the customised view, mode 1 the
// colour window, the others one colour (pulse shows it twice).
void edge_blink_flag(light_control_view &self, int modeId, int code, const char *name, int colourShows)
{
    STORE_PROLOGUE(modeId, kMode | kSpeed | kSync, name)
    if (group != 0)
        return;
    PAINT(false);
    if (s.mode == 2) {
        TOUCH(true);
        CUSTOM_VIEW();
        WINDOW(false);
    } else {
        EDGE_PICTURE_CURRENT();
        if (s.mode == 1) {
            TOUCH(false);
            WINDOW(true);
        } else {
            WINDOW(false);
            TOUCH(false);
            for (int i = 0; i < colourShows; ++i)
                SHOW_COLOUR(s);
        }
    }
    KEYS_BLACK();
}

// Sound control, key area or edge: a colour slot is noted, a mode code blacks
// the LEDs and the picture.
void music_flag(light_control_view &self, int modeId, int code, const char *name)
{
    STORE_PROLOGUE(modeId, kMode | kSync | kSlot, name)
    (void)s;
    if (group == 7)
        qDebug() << (QByteArray(name) + "() slot").constData() << code - 70 << self.color_r << self.color_g
                 << self.color_b;
    if (group != 0)
        return;
    self.light_control_cmd_light_set_led_full(t, 0, 0, 0);
    PICTURE_BLACK();
}

// Processor temperature, key area or edge: the code is only stored.
void cpu_flag(light_control_view &self, int modeId, int code, const char *name)
{
    STORE_PROLOGUE(modeId, kMode | kSync | kSlot, name)
    (void)s;
    (void)t;
    (void)group;
}

} // namespace

void light_control_view::light_control_set_static_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Static, Z::Main), kMode | kBir | kSync, "light_control_set_static_flag")
    if (group != 0)
        return;
    if (s.mode == 0) {
        DESK_VIEW(true);
        PAINT(false);
        SHOW_COLOUR(s);
        PICTURE_CURRENT();
        EDGE_BLACK();
    } else {
        PAINT(true);
        DESK_VIEW(false);
        TOUCH(true);
        CUSTOM_VIEW();
        EDGE_BLACK();
        PAINT(false);
    }
}

void light_control_view::light_control_set_static_outside_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Static, Z::Edge), kMode | kBir, "light_control_set_static_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    if (s.mode == 0) {
        SHOW_COLOUR(s);
        EDGE_PICTURE_CURRENT();
        SHOW_COLOUR(s);
        KEYS_BLACK();
    } else {
        TOUCH(true);
        CUSTOM_VIEW();
        KEYS_BLACK();
    }
}

void light_control_view::light_control_set_plus_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Pulse, Z::Main), kMode | kSpeed | kSync, "light_control_set_plus_flag")
    if (group != 0)
        return;
    if (s.mode == 2) {
        DESK_VIEW(false);
        TOUCH(true);
        PAINT(true);
        CUSTOM_VIEW();
        WINDOW(false);
        EDGE_BLACK();
        PAINT(false);
    } else if (s.mode == 1) {
        DESK_VIEW(true);
        PAINT(false);
        PICTURE_CURRENT();
        TOUCH(true);
        WINDOW(true);
        EDGE_BLACK();
    } else {
        DESK_VIEW(true);
        PAINT(false);
        PICTURE_CURRENT();
        WINDOW(false);
        TOUCH(false);
        SHOW_COLOUR(s);
    }
}

// The setters that share a body: their name, the body, the setting table and
// the body's extra argument.
#define KV_SHARED_SETTER(name, body, modeId)                                                                       \
    void light_control_view::name(int code) { body(*this, modeId, code, #name); }
#define KV_SHARED_SETTER_ARG(name, body, modeId, arg)                                                              \
    void light_control_view::name(int code) { body(*this, modeId, code, #name, arg); }
#define KV_LOGGED_SETTER_ARG(name, body, modeId, arg)                                                              \
    void light_control_view::name(int code)                                                                     \
    {                                                                                                               \
        qDebug() << #name "()";                                                                                     \
        body(*this, modeId, code, #name, arg);                                                                       \
    }

void light_control_view::light_control_set_flash_flag(int code)
{
    qDebug() << "light_control_set_flash_flag()";
    SETTER_PROLOGUE(id_of(K::Flash, Z::Main), kMode | kSpeed | kSync, "light_control_set_flash_flag")
    if (group != 0)
        return;
    if (s.mode == 2) {
        PAINT(true);
        TOUCH(true);
        CUSTOM_VIEW();
        WINDOW(false);
        EDGE_BLACK();
        PAINT(false);
        return;
    }
    PAINT(false);
    PICTURE_CURRENT();
    if (s.mode == 1) {
        TOUCH(false);
        WINDOW(true);
    } else {
        WINDOW(false);
        TOUCH(false);
        SHOW_COLOUR(s);
    }
    EDGE_BLACK();
}

void light_control_view::light_control_set_reactive_flag(int code)
{
    qDebug() << "light_control_set_reactive_flag()";
    SETTER_PROLOGUE(id_of(K::Reactive, Z::Main), kMode | kSpeed | kSync, "light_control_set_reactive_flag")
    if (group != 0)
        return;
    if (s.mode == 1) {
        PAINT(true);
        TOUCH(true);
        CUSTOM_VIEW();
        EDGE_BLACK();
        PAINT(false);
    } else {
        PAINT(false);
        TOUCH(false);
        PICTURE_CURRENT();
        EDGE_BLACK();
    }
    WINDOW(s.mode == 2);
    if (s.mode == 0)
        SHOW_COLOUR(s);
}

void light_control_view::light_control_set_reactive_outside_flag(int code)
{
    qDebug() << "light_control_set_reactive_outside_flag()";
    SETTER_PROLOGUE(id_of(K::Reactive, Z::Edge), kMode | kSpeed | kSync, "light_control_set_reactive_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    if (s.mode == 1) {
        TOUCH(true);
        CUSTOM_VIEW();
    } else {
        TOUCH(false);
        EDGE_PICTURE_CURRENT();
    }
    WINDOW(s.mode == 2);
    if (s.mode == 0) {
        SHOW_COLOUR(s);
        SHOW_COLOUR(s);
    }
    KEYS_BLACK();
}

void light_control_view::light_control_set_marquee_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Marquee, Z::Main), kMode | kMode2 | kSpeed | kBir | kSync, "light_control_set_marquee_flag")
    if (group == 1) {
        EDGE_BLACK();
        return;
    }
    if (group != 0)
        return;
    PAINT(false);
    PICTURE_CURRENT();
    if (s.mode == 1) {
        WINDOW(true);
    } else {
        WINDOW(false);
        SHOW_COLOUR(s);
    }
    EDGE_BLACK();
}

void light_control_view::light_control_set_marquee_outside_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Marquee, Z::Edge), kMode | kMode2 | kSpeed | kBir | kSync,
                    "light_control_set_marquee_outside_flag")
    if (group == 1) {
        PAINT(false);
        KEYS_BLACK();
        SHOW_COLOUR(s);
        return;
    }
    if (group != 0)
        return;
    PAINT(false);
    EDGE_PICTURE_CURRENT();
    if (s.mode == 1) {
        WINDOW(true);
        KEYS_BLACK();
    } else {
        WINDOW(false);
        SHOW_COLOUR(s);
        KEYS_BLACK();
    }
}

void light_control_view::light_control_set_scan_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Scan, Z::Edge), kMode | kSpeed | kBir, "light_control_set_scan_flag")
    if (group != 0)
        return;
    PAINT(false);
    if (types::kEdge.has(t)) {
        if (light_cmd_port *cmd = light_cmd(t))
            cmd->set_full_outside_color(0, 0, 0);
    }
    EDGE_PICTURE_BLACK();
    WINDOW(s.mode == 1);
    SHOW_COLOUR(s);
    KEYS_BLACK();
}

void light_control_view::light_control_set_radar_flag(int code)
{
    SETTER_PROLOGUE(id_of(K::Radar, Z::Edge), kMode | kMode2 | kSpeed | kBir, "light_control_set_radar_flag")
    if (group == 1) {
        PAINT(false);
        KEYS_BLACK();
        SHOW_COLOUR(s);
        return;
    }
    if (group != 0)
        return;
    PAINT(false);
    light_control_cmd_light_set_led_outside_full(0, 0, 0);
    EDGE_PICTURE_BLACK();
    WINDOW(s.mode == 1);
    SHOW_COLOUR(s);
    KEYS_BLACK();
}

// The setters that share a body, one row each.
KV_SHARED_SETTER_ARG(light_control_set_plus_outside_flag, edge_blink_flag, id_of(K::Pulse, Z::Edge), 2)
KV_LOGGED_SETTER_ARG(light_control_set_flash_outside_flag, edge_blink_flag, id_of(K::Flash, Z::Edge), 1)
KV_LOGGED_SETTER_ARG(light_control_set_wave_flag, band_flag, id_of(K::Wave, Z::Main), false)
KV_LOGGED_SETTER_ARG(light_control_set_gyrate_flag, band_flag, id_of(K::Gyrate, Z::Main), false)
KV_LOGGED_SETTER_ARG(light_control_set_wave_outside_flag, band_flag, id_of(K::Wave, Z::Edge), true)
KV_LOGGED_SETTER_ARG(light_control_set_gyrate_outside_flag, band_flag, id_of(K::Gyrate, Z::Edge), true)
KV_SHARED_SETTER_ARG(light_control_set_spectrum_flag, spectrum_flag, id_of(K::Spectrum, Z::Main), false)
KV_SHARED_SETTER_ARG(light_control_set_spectrum_outside_flag, spectrum_flag, id_of(K::Spectrum, Z::Edge), true)
KV_SHARED_SETTER_ARG(light_control_set_arrow_flag, pattern_flag, id_of(K::Arrow, Z::Main), false)
KV_SHARED_SETTER_ARG(light_control_set_ripple_flag, pattern_flag, id_of(K::Ripple, Z::Main), false)
KV_SHARED_SETTER_ARG(light_control_set_arrow_outside_flag, pattern_flag, id_of(K::Arrow, Z::Edge), true)
KV_SHARED_SETTER_ARG(light_control_set_rain_flag, rain_flag, id_of(K::Rain, Z::Main), false)
KV_SHARED_SETTER_ARG(light_control_set_rain_outside_flag, rain_flag, id_of(K::Rain, Z::Edge), true)
KV_SHARED_SETTER(light_control_set_music_flag, music_flag, id_of(K::Music, Z::Main))
KV_SHARED_SETTER(light_control_set_music_outside_flag, music_flag, id_of(K::Music, Z::Edge))
KV_SHARED_SETTER(light_control_set_cpu_flag, cpu_flag, id_of(K::Cpu, Z::Main))
KV_SHARED_SETTER(light_control_set_cpu_outside_flag, cpu_flag, id_of(K::Cpu, Z::Edge))

#undef KV_SHARED_SETTER
#undef KV_SHARED_SETTER_ARG
#undef KV_LOGGED_SETTER_ARG
#undef SETTER_PROLOGUE
#undef STORE_PROLOGUE
#undef PAINT
#undef WINDOW
#undef TOUCH
#undef CUSTOM_VIEW
#undef PATTERN
#undef PICTURE_CURRENT
#undef PICTURE_BLACK
#undef EDGE_PICTURE_CURRENT
#undef EDGE_PICTURE_BLACK
#undef KEYS_BLACK
#undef EDGE_BLACK
#undef SHOW_COLOUR
#undef DESK_VIEW

void light_control_view::def_light_flag_data_set()
{
    const int t = now_type();
    if (!settable(t))
        return;
    auto colourful = [](EffectRecord &s) {
        s.mode = 0;
        s.bir = 4;
        s.speed = 4;
        s.r = 255;
        s.g = 0;
        s.b = 0;
    };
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
    for (int modeId : {id_of(K::Wave, Z::Main), id_of(K::Wave, Z::Edge), id_of(K::Gyrate, Z::Main), id_of(K::Gyrate, Z::Edge)}) {
        EffectRecord &s = effect_settings(t, modeId);
        s.mode = 0;
        s.speed = 4;
        s.bir = 4;
    }
    for (int modeId : {id_of(K::Marquee, Z::Main), id_of(K::Marquee, Z::Edge)}) {
        colourful(effect_settings(t, modeId));
        effect_settings(t, modeId).mode2 = 0;
    }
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
    if (!types::kLit.has(t) || led < 0 || led >= m_customised[t].size())
        return;
    LedColours &c = m_customised[t];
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
    const bool goesOn = edgeKeyboard ? (m == 0 || m == 1 || m == 2 || m == 6 || m == 13 || m == 14 || m == 15 ||
                                        m == 19)
                                     : (m == 0 || m == 1 || m == 2 || m == 6);
    if (!goesOn)
        return;
    bool customised = key_settings(t, EffectKind::Static).mode == 1 || key_settings(t, EffectKind::Pulse).mode == 2 || key_settings(t, EffectKind::Flash).mode == 2 ||
                      key_settings(t, EffectKind::Reactive).mode == 1;
    if (edgeKeyboard)
        customised = customised || edge_settings(t, EffectKind::Static).mode == 1 || edge_settings(t, EffectKind::Pulse).mode == 2 ||
                     edge_settings(t, EffectKind::Flash).mode == 2 || edge_settings(t, EffectKind::Reactive).mode == 1;
    if (!customised)
        return;
    effect_applied_flag = false;
    keyboard_view_set_light_can_touch(true);
}

void light_control_view::effect_mouse_light_set_region_function(int region)
{
    qDebug() << "effect_mouse_light_set_region_function()" << region;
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
