// What is derived from the effect rows (effect_table.h): the rows by mode id
// and by effect, the mode-id ranges, the popup's buttons, the stop orders,
// and the static_asserts below that hold every effect to its rows. The
// engine's timing (effect_descriptor), the stop orders of the command
// objects, the names of the effect channel, the effect popup's buttons and
// the pages' panels are read from here.
#pragma once

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_table.h"

#include <array>
#include <cstddef>
#include <variant>

namespace kv::effects {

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

// The named fields of each settings alternative, and whether every member of
// each alternative has a name of the vocabulary (effect_settings.h).
template <class V>
struct SettingsFields;
template <class... Ts>
struct SettingsFields<std::variant<Ts...>> {
    static constexpr unsigned masks[] = {field_mask<Ts>()...};
    static constexpr bool named[] = {names_every_field<Ts>()...};
};
constexpr unsigned settings_fields(std::size_t alternative)
{
    return alternative < std::variant_size_v<EffectSettings> ? SettingsFields<EffectSettings>::masks[alternative] : 0u;
}
// The first alternative with a member of an unknown name, or the variant's size.
constexpr std::size_t first_unnamed_settings()
{
    for (std::size_t i = 0; i < std::variant_size_v<EffectSettings>; ++i) {
        if (!SettingsFields<EffectSettings>::named[i])
            return i;
    }
    return std::variant_size_v<EffectSettings>;
}
static_assert(first_unnamed_settings() == std::variant_size_v<EffectSettings>,
              "every member of an effect's settings has a field name of effect_settings.h (Field); a member of "
              "another name would be filled and sent by nothing");

// The verb of a row's set entry: per-LED colours go as a colours call.
constexpr bool sets_by_colours(std::size_t alternative)
{
    return alternative < std::variant_size_v<EffectSettings> && ColoursForms<EffectSettings>::forms[alternative] != 0;
}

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
inline constexpr auto kModeIdCount = count_panel_rows();
constexpr int first_edge_mode_id()
{
    int first = kModeIdCount;
    for (const EffectRow &r : kEffectRows) {
        if (rows_detail::has_panel(r) && r.zone == EffectZone::Edge && r.modeId < first)
            first = r.modeId;
    }
    return first;
}
inline constexpr auto kFirstEdgeModeId = first_edge_mode_id();
inline constexpr auto kGreetingModeId = kEffectRows[first_row_index(EffectKind::Hello)].modeId;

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
// A page's effect list offers the key-area rows with a panel, each by its caption.
constexpr bool list_captions_of_key_panels()
{
    for (const EffectRow &r : kEffectRows) {
        const bool listed = r.zone == EffectZone::Main && has_panel(r);
        if (listed != (r.listCaption != nullptr))
            return false;
    }
    return true;
}
// Every row names its effect's controller maker.
constexpr bool makers_named()
{
    for (const EffectRow &r : kEffectRows) {
        if (!r.controllerMaker.named)
            return false;
    }
    return true;
}
// A row the popup offers, or that starts, has its set entry; an entry's
// arguments are fields of the row's settings.
constexpr bool set_entries_read_the_settings()
{
    for (const EffectRow &r : kEffectRows) {
        if (!r.set.name && r.popup.column >= 0)
            return false;
        if (r.set.name && !args_read(r.set.args, settings_fields(r.settings)))
            return false;
    }
    return true;
}
} // namespace rows_detail

static_assert(rows_detail::makers_named(), "every effect row names its controller's maker (makes(&make_x_controller))");
static_assert(rows_detail::set_entries_read_the_settings(),
              "a row the popup offers has its set entry, whose arguments are fields of the row's settings");
static_assert(rows_detail::list_captions_of_key_panels(), "a key-area row with a panel has its list caption, no other row");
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
