// The typed effect channel: one call per (effect, zone, verb) from the
// lighting page to a device's command object, carrying the settings as a
// typed value of that effect. Calls are values: colours and colour stops are
// copies, so nothing the page owns is referenced afterwards.
//
// The effect of a call is the settings' type (`Settings::kKind`) for sets and
// colours, and named for starts, stops, key presses and music steps. A command object applies one
// checked rule to every call: the effect must be one its device has and one
// it has built; anything else is refused and logged.
#pragma once

#include "lighting/effects/framework/effect_kind.h"
#include "lighting/effects/framework/effect_types.h"
#include "lighting/effects/gradient/colour_gradient.h"

#include <QString>
#include <QVector>

#include <array>
#include <variant>

namespace kv::effects {

// Press: a key went down (the key-driven effects); Step: one relayed music
// step of a sync master.
enum class EffectVerb : int { Set, Colours, Start, Stop, Press, Step };

// Six sound-control or temperature colours.
struct ColourSet {
    std::array<int, 6> r{};
    std::array<int, 6> g{};
    std::array<int, 6> b{};
    bool operator==(const ColourSet &o) const { return r == o.r && g == o.g && b == o.b; }
};

// ---- settings of the effects; fields in the order of the effects' entry points

// Colour effects with a mode (pulse, flash): device type, mode, colour, fan link.
template <EffectKind K>
struct ColourMode {
    static constexpr EffectKind kKind = K;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    bool sync = false;
};
// The same on one mouse region (4: all).
template <EffectKind K>
struct RegionMode {
    static constexpr EffectKind kKind = K;
    int region = 0;
    int mode = 0;
    int speed = 0;
    int r = 0, g = 0, b = 0;
};
// Per-LED colours (customised colours), with the brightness where the effect
// takes it (-1: not given).
template <EffectKind K>
struct Customised {
    static constexpr EffectKind kKind = K;
    LedColours colours;
    int bir = -1;
};
// The same on one mouse region.
template <EffectKind K>
struct RegionColours {
    static constexpr EffectKind kKind = K;
    int region = 0;
    LedColours colours;
    int bir = -1;
};
// Colour-stop effects (wave, spiral rainbow).
template <EffectKind K>
struct StopsMode {
    static constexpr EffectKind kKind = K;
    int device = 0;
    ColourStops stops;
    int mode = 0;
    bool sync = false;
    int speed = 0;
    int bir = 0;
};
// Mode, speed and brightness (ripple, arrow).
template <EffectKind K>
struct Levels {
    static constexpr EffectKind kKind = K;
    int mode = 0;
    int speed = 0;
    int bir = 0;
};
// One colour (ripple, arrow, the static fan colour).
template <EffectKind K>
struct Colour {
    static constexpr EffectKind kKind = K;
    int r = 0, g = 0, b = 0;
};
// The colour bar (ripple, arrow, greeting).
template <EffectKind K>
struct Stops {
    static constexpr EffectKind kKind = K;
    ColourStops stops;
};
// One switch (temperature fan link, music sync).
template <EffectKind K>
struct Flag {
    static constexpr EffectKind kKind = K;
    bool on = false;
};
struct SpectrumSettings {
    static constexpr EffectKind kKind = EffectKind::Spectrum;
    int device = 0;
    bool sync = false;
    int speed = 0;
    int bir = 0;
};
struct SpectrumRegion {
    static constexpr EffectKind kKind = EffectKind::Spectrum;
    int device = 0;
    int region = 0;
    int speed = 0;
    int bir = 0;
};
struct MarqueeSettings {
    static constexpr EffectKind kKind = EffectKind::Marquee;
    int device = 0;
    int mode = 0;
    int mode2 = 0;
    bool sync = false;
    int speed = 0;
    int bir = 0;
    int r = 0, g = 0, b = 0;
};
struct RainSettings {
    static constexpr EffectKind kKind = EffectKind::Rain;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    bool sync = false;  // key area only
};
struct ReactiveSettings {
    static constexpr EffectKind kKind = EffectKind::Reactive;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    bool sync = false;
};
struct MusicColours {
    static constexpr EffectKind kKind = EffectKind::Music;
    int mode = 0;
    ColourSet colours;
};
struct RadarSettings {
    static constexpr EffectKind kKind = EffectKind::Radar;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    int mode2 = 0;
};
struct ScanSettings {
    static constexpr EffectKind kKind = EffectKind::Scan;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
};
// A start's frame period (-1: the effect's own).
struct Period {
    int ms = -1;
};
// A pressed key at its key-matrix row and column (an edge press of the
// reactive effect names no key).
struct KeyPosition {
    int row = 0;
    int column = 0;
};
// A pressed key by its firmware code (the phone app's keys).
struct FirmwareKey {
    int code = 0;
};
// A sync master's music: the mode, then each step's levels.
struct MusicMode {
    static constexpr EffectKind kKind = EffectKind::Music;
    int mode = 0;
};
struct MusicLevels {
    QVector<int> levels;
};

using PulseSettings = ColourMode<EffectKind::Pulse>;
using FlashSettings = ColourMode<EffectKind::Flash>;
using PulseRegionSettings = RegionMode<EffectKind::Pulse>;
using FlashRegionSettings = RegionMode<EffectKind::Flash>;
using StaticColours = Customised<EffectKind::Static>;
using PulseColours = Customised<EffectKind::Pulse>;
using FlashColours = Customised<EffectKind::Flash>;
using ReactiveColours = Customised<EffectKind::Reactive>;
using StaticRegionColours = RegionColours<EffectKind::Static>;
using PulseRegionColours = RegionColours<EffectKind::Pulse>;
using FlashRegionColours = RegionColours<EffectKind::Flash>;
using WaveSettings = StopsMode<EffectKind::Wave>;
using GyrateSettings = StopsMode<EffectKind::Gyrate>;
using RippleLevels = Levels<EffectKind::Ripple>;
using ArrowLevels = Levels<EffectKind::Arrow>;
using RippleColour = Colour<EffectKind::Ripple>;
using ArrowColour = Colour<EffectKind::Arrow>;
using StaticFanColour = Colour<EffectKind::Static>;
using RippleStops = Stops<EffectKind::Ripple>;
using ArrowStops = Stops<EffectKind::Arrow>;
using HelloStops = Stops<EffectKind::Hello>;
using CpuFanLink = Flag<EffectKind::Cpu>;
using MusicSync = Flag<EffectKind::Music>;

using EffectSettings =
    std::variant<Period, PulseSettings, FlashSettings, PulseRegionSettings, FlashRegionSettings, StaticColours, PulseColours,
                 FlashColours, ReactiveColours, StaticRegionColours, PulseRegionColours, FlashRegionColours, WaveSettings, GyrateSettings, RippleLevels, ArrowLevels, RippleColour,
                 ArrowColour, StaticFanColour, RippleStops, ArrowStops, HelloStops, CpuFanLink, MusicSync,
                 SpectrumSettings, SpectrumRegion, MarqueeSettings, RainSettings, ReactiveSettings, MusicColours,
                 RadarSettings, ScanSettings, KeyPosition, FirmwareKey, MusicMode, MusicLevels>;

struct EffectCall {
    EffectKind kind = EffectKind::Static;
    EffectZone zone = EffectZone::Main;
    EffectVerb verb = EffectVerb::Set;
    EffectSettings settings;

    // The entry point's name ("mode_wave_set"), "?" for a call that has none.
    const char *name() const;
    // "name(a,b,c)" with "colours[n]", "stops" or "music" for the value
    // arguments, as the entry point takes them.
    QString text() const;
    // The start's period (-1 when it gives none).
    int periodMs() const
    {
        const Period *p = std::get_if<Period>(&settings);
        return p ? p->ms : -1;
    }
};

// A set (per-LED colours: a colours call) of the settings' effect.
template <class S>
EffectCall effect_set(EffectZone zone, S settings)
{
    return EffectCall{S::kKind, zone, EffectVerb::Set, EffectSettings(std::move(settings))};
}
template <class S>
EffectCall effect_colours(EffectZone zone, S settings)
{
    return EffectCall{S::kKind, zone, EffectVerb::Colours, EffectSettings(std::move(settings))};
}
inline EffectCall effect_start(EffectKind kind, EffectZone zone, int periodMs = -1)
{
    return EffectCall{kind, zone, EffectVerb::Start, Period{periodMs}};
}
inline EffectCall effect_stop(EffectKind kind, EffectZone zone)
{
    return EffectCall{kind, zone, EffectVerb::Stop, Period{}};
}
inline EffectCall effect_press(EffectKind kind, EffectZone zone, KeyPosition key)
{
    return EffectCall{kind, zone, EffectVerb::Press, key};
}
inline EffectCall effect_press(EffectKind kind, FirmwareKey key)
{
    return EffectCall{kind, EffectZone::Main, EffectVerb::Press, key};
}
inline EffectCall music_step(QVector<int> levels)
{
    return EffectCall{EffectKind::Music, EffectZone::Main, EffectVerb::Step, MusicLevels{std::move(levels)}};
}

// The call is one of the channel's entries (a named call with its settings).
bool has_entry(const EffectCall &call);

const char *effect_kind_name(EffectKind kind);

} // namespace kv::effects
