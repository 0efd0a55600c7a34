#include "lighting/effects/framework/effect_call.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QStringList>

#include <type_traits>
#include <vector>

namespace kv::effects {

namespace {

using Args = QVector<int>;
using K = EffectKind;
using Z = EffectZone;
using V = EffectVerb;

// One entry point of the channel: the call it is and how it lists its
// arguments.
struct EntryRow {
    EffectKind kind;
    EffectZone zone;
    EffectVerb verb;
    std::size_t settings;  // alternative of EffectSettings
    const char *name;
    Args (*args)(const EffectSettings &);
    const char *value;  // the value argument it carries: "colours", "stops", "music" or none
};

template <class T>
std::size_t alt() { return EffectSettings(T{}).index(); }

template <class T>
const T &as(const EffectSettings &s) { return std::get<T>(s); }

Args none(const EffectSettings &) { return {}; }
Args period(const EffectSettings &s)
{
    const int ms = as<Period>(s).ms;
    return ms >= 0 ? Args{ms} : Args{};
}
template <class T>
Args colourMode(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return {v.device, v.mode, v.r, v.g, v.b, v.sync};
}
template <class T>
Args regionMode(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return {v.region, v.mode, v.speed, v.r, v.g, v.b};
}
template <class T>
Args customised(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return v.bir >= 0 ? Args{v.bir} : Args{};
}
template <class T>
Args regionColours(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return v.bir >= 0 ? Args{v.region, v.bir} : Args{v.region};
}
template <class T>
Args stopsMode(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return {v.device, v.mode, v.sync, v.speed, v.bir};
}
Args gyrateEdge(const EffectSettings &s)
{
    const GyrateSettings &v = as<GyrateSettings>(s);
    return {v.mode, v.sync, v.speed, v.bir};
}
template <class T>
Args levels(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return {v.mode, v.speed, v.bir};
}
template <class T>
Args colour(const EffectSettings &s)
{
    const T &v = as<T>(s);
    return {v.r, v.g, v.b};
}
template <class T>
Args flag(const EffectSettings &s)
{
    return {as<T>(s).on};
}
Args spectrum(const EffectSettings &s)
{
    const SpectrumSettings &v = as<SpectrumSettings>(s);
    return {v.device, v.sync, v.speed, v.bir};
}
Args spectrumRegion(const EffectSettings &s)
{
    const SpectrumRegion &v = as<SpectrumRegion>(s);
    return {v.device, v.region, v.speed, v.bir};
}
Args marquee(const EffectSettings &s)
{
    const MarqueeSettings &v = as<MarqueeSettings>(s);
    return {v.device, v.mode, v.mode2, v.sync, v.speed, v.bir, v.r, v.g, v.b};
}
Args rain(const EffectSettings &s)
{
    const RainSettings &v = as<RainSettings>(s);
    return {v.device, v.mode, v.r, v.g, v.b, v.speed, v.bir, v.sync};
}
Args rainEdge(const EffectSettings &s)
{
    const RainSettings &v = as<RainSettings>(s);
    return {v.device, v.mode, v.r, v.g, v.b, v.speed, v.bir};
}
Args reactive(const EffectSettings &s)
{
    const ReactiveSettings &v = as<ReactiveSettings>(s);
    return {v.mode, v.r, v.g, v.b, v.speed, v.bir, v.sync};
}
Args music(const EffectSettings &s) { return {as<MusicColours>(s).mode}; }
Args radar(const EffectSettings &s)
{
    const RadarSettings &v = as<RadarSettings>(s);
    return {v.device, v.mode, v.r, v.g, v.b, v.speed, v.bir, v.mode2};
}
Args key(const EffectSettings &s)
{
    const KeyPosition &v = as<KeyPosition>(s);
    return {v.row, v.column};
}
Args firmwareKey(const EffectSettings &s) { return {as<FirmwareKey>(s).code}; }
Args musicMode(const EffectSettings &s) { return {as<MusicMode>(s).mode}; }
Args scan(const EffectSettings &s)
{
    const ScanSettings &v = as<ScanSettings>(s);
    return {v.mode, v.r, v.g, v.b, v.speed, v.bir};
}

constexpr const char *kColours = "colours";
constexpr const char *kStops = "stops";
constexpr const char *kLevels = "levels";

// Every entry point, by effect: the sets and colours here, the starts and
// stops from the effect rows.
std::vector<EntryRow> entry_rows()
{
    std::vector<EntryRow> r = {
        {K::Pulse, Z::Main, V::Set, alt<PulseSettings>(), "apply_plus_function", colourMode<PulseSettings>, nullptr},
        {K::Pulse, Z::Main, V::Set, alt<PulseRegionSettings>(), "apply_mouse_plus_function", regionMode<PulseRegionSettings>, nullptr},
        {K::Pulse, Z::Edge, V::Set, alt<PulseSettings>(), "apply_plus_outside_function", colourMode<PulseSettings>,
         nullptr},
        {K::Pulse, Z::Main, V::Colours, alt<PulseColours>(), "set_plus_customized_color", customised<PulseColours>,
         kColours},
        {K::Pulse, Z::Main, V::Colours, alt<PulseRegionColours>(), "set_mouse_plus_customized_color",
         regionColours<PulseRegionColours>, kColours},
        {K::Pulse, Z::Edge, V::Colours, alt<PulseColours>(), "set_plus_outside_customized_color",
         customised<PulseColours>, kColours},

        {K::Flash, Z::Main, V::Set, alt<FlashSettings>(), "apply_flash_function", colourMode<FlashSettings>, nullptr},
        {K::Flash, Z::Main, V::Set, alt<FlashRegionSettings>(), "apply_mouse_flash_function", regionMode<FlashRegionSettings>,
         nullptr},
        {K::Flash, Z::Edge, V::Set, alt<FlashSettings>(), "apply_flash_outside_function", colourMode<FlashSettings>,
         nullptr},
        {K::Flash, Z::Main, V::Colours, alt<FlashColours>(), "set_flash_customized_color", customised<FlashColours>,
         kColours},
        {K::Flash, Z::Main, V::Colours, alt<FlashRegionColours>(), "set_mouse_flash_customized_color",
         regionColours<FlashRegionColours>, kColours},
        {K::Flash, Z::Edge, V::Colours, alt<FlashColours>(), "set_flash_outside_customized_color",
         customised<FlashColours>, kColours},

        {K::Static, Z::Main, V::Colours, alt<StaticColours>(), "set_customized_color", customised<StaticColours>,
         kColours},
        {K::Static, Z::Main, V::Colours, alt<StaticRegionColours>(), "set_mouse_customized_color",
         regionColours<StaticRegionColours>, kColours},
        {K::Static, Z::Edge, V::Colours, alt<StaticColours>(), "set_customized_outside_color",
         customised<StaticColours>, kColours},
        {K::Static, Z::Main, V::Set, alt<StaticFanColour>(), "set_static_fan_color", colour<StaticFanColour>, nullptr},

        {K::Wave, Z::Main, V::Set, alt<WaveSettings>(), "mode_wave_set", stopsMode<WaveSettings>, kStops},
        {K::Wave, Z::Edge, V::Set, alt<WaveSettings>(), "mode_wave_outside_set", stopsMode<WaveSettings>, kStops},

        {K::Gyrate, Z::Main, V::Set, alt<GyrateSettings>(), "mode_gyrate_set", stopsMode<GyrateSettings>, kStops},
        {K::Gyrate, Z::Edge, V::Set, alt<GyrateSettings>(), "mode_gyrate_outside_set", gyrateEdge, kStops},

        {K::Spectrum, Z::Main, V::Set, alt<SpectrumSettings>(), "mode_spectrum_set", spectrum, nullptr},
        {K::Spectrum, Z::Main, V::Set, alt<SpectrumRegion>(), "mode_mouse_spectrum_set", spectrumRegion, nullptr},
        {K::Spectrum, Z::Edge, V::Set, alt<SpectrumSettings>(), "mode_spectrum_outside_set", spectrum, nullptr},

        {K::Marquee, Z::Main, V::Set, alt<MarqueeSettings>(), "set_mode_marquee", marquee, nullptr},
        {K::Marquee, Z::Edge, V::Set, alt<MarqueeSettings>(), "set_marquee_outside_color", marquee, nullptr},

        {K::Rain, Z::Main, V::Set, alt<RainSettings>(), "set_rain", rain, nullptr},
        {K::Rain, Z::Edge, V::Set, alt<RainSettings>(), "set_rain_outside", rainEdge, nullptr},

        {K::Reactive, Z::Main, V::Set, alt<ReactiveSettings>(), "set_reactive", reactive, nullptr},
        {K::Reactive, Z::Edge, V::Set, alt<ReactiveSettings>(), "set_reactive_outside", reactive, nullptr},
        {K::Reactive, Z::Main, V::Colours, alt<ReactiveColours>(), "set_reactive_customized_color",
         customised<ReactiveColours>, kColours},
        {K::Reactive, Z::Edge, V::Colours, alt<ReactiveColours>(), "set_reactive_outside_customized_color",
         customised<ReactiveColours>, kColours},

        {K::Ripple, Z::Main, V::Set, alt<RippleLevels>(), "set_ripple_device", levels<RippleLevels>, nullptr},
        {K::Ripple, Z::Main, V::Set, alt<RippleColour>(), "set_ripple", colour<RippleColour>, nullptr},
        {K::Ripple, Z::Main, V::Set, alt<RippleStops>(), "set_ripple_color", none, kStops},

        {K::Arrow, Z::Main, V::Set, alt<ArrowLevels>(), "set_arrow", levels<ArrowLevels>, nullptr},
        {K::Arrow, Z::Main, V::Set, alt<ArrowColour>(), "set_arrow_color", colour<ArrowColour>, nullptr},
        {K::Arrow, Z::Main, V::Set, alt<ArrowStops>(), "set_arrow_color_array", none, kStops},
        {K::Arrow, Z::Edge, V::Set, alt<ArrowLevels>(), "set_arrow_outside", levels<ArrowLevels>, nullptr},
        {K::Arrow, Z::Edge, V::Set, alt<ArrowColour>(), "set_arrow_outside_color", colour<ArrowColour>, nullptr},
        {K::Arrow, Z::Edge, V::Set, alt<ArrowStops>(), "set_arrow_outside_color_array", none, kStops},

        {K::Hello, Z::Main, V::Set, alt<HelloStops>(), "set_hello_kv_color", none, kStops},

        {K::Cpu, Z::Main, V::Set, alt<CpuFanLink>(), "set_wirra_link_flag", flag<CpuFanLink>, nullptr},

        {K::Music, Z::Main, V::Set, alt<MusicSync>(), "set_mode_music", flag<MusicSync>, nullptr},
        {K::Music, Z::Main, V::Colours, alt<MusicColours>(), "set_music_color", music, "music"},

        {K::Radar, Z::Edge, V::Set, alt<RadarSettings>(), "set_radar_mode", radar, nullptr},
        {K::Scan, Z::Edge, V::Set, alt<ScanSettings>(), "set_scan_mode", scan, nullptr},

        {K::Reactive, Z::Main, V::Press, alt<KeyPosition>(), "mode_reactive", key, nullptr},
        {K::Reactive, Z::Edge, V::Press, alt<KeyPosition>(), "mode_reactive_outside", none, nullptr},
        {K::Reactive, Z::Main, V::Press, alt<FirmwareKey>(), "mode_socket_reactive", firmwareKey, nullptr},
        {K::Ripple, Z::Main, V::Press, alt<KeyPosition>(), "mode_ripple", key, nullptr},
        {K::Arrow, Z::Main, V::Press, alt<KeyPosition>(), "mode_arrow", key, nullptr},
        {K::Arrow, Z::Edge, V::Press, alt<KeyPosition>(), "mode_arrow_outside", key, nullptr},

        {K::Music, Z::Main, V::Set, alt<MusicMode>(), "setMusicMode", musicMode, nullptr},
        {K::Music, Z::Main, V::Step, alt<MusicLevels>(), "runMusicMode", none, kLevels},
    };
    for (const EffectRow &e : kEffectRows) {
        if (e.startEntry)
            r.push_back({e.kind, e.zone, V::Start, alt<Period>(), e.startEntry, period, nullptr});
        if (e.stopEntry)
            r.push_back({e.kind, e.zone, V::Stop, alt<Period>(), e.stopEntry, none, nullptr});
    }
    return r;
}

const std::vector<EntryRow> &rows()
{
    static const std::vector<EntryRow> r = entry_rows();
    return r;
}

const EntryRow *row_of(const EffectCall &c)
{
    for (const EntryRow &r : rows()) {
        if (r.kind == c.kind && r.zone == c.zone && r.verb == c.verb && r.settings == c.settings.index())
            return &r;
    }
    return nullptr;
}

template <class T, class = void>
struct HasColours : std::false_type {};
template <class T>
struct HasColours<T, std::void_t<decltype(std::declval<T>().colours.size())>> : std::true_type {};

int colour_count(const EffectSettings &s)
{
    return std::visit(
        [](const auto &v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (HasColours<T>::value)
                return v.colours.size();
            else
                return 0;
        },
        s);
}

} // namespace

const char *EffectCall::name() const
{
    const EntryRow *r = row_of(*this);
    return r ? r->name : "?";
}

QString EffectCall::text() const
{
    const EntryRow *r = row_of(*this);
    if (!r)
        return QStringLiteral("%1(?)").arg(QLatin1String(effect_kind_name(kind)));
    QStringList parts;
    for (int a : r->args(settings))
        parts << QString::number(a);
    if (r->value == kColours)
        parts << QStringLiteral("colours[%1]").arg(colour_count(settings));
    else if (r->value == kLevels)
        parts << QStringLiteral("[%1]").arg(std::get<MusicLevels>(settings).levels.size());
    else if (r->value)
        parts << QLatin1String(r->value);
    return QStringLiteral("%1(%2)").arg(QLatin1String(r->name), parts.join(QLatin1Char(',')));
}

bool has_entry(const EffectCall &call) { return row_of(call) != nullptr; }

const char *effect_kind_name(EffectKind kind)
{
    const int i = static_cast<int>(kind);
    const EffectRow *row = i >= 0 && i < kEffectKindCount ? first_row(kind) : nullptr;
    return row ? row->name : "?";
}

} // namespace kv::effects
