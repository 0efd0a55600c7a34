/*
 * Holds the constant table that tells the apply path how each effect runs, and proves at compile
 * time that the table fits the effect rows. Each row starts from its mode id, kept fields, colour
 * rule and flags, and the chained calls return changed copies that add what differs. Two checks
 * walk the finished table, one against kEffectRows and one for id order, so a row that breaks
 * their rules stops the build. At run time effect_run only looks a row up by id; the table is
 * never written.
 */
#include "lighting/pages/effect_runs.h"

#include "lighting/effects/framework/effect_rows.h"

#include <cstddef>
#include <variant>

namespace kv::pages {

namespace {

// clang-format off
constexpr unsigned kChoice = kKeptMode | kKeptPattern | kKeptSync;
constexpr unsigned kModes = kKeptMode | kKeptMode2;
constexpr unsigned kModeSync = kKeptMode | kKeptSync;
using C = TakesColour;
using B = ColoursByRegion;
using O = OffBlank;
using R = RecordColour;
using X = Before;
namespace fx = kv::effects;
using fx::settings_of;
// The customised colours: in mode 1 shown by the customised apply, at the
// stored brightness (static); in mode 2 on a blanked zone (pulse, flash).
constexpr CustomisedStep kStaticColours{1, kWithBir | kApplied, B::Mice};
constexpr CustomisedStep kEdgeStaticColours{1, kWithBir | kApplied, B::Never};
constexpr CustomisedStep kStepColours{2, kBlankFirst, B::RegionColourTypes};
constexpr CustomisedStep kEdgeStepColours{2, kBlankFirst, B::Never};
// The reactive's customised colours in mode 1, as they are.
constexpr CustomisedStep kReactiveColours{1, {}, B::Never};
// The call after the set: flow and ripple take the single colour at mode 0
// and the colour stops otherwise; the sound control its colours.
constexpr ThenCall kRippleColour{settings_of<fx::RippleColour>, 0, settings_of<fx::RippleStops>};
// Read as settings, mode, otherwise: at stored mode 0 the single arrow colour goes out, at mode 1
// or 2 the arrow stops.
constexpr ThenCall kArrowColour{settings_of<fx::ArrowColour>, 0, settings_of<fx::ArrowStops>};
// kAnyMode matches whatever mode is stored, so the last 0 is never reached as another mode's call.
constexpr ThenCall kMusicColours{settings_of<fx::MusicColours>, kAnyMode, 0};
constexpr auto run = &effect_run_row;
// Rows must stay in rising id order. Read a row from its four base facts outward: id 13 keeps mode
// and sync, takes the colour in mode 0 and sends no set call, then names its own step for mode 0,
// its customised colours for mode 1, no blanking at brightness off and a recorded speed of 4.
constexpr EffectRun kRuns[] = {
    // static
    run(0, kModeSync, C::WhenCurrent, kRegions | kNoSetCall)
        .ownStep(0, &run_steps::static_colour).withColours(kStaticColours).blanksWhenOff(O::None)
        .recordsSpeed(4).recordsColour(R::StoredButMice),
    // pulse
    run(1, kModeSync, C::WhenCurrent, kRegions | kTimedStart)
        .ownStep(3, &run_steps::pulse_preset).withColours(kStepColours).blanksWhenOff(O::Picture),
    // flash
    run(2, kModeSync, C::WhenCurrent, kRegions | kTimedStart | kStartsWhenOff)
        .withColours(kStepColours).blanksWhenOff(O::None).recordsColour(R::Stored),
    run(3, kChoice, C::Never, kRegions | kStopsWhenOff | kStopThenBlank | kClearsSync),  // wave
    run(4, kChoice, C::Never, kStopsWhenOff | kClearsSync),                             // spiral rainbow
    run(5, kKeptNone, C::Never, kRegions | kStopsWhenOff | kClearsSync | kTimedStart),  // spectrum
    // reactive
    run(6, kKeptMode, C::WhenCurrent, kRegions | kStartsWhenOff | kBlankAfter | kArms)
        .withColours(kReactiveColours).recordsColour(R::Stored),
    // flow
    run(7, kKeptMode | kKeptPattern, C::WhenCurrent, kBlankWhenOn | kArms)
        .recordsColour(R::Stored).thenCalls(kArrowColour),
    // ripple
    run(8, kKeptMode | kKeptPattern, C::WhenCurrent, kBlankWhenOn | kArms)
        .recordsColour(R::Stored).thenCalls(kRippleColour),
    run(9, kKeptMode, C::WhenOn, kRegions | kBlankWhenOn | kStopsWhenOff),  // raindrops
    run(10, kModes, C::WhenOn, kRegions | kBlankWhenOn | kFlushesReports),   // snake marquee
    // sound control
    run(11, kKeptMode, C::Never, kRegions | kStartsWhenOff)
        .recordsSpeed(4).recordsBir(4).thenCalls(kMusicColours).showsBefore(X::Blank)
        .writes(Records::WithEdgeAndMusic).stopsAlso(AlsoStops::Edge),
    // temperature
    run(12, kKeptNone, C::Never, kRegions | kStartsWhenOff | kKeyboardsSet)
        .recordsSpeed(4).recordsBir(4).showsBefore(X::Blue).writes(Records::WithEdge).stopsAlso(AlsoStops::Edge),
    // edge static
    run(13, kModeSync, C::ModeZero, kNoSetCall)
        .ownStep(0, &run_steps::static_edge_colour).withColours(kEdgeStaticColours).blanksWhenOff(O::None)
        .recordsSpeed(4),
    run(14, kModeSync, C::ModeZero, kTimedStart).withColours(kEdgeStepColours),                   // edge pulse
    run(15, kModeSync, C::ModeZero, kTimedStart).withColours(kEdgeStepColours).startsInMode(0),   // edge flash
    run(16, kChoice, C::Never, kStopsWhenOff),    // edge wave
    run(17, kChoice, C::Never, kStopsWhenOff),    // edge spiral rainbow
    run(18, kKeptNone, C::Never, kStopsWhenOff),  // edge spectrum
    run(19, kKeptMode, C::ModeZero, kBlankWhenOn | kArms).withColours(kReactiveColours),          // edge reactive
    run(20, kKeptMode | kKeptPattern, C::ModeZero, kBlankWhenOn | kArms).thenCalls(kArrowColour), // edge flow
    run(21, kKeptMode, C::ModeZero, kBlankWhenOn | kStopsWhenOff),                   // edge raindrops
    run(22, kKeptMode, C::ModeZero, kBlankWhenOn),                                   // scan
    run(23, kModes, C::ModeZero, kBlankWhenOn),                                      // streamer
    run(24, kModes, C::ModeZero, kBlankWhenOn | kStopsWhenOff | kStopThenBlank),     // edge marquee
    // greeting
    run(fx::kGreetingModeId, kKeptNone, C::Never, kStartsWhenOff)
        .showsBefore(X::DeviceBlank).writes(Records::None).stopsAlso(AlsoStops::BothZones),
};
// clang-format on

// A call's settings are of the row's effect (or no call).
constexpr bool of_kind(std::size_t alternative, fx::EffectKind kind)
{
    // Alternative 0 passes for every kind since it stands for no call; otherwise the alternative's
    // kind must equal the row's, so the arrow colours on a ripple row would be refused.
    return alternative == 0 || fx::settings_kind(alternative) == static_cast<int>(kind);
}

constexpr bool runs_have_rows()
{
    for (const EffectRun &r : kRuns) {
        const int i = kv::effects::row_index(r.modeId);
        if (i < 0)
            return false;
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[i];
        // Three facts make a run send a start that needs a start entry. Id 15 has two of them: its
        // timed start and the extra start in mode 0.
        const bool starts = r.has(RunFlag::TimedStart) || r.has(RunFlag::StartsWhenOff) || r.modeStarts >= 0;
        if ((starts && !row.startEntry) || (r.has(RunFlag::StopsWhenOff) && !row.stopEntry))
            return false;
        const bool edge = row.zone == kv::effects::EffectZone::Edge;
        if (edge && (r.has(RunFlag::Regions) || r.has(RunFlag::ClearsSync) ||
                     r.customised.byRegion != ColoursByRegion::Never))
            return false;
        // A run without customised colours keeps mode -1 and skips this. The variant's size is one
        // past its last alternative, so colours_of can return it to say that the effect has no
        // settings type for such colours; the per-region form is looked up only when the run uses
        // it.
        if (r.customised.mode >= 0) {
            constexpr std::size_t none = std::variant_size_v<kv::effects::EffectSettings>;
            if (kv::effects::colours_of(row.kind, false) == none)
                return false;
            if (r.customised.byRegion != ColoursByRegion::Never && kv::effects::colours_of(row.kind, true) == none)
                return false;
        }
        if (edge && (r.before != Before::Nothing || r.has(RunFlag::KeyboardsSet)))
            return false;
        if (!of_kind(r.then.settings, row.kind) || !of_kind(r.then.otherwise, row.kind))
            return false;
    }
    return true;
}
static_assert(runs_have_rows(),
              "a run is of an effect row with the start and stop it sends, and customised colours and calls of its "
              "effect where it sends them; the edge has no regions and nothing before its set");

constexpr bool runs_sorted()
{
    // Compares neighbours, from the second row on. Equal ids fail as well as falling ones, so this
    // also rules out two runs for one effect.
    for (std::size_t i = 1; i < sizeof(kRuns) / sizeof(kRuns[0]); ++i) {
        if (kRuns[i - 1].modeId >= kRuns[i].modeId)
            return false;
    }
    return true;
}
static_assert(runs_sorted(), "one run per mode id, in id order");

} // namespace

// Searches from the first row. The pointer is into the constant table, so it stays valid and
// callers must not free it; an id without a row gives null.
const EffectRun *effect_run(int modeId)
{
    for (const EffectRun &r : kRuns) {
        if (r.modeId == modeId)
            return &r;
    }
    return nullptr;
}

} // namespace kv::pages
