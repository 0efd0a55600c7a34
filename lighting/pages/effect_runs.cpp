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
constexpr CustomisedStep kStaticColours{1, false, true, true, B::Mice};
constexpr CustomisedStep kEdgeStaticColours{1, false, true, true, B::Never};
constexpr CustomisedStep kStepColours{2, true, false, false, B::RegionColourTypes};
constexpr CustomisedStep kEdgeStepColours{2, true, false, false, B::Never};
// The reactive's customised colours in mode 1, as they are.
constexpr CustomisedStep kReactiveColours{1, false, false, false, B::Never};
// The call after the set: flow and ripple take the single colour at mode 0
// and the colour stops otherwise; the sound control its colours.
constexpr ThenCall kRippleColour{settings_of<fx::RippleColour>, 0, settings_of<fx::RippleStops>};
constexpr ThenCall kArrowColour{settings_of<fx::ArrowColour>, 0, settings_of<fx::ArrowStops>};
constexpr ThenCall kMusicColours{settings_of<fx::MusicColours>, kAnyMode, 0};
// then before blankAfter arms keyboardsSet recordBir records alsoStops flushesReports
constexpr RunExtras kReactive{{}, X::Nothing, true, true};
constexpr RunExtras kEdgeReactive{{}, X::Nothing, false, true};
constexpr RunExtras kRipple{kRippleColour, X::Nothing, false, true};
constexpr RunExtras kArrow{kArrowColour, X::Nothing, false, true};
constexpr RunExtras kMarquee{{}, X::Nothing, false, false, false, -1, Records::Own, AlsoStops::Nothing, true};
constexpr RunExtras kMusic{kMusicColours, X::Blank, false, false, false, 4, Records::WithEdgeAndMusic, AlsoStops::Edge};
constexpr RunExtras kCpu{{}, X::Blue, false, false, true, 4, Records::WithEdge, AlsoStops::Edge};
constexpr RunExtras kHello{{}, X::DeviceBlank, false, false, false, -1, Records::None, AlsoStops::BothZones};
constexpr EffectRun kRuns[] = {
    // id kept  regions blankWhenOn stopsWhenOff stopThenBlank clearsSync timedStart colour
    //    [sets own customised offBlank startsWhenOff modeStarts recordSpeed recordColour extras]
    {0,  kModeSync,  true,  false, false, false, false, false, C::WhenCurrent,                    // static
     false, {0, &run_steps::static_colour}, kStaticColours, O::None, false, -1, 4, R::StoredButMice},
    {1,  kModeSync,  true,  false, false, false, false, true,  C::WhenCurrent,                    // pulse
     true, {3, &run_steps::pulse_preset}, kStepColours, O::Picture},
    {2,  kModeSync,  true,  false, false, false, false, true,  C::WhenCurrent,                    // flash
     true, {}, kStepColours, O::None, true, -1, -1, R::Stored},
    {3,  kChoice,    true,  false, true,  true,  true,  false, C::Never},     // wave
    {4,  kChoice,    false, false, true,  false, true,  false, C::Never},     // spiral rainbow
    {5,  kKeptNone,  true,  false, true,  false, true,  true,  C::Never},     // spectrum
    {6,  kKeptMode,  true,  false, false, false, false, false, C::WhenCurrent,                    // reactive
     true, {}, kReactiveColours, O::Zone, true, -1, -1, R::Stored, kReactive},
    {7,  kKeptMode | kKeptPattern, false, true, false, false, false, false, C::WhenCurrent,       // flow
     true, {}, {}, O::Zone, false, -1, -1, R::Stored, kArrow},
    {8,  kKeptMode | kKeptPattern, false, true, false, false, false, false, C::WhenCurrent,       // ripple
     true, {}, {}, O::Zone, false, -1, -1, R::Stored, kRipple},
    {9,  kKeptMode,  true,  true,  true,  false, false, false, C::WhenOn},    // raindrops
    {10, kModes,     true,  true,  false, false, false, false, C::WhenOn,                         // snake marquee
     true, {}, {}, O::Zone, false, -1, -1, R::Type, kMarquee},
    {11, kKeptMode,  true,  false, false, false, false, false, C::Never,                          // sound control
     true, {}, {}, O::Zone, true, -1, 4, R::Type, kMusic},
    {12, kKeptNone,  true,  false, false, false, false, false, C::Never,                          // temperature
     true, {}, {}, O::Zone, true, -1, 4, R::Type, kCpu},
    {13, kModeSync,  false, false, false, false, false, false, C::ModeZero,                       // edge static
     false, {0, &run_steps::static_edge_colour}, kEdgeStaticColours, O::None, false, -1, 4},
    {14, kModeSync,  false, false, false, false, false, true,  C::ModeZero,                       // edge pulse
     true, {}, kEdgeStepColours},
    {15, kModeSync,  false, false, false, false, false, true,  C::ModeZero,                       // edge flash
     true, {}, kEdgeStepColours, O::Zone, false, 0},
    {16, kChoice,    false, false, true,  false, false, false, C::Never},     // edge wave
    {17, kChoice,    false, false, true,  false, false, false, C::Never},     // edge spiral rainbow
    {18, kKeptNone,  false, false, true,  false, false, false, C::Never},     // edge spectrum
    {19, kKeptMode,  false, true,  false, false, false, false, C::ModeZero,                       // edge reactive
     true, {}, kReactiveColours, O::Zone, false, -1, -1, R::Type, kEdgeReactive},
    {20, kKeptMode | kKeptPattern, false, true, false, false, false, false, C::ModeZero,          // edge flow
     true, {}, {}, O::Zone, false, -1, -1, R::Type, kArrow},
    {21, kKeptMode,  false, true,  true,  false, false, false, C::ModeZero},  // edge raindrops
    {22, kKeptMode,  false, true,  false, false, false, false, C::ModeZero},  // scan
    {23, kModes,     false, true,  false, false, false, false, C::ModeZero},  // streamer
    {24, kModes,     false, true,  true,  true,  false, false, C::ModeZero},  // edge marquee
    {fx::kGreetingModeId, kKeptNone, false, false, false, false, false, false, C::Never,          // greeting
     true, {}, {}, O::Zone, true, -1, -1, R::Type, kHello},
};
// clang-format on

// A call's settings are of the row's effect (or no call).
constexpr bool of_kind(std::size_t alternative, fx::EffectKind kind)
{
    return alternative == 0 || fx::settings_kind(alternative) == static_cast<int>(kind);
}

constexpr bool runs_have_rows()
{
    for (const EffectRun &r : kRuns) {
        const int i = kv::effects::row_index(r.modeId);
        if (i < 0)
            return false;
        const kv::effects::EffectRow &row = kv::effects::kEffectRows[i];
        const bool starts = r.timedStart || r.startsWhenOff || r.modeStarts >= 0;
        if ((starts && !row.startEntry) || (r.stopsWhenOff && !row.stopEntry))
            return false;
        const bool edge = row.zone == kv::effects::EffectZone::Edge;
        if (edge && (r.regions || r.clearsSync || r.customised.byRegion != ColoursByRegion::Never))
            return false;
        if (r.customised.mode >= 0) {
            constexpr std::size_t none = std::variant_size_v<kv::effects::EffectSettings>;
            if (kv::effects::colours_of(row.kind, false) == none)
                return false;
            if (r.customised.byRegion != ColoursByRegion::Never && kv::effects::colours_of(row.kind, true) == none)
                return false;
        }
        const RunExtras &x = r.extras;
        if (edge && (x.before != Before::Nothing || x.keyboardsSet))
            return false;
        if (!of_kind(x.then.settings, row.kind) || !of_kind(x.then.otherwise, row.kind))
            return false;
    }
    return true;
}
static_assert(runs_have_rows(),
              "a run is of an effect row with the start and stop it sends, and customised colours and calls of its "
              "effect where it sends them; the edge has no regions and nothing before its set");

constexpr bool runs_sorted()
{
    for (std::size_t i = 1; i < sizeof(kRuns) / sizeof(kRuns[0]); ++i) {
        if (kRuns[i - 1].modeId >= kRuns[i].modeId)
            return false;
    }
    return true;
}
static_assert(runs_sorted(), "one run per mode id, in id order");

} // namespace

const EffectRun *effect_run(int modeId)
{
    for (const EffectRun &r : kRuns) {
        if (r.modeId == modeId)
            return &r;
    }
    return nullptr;
}

} // namespace kv::pages
