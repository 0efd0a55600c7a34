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

} // namespace kv::effects
