// What one effect row holds (the rows are effect_table.h): the zone's mode
// id, names, timing, stops, panel, popup button, settings, set entry and the
// maker of the effect's controller.
#pragma once

#include "lighting/effects/framework/effect_settings.h"

#include <cstddef>
#include <variant>

class QObject;

namespace kv::effects {

class EffectController;

// A period of base - step x speed ms; base 0 means the zone has no timer.
// While the zone runs the device's frames go out at the model's frame period,
// or at frameMs where the row names one (framesEvery).
struct PeriodRule {
    int baseMs;
    int stepMs;
    int frameMs = 0;

    constexpr PeriodRule framesEvery(int ms) const { return {baseMs, stepMs, ms}; }
};
inline constexpr PeriodRule kNoTimer{0, 0};
constexpr PeriodRule fixedPeriod(int ms) { return {ms, 0}; }
// The rule's period at a speed (clamped 0..4); 0 when the zone has no timer.
constexpr int period_at(PeriodRule rule, int speed)
{
    return rule.baseMs == 0 ? 0 : rule.baseMs - rule.stepMs * (speed < 0 ? 0 : speed > 4 ? 4 : speed);
}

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

// The alternative of a variant that type T is (the variant's size: none).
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

// Makes an effect's controller (each effect's folder defines its own),
// named in a row by `makes(&make_x_controller)`.
using ControllerMaker = EffectController *(*)(QObject *owner);
struct MakerColumn {
    ControllerMaker make = nullptr;
    bool named = false;
};
constexpr MakerColumn makes(ControllerMaker make) { return {make, true}; }

// The zone's set entry: its name and its int arguments (the value argument,
// stops or colours, follows from the settings). A null name: the zone has none.
struct SetEntry {
    const char *name;
    EntryArgs args;
};
inline constexpr SetEntry kNoSetEntry{nullptr, {}};


// ---- writing a row: each value by its name

// A period of base - step x speed ms, each part by its name.
struct BaseMs {
    int ms;
};
struct StepMs {
    int ms;
};
// A popup button's column and top, each by its name.
struct PopupColumn {
    int column;
};
struct PopupTop {
    int y;
};

namespace row_build {
// The columns of a row. A row names each required one once; a column left
// out or named twice calls the function of that name below, which is not
// constexpr, so the row fails to build there with the function's name in the
// compiler's message.
enum Column : unsigned {
    kModeId = 1u << 0,
    kReportId = 1u << 1,
    kName = 1u << 2,
    kController = 1u << 3,
    kPeriod = 1u << 4,
    kStopRank = 1u << 5,
    kAllStopRank = 1u << 6,
    kPanel = 1u << 7,
    kSettings = 1u << 8,
    kMaker = 1u << 9,
    kStartEntry = 1u << 10,
    kStopEntry = 1u << 11,
    kMiceMs = 1u << 12,
    kButton = 1u << 13,
    kListCaption = 1u << 14,
    kSetEntry = 1u << 15,
    kFramesEvery = 1u << 16,
};
void an_effect_row_names_a_column_twice();
void an_effect_row_lacks_its_mode_id();
void an_effect_row_lacks_its_report_id();
void an_effect_row_lacks_its_name();
void an_effect_row_lacks_its_controller();
void an_effect_row_lacks_its_period();
void an_effect_row_lacks_its_stop_rank();
void an_effect_row_lacks_its_all_stop_rank();
void an_effect_row_lacks_its_panel();
void an_effect_row_lacks_its_settings();
void an_effect_row_lacks_its_maker();
} // namespace row_build

// The alternative of the effects' settings (effect_table.h) that T is.
template <class T>
constexpr std::size_t settings_index();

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
    const char *listCaption; // its entry in a page's effect list (the key-area rows with a panel; else null)
    PopupSlot popup;
    std::size_t settings;    // the settings alternative of the zone's set
    SetEntry set;            // the entry the zone's settings go out by
    MakerColumn controllerMaker;  // the effect's controller
};

// One row as it is written: `row(K::Pulse, M).modeId(1).reportId(1)...`, in
// the order of the columns of EffectRow. Required: modeId, reportId, name,
// controller, period, stopRank, allStopRank, panel, settings, makes. The rest
// is none unless named: startEntry, stopEntry, framesEvery (the device's frame
// period while the zone runs; none: the model's), miceMs (0: as the rule),
// button (caption and popup place), listCaption, sets (the set entry).
class EffectRowSpec {
    // (The helpers stand first: a constant expression may use only what is
    // defined before it.)
    template <class T, class V>
    constexpr EffectRowSpec with(row_build::Column column, T EffectRow::*field, V value) const
    {
        if (named_ & column)
            row_build::an_effect_row_names_a_column_twice();
        EffectRowSpec s = *this;
        s.row_.*field = value;
        s.named_ |= column;
        return s;
    }

public:
    constexpr EffectRowSpec(EffectKind kind, EffectZone zone) : row_{}
    {
        row_.kind = kind;
        row_.zone = zone;
        row_.popup = kNoButton;
        row_.set = kNoSetEntry;
    }

    constexpr EffectRowSpec modeId(int id) const { return with(row_build::kModeId, &EffectRow::modeId, id); }
    constexpr EffectRowSpec reportId(int id) const { return with(row_build::kReportId, &EffectRow::reportId, id); }
    constexpr EffectRowSpec name(const char *n) const { return with(row_build::kName, &EffectRow::name, n); }
    constexpr EffectRowSpec controller(const char *c) const
    {
        return with(row_build::kController, &EffectRow::controller, c);
    }
    constexpr EffectRowSpec startEntry(const char *e) const
    {
        return with(row_build::kStartEntry, &EffectRow::startEntry, e);
    }
    constexpr EffectRowSpec stopEntry(const char *e) const
    {
        return with(row_build::kStopEntry, &EffectRow::stopEntry, e);
    }
    constexpr EffectRowSpec period(PeriodRule rule) const
    {
        return with(row_build::kPeriod, &EffectRow::period, rule.framesEvery(rule.frameMs ? rule.frameMs : row_.period.frameMs));
    }
    constexpr EffectRowSpec period(BaseMs base, StepMs step) const { return period(PeriodRule{base.ms, step.ms}); }
    // While the zone runs, the device's frames go out every `ms` (PeriodRule::frameMs).
    constexpr EffectRowSpec framesEvery(int ms) const
    {
        return with(row_build::kFramesEvery, &EffectRow::period, row_.period.framesEvery(ms));
    }
    constexpr EffectRowSpec miceMs(int ms) const { return with(row_build::kMiceMs, &EffectRow::miceMs, ms); }
    constexpr EffectRowSpec stopRank(int rank) const { return with(row_build::kStopRank, &EffectRow::stopRank, rank); }
    constexpr EffectRowSpec allStopRank(int rank) const
    {
        return with(row_build::kAllStopRank, &EffectRow::allStopRank, rank);
    }
    constexpr EffectRowSpec panel(int variant) const { return with(row_build::kPanel, &EffectRow::panel, variant); }
    // The popup's button: its caption at its place.
    constexpr EffectRowSpec button(const char *caption, PopupColumn column, PopupTop top) const
    {
        EffectRowSpec s = with(row_build::kButton, &EffectRow::caption, caption);
        s.row_.popup = PopupSlot{column.column, top.y};
        return s;
    }
    constexpr EffectRowSpec listCaption(const char *caption) const
    {
        return with(row_build::kListCaption, &EffectRow::listCaption, caption);
    }
    template <class Settings>
    constexpr EffectRowSpec settings() const
    {
        return with(row_build::kSettings, &EffectRow::settings, settings_index<Settings>());
    }
    constexpr EffectRowSpec sets(const char *entry, EntryArgs args) const
    {
        return with(row_build::kSetEntry, &EffectRow::set, SetEntry{entry, args});
    }
    constexpr EffectRowSpec makes(ControllerMaker make) const
    {
        return with(row_build::kMaker, &EffectRow::controllerMaker, kv::effects::makes(make));
    }

    // The row; one that lacks a required column fails to build here.
    constexpr operator EffectRow() const
    {
        using namespace row_build;
        if (!(named_ & kModeId))
            an_effect_row_lacks_its_mode_id();
        if (!(named_ & kReportId))
            an_effect_row_lacks_its_report_id();
        if (!(named_ & kName))
            an_effect_row_lacks_its_name();
        if (!(named_ & kController))
            an_effect_row_lacks_its_controller();
        if (!(named_ & kPeriod))
            an_effect_row_lacks_its_period();
        if (!(named_ & kStopRank))
            an_effect_row_lacks_its_stop_rank();
        if (!(named_ & kAllStopRank))
            an_effect_row_lacks_its_all_stop_rank();
        if (!(named_ & kPanel))
            an_effect_row_lacks_its_panel();
        if (!(named_ & kSettings))
            an_effect_row_lacks_its_settings();
        if (!(named_ & kMaker))
            an_effect_row_lacks_its_maker();
        return row_;
    }

private:
    EffectRow row_;
    unsigned named_ = 0;
};

namespace row_build {
// The start of a row: its effect and zone.
constexpr EffectRowSpec row(EffectKind kind, EffectZone zone) { return EffectRowSpec(kind, zone); }
constexpr BaseMs base(int ms) { return {ms}; }
constexpr StepMs step(int ms) { return {ms}; }
constexpr PopupColumn column(int c) { return {c}; }
constexpr PopupTop top(int y) { return {y}; }
} // namespace row_build

} // namespace kv::effects
