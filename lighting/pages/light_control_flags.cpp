// Effect flags: panel codes decoded into the current device type's effect
// settings, with the page updates each effect's panel needs.
#include "lighting/pages/light_control_view.h"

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

using FlagSetter = void (light_control_view::*)(int);

// Setter per effect mode id 0..26.
const FlagSetter kSetterById[] = {
    &light_control_view::light_control_set_static_flag,
    &light_control_view::light_control_set_plus_flag,
    &light_control_view::light_control_set_flash_flag,
    &light_control_view::light_control_set_wave_flag,
    &light_control_view::light_control_set_gyrate_flag,
    &light_control_view::light_control_set_spectrum_flag,
    &light_control_view::light_control_set_reactive_flag,
    &light_control_view::light_control_set_arrow_flag,
    &light_control_view::light_control_set_ripple_flag,
    &light_control_view::light_control_set_rain_flag,
    &light_control_view::light_control_set_marquee_flag,
    &light_control_view::light_control_set_music_flag,
    &light_control_view::light_control_set_cpu_flag,
    &light_control_view::light_control_set_static_outside_flag,
    &light_control_view::light_control_set_plus_outside_flag,
    &light_control_view::light_control_set_flash_outside_flag,
    &light_control_view::light_control_set_wave_outside_flag,
    &light_control_view::light_control_set_gyrate_outside_flag,
    &light_control_view::light_control_set_spectrum_outside_flag,
    &light_control_view::light_control_set_reactive_outside_flag,
    &light_control_view::light_control_set_arrow_outside_flag,
    &light_control_view::light_control_set_rain_outside_flag,
    &light_control_view::light_control_set_scan_flag,
    &light_control_view::light_control_set_radar_flag,
    &light_control_view::light_control_set_marquee_outside_flag,
    &light_control_view::light_control_set_music_outside_flag,
    &light_control_view::light_control_set_cpu_outside_flag,
};

int now_type() { return Singleton_ProfileData::getInstance()->getNowUseDeviceCount(); }
bool settable(int t) { return t >= 0 && t < kSettingTypes; }

} // namespace

void light_control_view::effect_mode_set_function(int id, int code)
{
    qDebug() << "effect_mode_set_function() ::" << id << code;
    if (id < 0 || id >= int(sizeof(kSetterById) / sizeof(kSetterById[0])))
        return;
    const FlagSetter setter = kSetterById[id];
    (this->*setter)(code);
}

// Page actions of the setters, all on the current type and its page.
#define PAINT(on) (effect_applied_flag = (on))
#define WINDOW(on) light_effect_view_light_set_color_window(on)
#define TOUCH(on) keyboard_view_set_light_can_touch(on)
#define CUSTOM_VIEW() set_customized_keyboard_view()
#define PATTERN(on) light_effect_view_light_set_pattern_show(on)
#define PICTURE_CURRENT() keyboard_view_light_change_all_color(t, color_r, color_g, color_b, 255)
#define PICTURE_BLACK() keyboard_view_light_change_all_color(t, 0, 0, 0, 255)
#define EDGE_PICTURE_CURRENT() keyboard_view_light_change_outside_color(color_r, color_g, color_b, 255)
#define EDGE_PICTURE_BLACK() keyboard_view_light_change_outside_color(0, 0, 0, 255)
#define KEYS_BLACK() sand_to_keyboard_inside_view_color_function(0, 0, 0)
#define EDGE_BLACK() sand_to_keyboard_outside_view_color_function(0, 0, 0)
#define SHOW_COLOUR(s) light_effect_view_change_color_init((s).r, (s).g, (s).b)
#define DESK_VIEW(on) change_device_picture(on)

#define SETTER_PROLOGUE(table, accepted, name)                                                                    \
    const int t = now_type();                                                                                       \
    if (!settable(t))                                                                                               \
        return;                                                                                                     \
    EffectRecord &s = table[t];                                                                                     \
    const int group = store_code(s, code, accepted, color_r, color_g, color_b, name);                               \
    if (group < 0)                                                                                                  \
        return;

void light_control_view::light_control_set_static_flag(int code)
{
    SETTER_PROLOGUE(static_setting, kMode | kBir | kSync, "light_control_set_static_flag")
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
    SETTER_PROLOGUE(static_outside_setting, kMode | kBir, "light_control_set_static_outside_flag")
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
    SETTER_PROLOGUE(plus_setting, kMode | kSpeed | kSync, "light_control_set_plus_flag")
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

void light_control_view::light_control_set_plus_outside_flag(int code)
{
    SETTER_PROLOGUE(plus_outside_setting, kMode | kSpeed | kSync, "light_control_set_plus_outside_flag")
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
            SHOW_COLOUR(s);
            SHOW_COLOUR(s);
        }
    }
    KEYS_BLACK();
}

void light_control_view::light_control_set_flash_flag(int code)
{
    qDebug() << "light_control_set_flash_flag()";
    SETTER_PROLOGUE(flash_setting, kMode | kSpeed | kSync, "light_control_set_flash_flag")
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

void light_control_view::light_control_set_flash_outside_flag(int code)
{
    qDebug() << "light_control_set_flash_outside_flag()";
    SETTER_PROLOGUE(flash_outside_setting, kMode | kSpeed | kSync, "light_control_set_flash_outside_flag")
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
            SHOW_COLOUR(s);
        }
    }
    KEYS_BLACK();
}

void light_control_view::light_control_set_wave_flag(int code)
{
    qDebug() << "light_control_set_wave_flag()";
    SETTER_PROLOGUE(wave_setting, kMode | kSpeed | kBir | kSync, "light_control_set_wave_flag")
    if (group != 0)
        return;
    PAINT(false);
    EDGE_BLACK();
}

void light_control_view::light_control_set_gyrate_flag(int code)
{
    qDebug() << "light_control_set_gyrate_flag()";
    SETTER_PROLOGUE(gyrate_setting, kMode | kSpeed | kBir | kSync, "light_control_set_gyrate_flag")
    if (group != 0)
        return;
    PAINT(false);
    EDGE_BLACK();
}

void light_control_view::light_control_set_wave_outside_flag(int code)
{
    qDebug() << "light_control_set_wave_outside_flag()";
    SETTER_PROLOGUE(wave_outside_setting, kMode | kSpeed | kBir | kSync, "light_control_set_wave_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    KEYS_BLACK();
}

void light_control_view::light_control_set_gyrate_outside_flag(int code)
{
    qDebug() << "light_control_set_gyrate_outside_flag()";
    SETTER_PROLOGUE(gyrate_outside_setting, kMode | kSpeed | kBir | kSync, "light_control_set_gyrate_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    KEYS_BLACK();
}

void light_control_view::light_control_set_spectrum_flag(int code)
{
    SETTER_PROLOGUE(spectrum_setting, kSpeed | kBir | kSync, "light_control_set_spectrum_flag")
    if (group == 3) {
        PAINT(false);
        EDGE_BLACK();
    }
}

void light_control_view::light_control_set_spectrum_outside_flag(int code)
{
    SETTER_PROLOGUE(spectrum_outside_setting, kSpeed | kBir | kSync, "light_control_set_spectrum_outside_flag")
    if (group == 3) {
        PAINT(false);
        KEYS_BLACK();
    }
}

void light_control_view::light_control_set_reactive_flag(int code)
{
    qDebug() << "light_control_set_reactive_flag()";
    SETTER_PROLOGUE(reactive_setting, kMode | kSpeed | kSync, "light_control_set_reactive_flag")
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
    SETTER_PROLOGUE(reactive_outside_setting, kMode | kSpeed | kSync, "light_control_set_reactive_outside_flag")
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

void light_control_view::light_control_set_arrow_flag(int code)
{
    SETTER_PROLOGUE(arrow_setting, kMode | kSpeed | kBir, "light_control_set_arrow_flag")
    if (group != 0)
        return;
    PAINT(false);
    WINDOW(false);
    if (s.mode == 1) {
        PATTERN(false);
        PICTURE_BLACK();
        EDGE_BLACK();
    } else {
        PICTURE_CURRENT();
        PATTERN(true);
        EDGE_BLACK();
        SHOW_COLOUR(s);
    }
}

void light_control_view::light_control_set_ripple_flag(int code)
{
    SETTER_PROLOGUE(ripple_setting, kMode | kSpeed | kBir, "light_control_set_ripple_flag")
    if (group != 0)
        return;
    PAINT(false);
    WINDOW(false);
    if (s.mode == 1) {
        PATTERN(false);
        PICTURE_BLACK();
        EDGE_BLACK();
    } else {
        PICTURE_CURRENT();
        PATTERN(true);
        EDGE_BLACK();
        SHOW_COLOUR(s);
    }
}

void light_control_view::light_control_set_arrow_outside_flag(int code)
{
    SETTER_PROLOGUE(arrow_outside_setting, kMode | kSpeed | kBir, "light_control_set_arrow_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    WINDOW(false);
    if (s.mode == 1) {
        PATTERN(false);
        EDGE_PICTURE_BLACK();
        KEYS_BLACK();
    } else {
        PICTURE_CURRENT();
        PATTERN(true);
        SHOW_COLOUR(s);
        KEYS_BLACK();
    }
}

void light_control_view::light_control_set_rain_flag(int code)
{
    SETTER_PROLOGUE(rain_setting, kMode | kSpeed | kBir | kSync, "light_control_set_rain_flag")
    if (group != 0)
        return;
    PAINT(false);
    PICTURE_CURRENT();
    WINDOW(s.mode == 1);
    EDGE_BLACK();
    SHOW_COLOUR(s);
}

void light_control_view::light_control_set_rain_outside_flag(int code)
{
    SETTER_PROLOGUE(rain_outside_setting, kMode | kSpeed | kBir | kSync, "light_control_set_rain_outside_flag")
    if (group != 0)
        return;
    PAINT(false);
    EDGE_PICTURE_CURRENT();
    WINDOW(s.mode == 1);
    SHOW_COLOUR(s);
    KEYS_BLACK();
}

void light_control_view::light_control_set_marquee_flag(int code)
{
    SETTER_PROLOGUE(marquee_setting, kMode | kMode2 | kSpeed | kBir | kSync, "light_control_set_marquee_flag")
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
    SETTER_PROLOGUE(marquee_outside_setting, kMode | kMode2 | kSpeed | kBir | kSync,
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
    SETTER_PROLOGUE(scan_setting, kMode | kSpeed | kBir, "light_control_set_scan_flag")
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
    SETTER_PROLOGUE(radar_setting, kMode | kMode2 | kSpeed | kBir, "light_control_set_radar_flag")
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

void light_control_view::light_control_set_music_flag(int code)
{
    SETTER_PROLOGUE(music_setting, kMode | kSync | kSlot, "light_control_set_music_flag")
    if (group == 7)
        qDebug() << "light_control_set_music_flag() slot" << code - 70 << color_r << color_g << color_b;
    if (group != 0)
        return;
    light_control_cmd_light_set_led_full(t, 0, 0, 0);
    PICTURE_BLACK();
}

void light_control_view::light_control_set_music_outside_flag(int code)
{
    SETTER_PROLOGUE(music_outside_setting, kMode | kSync | kSlot, "light_control_set_music_outside_flag")
    if (group == 7)
        qDebug() << "light_control_set_music_outside_flag() slot" << code - 70 << color_r << color_g << color_b;
    if (group != 0)
        return;
    light_control_cmd_light_set_led_full(t, 0, 0, 0);
    PICTURE_BLACK();
}

void light_control_view::light_control_set_cpu_flag(int code)
{
    SETTER_PROLOGUE(cpu_setting, kMode | kSync | kSlot, "light_control_set_cpu_flag")
    (void)group;
}

void light_control_view::light_control_set_cpu_outside_flag(int code)
{
    SETTER_PROLOGUE(cpu_outside_setting, kMode | kSync | kSlot, "light_control_set_cpu_outside_flag")
    (void)group;
}

#undef SETTER_PROLOGUE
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
    for (EffectTable *table : {&static_setting, &static_outside_setting}) {
        EffectRecord &s = (*table)[t];
        s.mode = 0;
        s.bir = 4;
        s.r = 255;
        s.g = 0;
        s.b = 0;
    }
    for (EffectTable *table : {&plus_setting, &plus_outside_setting, &flash_setting, &flash_outside_setting,
                               &arrow_setting, &arrow_outside_setting, &reactive_setting, &reactive_outside_setting,
                               &rain_setting, &rain_outside_setting, &ripple_setting, &scan_setting, &radar_setting})
        colourful((*table)[t]);
    for (EffectTable *table : {&wave_setting, &wave_outside_setting, &gyrate_setting, &gyrate_outside_setting}) {
        EffectRecord &s = (*table)[t];
        s.mode = 0;
        s.speed = 4;
        s.bir = 4;
    }
    for (EffectTable *table : {&marquee_setting, &marquee_outside_setting}) {
        colourful((*table)[t]);
        (*table)[t].mode2 = 0;
    }
    for (EffectTable *table : {&spectrum_setting, &spectrum_outside_setting}) {
        (*table)[t].bir = 4;
        (*table)[t].speed = 4;
    }
    cpu_setting[t].mode = 0;
    music_setting[t].mode = 0;
    music_setting[t].colours = default_music_colours();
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
    bool customised = static_setting[t].mode == 1 || plus_setting[t].mode == 2 || flash_setting[t].mode == 2 ||
                      reactive_setting[t].mode == 1;
    if (edgeKeyboard)
        customised = customised || static_outside_setting[t].mode == 1 || plus_outside_setting[t].mode == 2 ||
                     flash_outside_setting[t].mode == 2 || reactive_outside_setting[t].mode == 1;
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
