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

// The underlying type has to stay int to match the opaque declaration in effect_settings.h, which
// lets the shapes take a kind before the enumerators are known. The values count from 0 in this
// order and are not mode ids: Static is 11 here, while its main row has mode id 0 and its edge row
// 13. Go from a kind to a mode through the rows, not by a cast.
enum class EffectKind : int {
    Music, Pulse, Cpu, Wave, Gyrate, Spectrum, Arrow, Ripple, Reactive, Rain, Marquee, Static, Hello, Flash,
    Scan, Radar,
};
// One more than the last enumerator: Radar is 15, so 16. The enum doesn't drive this number, so a
// kind added at the end needs it raised by hand, or EffectSet is sized without the new kind.
constexpr int kEffectKindCount = 16;

using EffectSet = kv::FlagSet<EffectKind, kEffectKindCount>;

// ---- the settings of each effect; fields in the order of its entry points

struct SpectrumSettings {
    // Being static, the kind is no element of the aggregate, so member_count leaves it out and
    // finds four members here. names_every_field compares that four with the four bits of device,
    // sync, speed and bir.
    static constexpr EffectKind kKind = EffectKind::Spectrum;
    int device = 0;
    // Passed on as an int like the other fields: field_value casts it, so the entry gets 0 or 1.
    bool sync = false;
    int speed = 0;
    // kSpectrum reads this as Field::Bir, not BirIfGiven, so arg_values passes it whatever its
    // value. The -1 that means "not given" in the Customised shape has no such meaning here.
    int bir = 0;
};
struct SpectrumRegion {
    // The same kind as SpectrumSettings, so the kind alone doesn't tell the two apart; their index
    // in EffectSettings does.
    static constexpr EffectKind kKind = EffectKind::Spectrum;
    int device = 0;
    // Takes the place of the fan link: this shape has a region and no sync, so kSpectrum could not
    // be read from it. args_read would give false at F::Sync.
    int region = 0;
    int speed = 0;
    int bir = 0;
};
struct MarqueeSettings {
    // The longest of these settings: nine fields, all read by kMarquee. entry_args allows ten ints
    // at most, so there is room for one more before its static_assert and the array in EntryArgs
    // must grow.
    static constexpr EffectKind kKind = EffectKind::Marquee;
    int device = 0;
    int mode = 0;
    // A second mode needs a field name of its own, because has_mode2 looks for exactly this
    // spelling. Another name would leave field_mask one bit short of member_count.
    int mode2 = 0;
    bool sync = false;
    int speed = 0;
    int bir = 0;
    // The colour stands last here but before the speed in RainSettings, each following its own
    // entry. arg_values goes by name and would survive a reordering, but a positional brace
    // initialiser would put its values in the wrong fields.
    int r = 0, g = 0, b = 0;
};
struct RainSettings {
    // Used by the rows of both zones with different argument lists: kRain reads all eight fields,
    // kRainEdge the first seven. The shape therefore has to keep every field that either list
    // names.
    static constexpr EffectKind kKind = EffectKind::Rain;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    bool sync = false;  // key area only
};
struct ReactiveSettings {
    // There is no device field, so the argument list must not name F::Device: field_value would
    // give 0 for it, and the entry would get one int too many.
    static constexpr EffectKind kKind = EffectKind::Reactive;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    bool sync = false;
};
struct MusicColours {
    // One of three alternatives of the Music kind, with MusicMode and MusicSync. The music rows
    // name MusicSync as their settings, so this one is not reached through a row's settings.
    static constexpr EffectKind kKind = EffectKind::Music;
    int mode = 0;
    // A ColourSet of six colours, not the LedColours that Customised has under the same name. The
    // name test looks at the spelling only, so both pass. field_value has no case for Colours and
    // gives 0, so code that wants the colours must read the member itself.
    ColourSet colours;
};
struct RadarSettings {
    // All eight fields are ints, and kRadar reads each of them; there is no fan link.
    static constexpr EffectKind kKind = EffectKind::Radar;
    int device = 0;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
    // Last, unlike in MarqueeSettings where it follows the mode, because kRadar ends with
    // F::Mode2.
    int mode2 = 0;
};
struct ScanSettings {
    // Six fields, all read by kScan; neither a device nor a fan link is among them.
    static constexpr EffectKind kKind = EffectKind::Scan;
    int mode = 0;
    int r = 0, g = 0, b = 0;
    int speed = 0;
    int bir = 0;
};
// A sync master's music: the mode (then each step's levels, MusicLevels).
struct MusicMode {
    // MusicLevels, the step that follows, has no kKind. Generic code over EffectSettings can't
    // take the kind of every alternative without testing for it first; the same goes for Period,
    // KeyPosition and FirmwareKey.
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

// The alternative of EffectSettings that type T is.
template <class T>
constexpr std::size_t settings_of = SettingsIndex<T, EffectSettings>::value();
// A default-made EffectSettings holds its first alternative, so it is a Period with ms at -1,
// which stands for the effect's own period. Putting another type in front would turn an empty
// value into some effect's settings.
static_assert(settings_of<Period> == 0, "the start's period is the first alternative");
template <class T>
constexpr std::size_t settings_index()
{
    // Indices count from 0 in the order of the variant's list: Period 0, PulseSettings 1,
    // FlashSettings 2. A type inserted in the middle moves the index of all that follow it.
    return settings_of<T>;
}

// The arguments of the set entries that are an effect's own.
namespace shape_args {
// The order here is the order of the ints the entry receives. Device 2, sync on, speed 3 and
// brightness 50 become 2, 1, 3, 50.
inline constexpr EntryArgs kSpectrum = entry_args({F::Device, F::Sync, F::Speed, F::Bir});
inline constexpr EntryArgs kSpectrumRegion = entry_args({F::Device, F::Region, F::Speed, F::Bir});
// kStopsMode without the device: the edge gyrate entry takes four ints where the main one takes
// five. The settings are GyrateSettings for both, so a device set there is simply not passed for
// the edge. The colour stops are no ints and appear in neither list.
inline constexpr EntryArgs kGyrateEdge = entry_args({F::Mode, F::Sync, F::Speed, F::Bir});
// Shared by the main and edge rows, so changing the order or length here changes the call of both
// set entries.
inline constexpr EntryArgs kMarquee =
    entry_args({F::Device, F::Mode, F::Mode2, F::Sync, F::Speed, F::Bir, F::R, F::G, F::B});
inline constexpr EntryArgs kRain = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Sync});
// kRain without the final F::Sync. The edge row still stores a sync in RainSettings, but it never
// reaches set_rain_outside.
inline constexpr EntryArgs kRainEdge = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir});
inline constexpr EntryArgs kReactive = entry_args({F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Sync});
inline constexpr EntryArgs kRadar = entry_args({F::Device, F::Mode, F::R, F::G, F::B, F::Speed, F::Bir, F::Mode2});
// Reads the colour before speed and brightness, as kRain does, but starts at the mode.
inline constexpr EntryArgs kScan = entry_args({F::Mode, F::R, F::G, F::B, F::Speed, F::Bir});
} // namespace shape_args

// ---- the controllers, each made in its effect's folder (light_<effect>_cmd.cpp)

EffectController *make_static_controller(QObject *owner);
// The factories are declared before the table because the rows take their addresses. Where an
// effect has a row in both zones they name the same factory: pulse modes 1 and 14 both use this
// one.
EffectController *make_pulse_controller(QObject *owner);
EffectController *make_flash_controller(QObject *owner);
EffectController *make_wave_controller(QObject *owner);
EffectController *make_gyrate_controller(QObject *owner);
EffectController *make_spectrum_controller(QObject *owner);
EffectController *make_arrow_controller(QObject *owner);
EffectController *make_reactive_controller(QObject *owner);
// Ripple has a main row only, so this address occurs once in the table.
EffectController *make_ripple_controller(QObject *owner);
EffectController *make_rain_controller(QObject *owner);
EffectController *make_marquee_controller(QObject *owner);
EffectController *make_music_controller(QObject *owner);
EffectController *make_cpu_controller(QObject *owner);
// Scan, like radar, has an edge row only.
EffectController *make_scan_controller(QObject *owner);
EffectController *make_radar_controller(QObject *owner);
EffectController *make_hello_controller(QObject *owner);

// ---- the rows

namespace rows_detail {
using K = EffectKind;
// A kind and a zone together pick out one row: no pair occurs twice below. Main rows have the mode
// ids 0 to 12, and the greeting is a main row too.
constexpr EffectZone M = EffectZone::Main;
// Edge rows have the mode ids 13 to 26, but can share a report id with the main zone: edge wave is
// mode 16 with report id 3, the same report id as main wave.
constexpr EffectZone E = EffectZone::Edge;
// For rows outside their zone's stop ranks: music and temperature in both zones, the edge static
// and the greeting. The other rows have ranks 0 to 10, each used once per zone. A rank need not
// follow the row's place: main arrow has 7 and stands before reactive with 6.
constexpr int N = kNoZoneStop;
// Three rows have a value other than this: main temperature with 0, the greeting with 1 and main
// music with kAllStopLast.
constexpr int A = kNoAllStop;
namespace a = shape_args;
using namespace row_build;

// In the order the pages create the panels of their mode ids; each row names
// its values (effect_row.h: a required one left out fails the build).
// clang-format off
inline constexpr EffectRow kEffectRows[] = {
    // row(kind, zone) modeId reportId name controller [startEntry] [stopEntry]
    //     period [framesEvery] [miceMs] stopRank allStopRank panel [button(caption, column, top)] [listCaption]
    //     settings [sets(entry, args)] makes
    row(K::Static, M).modeId(0).reportId(0).name("static").controller("light_static_cmd")
        .period(kNoTimer).stopRank(0).allStopRank(A).panel(0).button("Static", column(0), top(20)).listCaption("Static")
        .settings<StaticColours>().sets("set_customized_color", a::kCustomised).makes(&make_static_controller),
    row(K::Pulse, M).modeId(1).reportId(1).name("pulse").controller("light_pulse_cmd").startEntry("start_pluse")
        .period(base(95), step(15)).miceMs(35).stopRank(1).allStopRank(A).panel(0).button("Pulse", column(1), top(20)).listCaption("Pulse")
        .settings<PulseSettings>().sets("apply_plus_function", a::kColourMode).makes(&make_pulse_controller),
    row(K::Flash, M).modeId(2).reportId(2).name("flash").controller("light_flash_cmd").startEntry("start_flash")
        .period(base(850), step(150)).miceMs(250).stopRank(2).allStopRank(A).panel(0).button("Blink", column(4), top(50)).listCaption("Flash")
        .settings<FlashSettings>().sets("apply_flash_function", a::kColourMode).makes(&make_flash_controller),
    row(K::Wave, M).modeId(3).reportId(3).name("wave").controller("light_wave_cmd").startEntry("mode_wave").stopEntry("mode_wave_stop")
        .period(base(160), step(30)).stopRank(3).allStopRank(A).panel(0).button("Wave", column(2), top(20)).listCaption("Wave")
        .settings<WaveSettings>().sets("mode_wave_set", a::kStopsMode).makes(&make_wave_controller),
    row(K::Gyrate, M).modeId(4).reportId(4).name("gyrate").controller("light_gyrate_cmd").startEntry("mode_gyrate").stopEntry("mode_gyrate_stop")
        .period(base(120), step(20)).stopRank(4).allStopRank(A).panel(0).button("Spiral Rainbow", column(3), top(20)).listCaption("Spiral Rainbow")
        .settings<GyrateSettings>().sets("mode_gyrate_set", a::kStopsMode).makes(&make_gyrate_controller),
    row(K::Spectrum, M).modeId(5).reportId(5).name("spectrum").controller("light_spectrum_cmd").startEntry("mode_spectrum").stopEntry("mode_spectrum_stop")
        .period(base(120), step(20)).miceMs(40).stopRank(5).allStopRank(A).panel(0).button("RGB Spectrum", column(4), top(20)).listCaption("Spectrum Cycling")
        .settings<SpectrumSettings>().sets("mode_spectrum_set", a::kSpectrum).makes(&make_spectrum_controller),
    row(K::Arrow, M).modeId(7).reportId(7).name("arrow").controller("light_arrow_cmd")
        .period(base(140), step(25)).stopRank(7).allStopRank(A).panel(0).button("Flow", column(0), top(50)).listCaption("Flow")
        .settings<ArrowLevels>().sets("set_arrow", a::kLevels).makes(&make_arrow_controller),
    row(K::Reactive, M).modeId(6).reportId(6).name("reactive").controller("light_reactive_cmd").startEntry("start_reactive")
        .period(base(120), step(20)).stopRank(6).allStopRank(A).panel(0).button("Reactive", column(5), top(20)).listCaption("Reactive")
        .settings<ReactiveSettings>().sets("set_reactive", a::kReactive).makes(&make_reactive_controller),
    row(K::Ripple, M).modeId(8).reportId(8).name("ripple").controller("light_ripple_cmd")
        .period(base(120), step(20)).stopRank(8).allStopRank(A).panel(0).button("Ripple", column(1), top(50)).listCaption("Ripple")
        .settings<RippleLevels>().sets("set_ripple_device", a::kLevels).makes(&make_ripple_controller),
    row(K::Rain, M).modeId(9).reportId(9).name("rain").controller("light_rain_cmd").startEntry("mode_rain").stopEntry("mode_rain_stop")
        .period(base(200), step(40)).stopRank(9).allStopRank(A).panel(0).button("Raindrops", column(2), top(50)).listCaption("Randrop")
        .settings<RainSettings>().sets("set_rain", a::kRain).makes(&make_rain_controller),
    row(K::Marquee, M).modeId(10).reportId(10).name("marquee").controller("light_marquee_cmd").startEntry("mode_marquee").stopEntry("mode_marquee_stop")
        .period(base(330), step(75)).stopRank(10).allStopRank(A).panel(0).button("Snake Marquee", column(3), top(50)).listCaption("Snake Marquee")
        .settings<MarqueeSettings>().sets("set_mode_marquee", a::kMarquee).makes(&make_marquee_controller),
    row(K::Music, M).modeId(11).reportId(11).name("music").controller("light_music_cmd").startEntry("mode_music_mode_compute_start")
        .period(fixedPeriod(50)).stopRank(N).allStopRank(kAllStopLast).panel(0).button("Sound  Control", column(0), top(200)).listCaption("Sound  Control")
        .settings<MusicSync>().sets("set_mode_music", a::kFlag).makes(&make_music_controller),
    row(K::Cpu, M).modeId(12).reportId(12).name("cpu").controller("light_cpu_cmd").startEntry("mode_cpu")
        .period(fixedPeriod(40)).stopRank(N).allStopRank(0).panel(0).button("Temp.", column(1), top(200)).listCaption("System Temperature")
        .settings<CpuFanLink>().sets("set_wirra_link_flag", a::kFlag).makes(&make_cpu_controller),
    row(K::Static, E).modeId(13).reportId(0).name("static").controller("light_static_cmd")
        .period(kNoTimer).stopRank(N).allStopRank(A).panel(0).button("Static", column(0), top(110))
        .settings<StaticColours>().sets("set_customized_outside_color", a::kCustomised).makes(&make_static_controller),
    row(K::Pulse, E).modeId(14).reportId(1).name("pulse").controller("light_pulse_cmd").startEntry("start_pluse_outside")
        .period(base(95), step(15)).stopRank(0).allStopRank(A).panel(0).button("Pulse", column(1), top(110))
        .settings<PulseSettings>().sets("apply_plus_outside_function", a::kColourMode).makes(&make_pulse_controller),
    row(K::Flash, E).modeId(15).reportId(15).name("flash").controller("light_flash_cmd").startEntry("start_flash_outside")
        .period(base(850), step(150)).stopRank(1).allStopRank(A).panel(0).button("Blink", column(5), top(140))
        .settings<FlashSettings>().sets("apply_flash_outside_function", a::kColourMode).makes(&make_flash_controller),
    row(K::Wave, E).modeId(16).reportId(3).name("wave").controller("light_wave_cmd").startEntry("mode_wave_outside").stopEntry("mode_wave_outside_stop")
        .period(base(160), step(30)).stopRank(2).allStopRank(A).panel(0).button("Wave", column(2), top(110))
        .settings<WaveSettings>().sets("mode_wave_outside_set", a::kStopsMode).makes(&make_wave_controller),
    row(K::Gyrate, E).modeId(17).reportId(4).name("gyrate").controller("light_gyrate_cmd").startEntry("mode_gyrate_outside").stopEntry("mode_gyrate_outside_stop")
        .period(base(120), step(20)).framesEvery(30).stopRank(3).allStopRank(A).panel(0).button("Spiral Rainbow", column(3), top(110))
        .settings<GyrateSettings>().sets("mode_gyrate_outside_set", a::kGyrateEdge).makes(&make_gyrate_controller),
    row(K::Spectrum, E).modeId(18).reportId(5).name("spectrum").controller("light_spectrum_cmd").startEntry("mode_spectrum_outside").stopEntry("mode_spectrum_outside_stop")
        .period(base(120), step(20)).stopRank(4).allStopRank(A).panel(0).button("RGB Spectrum", column(4), top(110))
        .settings<SpectrumSettings>().sets("mode_spectrum_outside_set", a::kSpectrum).makes(&make_spectrum_controller),
    row(K::Reactive, E).modeId(19).reportId(6).name("reactive").controller("light_reactive_cmd")
        .period(base(120), step(20)).stopRank(5).allStopRank(A).panel(0).button("Reactive", column(5), top(110))
        .settings<ReactiveSettings>().sets("set_reactive_outside", a::kReactive).makes(&make_reactive_controller),
    row(K::Arrow, E).modeId(20).reportId(7).name("arrow").controller("light_arrow_cmd")
        .period(base(120), step(20)).stopRank(6).allStopRank(A).panel(0).button("Flow", column(0), top(140))
        .settings<ArrowLevels>().sets("set_arrow_outside", a::kLevels).makes(&make_arrow_controller),
    row(K::Rain, E).modeId(21).reportId(9).name("rain").controller("light_rain_cmd").startEntry("mode_rain_outside").stopEntry("mode_rain_outside_stop")
        .period(base(200), step(40)).stopRank(7).allStopRank(A).panel(0).button("Raindrops", column(3), top(140))
        .settings<RainSettings>().sets("set_rain_outside", a::kRainEdge).makes(&make_rain_controller),
    row(K::Scan, E).modeId(22).reportId(22).name("scan").controller("light_scan_cmd").startEntry("mode_scan")
        .period(base(110), step(15)).stopRank(10).allStopRank(A).panel(0).button("Scan", column(2), top(140))
        .settings<ScanSettings>().sets("set_scan_mode", a::kScan).makes(&make_scan_controller),
    row(K::Radar, E).modeId(23).reportId(23).name("radar").controller("light_radar_cmd").startEntry("mode_radar")
        .period(base(120), step(20)).stopRank(9).allStopRank(A).panel(0).button("Streamer", column(1), top(140))
        .settings<RadarSettings>().sets("set_radar_mode", a::kRadar).makes(&make_radar_controller),
    row(K::Marquee, E).modeId(24).reportId(10).name("marquee").controller("light_marquee_cmd").startEntry("mode_marquee_outside").stopEntry("mode_marquee_outside_stop")
        .period(base(330), step(75)).stopRank(8).allStopRank(A).panel(1).button("Marquee", column(4), top(140))
        .settings<MarqueeSettings>().sets("set_marquee_outside_color", a::kMarquee).makes(&make_marquee_controller),
    // The edge music and temperature: a panel, never applied.
    row(K::Music, E).modeId(25).reportId(11).name("music").controller("light_music_cmd")
        .period(kNoTimer).stopRank(N).allStopRank(A).panel(0)
        .settings<MusicSync>().makes(&make_music_controller),
    row(K::Cpu, E).modeId(26).reportId(12).name("cpu").controller("light_cpu_cmd")
        .period(kNoTimer).stopRank(N).allStopRank(A).panel(0)
        .settings<CpuFanLink>().makes(&make_cpu_controller),
    // The greeting: no panel, no button.
    row(K::Hello, M).modeId(kv_core::kGreetingModeId).reportId(kv_core::kGreetingModeId).name("hello").controller("light_hello_kv_cmd").startEntry("mode_hello_kv")
        .period(fixedPeriod(50)).stopRank(N).allStopRank(1).panel(kNoPanel)
        .settings<HelloStops>().sets("set_hello_kv_color", kNoArgs).makes(&make_hello_controller),
};
// clang-format on
} // namespace rows_detail
using rows_detail::kEffectRows;

// Taken from the array, so a new row is counted without a change here; there are 28 now. An index
// below this count is a place in the table, not a mode id: index 6 is arrow, mode 7, and index 7
// is reactive, mode 6.
inline constexpr int kEffectRowCount = int(sizeof(kEffectRows) / sizeof(kEffectRows[0]));

} // namespace kv::effects
