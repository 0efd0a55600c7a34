// The effect session's records and the pages' requests into them: the
// panels' values, the effect choice, the colour stops, the pattern, the
// colour and the customised LEDs, each stored for its type, with the page
// steps (page_steps.h) each shows, run by the page relay.
#include "lighting/pages/effect_session.h"

#include "lighting/pages/effect_bindings.h"

#include <QDebug>

#include <iterator>

namespace kv::pages {

namespace {

constexpr int kColourSlots = 6;

// Stores one panel value in a record. False when the value is out of range
// (a level or a colour slot: logged; a negative mode or switch names no
// choice) and dropped.
bool store_value(EffectRecord &s, const PanelValue &v, int r, int g, int b)
{
    // Tested before the switch so that a refused choice leaves the record as it was. Speed,
    // brightness and slot are left to their own tests below, which also log.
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
        if (v.value < 0 || v.value > kMaxLevel) {
            qWarning() << "effect_mode_set_function()" << field_name(v.field) << "level" << v.value << "of mode id"
                       << v.modeId << "is outside 0..4 - dropped";
            return false;
        }
        (v.field == EffectField::Speed ? s.speed : s.bir) = v.value;
        return true;
    case EffectField::Sync:
        s.sync = v.value != 0;
        return true;
    case EffectField::ColourSlot:
        if (v.value < 0 || v.value >= kColourSlots) {
            qWarning() << "effect_mode_set_function() colour slot" << v.value << "of mode id" << v.modeId
                       << "has no colour - dropped";
            return false;
        }
        // For a slot, the value says where to write and the colour comes from the caller's r, g
        // and b, which effect_mode_set_function fills with the session's current colour.
        s.colours.r[v.value] = r;
        s.colours.g[v.value] = g;
        s.colours.b[v.value] = b;
        qDebug() << "effect_mode_set_function() slot" << v.value << r << g << b;
        return true;
    }
    return false;
}

using K = kv::effects::EffectKind;
using Z = kv::effects::EffectZone;
constexpr int id_of(K kind, Z zone) { return EffectSettingsStore::mode_id_of(kind, zone); }

// The bound of the arrays that hold one setting per type. Callers test it before they ask for a
// type's settings, as a type of -1 or one past the end has none.
bool settable(int t) { return t >= 0 && t < kSettingTypes; }

// The steps of a value of the row's trigger field: the first case whose
// mode matches the setting's sub-mode, else the row's others.
const PageSteps &steps_for(const FlagRow &row, int mode)
{
    for (const ModeSteps &c : row.cases) {
        if (c.mode >= 0 && c.mode == mode)
            return c.steps;
    }
    return row.other;
}

// The effect choice's steps, by the choosing page's group and the mode id.
// The pages' groups in the effect-choice table are the model rows' choice
// groups (core/device_models.h); the columns of kKeyRows follow their order.
using Group = kv_catalogue::ChoiceGroup;
constexpr int kGroups = kv_catalogue::kChoiceGroupCount;
// Desk is the last group, so its number plus one is the count; a group added after it stops the
// build here, as a reminder that kKeyRows needs a column for it.
static_assert(int(Group::Desk) + 1 == kGroups, "one kKeyRows column per choice group");

constexpr Group group_of(int type)
{
    const kv_catalogue::ModelRow *row = kv_catalogue::model_row(type);
    return row ? row->choiceGroup : Group::None;
}

using D = PageStep;
using Steps = PageSteps;
constexpr Steps kNone{};
// Flag is the step that set_effect_control answers itself, by sending the stored mode through the
// panel path. It comes last so that the page steps this starts run after the row's other steps and
// are not undone by them.
const Steps kStaticOn{D::PaintOn, D::WindowOff, D::Flag};
const Steps kFlag{D::Flag};
const Steps kWindowOff{D::WindowOff};
const Steps kWindowOn{D::WindowOn};
const Steps kPaintOffFlag{D::PaintOff, D::Flag};
const Steps kKeysWave{D::PaintOff, D::EdgeBlackNow};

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
    {{D::PaintOff, D::EdgeBlackNow, D::WindowOn}, {D::PaintOff, D::EdgeBlackNow, D::WindowOn}, kWindowOn, kWindowOn,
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
    {D::PaintOff, D::WindowOff, D::Flag}, kFlag, kFlag, {D::PaintOff, D::KeysBlackNow}, {D::PaintOff, D::KeysBlackNow},
    {D::PaintOff, D::KeysBlackNow, D::WindowOn}, kFlag, kPaintOffFlag, kFlag, kFlag, kFlag, kPaintOffFlag, kWindowOff,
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
    // mouse() tells real mice from the other pages that share their choice group, so
    // color_select_btn_rgb_array can stop early for those.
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


using S = PageStep;
constexpr PageSteps kNothing{};

// One effect's preview: the steps for sub-mode 0, for one other sub-mode,
// and for every other sub-mode.
struct ModePreview {
    int effect;
    PageSteps zero;
    int special;  // -1: none
    PageSteps specialSteps;
    PageSteps other;
};

// In mode 0, ids 0..10 draw the key picture and black the edge's; 13 and up do the reverse. Ids 3,
// 4, 5, 11, 12 and 16..18 have no row and so no preview. In row 1, mode 0 runs the first list,
// mode 2 the second, and mode 1 or 3 the last, which is empty.
const ModePreview kPreviews[] = {
    {0, {S::PaintOff, S::EdgePictureBlack, S::Picture}, -1, kNothing,
     {S::PaintOff, S::EdgePictureBlack, S::TouchOn}},
    {1, {S::PaintOff, S::EdgePictureBlack, S::Picture}, 2,
     {S::TouchOn, S::PaintOn, S::EdgePictureBlack, S::Custom, S::PaintOff}, kNothing},
    {2, {S::PaintOff, S::Picture, S::EdgePictureBlack}, 2, {S::TouchOn, S::PaintOff, S::EdgePictureBlack},
     {S::EdgePictureBlack}},
    {6, {S::PaintOff, S::Picture, S::EdgePictureBlack, S::EdgePictureBlack}, 1,
     {S::PaintOff, S::TouchOn, S::EdgePictureBlack}, {S::EdgePictureBlack}},
    {7, {S::PaintOff, S::EdgePictureBlack, S::Picture}, -1, kNothing, {S::PaintOff}},
    {8, {S::PaintOff, S::EdgePictureBlack, S::Picture}, -1, kNothing, {S::PaintOff}},
    {9, {S::EdgePictureBlack, S::PaintOff, S::Picture}, -1, kNothing, {S::EdgePictureBlack}},
    {10, {S::PaintOff, S::EdgePictureBlack, S::Picture}, -1, kNothing, kNothing},
    {13, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing,
     {S::PaintOff, S::PictureBlack, S::TouchOn}},
    {14, {S::PaintOff, S::EdgePicture, S::PictureBlack}, 2, {S::TouchOn, S::PaintOff, S::PictureBlack},
     {S::PictureBlack}},
    {15, {S::PaintOff, S::EdgePicture, S::PictureBlack}, 2, {S::TouchOn, S::PaintOff, S::PictureBlack},
     {S::PictureBlack}},
    {19, {S::PaintOff, S::EdgePicture, S::PictureBlack}, 1,
     {S::PaintOff, S::TouchOn, S::PictureBlack}, {S::PictureBlack}},
    {20, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing, {S::PaintOff}},
    {21, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing, {S::EdgePicture}},
    {22, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing, {S::EdgePicture}},
    {23, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing, {S::EdgePicture}},
    {24, {S::PaintOff, S::PictureBlack, S::EdgePicture}, -1, kNothing, {S::EdgePicture}},
};

const ModePreview *preview_of(int effect)
{
    for (const ModePreview &p : kPreviews) {
        if (p.effect == effect)
            return &p;
    }
    return nullptr;
}

} // namespace

effect_session::effect_session(page_relay &relay, CmdOf cmds, kv::Session session, readini *files,
                               std::function<void(int type)> applying)
    : m_relay(relay), m_cmds(std::move(cmds)), m_session(session), m_files(files), m_applying(std::move(applying))
{
    // Customised colours start black at the type's own LED count. That length matters later: the
    // LED setters test against it before they write. The Cpu and Music settings get their default
    // colours in both zones.
    for (int t = 0; t < kSettingTypes; ++t) {
        m_customised[t] = LedColours::filled(kv_catalogue::customised_length(t), 0, 0, 0);
        key_settings(t, EffectKind::Cpu).colours = default_cpu_colours();
        edge_settings(t, EffectKind::Cpu).colours = default_cpu_colours();
        key_settings(t, EffectKind::Music).colours = default_music_colours();
        edge_settings(t, EffectKind::Music).colours = default_music_colours();
    }
}

// ------------------------------------------------------------ records

int effect_session::light_control_view_mode(int type) const
{
    // An unlit type reads as 0, the id of the static effect, and the setter below ignores such a
    // type.
    return types::kLit.has(type) ? m_mode[type] : 0;
}

void effect_session::set_light_control_view_mode(int type, int id)
{
    if (types::kLit.has(type))
        m_mode[type] = id;
}

const kv::effects::LedColours &effect_session::customized_colours(int type) const
{
    static const LedColours none;
    return kv_catalogue::is_device_type(type) ? m_customised[type] : none;
}

kv::effects::LedColours &effect_session::customized_colours(int type)
{
    // The shared empty set for an unknown type is emptied again at each request, so what one
    // caller wrote into it never reaches the next. The const form above needs no such reset, as
    // its result cannot be written to.
    static LedColours none;
    if (!kv_catalogue::is_device_type(type)) {
        none = LedColours();
        return none;
    }
    return m_customised[type];
}

const kv::effects::ColourStops &effect_session::colour_stops(int type) const
{
    static const ColourStops none;
    return type >= 0 && type < kSettingTypes ? m_stops[type] : none;
}

void effect_session::set_colour_stops(int type, const ColourStops &stops)
{
    if (type >= 0 && type < kSettingTypes)
        m_stops[type] = stops;
}

// ------------------------------------------------------------ the panels' values

void effect_session::effect_mode_set_function(const PanelValue &value)
{
    qDebug() << "effect_mode_set_function() ::" << value.type << value.modeId << field_name(value.field)
             << value.value;
    // The panel path has three gates before anything is stored: the id needs a row, the type needs
    // settings and no page swap may be under way, and the row must accept the field. A refused
    // field is logged; the first two gates are silent.
    const EffectBinding *binding = effect_binding(value.modeId);
    if (!binding)
        return;
    const FlagRow &row = binding->flags;
    using field_bits::bit;
    const int t = value.type;
    // Nothing is stored while the pages are being swapped.
    if (!settable(t) || current_type() == kv_catalogue::kSwitchingType)
        return;
    if (!(row.accepted & bit(value.field))) {
        qWarning() << "effect_mode_set_function() mode id" << value.modeId << "takes no" << field_name(value.field)
                   << "- dropped";
        return;
    }
    EffectRecord &s = effect_settings(t, value.modeId);
    if (!store_value(s, value, color_r, color_g, color_b))
        return;
    // Null means the value is stored and nothing more is shown. A mode2 value has its own list and
    // needs no trigger bit. Other fields pick by s.mode, which already holds the new value: a Mode
    // value of 2 selects the case for mode 2, not for the mode before it.
    const PageSteps *steps = nullptr;
    if (value.field == EffectField::Mode2)
        steps = &row.mode2;
    else if (row.triggers & bit(value.field))
        steps = &steps_for(row, s.mode);
    if (!steps)
        return;
    // Both colours travel: `colour` is the one now chosen in the session, `shown` the one kept in
    // this effect's record. `customised` points to the type's live LED colours.
    page_relay::StepInputs in;
    in.type = t;
    in.colour = LightColour{color_r, color_g, color_b};
    in.shown = LightColour{s.r, s.g, s.b};
    in.customised = &customized_colours(t);
    // These are the steps that need the session. Only the two that black LEDs on the device do
    // anything here; any other is ignored.
    in.own = [this, t](PageStep step) {
        if (step == PageStep::LedsBlack)
            light_control_cmd_light_set_led_full(t, 0, 0, 0);
        else if (step == PageStep::EdgeLedsBlack)
            light_control_cmd_light_set_led_outside_full(0, 0, 0);
    };
    m_relay.run(*steps, in);
}

// Resets only the records in memory; connect_reset_function writes the files. It touches just the
// fields named for each group below, so for the static pair the stored speed stays as it was.
void effect_session::def_light_flag_data_set()
{
    const int t = current_type();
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
    for (int modeId : {id_of(K::Pulse, Z::Main), id_of(K::Pulse, Z::Edge), id_of(K::Flash, Z::Main),
                       id_of(K::Flash, Z::Edge), id_of(K::Arrow, Z::Main), id_of(K::Arrow, Z::Edge),
                       id_of(K::Reactive, Z::Main), id_of(K::Reactive, Z::Edge), id_of(K::Rain, Z::Main),
                       id_of(K::Rain, Z::Edge), id_of(K::Ripple, Z::Main), id_of(K::Scan, Z::Edge),
                       id_of(K::Radar, Z::Edge)})
        colourful(effect_settings(t, modeId));
    // Unlike colourful, this leaves the stored colour alone, and so does the spectrum pair below,
    // which also keeps its mode.
    for (int modeId :
         {id_of(K::Wave, Z::Main), id_of(K::Wave, Z::Edge), id_of(K::Gyrate, Z::Main), id_of(K::Gyrate, Z::Edge)}) {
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
    // Only the key-area records of these two are reset, and only Music gets its default colours
    // back; Cpu keeps the colours it has.
    key_settings(t, EffectKind::Cpu).mode = 0;
    key_settings(t, EffectKind::Music).mode = 0;
    key_settings(t, EffectKind::Music).colours = default_music_colours();
}

// ------------------------------------------------------------ effect choice

void effect_session::set_effect_control(int type, int id)
{
    qDebug() << "connect_set_effect_control_function()" << type << id;
    if (!types::kPaged.has(type))
        return;
    // The choice is kept as the page's own number, before any steps are found, so it stands even
    // when the id has none. The colour, stop and pattern handlers turn it into a system id when
    // they read it.
    m_mode[type] = id;
    m_relay.keyboard_view_set_light_can_touch(false);
    if (types::kChoicePicture.has(type) && is_current(type))
        m_relay.change_device_picture(true);

    // The steps of the choosing page's row, on its type's settings.
    const int t = type;
    const PageSteps *steps = nullptr;
    int effect = id;
    // The oldest keyboard has its own twelve rows, indexed by its own number; `effect` then
    // becomes the system id, which the binding and the settings are looked up by. The other types'
    // ids are system ids already.
    if (kv_catalogue::device_traits(type)->legacyKeyboard) {
        if (id >= 0 && id < 12) {
            steps = &kOldRows[id];
            effect = system_id(type, id);
        }
    } else if (is_key_mode_id(id) && id < int(std::size(kKeyRows)) && group_of(type) != Group::None) {
        // Row by id, column by the type's group. None is refused in the test because it names no
        // column, and an id past the table's end finds no steps.
        steps = &kKeyRows[id][int(group_of(type))];
    } else if (is_edge_mode_id(id) && id - kFirstEdgeModeId < int(std::size(kEdgeRows)) && types::kEdge.has(type)) {
        steps = &kEdgeRows[id - kFirstEdgeModeId];
    }
    if (!steps)
        return;
    const EffectBinding *binding = effect_binding(effect);
    // The Calder keyboard's page also shows the chosen key-area effect's
    // panel, before its flag setter (or last).
    const bool restorePanel =
        types::kChoicePanel.has(type) && effect >= 0 && effect <= 10 && binding && binding->fill.show;
    auto restore = [&] {
        if (light_effect_page *page = settable(t) ? effect_view(t) : nullptr)
            binding->fill.show(page, effect_settings(t, binding->modeId));
    };
    bool restored = false;
    page_relay::StepInputs in;
    in.type = t;
    // The callback holds this function's locals by reference, so it may only be used during
    // m_relay.run below. At Flag it shows the panel once, then sends the stored mode back through
    // effect_mode_set_function: the record keeps its value, but the page runs the steps for it.
    in.own = [&](PageStep step) {
        if (step != PageStep::Flag)
            return;
        if (restorePanel && !restored) {
            restore();
            restored = true;
        }
        if (binding && binding->fill.restored && settable(t))
            effect_mode_set_function({t, binding->modeId, EffectField::Mode, effect_settings(t, binding->modeId).mode});
    };
    m_relay.run(*steps, in);
    // A row without Flag never reaches the callback's restore. Id 3 on the Edge group is such a
    // row, kKeysWave, so its panel is shown here, last.
    if (restorePanel && !restored)
        restore();
}

// ------------------------------------------------------------ stops, pattern, colour

void effect_session::connect_color_select_btn_ishere_function(const ColourStopFlags &used)
{
    qDebug() << "connect_color_select_btn_ishere_function()";
    for (int i = 0; i < int(m_stopUsed.size()) && i < int(used.size()); ++i)
        m_stopUsed[i] = used[size_t(i)];
    // Every type's stops read the flags last reported.
    for (ColourStops &stops : m_stops)
        stops.used = m_stopUsed;
}

void effect_session::color_select_btn_rgb_array(int type, const ColourStops &stops)
{
    qDebug() << "connect_color_select_btn_rgb_array_function()" << type;
    if (!types::kPaged.has(type))
        return;
    ColourStops &kept = m_stops[type];
    // The used flags in `stops` are passed over; the ones last reported through
    // connect_color_select_btn_ishere_function count, so both handlers leave a type with the same
    // flags.
    kept.r = stops.r;
    kept.g = stops.g;
    kept.b = stops.b;
    kept.used = m_stopUsed;
    if (kStopsKeptOnly.has(type))
        return;
    // Only ids 3 and 4 send their stops at once, with 2 and 3 as the call's first value; for the
    // other effects they wait in m_stops.
    const int effect = system_id(type, m_mode[type]);
    if (effect != 3 && effect != 4)
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->call(dev::ColourBar{effect == 3 ? 2 : 3, kept});
}

void effect_session::connect_effect_r_base_layer_combo_count_functio(int pattern)
{
    qDebug() << "connect_effect_r_base_layer_combo_count_functio()" << pattern;
    // Kept for any type, before the checks; only an effect whose restore reads the pattern also
    // gets it in its record.
    base_layer_combo_count = pattern;
    const int t = current_type();
    if (!types::kPaged.has(t))
        return;
    const int effect = system_id(t, m_mode[t]);
    const EffectBinding *binding = takes_pattern(effect) ? effect_binding(effect) : nullptr;
    if (binding && binding->fill.restored)
        effect_settings(t, binding->modeId).pattern = pattern;
}

void effect_session::connect_set_coloe_code_function(int type, int r, int g, int b)
{
    qDebug() << "connect_set_coloe_code_function()" << type << r << g << b;
    // A colour for a type other than the current one is dropped, since color_r, color_g and
    // color_b are shared by the whole session and the next panel value or LED edit would use them.
    if (type != current_type())
        return;
    color_r = r;
    color_g = g;
    color_b = b;
    set_mode_color(r, g, b);
}

void effect_session::connect_effect_view_set_color_buf_function(int r, int g, int b, int led, int extra)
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

void effect_session::connect_reset_function()
{
    qDebug() << "connect_reset_function()";
    const int t = current_type();
    if (!types::kPaged.has(t))
        return;
    inside_timer_stop(t);
    outside_all_timer_stop(t);
    light_control_cmd_light_all_timer_stop(t, light_control_view_mode(t));
    m_relay.set_led_reset();
    def_light_flag_data_set();
    light_control_cmd_light_set_led_flush();

    m_relay.effect_applied_flag = true;
    // 255, 0, 0 is the red that def_light_flag_data_set puts into the records, so device, picture
    // and settings in memory have the same colour.
    light_control_cmd_light_set_led_full(t, 255, 0, 0);
    if (types::kEdge.has(t)) {
        if (light_cmd_port *cmd = light_cmd(t))
            cmd->set_full_outside_color(255, 0, 0);
    }
    m_relay.keyboard_view_light_change_all_color(t, 255, 0, 0, 255);
    reset_customized_color();
    def_light_flag_data_set();

    using namespace kv_profile;
    const QString profile = profile_of(t);
    const EffectRecord &s = key_settings(t, EffectKind::Static);
    // The base that both records below are built from; each `with` gives a new record, so `colour`
    // itself is not changed. The key-area record adds the static settings, which the reset has
    // just put at mode 0 and brightness 4. The sync value is not among the reset fields and is
    // written as it stands.
    const LightRecord colour =
        LightRecord{}.with(kRed, color_r).with(kGreen, color_g).with(kBlue, color_b).with(kSpeed, kMaxLevel);
    const LightRecord keys =
        colour.with(kEffect, 0).with(kMode, s.mode).with(kBir, s.bir).with(kSync, s.sync ? 1 : 0);
    // A mouse has one section per region and no edge record here, so every region gets the same
    // values and the function ends.
    if (types::kMice.has(t)) {
        for (int region = 0; region < kMouseRegions; ++region)
            m_files->write_light_record(keys, profile, t, light_region_section(region));
        return;
    }
    m_files->write_light_record(keys, profile, t, light_setting_section());
    m_files->write_light_record(colour.with(kEffect, kNewProfileEdgeEffect).with(kBir, kMaxLevel), profile, t,
                                light_outside_section());
}

void effect_session::reset_customized_color()
{
    qDebug() << "reset_customized_color()";
    const int t = current_type();
    if (!kv_catalogue::is_device_type(t))
        return;
    // Filled anew at the type's full length rather than cleared in place, then saved at once, so
    // the black is not left in memory only.
    m_customised[t] = LedColours::filled(kv_catalogue::customised_length(t), 0, 0, 0);
    save_customized_color(t);
}

// ---------------------------------------------------------------- customised LEDs and touch

void effect_session::effect_keyboard_customized_left_function(int led)
{
    const int t = current_type();
    qDebug() << "effect_keyboard_customized_left_function()" << led << color_r << color_g << color_b;
    if (!types::kLit.has(t) || led < 0 || led >= m_customised[t].size())
        return;
    LedColours &c = m_customised[t];
    c.r[led] = color_r;
    c.g[led] = color_g;
    c.b[led] = color_b;
}

void effect_session::effect_keyboard_customized_right_function(int led)
{
    const int t = current_type();
    if (!types::kLit.has(t) || led < 0 || led >= m_customised[t].size())
        return;
    LedColours &c = m_customised[t];
    c.r[led] = 0;
    c.g[led] = 0;
    c.b[led] = 0;
}

void effect_session::effect_keyboard_static_touch_signal_function()
{
    const int t = current_type();
    if (!types::kSyncMasters.has(t))
        return;
    const int m = m_mode[t];
    const bool edgeKeyboard = types::kEdge.has(t);
    // An edge keyboard may also be showing an edge effect, so it accepts the edge ids 13, 14, 15
    // and 19 besides the key-area ids 0, 1, 2 and 6. These are the effects whose runs have
    // customised colours.
    const bool goesOn = edgeKeyboard ? (m == 0 || m == 1 || m == 2 || m == 6 || m == 13 || m == 14 || m == 15 ||
                                        m == 19)
                                     : (m == 0 || m == 1 || m == 2 || m == 6);
    if (!goesOn)
        return;
    // The mode numbers are those of the runs' customised steps: 1 for static and reactive, 2 for
    // pulse and flash. One effect in such a mode is enough, whether or not it is the one shown.
    bool customised = key_settings(t, EffectKind::Static).mode == 1 || key_settings(t, EffectKind::Pulse).mode == 2 ||
                      key_settings(t, EffectKind::Flash).mode == 2 || key_settings(t, EffectKind::Reactive).mode == 1;
    if (edgeKeyboard)
        customised = customised || edge_settings(t, EffectKind::Static).mode == 1 ||
                     edge_settings(t, EffectKind::Pulse).mode == 2 || edge_settings(t, EffectKind::Flash).mode == 2 ||
                     edge_settings(t, EffectKind::Reactive).mode == 1;
    if (!customised)
        return;
    m_relay.effect_applied_flag = false;
    m_relay.keyboard_view_set_light_can_touch(true);
}

void effect_session::effect_mouse_light_set_region_function(int region)
{
    qDebug() << "effect_mouse_light_set_region_function()" << region;
    // A region out of range keeps the last accepted one, which static_colour sends with a mouse's
    // colour.
    if (region < 0 || region > 4) {
        qWarning() << "effect_mouse_light_set_region_function() region" << region << "is none of 0..4 - dropped";
        return;
    }
    mouse_region = region;
}

// ---------------------------------------------------------------- picture preview

void effect_session::set_mode_color(int r, int g, int b)
{
    qDebug() << "set_mode_color()"
             << " R : " << r << " G : " << g << " B : " << b;
    const int t = current_type();
    // The preview table is keyed by system id, so the oldest keyboard's own number is translated
    // first; an id with no row leaves the picture alone.
    const int e = system_mode_id(t, light_control_view_mode(t));
    const ModePreview *p = preview_of(e);
    if (!p)
        return;
    const int m = effect_settings(t, p->effect).mode;
    page_relay::StepInputs in;
    in.type = t;
    in.colour = LightColour{r, g, b};
    in.customised = &customized_colours(t);
    // Mode 0 is tested first, then the one special mode, then the rest. Id 6 in mode 1 runs
    // specialSteps and in mode 2 runs other; where special is -1, any mode above 0 runs other.
    m_relay.run(m == 0 ? p->zero : (m == p->special ? p->specialSteps : p->other), in);
}

void effect_session::set_customized_keyboard_view()
{
    m_relay.set_customized_keyboard_view(customized_colours(current_type()));
}

void effect_session::light_effect_view_light_set_effect_view(int modeId, const EffectRecord &settings)
{
    // Whatever the mode id, the colours passed along are those of the current type's key-area
    // Music record, not those in `settings`.
    m_relay.light_effect_view_light_set_effect_view(
        modeId, settings, key_settings(current_type(), EffectKind::Music).colours);
}

void effect_session::light_effect_init_load()
{
    m_relay.light_effect_view_light_reload_pattern();
    read_customized_color(current_type());
}

} // namespace kv::pages
