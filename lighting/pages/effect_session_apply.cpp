// Effect application: stop what runs on the device, apply the effect stored
// for the type by its run row (effect_runs.h), save the choice in the active
// profile.
#include "lighting/pages/effect_session.h"

#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/effect_runs.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QDebug>

#include <type_traits>
#include <utility>
#include <variant>

namespace kv::pages {

namespace {

using kv::effects::is_edge_mode_id;
using kv::effects::is_key_mode_id;
constexpr int kGreetingId = kv::effects::kGreetingModeId;

// A default value of the settings alternative at `index`.
template <std::size_t... I>
fx::EffectSettings settings_at(std::size_t index, std::index_sequence<I...>)
{
    using Make = fx::EffectSettings (*)();
    static constexpr Make make[] = {[]() { return fx::EffectSettings(std::in_place_index<I>); }...};
    return index < sizeof...(I) ? make[index]() : fx::EffectSettings{};
}

// A record of the light file: its effect id and colour, the other fields 0
// until set by name.
kv_profile::LightRecord light_record(int effect, const LightColour &c)
{
    using namespace kv_profile;
    return LightRecord{}.with(kEffect, effect).with(kRed, c.r).with(kGreen, c.g).with(kBlue, c.b);
}

// What a run's set call is made of.
struct RunInputs {
    int type;
    bool edge;
    const EffectRecord &stored;
    const fx::ColourStops &stops;
    LightColour colour;  // the type's lighting colour
};

// A settings type's fields are filled by their names (effect_settings.h)
// from the stored record: the device type, mode, mode2, speed, brightness,
// fan link (`sync`, or `on` for a switch), colour stops, the sound-control
// colours and the colour. Two shapes go their own way, named here by their
// type.
using Fd = fx::Field;
constexpr unsigned kFilledFields = fx::field_bit(Fd::Device) | fx::field_bit(Fd::Mode) | fx::field_bit(Fd::Mode2) |
                                   fx::field_bit(Fd::Speed) | fx::field_bit(Fd::Bir) | fx::field_bit(Fd::Sync) |
                                   fx::field_bit(Fd::On) | fx::field_bit(Fd::Stops) | fx::field_bit(Fd::Colours) |
                                   fx::field_bit(Fd::R) | fx::field_bit(Fd::G) | fx::field_bit(Fd::B);
template <class T>
constexpr bool has(Fd f)
{
    return fx::has_field(fx::field_mask<T>(), f);
}

// Where a settings type's colour comes from: the type's lighting colour, or
// (pulse and flash) the stored colour on the key area and the type's on the
// edge, both at the stored brightness.
enum class ColourFrom { TypeColour, StoredOnKeysAtBrightness };
template <class T>
constexpr ColourFrom kColourFrom = ColourFrom::TypeColour;
template <EffectKind K>
constexpr ColourFrom kColourFrom<fx::ColourMode<K>> = ColourFrom::StoredOnKeysAtBrightness;
// The raindrops' fan link is the key area's only.
template <class T>
constexpr bool kSyncOnKeysOnly = false;
template <>
constexpr bool kSyncOnKeysOnly<fx::RainSettings> = true;

// Per-LED colours and regional forms are made elsewhere (send_customised,
// region_form); the period carries no record.
template <class T>
constexpr bool kFilledFromRecord = true;
template <>
constexpr bool kFilledFromRecord<fx::Period> = false;
template <EffectKind K>
constexpr bool kFilledFromRecord<fx::Customised<K>> = false;
template <EffectKind K>
constexpr bool kFilledFromRecord<fx::RegionColours<K>> = false;
template <EffectKind K>
constexpr bool kFilledFromRecord<fx::RegionMode<K>> = false;
template <>
constexpr bool kFilledFromRecord<fx::SpectrumRegion> = false;
// A key press and a music step are no record's.
template <>
constexpr bool kFilledFromRecord<fx::KeyPosition> = false;
template <>
constexpr bool kFilledFromRecord<fx::FirmwareKey> = false;
template <>
constexpr bool kFilledFromRecord<fx::MusicLevels> = false;

template <class T>
void fill(T &v, const RunInputs &in)
{
    if constexpr (kFilledFromRecord<T>) {
        static_assert((fx::field_mask<T>() & ~kFilledFields) == 0,
                      "a settings type filled from the record has a field fill does not fill: name its rule here");
        const EffectRecord &s = in.stored;
        if constexpr (has<T>(Fd::Device))
            v.device = in.type;
        if constexpr (has<T>(Fd::Mode))
            v.mode = s.mode;
        if constexpr (has<T>(Fd::Mode2))
            v.mode2 = s.mode2;
        if constexpr (has<T>(Fd::Speed))
            v.speed = s.speed;
        if constexpr (has<T>(Fd::Bir))
            v.bir = s.bir;
        if constexpr (has<T>(Fd::Sync))
            v.sync = kSyncOnKeysOnly<T> ? !in.edge && s.sync : s.sync;
        if constexpr (has<T>(Fd::On))
            v.on = s.sync;
        if constexpr (has<T>(Fd::Stops))
            v.stops = in.stops;
        if constexpr (has<T>(Fd::Colours))
            v.colours = s.colours;
        if constexpr (has<T>(Fd::R)) {
            if constexpr (kColourFrom<T> == ColourFrom::StoredOnKeysAtBrightness) {
                const LightColour c = in.edge ? in.colour : LightColour{s.r, s.g, s.b};
                v.r = scale_by_level(c.r, s.bir);
                v.g = scale_by_level(c.g, s.bir);
                v.b = scale_by_level(c.b, s.bir);
            } else {
                v.r = in.colour.r;
                v.g = in.colour.g;
                v.b = in.colour.b;
            }
        }
    }
}

// The regional form of a mouse's key-area settings, where the effect has one.
template <class T>
fx::EffectSettings region_form(const T &s, int, int)
{
    return s;
}
fx::EffectSettings region_form(const fx::SpectrumSettings &s, int region, int)
{
    return fx::SpectrumRegion{s.device, region, s.speed, s.bir};
}
template <EffectKind K>
fx::EffectSettings region_form(const fx::ColourMode<K> &s, int region, int speed)
{
    return fx::RegionMode<K>{region, s.mode, speed, s.r, s.g, s.b};
}

fx::EffectSettings default_settings(std::size_t alternative)
{
    return settings_at(alternative, std::make_index_sequence<std::variant_size_v<fx::EffectSettings>>{});
}

// The settings alternative `index` made of the run's inputs.
fx::EffectSettings filled(std::size_t index, const RunInputs &in)
{
    fx::EffectSettings settings = default_settings(index);
    std::visit([&in](auto &v) { fill(v, in); }, settings);
    return settings;
}

// The alternative of the call after the set at the stored mode (0: none).
std::size_t then_at(const ThenCall &then, int mode)
{
    return then.mode == kAnyMode || then.mode == mode ? then.settings : then.otherwise;
}

// The stored settings of a run as the row's settings type; a mouse's key area
// takes the regional form where the effect has one.
fx::EffectSettings run_settings(const fx::EffectRow &row, const RunInputs &in, int region, bool regional)
{
    fx::EffectSettings settings = default_settings(row.settings);
    std::visit([&in](auto &v) { fill(v, in); }, settings);
    if (!regional)
        return settings;
    return std::visit([&](const auto &v) { return region_form(v, region, in.stored.speed); }, settings);
}

// The customised colours (copies), per region or not, with the brightness
// where the run gives one (-1: none).
template <EffectKind K>
void fill_colours(fx::Customised<K> &v, const fx::LedColours &colours, int, int bir)
{
    v = fx::Customised<K>{colours, bir};
}
template <EffectKind K>
void fill_colours(fx::RegionColours<K> &v, const fx::LedColours &colours, int region, int bir)
{
    v = fx::RegionColours<K>{region, colours, bir};
}
template <class T>
void fill_colours(T &, const fx::LedColours &, int, int)
{
}

bool colours_by_region(ColoursByRegion by, int type)
{
    switch (by) {
    case ColoursByRegion::Mice:
        return types::kMice.has(type);
    case ColoursByRegion::RegionColourTypes: {
        const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
        return t && t->regionColours;
    }
    case ColoursByRegion::Never:
        break;
    }
    return false;
}

// A run's second call: the zone blanked where the run says, the type's
// customised colours as the effect's colours call, the customised apply where
// it shows them, then the colours saved (unless the own step painted them).
void send_customised(RunStep &step, const CustomisedStep &c)
{
    const bool edge = step.row.zone == EffectZone::Edge;
    if (c.has(ColoursFlag::BlankFirst)) {
        if (!edge)
            step.session.light_control_cmd_light_set_led_full(step.type, 0, 0, 0);
        else if (step.cmd)
            step.cmd->set_full_outside_color(0, 0, 0);
    }
    if (step.cmd) {
        const bool region = !edge && colours_by_region(c.byRegion, step.type);
        fx::EffectSettings colours = default_settings(fx::colours_of(step.row.kind, region));
        const fx::LedColours copy = step.session.customized_colours(step.type);
        const int bir = c.has(ColoursFlag::WithBir) ? step.stored.bir : -1;
        std::visit([&](auto &v) { fill_colours(v, copy, step.session.mouse_region, bir); }, colours);
        step.cmd->effect(fx::EffectCall{step.row.kind, step.row.zone, fx::EffectVerb::Colours, std::move(colours)});
        if (c.has(ColoursFlag::Applied)) {
            step.cmd->call(dev::ApplyCustomised{edge ? EffectZone::Edge : EffectZone::Main});
        }
    }
    if (step.savesColours)
        step.session.save_customized_color(step.type);
}

// The key area's runs reach the types whose effect set lists the effect; the
// spectrum's set is every lit type, as its command objects always took it.
constexpr bool same_types(TypeSet a, TypeSet b) { return a.bits() == b.bits(); }
static_assert(same_types(with_effect(EffectKind::Spectrum), types::kLit), "every lit type runs the spectrum");
static_assert(same_types(with_effect(EffectKind::Marquee), with_effect(EffectKind::Rain)),
              "the snake marquee and the raindrops reach the same types");
static_assert(same_types(with_effect(EffectKind::Static), types::kLit) &&
                  same_types(with_effect(EffectKind::Pulse), types::kLit),
              "every lit type runs the static and the pulse");

} // namespace

bool effect_session::effect_id_valid_for(int type, int id)
{
    if (!types::kLit.has(type))
        return false;
    if (stored_mode_id(type, id) < 0 || !type_runs_effect(type, id))
        return false;
    if (is_key_mode_id(id))
        return true;
    if (is_edge_mode_id(id))
        return types::kEdge.has(type);
    if (id == kGreetingId)
        return types::kHello.has(type);
    return false;
}

bool effect_session::socke_change_mode(int type, int id)
{
    qDebug() << "light_control_view_socke_change_mode()" << type << id;
    if (!effect_id_valid_for(type, id)) {
        qWarning() << "light_control_view_socke_change_mode() effect id" << id << "is not one of device type" << type
                   << "- dropped";
        return false;
    }
    const int stored = stored_mode_id(type, id);
    set_light_control_view_mode(type, stored);
    apply(type, stored);
    return true;
}

void effect_session::apply(int type, int shownId)
{
    qDebug() << "connect_apply_function()" << type << shownId;
    const int shown = types::kLit.has(type) ? shownId : 0;
    const int id = system_mode_id(type, shown);

    if (m_applying)
        m_applying(type);
    light_control_cmd_light_all_timer_stop(type, shown);
    // Any id from the edge's first on that is not a key-area row (the edge's,
    // the greeting) stops the edge first.
    if (!is_key_mode_id(id) && id >= kv::effects::kFirstEdgeModeId)
        outside_all_timer_stop(type);
    else
        inside_timer_stop(type);
    set_keyboard_can_sync();
    m_relay.effect_applied_flag = true;
    m_relay.keyboard_view_set_light_can_touch(false);

    const EffectRun *run = effect_run(id);
    if (!run)
        return;
    if (run->alsoStops == AlsoStops::BothZones)
        inside_timer_stop(type);
    if (run->alsoStops != AlsoStops::Nothing)
        outside_all_timer_stop(type);
    if (run->has(RunFlag::FlushesReports))
        set_send_cmd_flag(false);
    apply_by_rows(type, *run);
    if (run->has(RunFlag::FlushesReports))
        set_send_cmd_flag(true);
}

// The one apply path of the effects with a run: set, own step, customised
// colours, start or stop, save.
void effect_session::apply_by_rows(int type, const EffectRun &run)
{
    const fx::EffectRow *row = fx::effect_row(run.modeId);
    if (!row || type < 0 || type >= kSettingTypes)
        return;
    qDebug() << "apply_by_rows()" << type << row->name << run.modeId;
    const bool edge = row->zone == EffectZone::Edge;
    EffectRecord &s = m_settings.at(type, row->kind, row->zone);
    const bool served = edge ? types::kEdge.has(type) : with_effect(row->kind).has(type);
    light_cmd_port *cmd = served ? light_cmd(type) : nullptr;
    const bool mouse = !edge && types::kMice.has(type);
    if (run.colour == TakesColour::WhenCurrent && is_current(type))
        take_colour(type, s);
    switch (run.before) {
    case Before::Nothing: break;
    case Before::Blank: blank(type); break;
    case Before::Blue:
        light_control_cmd_light_set_led_full(type, 0, 0, 255);
        m_relay.keyboard_view_light_change_all_color(type, 0, 0, 0, 255);
        break;
    case Before::DeviceBlank: light_control_cmd_light_set_led_full(type, 0, 0, 0); break;
    }
    const RunInputs in{type, edge, s, m_stops[type], colour_of(type)};
    if (cmd && !run.has(RunFlag::NoSetCall) && (!run.has(RunFlag::KeyboardsSet) || types::kKeyboards.has(type))) {
        cmd->effect(fx::EffectCall{row->kind, row->zone, fx::EffectVerb::Set,
                                   run_settings(*row, in, mouse_region, mouse)});
    }
    RunStep step{*this, type, *row, run, s, cmd};
    if (run.own.run && s.mode == run.own.mode)
        run.own.run(step);
    if (run.customised.mode >= 0 && s.mode == run.customised.mode)
        send_customised(step, run.customised);
    if (const std::size_t then = then_at(run.then, s.mode); then && cmd) {
        fx::EffectSettings settings = filled(then, in);
        const fx::EffectVerb verb =
            std::holds_alternative<fx::MusicColours>(settings) ? fx::EffectVerb::Colours : fx::EffectVerb::Set;
        cmd->effect(fx::EffectCall{row->kind, row->zone, verb, std::move(settings)});
    }

    auto blank_zone = [this, type, edge] {
        if (edge)
            edge_blank(type);
        else
            blank(type);
    };
    const int period = !run.has(RunFlag::TimedStart) ? -1
                       : mouse && row->miceMs != 0 ? row->miceMs
                                                   : row->period.baseMs - row->period.stepMs * s.speed;
    auto start = [cmd, row, period] {
        if (cmd && row->startEntry)
            cmd->effect(fx::effect_start(row->kind, row->zone, period));
    };
    auto off_blank = [&] {
        if (run.offBlank == OffBlank::Zone)
            blank_zone();
        else if (run.offBlank == OffBlank::Picture)
            m_relay.keyboard_view_light_change_all_color(type, 0, 0, 0, 255);
    };
    if (run.modeStarts >= 0 && s.mode == run.modeStarts)
        start();
    if (s.bir != 0 || run.has(RunFlag::StartsWhenOff)) {
        if (s.bir != 0 && run.has(RunFlag::BlankWhenOn))
            blank_zone();
        start();
    } else {
        if (!run.has(RunFlag::StopThenBlank))
            off_blank();
        if (cmd && run.has(RunFlag::StopsWhenOff)) {
            cmd->effect(fx::effect_stop(row->kind, row->zone));
            if (run.has(RunFlag::ClearsSync) && types::kSyncClear.has(type))
                cmd->call(dev::SyncClear{});
        }
        if (run.has(RunFlag::StopThenBlank))
            off_blank();
    }
    if (run.has(RunFlag::BlankAfter))
        blank_zone();
    if (run.has(RunFlag::Arms) && s.bir != 0)
        m_settings.arm(type, row->zone, row->kind);
    if ((run.colour == TakesColour::WhenOn && s.bir != 0) || (run.colour == TakesColour::ModeZero && s.mode == 0))
        take_colour(type, s);
    write_run_records(type, run, edge, mouse, s);
}

// The records of an applied run.
void effect_session::write_run_records(int type, const EffectRun &run, bool edge, bool mouse,
                                           const EffectRecord &s)
{
    if (run.records == Records::None)
        return;
    const SaveSection section = edge ? SaveSection::Edge : run.has(RunFlag::Regions) ? SaveSection::Key : SaveSection::KeyWithoutRegions;
    const bool storedColour =
        run.recordColour == RecordColour::Stored || (run.recordColour == RecordColour::StoredButMice && !mouse);
    const LightColour c = storedColour ? LightColour{s.r, s.g, s.b} : colour_of(type);
    auto kept = [&run](unsigned field, int value) { return (run.kept & field) ? value : 0; };
    using kv_profile::LightRecord;
    namespace lf = kv_profile;
    save_light(type, section,
               light_record(run.modeId, c)
                   .with(lf::kMode, kept(kKeptMode, s.mode))
                   .with(lf::kMode2, kept(kKeptMode2, s.mode2))
                   .with(lf::kSpeed, run.recordSpeed >= 0 ? run.recordSpeed : s.speed)
                   .with(lf::kBir, run.recordBir >= 0 ? run.recordBir : s.bir)
                   .with(lf::kPattern, kept(kKeptPattern, s.pattern))
                   .with(lf::kSync, kept(kKeptSync, s.sync) != 0 ? 1 : 0));
    if (!records_edge_too(run.records))
        return;
    // An effect that takes both zones writes the edge's static settings as its edge record.
    const EffectRecord &e = edge_settings(type, EffectKind::Static);
    save_light(type, SaveSection::Edge,
               light_record(run.modeId, colour_of(type))
                   .with(lf::kMode, e.mode)
                   .with(lf::kSpeed, kMaxLevel)
                   .with(lf::kBir, e.bir)
                   .with(lf::kSync, e.sync ? 1 : 0));
    if (run.records == Records::WithEdgeAndMusic)
        save_music_colours(type);
}

// ---------------------------------------------------------------- building blocks

void effect_session::blank(int type)
{
    light_control_cmd_light_set_led_full(type, 0, 0, 0);
    m_relay.keyboard_view_light_change_all_color(type, 0, 0, 0, 255);
}

void effect_session::edge_blank(int type)
{
    if (types::kEdge.has(type)) {
        if (light_cmd_port *cmd = light_cmd(type))
            cmd->set_full_outside_color(0, 0, 0);
    }
    m_relay.keyboard_view_light_change_all_color(type, 0, 0, 0, 255);
}

void effect_session::take_colour(int type, EffectRecord &s)
{
    const LightColour c = colour_of(type);
    s.r = c.r;
    s.g = c.g;
    s.b = c.b;
}

void effect_session::save_light(int type, SaveSection section, const kv_profile::LightRecord &record)
{
    if (m_restoring) {
        qDebug() << "save_light() device type" << type << "is being restored: not written";
        return;
    }
    const QString profile = profile_of(type);
    if (section == SaveSection::Edge) {
        m_files->write_light_record(record, profile, type, kv_profile::light_outside_section());
        return;
    }
    if (section == SaveSection::Key && types::kMice.has(type)) {
        if (mouse_region == kv_profile::kMouseRegions) {
            for (int region = 0; region < kv_profile::kMouseRegions; ++region)
                m_files->write_light_record(record, profile, type, kv_profile::light_region_section(region));
        } else if (mouse_region >= 0 && mouse_region < kv_profile::kMouseRegions) {
            m_files->write_light_record(record, profile, type, kv_profile::light_region_section(mouse_region));
        } else {
            qWarning() << "save_light() mouse region" << mouse_region << "is none of 0..4; not saved";
        }
        return;
    }
    m_files->write_light_record(record, profile, type, kv_profile::light_setting_section());
}

LightColour effect_session::colour_of(int type) const
{
    if (is_current(type) || type < 0 || type >= kSettingTypes)
        return LightColour{color_r, color_g, color_b};
    return m_colours[type];
}

void effect_session::set_colour_of(int type, const LightColour &colour)
{
    if (type >= 0 && type < kSettingTypes)
        m_colours[type] = colour;
    if (is_current(type)) {
        color_r = colour.r;
        color_g = colour.g;
        color_b = colour.b;
    }
}

void effect_session::light_control_static_fan_color(int type)
{
    if (!types::kSyncMasters.has(type))
        return;
    const LightColour c = colour_of(type);
    light_cmd_port *cmd = light_cmd(type);
    if (!cmd)
        return;
    const int bir = key_settings(type, EffectKind::Static).bir;
    cmd->effect(fx::effect_set(EffectZone::Main, fx::StaticFanColour{scale_by_level(c.r, bir), scale_by_level(c.g, bir),
                                                                     scale_by_level(c.b, bir)}));
}

} // namespace kv::pages
