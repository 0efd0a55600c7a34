// What every effect is, as data: one constexpr row per (effect, zone). The
// mode ids the pages and the profile files know, the row whose panel rules a
// panel follows, the effect's name and its entry points' start and stop
// names, its timing, its place in the zone's stop, the page's panel and popup
// button, and the settings its set takes. The engine's timing
// (effect_descriptor), the stop orders of the command objects, the names of
// the effect channel, the effect popup's buttons and the pages' panels are
// read from here; the static_asserts below hold every effect to its rows.
//
// Adding an effect is one row per zone it lights (see lighting/README.md).
#pragma once

#include "lighting/effects/framework/effect_call.h"

#include "core/greeting.h"

#include <array>
#include <cstddef>
#include <variant>

namespace kv::effects {

// A period of base - step x speed ms; base 0 means the zone has no timer.
struct PeriodRule {
    int baseMs;
    int stepMs;
};
inline constexpr PeriodRule kNoTimer{0, 0};
constexpr PeriodRule fixedPeriod(int ms) { return {ms, 0}; }

// A button of the effect popup: its column (0..5) and its top.
struct PopupSlot {
    int column;  // -1: the popup offers no button for the row
    int y;
};
inline constexpr PopupSlot kNoButton{-1, 0};

// Where a row's zone stops when another effect of the zone is applied.
inline constexpr int kNoZoneStop = -1;
// The all-timers stop: rank in its default order, or the one stopped last in
// every model.
inline constexpr int kNoAllStop = -1;
inline constexpr int kAllStopLast = 99;

// The panel a row shows (pages make it): none, or the panel's variant.
inline constexpr int kNoPanel = -1;

// The alternative of EffectSettings that type T is.
template <class T, class V>
struct SettingsIndex;
template <class T, class... Ts>
struct SettingsIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t value()
    {
        constexpr bool same[] = {std::is_same_v<T, Ts>...};
        for (std::size_t i = 0; i < sizeof...(Ts); ++i) {
            if (same[i])
                return i;
        }
        return sizeof...(Ts);
    }
};
template <class T>
constexpr std::size_t settings_of = SettingsIndex<T, EffectSettings>::value();
static_assert(settings_of<Period> == 0, "the start's period is the first alternative");

// The effect of a settings alternative (the period, a key and a music step,
// which several effects take: none, -1).
template <class T, class = void>
struct HasKind : std::false_type {};
template <class T>
struct HasKind<T, std::void_t<decltype(T::kKind)>> : std::true_type {};
template <class V>
struct SettingsKinds;
template <class... Ts>
struct SettingsKinds<std::variant<Ts...>> {
    template <class T>
    static constexpr int kind()
    {
        if constexpr (!HasKind<T>::value)
            return -1;
        else
            return static_cast<int>(T::kKind);
    }
    static constexpr int kinds[] = {kind<Ts>()...};
};
constexpr int settings_kind(std::size_t alternative) { return SettingsKinds<EffectSettings>::kinds[alternative]; }

// The per-LED colours of an effect as a settings alternative: 1 the plain
// form, 2 the per-region form, 0 any other settings.
template <class T>
struct ColoursForm {
    static constexpr int value = 0;
};
template <EffectKind K>
struct ColoursForm<Customised<K>> {
    static constexpr int value = 1;
};
template <EffectKind K>
struct ColoursForm<RegionColours<K>> {
    static constexpr int value = 2;
};
template <class V>
struct ColoursForms;
template <class... Ts>
struct ColoursForms<std::variant<Ts...>> {
    static constexpr int forms[] = {ColoursForm<Ts>::value...};
};
// The alternative of an effect's per-LED colours (per region when `region`);
// the variant's size when the effect has none of that form.
constexpr std::size_t colours_of(EffectKind kind, bool region)
{
    const int form = region ? 2 : 1;
    for (std::size_t i = 0; i < std::variant_size_v<EffectSettings>; ++i) {
        if (ColoursForms<EffectSettings>::forms[i] == form && settings_kind(i) == static_cast<int>(kind))
            return i;
    }
    return std::variant_size_v<EffectSettings>;
}

struct EffectRow {
    EffectKind kind;
    EffectZone zone;
    int modeId;
    int reportId;            // the row whose panel rules the zone's panel follows (its page's pattern group)
    const char *name;        // the effect's name in logs
    const char *controller;  // the controller class
    const char *startEntry;  // the start's entry point (null: no start call)
    const char *stopEntry;   // the stop's entry point (null: no stop call)
    PeriodRule period;       // the zone's tick periods by speed 0..4
    int miceMs;              // key area: the period on the mice (0: as the rule)
    int stopRank;            // place in the zone's stop (kNoZoneStop: none)
    int allStopRank;         // place in the all-timers stop (kNoAllStop: none)
    int panel;               // the page panel's variant (kNoPanel: none)
    const char *caption;     // the popup button's caption
    PopupSlot popup;
    std::size_t settings;    // the settings alternative of the zone's set
};

namespace rows_detail {
using K = EffectKind;
constexpr EffectZone M = EffectZone::Main;
constexpr EffectZone E = EffectZone::Edge;
constexpr int N = kNoZoneStop;
constexpr int A = kNoAllStop;
} // namespace rows_detail

// In the order the pages create the panels of their mode ids.
// clang-format off
inline constexpr EffectRow kEffectRows[] = {
    // kind zone id report name controller start stop period mice stop allStop panel caption popup settings
    {rows_detail::K::Static, rows_detail::M, 0, 0, "static", "light_static_cmd", nullptr, nullptr,
     kNoTimer, 0, 0, rows_detail::A, 0, "Static", {0, 20}, settings_of<StaticColours>},
    {rows_detail::K::Pulse, rows_detail::M, 1, 1, "pulse", "light_pulse_cmd", "start_pluse", nullptr,
     {95, 15}, 35, 1, rows_detail::A, 0, "Pulse", {1, 20}, settings_of<PulseSettings>},
    {rows_detail::K::Flash, rows_detail::M, 2, 2, "flash", "light_flash_cmd", "start_flash", nullptr,
     {850, 150}, 250, 2, rows_detail::A, 0, "Blink", {4, 50}, settings_of<FlashSettings>},
    {rows_detail::K::Wave, rows_detail::M, 3, 3, "wave", "light_wave_cmd", "mode_wave", "mode_wave_stop",
     {160, 30}, 0, 3, rows_detail::A, 0, "Wave", {2, 20}, settings_of<WaveSettings>},
    {rows_detail::K::Gyrate, rows_detail::M, 4, 4, "gyrate", "light_gyrate_cmd", "mode_gyrate", "mode_gyrate_stop",
     {120, 20}, 0, 4, rows_detail::A, 0, "Spiral Rainbow", {3, 20}, settings_of<GyrateSettings>},
    {rows_detail::K::Spectrum, rows_detail::M, 5, 5, "spectrum", "light_spectrum_cmd", "mode_spectrum",
     "mode_spectrum_stop", {120, 20}, 40, 5, rows_detail::A, 0, "RGB Spectrum", {4, 20}, settings_of<SpectrumSettings>},
    {rows_detail::K::Arrow, rows_detail::M, 7, 7, "arrow", "light_arrow_cmd", nullptr, nullptr,
     {140, 25}, 0, 7, rows_detail::A, 0, "Flow", {0, 50}, settings_of<ArrowLevels>},
    {rows_detail::K::Reactive, rows_detail::M, 6, 6, "reactive", "light_reactive_cmd", "start_reactive", nullptr,
     {120, 20}, 0, 6, rows_detail::A, 0, "Reactive", {5, 20}, settings_of<ReactiveSettings>},
    {rows_detail::K::Ripple, rows_detail::M, 8, 8, "ripple", "light_ripple_cmd", nullptr, nullptr,
     {120, 20}, 0, 8, rows_detail::A, 0, "Ripple", {1, 50}, settings_of<RippleLevels>},
    {rows_detail::K::Rain, rows_detail::M, 9, 9, "rain", "light_rain_cmd", "mode_rain", "mode_rain_stop",
     {200, 40}, 0, 9, rows_detail::A, 0, "Raindrops", {2, 50}, settings_of<RainSettings>},
    {rows_detail::K::Marquee, rows_detail::M, 10, 10, "marquee", "light_marquee_cmd", "mode_marquee",
     "mode_marquee_stop", {330, 75}, 0, 10, rows_detail::A, 0, "Snake Marquee", {3, 50}, settings_of<MarqueeSettings>},
    {rows_detail::K::Music, rows_detail::M, 11, 11, "music", "light_music_cmd", "mode_music_mode_compute_start",
     nullptr, fixedPeriod(50), 0, rows_detail::N, kAllStopLast, 0, "Sound  Control", {0, 200},
     settings_of<MusicSync>},
    {rows_detail::K::Cpu, rows_detail::M, 12, 12, "cpu", "light_cpu_cmd", "mode_cpu", nullptr,
     fixedPeriod(40), 0, rows_detail::N, 0, 0, "Temp.", {1, 200}, settings_of<CpuFanLink>},
    {rows_detail::K::Static, rows_detail::E, 13, 0, "static", "light_static_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, "Static", {0, 110}, settings_of<StaticColours>},
    {rows_detail::K::Pulse, rows_detail::E, 14, 1, "pulse", "light_pulse_cmd", "start_pluse_outside", nullptr,
     {95, 15}, 0, 0, rows_detail::A, 0, "Pulse", {1, 110}, settings_of<PulseSettings>},
    {rows_detail::K::Flash, rows_detail::E, 15, 15, "flash", "light_flash_cmd", "start_flash_outside", nullptr,
     {850, 150}, 0, 1, rows_detail::A, 0, "Blink", {5, 140}, settings_of<FlashSettings>},
    {rows_detail::K::Wave, rows_detail::E, 16, 3, "wave", "light_wave_cmd", "mode_wave_outside",
     "mode_wave_outside_stop", {160, 30}, 0, 2, rows_detail::A, 0, "Wave", {2, 110}, settings_of<WaveSettings>},
    {rows_detail::K::Gyrate, rows_detail::E, 17, 4, "gyrate", "light_gyrate_cmd", "mode_gyrate_outside",
     "mode_gyrate_outside_stop", {120, 20}, 0, 3, rows_detail::A, 0, "Spiral Rainbow", {3, 110},
     settings_of<GyrateSettings>},
    {rows_detail::K::Spectrum, rows_detail::E, 18, 5, "spectrum", "light_spectrum_cmd", "mode_spectrum_outside",
     "mode_spectrum_outside_stop", {120, 20}, 0, 4, rows_detail::A, 0, "RGB Spectrum", {4, 110},
     settings_of<SpectrumSettings>},
    {rows_detail::K::Reactive, rows_detail::E, 19, 6, "reactive", "light_reactive_cmd", nullptr, nullptr,
     {120, 20}, 0, 5, rows_detail::A, 0, "Reactive", {5, 110}, settings_of<ReactiveSettings>},
    {rows_detail::K::Arrow, rows_detail::E, 20, 7, "arrow", "light_arrow_cmd", nullptr, nullptr,
     {120, 20}, 0, 6, rows_detail::A, 0, "Flow", {0, 140}, settings_of<ArrowLevels>},
    {rows_detail::K::Rain, rows_detail::E, 21, 9, "rain", "light_rain_cmd", "mode_rain_outside",
     "mode_rain_outside_stop", {200, 40}, 0, 7, rows_detail::A, 0, "Raindrops", {3, 140}, settings_of<RainSettings>},
    {rows_detail::K::Scan, rows_detail::E, 22, 22, "scan", "light_scan_cmd", "mode_scan", nullptr,
     {110, 15}, 0, 10, rows_detail::A, 0, "Scan", {2, 140}, settings_of<ScanSettings>},
    {rows_detail::K::Radar, rows_detail::E, 23, 23, "radar", "light_radar_cmd", "mode_radar", nullptr,
     {120, 20}, 0, 9, rows_detail::A, 0, "Streamer", {1, 140}, settings_of<RadarSettings>},
    {rows_detail::K::Marquee, rows_detail::E, 24, 10, "marquee", "light_marquee_cmd", "mode_marquee_outside",
     "mode_marquee_outside_stop", {330, 75}, 0, 8, rows_detail::A, 1, "Marquee", {4, 140},
     settings_of<MarqueeSettings>},
    // The edge music and temperature: a panel, never applied.
    {rows_detail::K::Music, rows_detail::E, 25, 11, "music", "light_music_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, nullptr, kNoButton, settings_of<MusicSync>},
    {rows_detail::K::Cpu, rows_detail::E, 26, 12, "cpu", "light_cpu_cmd", nullptr, nullptr,
     kNoTimer, 0, rows_detail::N, rows_detail::A, 0, nullptr, kNoButton, settings_of<CpuFanLink>},
    // The greeting: no panel, no button.
    {rows_detail::K::Hello, rows_detail::M, kv_core::kGreetingModeId, kv_core::kGreetingModeId, "hello", "light_hello_kv_cmd", "mode_hello_kv", nullptr,
     fixedPeriod(50), 0, rows_detail::N, 1, kNoPanel, nullptr, kNoButton, settings_of<HelloStops>},
};
// clang-format on

inline constexpr int kEffectRowCount = int(sizeof(kEffectRows) / sizeof(kEffectRows[0]));

// ---- what is derived from the rows

namespace rows_detail {
constexpr bool same_text(const char *a, const char *b)
{
    if (!a || !b)
        return a == b;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
constexpr bool has_timer(const EffectRow &r) { return r.period.baseMs != 0; }
constexpr bool has_panel(const EffectRow &r) { return r.panel != kNoPanel; }
} // namespace rows_detail

// Rows by index (-1: none); the compiler follows indices where it would not
// compare the rows' addresses.
constexpr int row_index(int modeId)
{
    for (int i = 0; i < int(sizeof(kEffectRows) / sizeof(kEffectRows[0])); ++i) {
        if (kEffectRows[i].modeId == modeId)
            return i;
    }
    return -1;
}
constexpr int row_index(EffectKind kind, EffectZone zone)
{
    for (int i = 0; i < int(sizeof(kEffectRows) / sizeof(kEffectRows[0])); ++i) {
        if (kEffectRows[i].kind == kind && kEffectRows[i].zone == zone)
            return i;
    }
    return -1;
}
// The first row of an effect: its key-area row where it has one.
constexpr int first_row_index(EffectKind kind)
{
    const int main = row_index(kind, EffectZone::Main);
    return main >= 0 ? main : row_index(kind, EffectZone::Edge);
}

// The row of a mode id, or null.
constexpr const EffectRow *effect_row(int modeId)
{
    const int i = row_index(modeId);
    return i >= 0 ? &kEffectRows[i] : nullptr;
}
// The row of an effect's zone, or null.
constexpr const EffectRow *effect_row(EffectKind kind, EffectZone zone)
{
    const int i = row_index(kind, zone);
    return i >= 0 ? &kEffectRows[i] : nullptr;
}
// The first row of an effect, or null.
constexpr const EffectRow *first_row(EffectKind kind)
{
    const int i = first_row_index(kind);
    return i >= 0 ? &kEffectRows[i] : nullptr;
}

// The mode ids the pages number 0..kModeIdCount-1: every row with a panel.
// The edge's first id is kFirstEdgeModeId; a row added later takes the next
// free id whatever its zone (the ids are stored in the profile files).
constexpr int count_panel_rows()
{
    int n = 0;
    for (const EffectRow &r : kEffectRows)
        n += rows_detail::has_panel(r) ? 1 : 0;
    return n;
}
inline constexpr int kModeIdCount = count_panel_rows();
constexpr int first_edge_mode_id()
{
    int first = kModeIdCount;
    for (const EffectRow &r : kEffectRows) {
        if (rows_detail::has_panel(r) && r.zone == EffectZone::Edge && r.modeId < first)
            first = r.modeId;
    }
    return first;
}
inline constexpr int kFirstEdgeModeId = first_edge_mode_id();
inline constexpr int kGreetingModeId = kEffectRows[first_row_index(EffectKind::Hello)].modeId;

// A mode id of a panel row of the zone.
constexpr bool is_mode_id_of(int id, EffectZone zone)
{
    const int i = id >= 0 && id < kModeIdCount ? row_index(id) : -1;
    return i >= 0 && kEffectRows[i].zone == zone;
}
constexpr bool is_key_mode_id(int id) { return is_mode_id_of(id, EffectZone::Main); }
constexpr bool is_edge_mode_id(int id) { return is_mode_id_of(id, EffectZone::Edge); }

// The popup's buttons: every row with a caption.
constexpr int count_buttons()
{
    int n = 0;
    for (const EffectRow &r : kEffectRows)
        n += r.popup.column >= 0 ? 1 : 0;
    return n;
}
inline constexpr int kPopupButtonCount = count_buttons();

// The effects a zone's stop stops, in its order.
template <EffectZone Z>
constexpr int zone_stop_count()
{
    int n = 0;
    for (const EffectRow &r : kEffectRows)
        n += r.zone == Z && r.stopRank != kNoZoneStop ? 1 : 0;
    return n;
}
template <EffectZone Z>
constexpr std::array<EffectKind, zone_stop_count<Z>()> zone_stop_order()
{
    std::array<EffectKind, zone_stop_count<Z>()> order{};
    for (const EffectRow &r : kEffectRows) {
        if (r.zone == Z && r.stopRank >= 0 && r.stopRank < int(order.size()))
            order[std::size_t(r.stopRank)] = r.kind;
    }
    return order;
}
inline constexpr auto kInsideStopOrder = zone_stop_order<EffectZone::Main>();
inline constexpr auto kOutsideStopOrder = zone_stop_order<EffectZone::Edge>();

// What the all-timers stop stops in a model that lists nothing of its own,
// and the effect every model stops last.
constexpr int all_stop_count()
{
    int n = 0;
    for (const EffectRow &r : kEffectRows)
        n += r.allStopRank >= 0 && r.allStopRank != kAllStopLast ? 1 : 0;
    return n;
}
constexpr std::array<EffectKind, all_stop_count()> all_stop_order()
{
    std::array<EffectKind, all_stop_count()> order{};
    for (const EffectRow &r : kEffectRows) {
        if (r.allStopRank >= 0 && r.allStopRank < int(order.size()))
            order[std::size_t(r.allStopRank)] = r.kind;
    }
    return order;
}
inline constexpr auto kAllStopOrder = all_stop_order();
constexpr EffectKind all_stop_last()
{
    for (const EffectRow &r : kEffectRows) {
        if (r.allStopRank == kAllStopLast)
            return r.kind;
    }
    return EffectKind::Music;
}
inline constexpr EffectKind kStoppedLastOfAll = all_stop_last();

// ---- checks of a row table (the rows below, and planted tables in tests)

// Rows whose zone runs on a timer and that no stop reaches: another effect
// applied after them would leave them painting. Returns the first such row's
// index, or -1.
template <std::size_t N>
constexpr int first_unstopped_row(const EffectRow (&rows)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows_detail::has_timer(rows[i]) && rows[i].stopRank == kNoZoneStop && rows[i].allStopRank == kNoAllStop)
            return int(i);
    }
    return -1;
}
template <std::size_t N>
constexpr int first_unstopped_row(const std::array<EffectRow, N> &rows)
{
    EffectRow plain[N] = {};
    for (std::size_t i = 0; i < N; ++i)
        plain[i] = rows[i];
    return first_unstopped_row(plain);
}

// The ranks of each zone's stop are 0..n-1, each once.
constexpr bool zone_ranks_dense(EffectZone zone, int count)
{
    for (int rank = 0; rank < count; ++rank) {
        int seen = 0;
        for (const EffectRow &r : kEffectRows)
            seen += r.zone == zone && r.stopRank == rank ? 1 : 0;
        if (seen != 1)
            return false;
    }
    return true;
}
constexpr bool all_ranks_dense()
{
    for (int rank = 0; rank < all_stop_count(); ++rank) {
        int seen = 0;
        for (const EffectRow &r : kEffectRows)
            seen += r.allStopRank == rank ? 1 : 0;
        if (seen != 1)
            return false;
    }
    int last = 0;
    for (const EffectRow &r : kEffectRows)
        last += r.allStopRank == kAllStopLast ? 1 : 0;
    return last == 1;
}

namespace rows_detail {
// Every effect has a row, at most one per zone, and its rows agree on its name
// and controller; no row is of an effect past kEffectKindCount (a new effect
// whose count was not raised).
constexpr bool every_kind_has_rows()
{
    for (const EffectRow &r : kEffectRows) {
        if (static_cast<int>(r.kind) < 0 || static_cast<int>(r.kind) >= kEffectKindCount)
            return false;
    }
    for (int k = 0; k < kEffectKindCount; ++k) {
        const EffectKind kind = static_cast<EffectKind>(k);
        const int first = first_row_index(kind);
        if (first < 0)
            return false;
        for (int i = 0; i < kEffectRowCount; ++i) {
            const EffectRow &r = kEffectRows[i];
            if (r.kind != kind)
                continue;
            if (!same_text(r.name, kEffectRows[first].name) || !same_text(r.controller, kEffectRows[first].controller))
                return false;
            if (i != row_index(kind, r.zone))
                return false;
        }
    }
    return true;
}
// Mode ids: unique; the panel rows number 0..count-1.
constexpr bool mode_ids_dense()
{
    for (int id = 0; id < kModeIdCount; ++id) {
        const int i = row_index(id);
        if (i < 0 || !has_panel(kEffectRows[i]))
            return false;
    }
    for (int i = 0; i < kEffectRowCount; ++i) {
        for (int j = i + 1; j < kEffectRowCount; ++j) {
            if (kEffectRows[i].modeId == kEffectRows[j].modeId)
                return false;
        }
    }
    return true;
}
// A panel follows the rules of a row of the same effect.
constexpr bool report_ids_known()
{
    for (const EffectRow &r : kEffectRows) {
        const int to = row_index(r.reportId);
        if (to < 0 || kEffectRows[to].kind != r.kind)
            return false;
    }
    return true;
}
// Each row's settings are the effect's own.
constexpr bool settings_match()
{
    for (const EffectRow &r : kEffectRows) {
        if (r.settings >= std::variant_size_v<EffectSettings> || settings_kind(r.settings) != static_cast<int>(r.kind))
            return false;
    }
    return true;
}
// Buttons: one per place in the popup.
constexpr bool popup_slots_unique()
{
    for (int i = 0; i < kEffectRowCount; ++i) {
        const PopupSlot a = kEffectRows[i].popup;
        if (a.column < 0)
            continue;
        if (a.column > 5 || !kEffectRows[i].caption || !has_panel(kEffectRows[i]))
            return false;
        for (int j = i + 1; j < kEffectRowCount; ++j) {
            const PopupSlot b = kEffectRows[j].popup;
            if (b.column == a.column && b.y == a.y)
                return false;
        }
    }
    return true;
}
} // namespace rows_detail

static_assert(rows_detail::every_kind_has_rows(), "every EffectKind below the count has its rows, one per zone, one name");
static_assert(rows_detail::mode_ids_dense(), "the panel rows number 0..count-1, each id once");
static_assert(rows_detail::report_ids_known(), "a panel follows the rules of a row of its own effect");
static_assert(rows_detail::settings_match(), "a row's settings are of its effect");
static_assert(rows_detail::popup_slots_unique(), "one popup button per place, each with a caption and panel");
static_assert(first_unstopped_row(kEffectRows) < 0, "every effect zone with a timer is stopped by a stop order");
static_assert(zone_ranks_dense(EffectZone::Main, zone_stop_count<EffectZone::Main>()), "key-area stop ranks 0..n-1");
static_assert(zone_ranks_dense(EffectZone::Edge, zone_stop_count<EffectZone::Edge>()), "edge stop ranks 0..n-1");
static_assert(all_ranks_dense(), "all-timers stop ranks 0..n-1 and one effect stopped last");

} // namespace kv::effects
