// The effects the engine provides, as data: each effect by its kind, its
// settings and one constexpr row per (effect, zone) with its mode id, names,
// timing, stops, panel, popup button, settings, set entry and controller.
// What the rows mean is effect_row.h; what is derived from them, and the
// static_asserts that hold every effect to its rows, effect_rows.h. The
// lighting libraries alone know the effects: the device types that have one
// are the effect sets (effect_sets.h).
//
// Adding an effect is its value, its settings and one row per zone it lights
// here (see lighting/README.md).
#pragma once

#include "lighting/effects/framework/effect_row.h"

#include "core/flag_set.h"
#include "core/greeting.h"

#include <variant>

namespace kv::effects {

enum class EffectKind : int {
    Music, Pulse, Cpu, Wave, Gyrate, Spectrum, Arrow, Ripple, Reactive, Rain, Marquee, Static, Hello, Flash,
    Scan, Radar,
};
constexpr int kEffectKindCount = 16;

using EffectSet = kv::FlagSet<EffectKind, kEffectKindCount>;

// ---- the settings of each effect; fields in the order of its entry points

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
// A sync master's music: the mode (then each step's levels, MusicLevels).
struct MusicMode {
    static constexpr EffectKind kKind = EffectKind::Music;
    int mode = 0;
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

using EffectSettings =
    std::variant<Period, PulseSettings, FlashSettings, PulseRegionSettings, FlashRegionSettings, StaticColours, PulseColours,
                 FlashColours, ReactiveColours, StaticRegionColours, PulseRegionColours, FlashRegionColours, WaveSettings, GyrateSettings, RippleLevels, ArrowLevels, RippleColour,
                 ArrowColour, StaticFanColour, RippleStops, ArrowStops, HelloStops, CpuFanLink, MusicSync,
                 SpectrumSettings, SpectrumRegion, MarqueeSettings, RainSettings, ReactiveSettings, MusicColours,
                 RadarSettings, ScanSettings, KeyPosition, FirmwareKey, MusicMode, MusicLevels>;

// The alternative of EffectSettings that type T is.
template <class T>
constexpr std::size_t settings_of = SettingsIndex<T, EffectSettings>::value();
static_assert(settings_of<Period> == 0, "the start's period is the first alternative");

// The arguments of the set entries that are an effect's own.
namespace shape_args {
inline constexpr EntryArgs kSpectrum = entry_args({F::Device, F::Sync, F::Speed, F::Bir});
inline constexpr EntryArgs kSpectrumRegion = entry_args({F::Device, F::Region, F::Speed, F::Bir});
inline constexpr EntryArgs kGyrateEdge = entry_args({F::Mode, F::Sync, F::Speed, F::Bir});
inline constexpr EntryArgs kMarquee =
    entry_args({F::Device, F::Mode, F::Mode2, F::Sync, F::Speed, F::Bir, F::R, F::G, F::B});
inline constexpr EntryArgs kRain = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Sync});
inline constexpr EntryArgs kRainEdge = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir});
inline constexpr EntryArgs kReactive = entry_args({F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Sync});
inline constexpr EntryArgs kRadar = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Mode2});
inline constexpr EntryArgs kScan = entry_args({F::Mode, F::R, F::G, F::B, F::Speed, F::Bir});
} // namespace shape_args

// ---- the controllers, each made in its effect's folder (light_<effect>_cmd.cpp)

EffectController *make_static_controller(QObject *owner);
EffectController *make_pulse_controller(QObject *owner);
EffectController *make_flash_controller(QObject *owner);
EffectController *make_wave_controller(QObject *owner);
EffectController *make_gyrate_controller(QObject *owner);
EffectController *make_spectrum_controller(QObject *owner);
EffectController *make_arrow_controller(QObject *owner);
EffectController *make_reactive_controller(QObject *owner);
EffectController *make_ripple_controller(QObject *owner);
EffectController *make_rain_controller(QObject *owner);
EffectController *make_marquee_controller(QObject *owner);
EffectController *make_music_controller(QObject *owner);
EffectController *make_cpu_controller(QObject *owner);
EffectController *make_scan_controller(QObject *owner);
EffectController *make_radar_controller(QObject *owner);
EffectController *make_hello_controller(QObject *owner);

// ---- the rows

namespace rows_detail {
using K = EffectKind;
constexpr EffectZone M = EffectZone::Main;
constexpr EffectZone E = EffectZone::Edge;
constexpr int N = kNoZoneStop;
constexpr int A = kNoAllStop;
namespace a = shape_args;
} // namespace rows_detail

// In the order the pages create the panels of their mode ids.
// clang-format off
inline constexpr EffectRow kEffectRows[] = {
    // kind zone id report name controller start stop period mice stop allStop panel caption listCaption popup settings
    // set entry, controller
    {rows_detail::K::Static, rows_detail::M, 0, 0, "static", "light_static_cmd", nullptr, nullptr,
     kNoTimer, 0, 0, rows_detail::A, 0, "Static", "Static", {0, 20}, settings_of<StaticColours>,
     {"set_customized_color", rows_detail::a::kCustomised}, makes(&make_static_controller)},
    {rows_detail::K::Pulse, rows_detail::M, 1, 1, "pulse", "light_pulse_cmd", "start_pluse", nullptr,
     {95, 15}, 35, 1, rows_detail::A, 0, "Pulse", "Pulse", {1, 20}, settings_of<PulseSettings>,
     {"apply_plus_function", rows_detail::a::kColourMode}, makes(&make_pulse_controller)},
    {rows_detail::K::Flash, rows_detail::M, 2, 2, "flash", "light_flash_cmd", "start_flash", nullptr,
     {850, 150}, 250, 2, rows_detail::A, 0, "Blink", "Flash", {4, 50}, settings_of<FlashSettings>,
     {"apply_flash_function", rows_detail::a::kColourMode}, makes(&make_flash_controller)},
    {rows_detail::K::Wave, rows_detail::M, 3, 3, "wave", "light_wave_cmd", "mode_wave", "mode_wave_stop",
     {160, 30}, 0, 3, rows_detail::A, 0, "Wave", "Wave", {2, 20}, settings_of<WaveSettings>,
     {"mode_wave_set", rows_detail::a::kStopsMode}, makes(&make_wave_controller)},
    {rows_detail::K::Gyrate, rows_detail::M, 4, 4, "gyrate", "light_gyrate_cmd", "mode_gyrate", "mode_gyrate_stop",
     {120, 20}, 0, 4, rows_detail::A, 0, "Spiral Rainbow", "Spiral Rainbow", {3, 20}, settings_of<GyrateSettings>,
     {"mode_gyrate_set", rows_detail::a::kStopsMode}, makes(&make_gyrate_controller)},
    {rows_detail::K::Spectrum, rows_detail::M, 5, 5, "spectrum", "light_spectrum_cmd", "mode_spectrum",
     "mode_spectrum_stop", {120, 20}, 40, 5, rows_detail::A, 0, "RGB Spectrum", "Spectrum Cycling", {4, 20}, settings_of<SpectrumSettings>,
     {"mode_spectrum_set", rows_detail::a::kSpectrum}, makes(&make_spectrum_controller)},
    {rows_detail::K::Arrow, rows_detail::M, 7, 7, "arrow", "light_arrow_cmd", nullptr, nullptr,
     {140, 25}, 0, 7, rows_detail::A, 0, "Flow", "Flow", {0, 50}, settings_of<ArrowLevels>,
     {"set_arrow", rows_detail::a::kLevels}, makes(&make_arrow_controller)},
    {rows_detail::K::Reactive, rows_detail::M, 6, 6, "reactive", "light_reactive_cmd", "start_reactive", nullptr,
     {120, 20}, 0, 6, rows_detail::A, 0, "Reactive", "Reactive", {5, 20}, settings_of<ReactiveSettings>,
     {"set_reactive", rows_detail::a::kReactive}, makes(&make_reactive_controller)},
    {rows_detail::K::Ripple, rows_detail::M, 8, 8, "ripple", "light_ripple_cmd", nullptr, nullptr,
     {120, 20}, 0, 8, rows_detail::A, 0, "Ripple", "Ripple", {1, 50}, settings_of<RippleLevels>,
     {"set_ripple_device", rows_detail::a::kLevels}, makes(&make_ripple_controller)},
    {rows_detail::K::Rain, rows_detail::M, 9, 9, "rain", "light_rain_cmd", "mode_rain", "mode_rain_stop",
     {200, 40}, 0, 9, rows_detail::A, 0, "Raindrops", "Randrop", {2, 50}, settings_of<RainSettings>,
     {"set_rain", rows_detail::a::kRain}, makes(&make_rain_controller)},
    {rows_detail::K::Marquee, rows_detail::M, 10, 10, "marquee", "light_marquee_cmd", "mode_marquee",
     "mode_marquee_stop", {330, 75}, 0, 10, rows_detail::A, 0, "Snake Marquee", "Snake Marquee", {3, 50}, settings_of<MarqueeSettings>,
     {"set_mode_marquee", rows_detail::a::kMarquee}, makes(&make_marquee_controller)},
    {rows_detail::K::Music, rows_detail::M, 11, 11, "music", "light_music_cmd", "mode_music_mode_compute_start",
     nullptr, fixedPeriod(50), 0, rows_detail::N, kAllStopLast, 0, "Sound  Control", "Sound  Control", {0, 200},
     settings_of<MusicSync>,
     {"set_mode_music", rows_detail::a::kFlag}, makes(&make_music_controller)},
    {rows_detail::K::Cpu, rows_detail::M, 12, 12, "cpu", "light_cpu_cmd", "mode_cpu", nullptr,
     fixedPeriod(40), 0, rows_detail::N, 0, 0, "Temp.", "System Temperature", {1, 200}, settings_of<CpuFanLink>,
     {"set_wirra_link_flag", rows_detail::a::kFlag}, makes(&make_cpu_controller)},
    {rows_detail::K::Static, rows_detail::E, 13, 0, "static", "light_static_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, "Static", nullptr, {0, 110}, settings_of<StaticColours>,
     {"set_customized_outside_color", rows_detail::a::kCustomised}, makes(&make_static_controller)},
    {rows_detail::K::Pulse, rows_detail::E, 14, 1, "pulse", "light_pulse_cmd", "start_pluse_outside", nullptr,
     {95, 15}, 0, 0, rows_detail::A, 0, "Pulse", nullptr, {1, 110}, settings_of<PulseSettings>,
     {"apply_plus_outside_function", rows_detail::a::kColourMode}, makes(&make_pulse_controller)},
    {rows_detail::K::Flash, rows_detail::E, 15, 15, "flash", "light_flash_cmd", "start_flash_outside", nullptr,
     {850, 150}, 0, 1, rows_detail::A, 0, "Blink", nullptr, {5, 140}, settings_of<FlashSettings>,
     {"apply_flash_outside_function", rows_detail::a::kColourMode}, makes(&make_flash_controller)},
    {rows_detail::K::Wave, rows_detail::E, 16, 3, "wave", "light_wave_cmd", "mode_wave_outside",
     "mode_wave_outside_stop", {160, 30}, 0, 2, rows_detail::A, 0, "Wave", nullptr, {2, 110}, settings_of<WaveSettings>,
     {"mode_wave_outside_set", rows_detail::a::kStopsMode}, makes(&make_wave_controller)},
    {rows_detail::K::Gyrate, rows_detail::E, 17, 4, "gyrate", "light_gyrate_cmd", "mode_gyrate_outside",
     "mode_gyrate_outside_stop", PeriodRule{120, 20}.framesEvery(30), 0, 3, rows_detail::A, 0, "Spiral Rainbow", nullptr, {3, 110},
     settings_of<GyrateSettings>,
     {"mode_gyrate_outside_set", rows_detail::a::kGyrateEdge}, makes(&make_gyrate_controller)},
    {rows_detail::K::Spectrum, rows_detail::E, 18, 5, "spectrum", "light_spectrum_cmd", "mode_spectrum_outside",
     "mode_spectrum_outside_stop", {120, 20}, 0, 4, rows_detail::A, 0, "RGB Spectrum", nullptr, {4, 110},
     settings_of<SpectrumSettings>,
     {"mode_spectrum_outside_set", rows_detail::a::kSpectrum}, makes(&make_spectrum_controller)},
    {rows_detail::K::Reactive, rows_detail::E, 19, 6, "reactive", "light_reactive_cmd", nullptr, nullptr,
     {120, 20}, 0, 5, rows_detail::A, 0, "Reactive", nullptr, {5, 110}, settings_of<ReactiveSettings>,
     {"set_reactive_outside", rows_detail::a::kReactive}, makes(&make_reactive_controller)},
    {rows_detail::K::Arrow, rows_detail::E, 20, 7, "arrow", "light_arrow_cmd", nullptr, nullptr,
     {120, 20}, 0, 6, rows_detail::A, 0, "Flow", nullptr, {0, 140}, settings_of<ArrowLevels>,
     {"set_arrow_outside", rows_detail::a::kLevels}, makes(&make_arrow_controller)},
    {rows_detail::K::Rain, rows_detail::E, 21, 9, "rain", "light_rain_cmd", "mode_rain_outside",
     "mode_rain_outside_stop", {200, 40}, 0, 7, rows_detail::A, 0, "Raindrops", nullptr, {3, 140}, settings_of<RainSettings>,
     {"set_rain_outside", rows_detail::a::kRainEdge}, makes(&make_rain_controller)},
    {rows_detail::K::Scan, rows_detail::E, 22, 22, "scan", "light_scan_cmd", "mode_scan", nullptr,
     {110, 15}, 0, 10, rows_detail::A, 0, "Scan", nullptr, {2, 140}, settings_of<ScanSettings>,
     {"set_scan_mode", rows_detail::a::kScan}, makes(&make_scan_controller)},
    {rows_detail::K::Radar, rows_detail::E, 23, 23, "radar", "light_radar_cmd", "mode_radar", nullptr,
     {120, 20}, 0, 9, rows_detail::A, 0, "Streamer", nullptr, {1, 140}, settings_of<RadarSettings>,
     {"set_radar_mode", rows_detail::a::kRadar}, makes(&make_radar_controller)},
    {rows_detail::K::Marquee, rows_detail::E, 24, 10, "marquee", "light_marquee_cmd", "mode_marquee_outside",
     "mode_marquee_outside_stop", {330, 75}, 0, 8, rows_detail::A, 1, "Marquee", nullptr, {4, 140},
     settings_of<MarqueeSettings>,
     {"set_marquee_outside_color", rows_detail::a::kMarquee}, makes(&make_marquee_controller)},
    // The edge music and temperature: a panel, never applied.
    {rows_detail::K::Music, rows_detail::E, 25, 11, "music", "light_music_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, nullptr, nullptr, kNoButton, settings_of<MusicSync>,
     kNoSetEntry, makes(&make_music_controller)},
    {rows_detail::K::Cpu, rows_detail::E, 26, 12, "cpu", "light_cpu_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, nullptr, nullptr, kNoButton, settings_of<CpuFanLink>,
     kNoSetEntry, makes(&make_cpu_controller)},
    // The greeting: no panel, no button.
    {rows_detail::K::Hello, rows_detail::M, kv_core::kGreetingModeId, kv_core::kGreetingModeId, "hello", "light_hello_kv_cmd", "mode_hello_kv", nullptr,
     fixedPeriod(50), 0, rows_detail::N, 1, kNoPanel, nullptr, nullptr, kNoButton, settings_of<HelloStops>,
     {"set_hello_kv_color", kNoArgs}, makes(&make_hello_controller)},
};
// clang-format on

inline constexpr int kEffectRowCount = int(sizeof(kEffectRows) / sizeof(kEffectRows[0]));

} // namespace kv::effects
