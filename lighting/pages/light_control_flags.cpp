// Effect flags: panel codes decoded into the current device type's effect
// settings, with the page updates each effect's panel needs.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv::pages {

namespace {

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

// ---------------------------------------------------------------- the panels' codes as data

namespace {

// What the page shows when a panel's code changes an effect's setting: the
// steps run on the current type `t` and its page, in order.
enum class Op {
    End,
    PaintOn,         // frames paint the picture again
    PaintOff,        // frames leave the picture as the page shows it
    DeskOn,          // the desk page's first picture
    DeskOff,
    TouchOn,         // the picture takes clicks (customised colours)
    TouchOff,
    Custom,          // the picture shows the customised colours
    WindowOn,        // the colour window
    WindowOff,
    PatternOn,       // the pattern group
    PatternOff,
    Picture,         // the key area's picture in the page's colour
    PictureBlack,
    EdgePicture,     // the edge's picture in the page's colour
    EdgePictureBlack,
    KeysBlack,       // the key area's LEDs black on the picture
    EdgeBlack,       // the edge's LEDs black on the picture
    Show,            // the colour panel shows the setting's colour
    EdgeLedsBlack,   // the device's edge LEDs go black
    LedsBlack,       // the device's LEDs go black
};
using Steps = std::array<Op, 8>;

// A sub-mode and its steps.
struct ModeSteps {
    int mode;  // -1: no row
    Steps steps;
};

// One effect's codes: the groups it takes (code / 10, as bits), the group
// whose code runs the steps, the steps by the setting's sub-mode (the first
// row whose mode matches, else `other`), and the steps of a mode2 code.
struct FlagRow {
    int modeId;
    unsigned accepted;
    int trigger;
    ModeSteps cases[3];
    Steps other;
    Steps mode2;
};

enum : unsigned {
    kMode = 1u << 0,
    kMode2 = 1u << 1,
    kSpeed = 1u << 3,
    kBir = 1u << 4,
    kSync = 1u << 5,
    kSlot = 1u << 7,
};

using O = Op;
constexpr ModeSteps kNoCase{-1, {}};
constexpr Steps kNoSteps{};
constexpr Steps kKeysBandSteps{O::PaintOff, O::EdgeBlack};
constexpr Steps kEdgeBandSteps{O::PaintOff, O::KeysBlack};
constexpr Steps kEdgeBlinkCustom{O::PaintOff, O::TouchOn, O::Custom, O::WindowOff, O::KeysBlack};
constexpr Steps kEdgeBlinkWindow{O::PaintOff, O::EdgePicture, O::TouchOff, O::WindowOn, O::KeysBlack};
constexpr ModeSteps kKeysPatternOff{1, {O::PaintOff, O::WindowOff, O::PatternOff, O::PictureBlack, O::EdgeBlack}};
constexpr Steps kKeysPatternOn{O::PaintOff, O::WindowOff, O::Picture, O::PatternOn, O::EdgeBlack, O::Show};

// clang-format off
constexpr FlagRow kFlagRows[] = {
    {0, kMode | kBir | kSync, 0,
     {{0, {O::DeskOn, O::PaintOff, O::Show, O::Picture, O::EdgeBlack}}, kNoCase, kNoCase},
     {O::PaintOn, O::DeskOff, O::TouchOn, O::Custom, O::EdgeBlack, O::PaintOff}, kNoSteps},
    {1, kMode | kSpeed | kSync, 0,
     {{2, {O::DeskOff, O::TouchOn, O::PaintOn, O::Custom, O::WindowOff, O::EdgeBlack, O::PaintOff}},
      {1, {O::DeskOn, O::PaintOff, O::Picture, O::TouchOn, O::WindowOn, O::EdgeBlack}}, kNoCase},
     {O::DeskOn, O::PaintOff, O::Picture, O::WindowOff, O::TouchOff, O::Show}, kNoSteps},
    {2, kMode | kSpeed | kSync, 0,
     {{2, {O::PaintOn, O::TouchOn, O::Custom, O::WindowOff, O::EdgeBlack, O::PaintOff}},
      {1, {O::PaintOff, O::Picture, O::TouchOff, O::WindowOn, O::EdgeBlack}}, kNoCase},
     {O::PaintOff, O::Picture, O::WindowOff, O::TouchOff, O::Show, O::EdgeBlack}, kNoSteps},
    {3, kMode | kSpeed | kBir | kSync, 0, {kNoCase, kNoCase, kNoCase}, kKeysBandSteps, kNoSteps},
    {4, kMode | kSpeed | kBir | kSync, 0, {kNoCase, kNoCase, kNoCase}, kKeysBandSteps, kNoSteps},
    {5, kSpeed | kBir | kSync, 3, {kNoCase, kNoCase, kNoCase}, kKeysBandSteps, kNoSteps},
    {6, kMode | kSpeed | kSync, 0,
     {{1, {O::PaintOn, O::TouchOn, O::Custom, O::EdgeBlack, O::PaintOff, O::WindowOff}},
      {0, {O::PaintOff, O::TouchOff, O::Picture, O::EdgeBlack, O::WindowOff, O::Show}},
      {2, {O::PaintOff, O::TouchOff, O::Picture, O::EdgeBlack, O::WindowOn}}},
     {O::PaintOff, O::TouchOff, O::Picture, O::EdgeBlack, O::WindowOff}, kNoSteps},
    {7, kMode | kSpeed | kBir, 0, {kKeysPatternOff, kNoCase, kNoCase}, kKeysPatternOn, kNoSteps},
    {8, kMode | kSpeed | kBir, 0, {kKeysPatternOff, kNoCase, kNoCase}, kKeysPatternOn, kNoSteps},
    {9, kMode | kSpeed | kBir | kSync, 0,
     {{1, {O::PaintOff, O::Picture, O::WindowOn, O::EdgeBlack, O::Show}}, kNoCase, kNoCase},
     {O::PaintOff, O::Picture, O::WindowOff, O::EdgeBlack, O::Show}, kNoSteps},
    {10, kMode | kMode2 | kSpeed | kBir | kSync, 0,
     {{1, {O::PaintOff, O::Picture, O::WindowOn, O::EdgeBlack}}, kNoCase, kNoCase},
     {O::PaintOff, O::Picture, O::WindowOff, O::Show, O::EdgeBlack}, {O::EdgeBlack}},
    {11, kMode | kSync | kSlot, 0, {kNoCase, kNoCase, kNoCase}, {O::LedsBlack, O::PictureBlack}, kNoSteps},
    {12, kMode | kSync | kSlot, -1, {kNoCase, kNoCase, kNoCase}, kNoSteps, kNoSteps},
    {13, kMode | kBir, 0,
     {{0, {O::PaintOff, O::Show, O::EdgePicture, O::Show, O::KeysBlack}}, kNoCase, kNoCase},
     {O::PaintOff, O::TouchOn, O::Custom, O::KeysBlack}, kNoSteps},
    {14, kMode | kSpeed | kSync, 0, {{2, kEdgeBlinkCustom}, {1, kEdgeBlinkWindow}, kNoCase},
     {O::PaintOff, O::EdgePicture, O::WindowOff, O::TouchOff, O::Show, O::Show, O::KeysBlack}, kNoSteps},
    {15, kMode | kSpeed | kSync, 0, {{2, kEdgeBlinkCustom}, {1, kEdgeBlinkWindow}, kNoCase},
     {O::PaintOff, O::EdgePicture, O::WindowOff, O::TouchOff, O::Show, O::KeysBlack}, kNoSteps},
    {16, kMode | kSpeed | kBir | kSync, 0, {kNoCase, kNoCase, kNoCase}, kEdgeBandSteps, kNoSteps},
    {17, kMode | kSpeed | kBir | kSync, 0, {kNoCase, kNoCase, kNoCase}, kEdgeBandSteps, kNoSteps},
    {18, kSpeed | kBir | kSync, 3, {kNoCase, kNoCase, kNoCase}, kEdgeBandSteps, kNoSteps},
    {19, kMode | kSpeed | kSync, 0,
     {{1, {O::PaintOff, O::TouchOn, O::Custom, O::WindowOff, O::KeysBlack}},
      {0, {O::PaintOff, O::TouchOff, O::EdgePicture, O::WindowOff, O::Show, O::Show, O::KeysBlack}},
      {2, {O::PaintOff, O::TouchOff, O::EdgePicture, O::WindowOn, O::KeysBlack}}},
     {O::PaintOff, O::TouchOff, O::EdgePicture, O::WindowOff, O::KeysBlack}, kNoSteps},
    {20, kMode | kSpeed | kBir, 0,
     {{1, {O::PaintOff, O::WindowOff, O::PatternOff, O::EdgePictureBlack, O::KeysBlack}}, kNoCase, kNoCase},
     {O::PaintOff, O::WindowOff, O::Picture, O::PatternOn, O::Show, O::KeysBlack}, kNoSteps},
    {21, kMode | kSpeed | kBir | kSync, 0,
     {{1, {O::PaintOff, O::EdgePicture, O::WindowOn, O::Show, O::KeysBlack}}, kNoCase, kNoCase},
     {O::PaintOff, O::EdgePicture, O::WindowOff, O::Show, O::KeysBlack}, kNoSteps},
    {22, kMode | kSpeed | kBir, 0,
     {{1, {O::PaintOff, O::EdgeLedsBlack, O::EdgePictureBlack, O::WindowOn, O::Show, O::KeysBlack}}, kNoCase,
      kNoCase},
     {O::PaintOff, O::EdgeLedsBlack, O::EdgePictureBlack, O::WindowOff, O::Show, O::KeysBlack}, kNoSteps},
    {23, kMode | kMode2 | kSpeed | kBir, 0,
     {{1, {O::PaintOff, O::EdgeLedsBlack, O::EdgePictureBlack, O::WindowOn, O::Show, O::KeysBlack}}, kNoCase,
      kNoCase},
     {O::PaintOff, O::EdgeLedsBlack, O::EdgePictureBlack, O::WindowOff, O::Show, O::KeysBlack},
     {O::PaintOff, O::KeysBlack, O::Show}},
    {24, kMode | kMode2 | kSpeed | kBir | kSync, 0,
     {{1, {O::PaintOff, O::EdgePicture, O::WindowOn, O::KeysBlack}}, kNoCase, kNoCase},
     {O::PaintOff, O::EdgePicture, O::WindowOff, O::Show, O::KeysBlack}, {O::PaintOff, O::KeysBlack, O::Show}},
    {25, kMode | kSync | kSlot, 0, {kNoCase, kNoCase, kNoCase}, {O::LedsBlack, O::PictureBlack}, kNoSteps},
    {26, kMode | kSync | kSlot, -1, {kNoCase, kNoCase, kNoCase}, kNoSteps, kNoSteps},
};
// clang-format on

constexpr bool one_flag_row_per_mode_id()
{
    if (int(std::size(kFlagRows)) != kv::effects::kModeIdCount)
        return false;
    for (int id = 0; id < kv::effects::kModeIdCount; ++id) {
        if (kFlagRows[id].modeId != id)
            return false;
    }
    return true;
}
static_assert(one_flag_row_per_mode_id(), "flag row i is mode id i, one per mode id");

const Steps &steps_for(const FlagRow &row, int mode)
{
    for (const ModeSteps &c : row.cases) {
        if (c.mode >= 0 && c.mode == mode)
            return c.steps;
    }
    return row.other;
}

} // namespace

void light_control_view::effect_mode_set_function(int id, int code)
{
    qDebug() << "effect_mode_set_function() ::" << id << code;
    if (id < 0 || id >= int(std::size(kFlagRows)))
        return;
    const FlagRow &row = kFlagRows[id];
    const int t = now_type();
    if (!settable(t))
        return;
    EffectRecord &s = effect_settings(t, id);
    const int group = store_code(s, code, row.accepted, color_r, color_g, color_b, "effect_mode_set_function");
    if (group == 7)
        qDebug() << "effect_mode_set_function() slot" << code - 70 << color_r << color_g << color_b;
    const Steps *steps = nullptr;
    if (group == 1)
        steps = &row.mode2;
    else if (group >= 0 && group == row.trigger)
        steps = &steps_for(row, s.mode);
    if (!steps)
        return;
    for (Op op : *steps) {
        switch (op) {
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
        case Op::EdgeLedsBlack: light_control_cmd_light_set_led_outside_full(0, 0, 0); break;
        case Op::LedsBlack: light_control_cmd_light_set_led_full(t, 0, 0, 0); break;
        }
    }
}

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
